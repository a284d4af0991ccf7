// The test bodies built by hand and the helpers that list or save a body's entities.
#include "body_fixtures.h"
#include <cmath>
#include <map>
#include <utility>

using namespace Facetrix;

namespace fixtures {

// Each face is built with a table of partner uses looked up by corner pair, so neighbours are
// joined while the body is still being assembled. The corner numbers are used as indices
// unchecked, so each must lie within corners.
Body makePolyhedron(const std::vector<Point3d>& corners,
                    const std::vector<std::vector<int>>& faceCorners) {
    Body body;
    std::vector<Vertex*> table(corners.size());
    // New vertices go to the front of the body's list too, so counting down leaves corner 0 first.
    for (size_t i = corners.size(); i-- > 0;)
        table[i] = new Vertex(corners[i], &body);
    // The key is a use's start and end corner, in that order.
    std::map<std::pair<int, int>, Edge*> uses;
    // Faces are pushed at the list front, so they are made last to first.
    for (size_t f = faceCorners.size(); f-- > 0;) {
        const std::vector<int>& c = faceCorners[f];
        const int n = int(c.size());
        std::vector<Vertex*> vs(n);
        std::vector<Edge*> partners(n), out(n);
        for (int i = 0; i < n; ++i) {
            vs[i] = table[c[i]];
            // A neighbour runs along the shared edge the other way, hence the swapped pair. In
            // makeCube the left face {3, 0, 4, 7} is made first and records (7, 3); the back
            // face's use from 3 to 7 then finds it. The first face on an edge finds nothing and
            // passes null.
            auto it = uses.find({c[(i + 1) % n], c[i]});
            partners[i] = it == uses.end() ? nullptr : it->second;
        }
        new Face(vs.data(), nullptr, partners.data(), n, 0, 0, &body, out.data());
        // The new uses are recorded only now because the Face constructor fills out. A second face
        // running the same way between two corners would replace the first one's entry.
        for (int i = 0; i < n; ++i)
            uses[{c[i], c[(i + 1) % n]}] = out[i];
    }
    return body;
}

Body makeCube() {
    return makePolyhedron(
        {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0), Point3d(0, 0, 1),
         Point3d(1, 0, 1), Point3d(1, 1, 1), Point3d(0, 1, 1)},
        {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
}

// Lifting a polygonal disc creates the sides and the bottom; the face list is then relinked by
// hand into the order the tests expect.
Body makeCylinderPrism(int approx) {
    Body body;
    Face* top =
        new Face(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 2, approx, &body);
    top->lift(Transf3d::translation(Vector3d(0, 0, 1)), 0, &body);
    Surface* side =
        new CylinderSurface(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, approx, &body);
    // The list now runs: side faces (newest first), top, bottom twin. Put the top first.
    Face* bottom = nullptr;
    // The sides are collected before any link changes, since the relinking below overwrites the
    // pointers this walk follows. The bottom is recognised only by being last in the list.
    std::vector<Face*> sides;
    for (Face* f = body.faceList(); f; f = f->next()) {
        if (f == top)
            continue;
        if (f->next() == nullptr)
            bottom = f;
        else
            sides.push_back(f);
    }
    // link is the address of the pointer that must receive the next face, so the list head and the
    // mpNext fields are written the same way.
    Face** link = &body.mpFaceList;
    *link = top;
    link = &top->mpNext;
    for (Face* f : sides) {
        f->setSurface(side);
        *link = f;
        link = &f->mpNext;
    }
    *link = bottom;
    bottom->mpNext = nullptr;
    return body;
}

std::vector<Face*> faces(const Body& body) {
    std::vector<Face*> r;
    for (Face* f = body.faceList(); f; f = f->next())
        r.push_back(f);
    return r;
}

std::vector<Vertex*> vertices(const Body& body) {
    std::vector<Vertex*> r;
    for (Vertex* v = body.vertexList(); v; v = v->next())
        r.push_back(v);
    return r;
}

// The loop is circular with no null at its end, so the walk stops on returning to the head. A face
// without a loop gives an empty vector.
std::vector<Edge*> loop(const Face* face) {
    std::vector<Edge*> r;
    Edge* e = face->edgeLoop();
    if (!e)
        return r;
    do {
        r.push_back(e);
        e = e->next();
    } while (e != face->edgeLoop());
    return r;
}

std::vector<unsigned char> saved(const Body& body) {
    MemoryStream s;
    body.save(&s);
    return s.mData;
}

// Bits 0, 1 and 2 of a corner number choose hi for x, y and z: corner 5 is (hi.x, lo.y, hi.z).
// This differs from makeCube's numbering. lo must be below hi in each coordinate, as swapping one
// pair mirrors the box and turns its faces inward.
Body makeBox(const Point3d& lo, const Point3d& hi) {
    std::vector<Point3d> p;
    for (int i = 0; i < 8; ++i)
        p.push_back(Point3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    return makePolyhedron(
        p, {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
}

Body makeBoxWithWoundFace() {
    Body b = makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1));
    Point3d star[7];
    for (int i = 0; i < 7; ++i) {
        // Each step is three sevenths of a turn, so seven steps go round three times and still
        // visit seven different points, 3 and 7 having no common factor.
        const double a = 2.0 * kPi * 3 * i / 7 + 0.1;
        star[i] = Point3d(0.5 * std::cos(a), 0.5 * std::sin(a), 0.5);
    }
    Edge* uses[7];
    // No partners are given, so the star is a loose sheet not joined to the box.
    new Face(star, 7, 0, 0, &b, uses);
    return b;
}

Body makePrism(const Point3d& c, double r, int n, double lo, double hi, int axis) {
    // Taking the next two axes in cyclic order keeps u, v and axis right-handed, so one winding
    // faces outward for all three directions. For axis 1, u is 2 and v is 0.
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
    for (int i = 0; i < n; ++i) {
        // The bottom runs backwards to face away from the top: for n = 4 it is 3, 2, 1, 0. The
        // last side wraps round to {3, 0, 4, 7}.
        bottom.push_back(n - 1 - i);
        top.push_back(n + i);
        f.push_back({i, (i + 1) % n, n + (i + 1) % n, n + i});
    }
    f.push_back(bottom);
    f.push_back(top);
    return makePolyhedron(p, f);
}

// Corners 0-5 lie at z0 and 6-11 above them at z1, so z0 must be the smaller. Corners 3 and 9 are
// the reflex ones; the volume is 3 * (z1 - z0).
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

// The front must list corner 5 and the back corner 8, or the half-length edges of the two top
// squares would find no partners.
Body makeSplitTopBox() {
    return makePolyhedron({Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 1, 0), Point3d(0, 1, 0),
                           Point3d(0, 0, 1), Point3d(1, 0, 1), Point3d(2, 0, 1), Point3d(2, 1, 1),
                           Point3d(1, 1, 1), Point3d(0, 1, 1)},
                          {{0, 3, 2, 1},
                           {4, 5, 8, 9},
                           {5, 6, 7, 8},
                           {0, 1, 6, 5, 4},
                           {1, 2, 7, 6},
                           {2, 3, 9, 8, 7},
                           {3, 0, 4, 9}});
}

// Each pole is a single vertex, with nLat - 1 rings of nLon points between them. nLat must be at
// least 2; at 2 both pole fans share the one ring and there are no quads.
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
    // Band 0 is the ring next to the bottom pole, and the remainder closes each ring. With nLon =
    // 4, at(1, 4) is 5, the same corner as at(1, 0).
    auto at = [&](int band, int i) { return 1 + band * nLon + (i % nLon); };
    std::vector<std::vector<int>> f;
    for (int i = 0; i < nLon; ++i)
        f.push_back({0, at(0, i + 1), at(0, i)});
    // Each quad joins two parallel chords, so it is planar.
    for (int j = 0; j + 1 < nLat - 1; ++j)
        for (int i = 0; i < nLon; ++i)
            f.push_back({at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i)});
    for (int i = 0; i < nLon; ++i)
        f.push_back({at(nLat - 2, i), at(nLat - 2, i + 1), top});
    return makePolyhedron(p, f);
}

// The seed advances through the reference, so repeated calls draw different motions, while equal
// starting seeds give the same number sequence.
Transf3d randomRigidMotion(unsigned& seed) {
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat quickly, so they are dropped. The result runs
        // from 0 to 1, both included.
        return double((seed >> 8) & 0xFFFFFF) / double(0xFFFFFF);
    };
    Vector3d axis(next() - 0.5, next() - 0.5, next() - 0.5);
    // A nearly null vector gives no dependable direction, so the z axis takes its place.
    if (axis.length() < 1e-3)
        axis = Vector3d(0, 0, 1);
    const double angle = next() * 2.0 * kPi;
    const Vector3d shift((next() - 0.5) * 10.0, (next() - 0.5) * 10.0, (next() - 0.5) * 10.0);
    return Transf3d::translation(shift) * Transf3d::rotation(Line3d(Point3d(0, 0, 0), axis), angle);
}

} // namespace fixtures
