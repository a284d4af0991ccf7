// check_body.cpp - test bodies and the thorough check of Boolean results.
#include "check_body.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace booltest {

using namespace Facetrix;

// Works in two passes: the first builds the loops and files each edge use under its start and end
// vertex, the second joins each use to the one filed the other way round. A direction may occur
// only once over all faces, since a second use would replace the first in the map and leave it
// unpaired. Loops must not be empty and indices are not checked.
Body makePolyhedron(const std::vector<Point3d>& points,
                    const std::vector<std::vector<int>>& faces) {
    Body body;
    std::vector<Vertex*> vertices;
    for (const Point3d& p : points)
        vertices.push_back(new Vertex(p, &body));
    std::map<std::pair<Vertex*, Vertex*>, Edge*> uses;
    for (const std::vector<int>& loop : faces) {
        Face* f = new Face(&body);
        std::vector<Edge*> made;
        for (int index : loop)
            made.push_back(new Edge(vertices[size_t(index)], f,
                                    made.empty() ? nullptr : made.back(), nullptr, nullptr));
        f->setEdgeLoop(made.front());
        // Use i runs from corner i to the next one, and the modulo closes the loop from the last
        // corner to the first.
        for (size_t i = 0; i < loop.size(); ++i)
            uses[{vertices[size_t(loop[i])], vertices[size_t(loop[(i + 1) % loop.size()])]}] =
                made[i];
    }
    // Both directions of an edge are in the map, so comparing the vertex addresses picks one of
    // them and the pair is joined once. A use with no reverse is left alone, which allows open
    // sheets.
    for (auto& entry : uses) {
        auto reverse = uses.find({entry.first.second, entry.first.first});
        if (reverse != uses.end() && entry.first.first < entry.first.second)
            entry.second->addPartner(reverse->second);
    }
    return body;
}

