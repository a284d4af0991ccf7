// The one thorough check of a body.
#include "solid_checks.h"
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Facetrix;

namespace solidchecks {

namespace {

// The structure every body must have; problems are appended to out.
void checkStructure(const Body& body, int ringUses, std::ostringstream& out, int& uses,
                    int& faces) {
    // The body's own entities are gathered by address, so a foreign vertex, surface or curve is
    // reported without being dereferenced here.
    std::set<const void*> vs, ss, cs;
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        vs.insert(v);
    for (const Surface* s = body.surfaceList(); s; s = s->next())
        ss.insert(s);
    for (const Curve* c = body.curveList(); c; c = c->next())
        cs.insert(c);
    // The count advances on continue as well, so a face without a loop is still counted.
    for (const Face* f = body.faceList(); f; f = f->next(), ++faces) {
        const Edge* head = f->edgeLoop();
        if (!head) {
            out << "face " << faces << " has no loop; ";
            continue;
        }
        if (f->surface() && !ss.count(f->surface()))
            out << "face " << faces << " has a surface not in the body; ";
        const Edge* e = head;
        long guard = 0;
        do {
            if (e->face() != f)
                out << "face " << faces << " holds a use of another face; ";
            // The null tests come first because the back links are read through these pointers.
            // Breaking out here skips the count of this use and of the rest of the loop.
            if (!e->next() || e->next()->prev() != e || !e->prev() || e->prev()->next() != e) {
                out << "face " << faces << " has a broken loop; ";
                break;
            }
            if (!vs.count(e->vertex()))
                out << "face " << faces << " uses a vertex not in the body; ";
            if (e->curve() && !cs.count(e->curve()))
                out << "face " << faces << " uses a curve not in the body; ";
            const Vertex* a = e->vertex();
            const Vertex* b = e->next()->vertex();
            int members = 1, forward = 1;
            // The ring is followed until it returns to e; a use that is its own partner gives one
            // member. The limit ends the walk when the chain circles without reaching e again.
            for (const Edge* m = e->partner(); m != e && members <= 1000; m = m->partner()) {
                ++members;
                const Vertex* ma = m->vertex();
                const Vertex* mb = m->next()->vertex();
                // Counts the members that start at the same vertex as e, e included, for the
                // direction test below.
                forward += ma == a;
                if (!((ma == a && mb == b) || (ma == b && mb == a))) {
                    out << "face " << faces << " has a ring joining other vertices; ";
                    break;
                }
            }
            if (members > 1000)
                out << "face " << faces << " has a ring that does not close; ";
            const Edge* p = e->partner();
            // With ringUses 2, partners must point at each other and run opposite ways. With 4,
            // rings of two or four uses pass if half run each way: four uses with three forward
            // fail, as 6 is not 4. Any other value, such as the 0 from isConsistent, skips these
            // tests. The chain reports at most one problem per use.
            if (ringUses == 2 && (p == e || p->partner() != e))
                out << "face " << faces << " has a use without exactly one partner; ";
            else if (ringUses == 4 && members != 2 && members != 4)
                out << "face " << faces << " has a ring of " << members << " uses; ";
            else if (ringUses == 4 && 2 * forward != members)
                out << "face " << faces << " has a ring not running both ways equally; ";
            else if (ringUses == 2 && (p->vertex() != b || p->next()->vertex() != a))
                out << "face " << faces << " has partners running the same way; ";
            ++uses;
            // The guard ends a walk whose next links circle without coming back to the head.
            e = e->next();
        } while (e != head && ++guard < 10000000);
        if (e != head)
            out << "face " << faces << " has a loop that does not close; ";
    }
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        for (const VertexSurfaceData* d = v->vertexSurfaceDataList(); d; d = d->next())
            if (!ss.count(d->surface())) {
                out << "a vertex normal refers to a surface not in the body; ";
                return;
            }
}

// Planar loops and the sign of the volume.
void checkGeometry(const Body& body, double volume, std::ostringstream& out) {
    for (const Face* f = body.faceList(); f; f = f->next()) {
        const Edge* head = f->edgeLoop();
        if (!head)
            continue;
        Vector3d normal(0, 0, 0);
        std::vector<Point3d> loop;
        const Edge* e = head;
        do {
            loop.push_back(e->point());
            // The cross products of successive corners add up to a vector along the face normal,
            // twice the enclosed area long: 2 for a unit square. All corners contribute, so
            // collinear corners and reflex ones do no harm.
            normal += e->point().toVector3d() * e->next()->point().toVector3d();
            e = e->next();
        } while (e != head);
        if (normal.length() < 1e-14) {
            out << "degenerate face; ";
            continue;
        }
        const Vector3d n = normal.normalize();
        // With this offset, n % q + d is the signed distance of q from the plane through the first
        // corner.
        const double d = -(n % loop[0].toVector3d());
        for (const Point3d& q : loop)
            if (std::fabs(n % q.toVector3d() + d) > 1e-6) {
                out << "non-planar loop; ";
                break;
            }
    }
    // A negated body must have a negative volume and any other a positive one, so zero fails
    // either way. A body without faces is not judged.
    if (body.faceList() && (body.isNegated() ? volume >= 0.0 : volume <= 0.0))
        out << "faces point inward (volume " << volume << "); ";
}

// No two vertices within gEpsAbs of each other.
void checkDistinctVertices(const Body& body, std::ostringstream& out) {
    std::vector<Point3d> points;
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        points.push_back(v->point());
    // Once sorted by x, a point needs comparing only with those that follow it within gEpsAbs in
    // x; the inner loop stops at the first one beyond.
    std::sort(points.begin(), points.end(),
              [](const Point3d& a, const Point3d& b) { return a.x < b.x; });
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size() && points[j].x - points[i].x <= gEpsAbs; ++j)
            if ((points[j] - points[i]).length() <= gEpsAbs) {
                out << "two vertices at one point; ";
                // Ends the outer loop too, so one coincident pair is enough for the report.
                i = points.size();
                break;
            }
}

} // namespace