// Bits 0, 1 and 2 of the corner index choose hi for x, y and z: corner 5 is (hi.x, lo.y, hi.z).
// The loops face outward only if lo is below hi in each coordinate.
Body makeBox(const Point3d& lo, const Point3d& hi) {
    std::vector<Point3d> p;
    for (int i = 0; i < 8; ++i)
        p.push_back(Point3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    return makePolyhedron(
        p, {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
}

Body makePrism(const Point3d& c, double r, int n, double lo, double hi, int axis) {
    // Taking u and v in cyclic order after the axis keeps the three right-handed, so growing
    // angles run counter-clockwise seen from the axis's positive end.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    std::vector<Point3d> p;
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < n; ++i) {
            double a = 2.0 * kPi * i / n;
            Point3d q = c;
            q[u] += r * std::cos(a);
            q[v] += r * std::sin(a);
            q[axis] += level ? hi : lo;
            p.push_back(q);
        }
    std::vector<std::vector<int>> f;
    std::vector<int> bottom, top;
    // Points 0 to n - 1 are the lower ring and n to 2n - 1 the upper one. The bottom loop runs
    // backwards to face down the axis. The last side wraps: for n = 4 it is {3, 0, 4, 7}.
    for (int i = 0; i < n; ++i) {
        bottom.push_back(n - 1 - i);
        top.push_back(n + i);
        f.push_back({i, (i + 1) % n, n + (i + 1) % n, n + i});
    }
    f.push_back(bottom);
    f.push_back(top);
    return makePolyhedron(p, f);
}

// Indices 0 to 5 are the lower corners and 6 to 11 the ones above them. The corner (1,1) is
// reflex, which gives two concave faces; the volume is 3 * (z1 - z0).
Body makeLPrism(double z0, double z1) {
    const double xy[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Point3d> p;
    for (double z : {z0, z1})
        for (const auto& c : xy)
            p.push_back(Point3d(c[0], c[1], z));
    return makePolyhedron(p, {{5, 4, 3, 2, 1, 0},
                              {6, 7, 8, 9, 10, 11},
                              {0, 1, 7, 6},
                              {1, 2, 8, 7},
                              {2, 3, 9, 8},
                              {3, 4, 10, 9},
                              {4, 5, 11, 10},
                              {5, 0, 6, 11}});
}

// Point 0 is the south pole, then come nLat - 1 rings of nLon points, then the north pole. At
// least two bands and three segments are needed; with nLat = 2 there is one ring and no quads.
Body makeSphere(const Point3d& c, double r, int nLon, int nLat) {
    std::vector<Point3d> p;
    p.push_back(c + Vector3d(0, 0, -r));
    for (int j = 1; j < nLat; ++j) {
        double t = -kHalfPi + kPi * j / nLat;
        for (int i = 0; i < nLon; ++i) {
            double a = 2.0 * kPi * i / nLon;
            p.push_back(c + Vector3d(r * std::cos(t) * std::cos(a), r * std::cos(t) * std::sin(a),
                                     r * std::sin(t)));
        }
    }
    p.push_back(c + Vector3d(0, 0, r));
    const int top = int(p.size()) - 1;
    auto at = [&](int band, int i) { return 1 + band * nLon + (i % nLon); };
    std::vector<std::vector<int>> f;
    for (int i = 0; i < nLon; ++i)
        f.push_back({0, at(0, i + 1), at(0, i)});
    // Quads fill the nLat - 2 bands between neighbouring rings, and the poles get triangles. Each
    // quad has two parallel sides, so it is planar.
    for (int j = 0; j + 1 < nLat - 1; ++j)
        for (int i = 0; i < nLon; ++i)
            f.push_back({at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i)});
    for (int i = 0; i < nLon; ++i)
        f.push_back({at(nLat - 2, i), at(nLat - 2, i + 1), top});
    return makePolyhedron(p, f);
}

// Cuts each loop into a fan from its head and sums p0 . (p1 x p2), six times the signed volume of
// the tetrahedron with the origin. Signed terms make concave faces come out right, and the
// origin's place does not matter for a closed body.
double signedVolume(const Body& body) {
    double v = 0.0;
    for (const Face* f = body.faceList(); f; f = f->next()) {
        const Edge* head = f->edgeLoop();
        if (!head)
            continue;
        const Vector3d p0 = head->point().toVector3d();
        for (const Edge* e = head->next(); e->next() != head; e = e->next())
            v += p0 % (e->point().toVector3d() * e->next()->point().toVector3d());
    }
    return v / 6.0;
}

::testing::AssertionResult checkBody(const Body& body, int euler, BodyFacts* facts) {
    // Findings are collected as text so that one run reports several problems; an empty text means
    // success.
    std::ostringstream problems;
    std::set<const Vertex*> vertexSet;
    int vertexCount = 0;
    for (const Vertex* v = body.vertexList(); v; v = v->next()) {
        vertexSet.insert(v);
        ++vertexCount;
    }
    int uses = 0, faces = 0;
    for (const Face* f = body.faceList(); f; f = f->next()) {
        ++faces;
        const Edge* head = f->edgeLoop();
        if (!head) {
            problems << "face without loop; ";
            continue;
        }
        Vector3d normal(0, 0, 0);
        std::vector<Point3d> loop;
        const Edge* e = head;
        int guard = 0;
        do {
            if (e->face() != f)
                problems << "edge with a foreign face; ";
            // The walk stops at a bad link, because following it could reach null or another loop.
            if (!e->next() || e->next()->prev() != e) {
                problems << "loop links inconsistent; ";
                break;
            }
            if (!vertexSet.count(e->vertex()))
                problems << "edge vertex not in the body; ";
            // Being distinct and naming each other means the ring holds exactly these two uses.
            const Edge* p = e->partner();
            if (p == e || p->partner() != e)
                problems << "edge use without exactly one partner; ";
            else if (p->vertex() != e->next()->vertex() || p->next()->vertex() != e->vertex())
                problems << "partner does not run the opposite way; ";
            loop.push_back(e->point());
            // The summed cross products of successive corners give twice the area vector of the
            // loop. A bridge or spur is run both ways and cancels out.
            normal += e->point().toVector3d() * e->next()->point().toVector3d();
            ++uses;
            // The guard ends a walk caught in a cycle that does not contain the head.
            e = e->next();
        } while (e != head && ++guard < 10000000);
        if (e != head)
            problems << "loop does not close; ";
        if (normal.length() < 1e-14) {
            problems << "degenerate face; ";
            continue;
        }
        const Vector3d n = normal.normalize();
        const double d = -(n % loop[0].toVector3d());
        for (const Point3d& q : loop)
            if (std::fabs(n % q.toVector3d() + d) > 1e-6) {
                problems << "non-planar loop; ";
                break;
            }
    }
    std::vector<Point3d> points;
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        points.push_back(v->point());
    // Sorted by x, a point need only be compared with those after it until the x distance exceeds
    // gEpsAbs, as points farther apart in x cannot coincide.
    std::sort(points.begin(), points.end(),
              [](const Point3d& a, const Point3d& b) { return a.x < b.x; });
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size() && points[j].x - points[i].x <= gEpsAbs; ++j)
            if ((points[j] - points[i]).length() <= gEpsAbs) {
                problems << "two vertices at one point; ";
                // Moving i to the end stops the outer loop too, so one coincidence is reported.
                i = points.size();
                break;
            }
    const double volume = signedVolume(body);
    // A negated body may have negative volume, and a body without faces has none.
    if (faces > 0 && !body.isNegated() && volume <= 0.0)
        problems << "faces point inward (volume " << volume << "); ";
    // Each edge counts twice among the uses: a box gives 8 - 24 / 2 + 6 = 2.
    const int chi = vertexCount - uses / 2 + faces;
    if (chi != euler)
        problems << "Euler characteristic " << chi << ", expected " << euler << "; ";
    // The facts are filled in even when problems were found.
    if (facts) {
        facts->vertices = vertexCount;
        facts->edges = uses / 2;
        facts->faces = faces;
        facts->volume = volume;
    }
    const std::string text = problems.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

// The seed is advanced in place, so successive calls give different motions and the same starting
// seed repeats the series.
Transf3d randomRigidMotion(unsigned& seed) {
    auto next = [&seed]() {
        // The low 8 bits are dropped because they repeat after short periods in such a generator;
        // the next 24 give a number from 0 to 1.
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFFFF) / double(0xFFFFFF);
    };
    Vector3d axis(next() - 0.5, next() - 0.5, next() - 0.5);
    // Too short a vector has no dependable direction, so the z axis stands in.
    if (axis.length() < 1e-3)
        axis = Vector3d(0, 0, 1);
    const double angle = next() * 2.0 * kPi;
    const Vector3d shift((next() - 0.5) * 10.0, (next() - 0.5) * 10.0, (next() - 0.5) * 10.0);
    return Transf3d::translation(shift) * Transf3d::rotation(Line3d(Point3d(0, 0, 0), axis), angle);
}

} // namespace booltest