::testing::AssertionResult checkBody(const Body& body, const BodyCheck& what, BodyFacts* facts) {
    // Problems are collected as text instead of stopping at the first, so one failure message can
    // name several.
    std::ostringstream problems;
    int uses = 0, faces = 0;
    checkStructure(body, what.ringUses, problems, uses, faces);
    int vertexCount = 0;
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        ++vertexCount;
    // The volume, plane and distance tests walk loops without a guard, so they run only when the
    // structure check found nothing. Otherwise the volume stays 0.
    const bool sound = problems.str().empty();
    const double volume = sound ? signedVolume(body) : 0.0;
    if (sound && what.geometry)
        checkGeometry(body, volume, problems);
    if (sound && what.distinctVertices)
        checkDistinctVertices(body, problems);
    // Each edge has two uses: a cube gives 8 - 24 / 2 + 6 = 2. A ring of four uses therefore
    // counts as two edges.
    const int chi = vertexCount - uses / 2 + faces;
    if (what.euler != kAnyEuler && chi != what.euler)
        problems << "Euler characteristic " << chi << ", expected " << what.euler << "; ";
    // The facts are filled in even when the check fails, but then the counts may be incomplete.
    if (facts) {
        facts->vertices = vertexCount;
        facts->edges = uses / 2;
        facts->faces = faces;
        facts->euler = chi;
        facts->volume = volume;
    }
    const std::string text = problems.str();
    if (text.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text;
}

::testing::AssertionResult checkBody(const Body& body, int euler, BodyFacts* facts) {
    BodyCheck what;
    what.euler = euler;
    return checkBody(body, what, facts);
}

::testing::AssertionResult isConsistent(const Body& body, bool closed) {
    BodyCheck what;
    // 0 lifts the rules on ring size and direction for open bodies; rings must still close and
    // join the same two vertices.
    what.ringUses = closed ? 2 : 0;
    what.geometry = false;
    what.distinctVertices = false;
    return checkBody(body, what);
}

::testing::AssertionResult isClosedManifold(const Body& body) {
    BodyCheck what;
    what.geometry = false;
    what.distinctVertices = false;
    BodyFacts facts;
    ::testing::AssertionResult r = checkBody(body, what, &facts);
    // edgeCount() counts uses, not edges, so it is compared with twice the edges: 24 for a cube.
    // This catches a stored count that disagrees with the faces actually walked.
    if (r && 2 * facts.edges != body.edgeCount())
        return ::testing::AssertionFailure() << "edge count " << body.edgeCount();
    return r;
}

::testing::AssertionResult facesPointOutward(const Body& body) {
    // The mean of the vertices serves as an inside point, so this suits convex bodies only. In
    // makeLPrism the mean is at x = 1, y = 1, on the planes of both faces at the reflex corner,
    // which would be reported. The body needs at least one vertex, and each face a loop.
    Point3d c(0.0, 0.0, 0.0);
    int n = 0;
    for (Vertex* v = body.vertexList(); v; v = v->next(), ++n)
        c += v->point();
    c /= n;
    for (Face* f = body.faceList(); f; f = f->next()) {
        const Point3d p = f->edgeLoop()->point();
        if (f->plane().mNormal % (p - c) <= 0.0)
            return ::testing::AssertionFailure() << "a face pointing inward";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isSoundSolid(const Body& body, int euler, double volume, double tol) {
    // The full check comes first, so isValid and volume are asked only of a body whose loops and
    // rings have passed.
    BodyFacts facts;
    ::testing::AssertionResult full = checkBody(body, euler, &facts);
    if (!full)
        return full;
    if (2 * facts.edges != body.edgeCount())
        return ::testing::AssertionFailure() << "edge count " << body.edgeCount();
    if (!body.isValid())
        return ::testing::AssertionFailure() << "rejected by isValid";
    const double v = body.volume();
    // Written as a negation so that a NaN volume fails as well.
    if (!(v > 0.0))
        return ::testing::AssertionFailure() << "faces pointing inward (volume " << v << ")";
    // A NaN expectation means the volume is not known in closed form, and the comparison is
    // skipped.
    if (!std::isnan(volume) && std::fabs(v - volume) > tol)
        return ::testing::AssertionFailure() << "volume " << v << " instead of " << volume;
    return ::testing::AssertionSuccess();
}

int eulerCharacteristic(const Body& body) {
    // Uses the body's own counters, where checkBody counts by walking the lists.
    return body.vertexCount() - body.edgeCount() / 2 + body.faceCount();
}

double signedVolume(const Body& body) {
    // Each face is fanned into triangles from its head corner, and each triangle adds six times
    // the signed volume of its tetrahedron with the origin. For the unit cube the three faces
    // through the origin add 0 and the others 2 each, so 6 / 6 = 1. The sum is a true volume only
    // for a closed body.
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

} // namespace solidchecks
