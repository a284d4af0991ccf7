/*
 * Builds small closed bodies and inspects them through their raw lists and links. The polyhedron
 * builder pairs edges by corner numbers, while the prism is lifted from a circular face and its
 * face list is then relinked into a fixed order. The checker walks each face's loop with the same
 * helper that the tests use, and tests pointers for membership in the body's own lists. The
 * pointers handed out still belong to the body and are usable only while it keeps those objects.
 */
#include "topology_fixtures.h"
#include <cstring>
#include <map>
#include <set>
#include <utility>

using namespace Facetrix;

namespace fixtures {

Body makePolyhedron(const std::vector<Point3d>& corners,
                    const std::vector<std::vector<int>>& faceCorners) {
    Body body;
    std::vector<Vertex*> table(corners.size());
    // Counting down leaves corner 0 at the front of the list, and the test i-- > 0 also ends
    // correctly for no corners.
    for (size_t i = corners.size(); i-- > 0;)
        table[i] = new Vertex(corners[i], &body);
    // Maps a directed corner pair (from, to) to the edge use that runs that way.
    std::map<std::pair<int, int>, Edge*> uses;
    // Faces are pushed at the list front, so they are made last to first.
    for (size_t f = faceCorners.size(); f-- > 0;) {
        const std::vector<int>& c = faceCorners[f];
        const int n = int(c.size());
        std::vector<Vertex*> vs(n);
        std::vector<Edge*> partners(n), out(n);
        for (int i = 0; i < n; ++i) {
            vs[i] = table[c[i]];
            // A neighbour runs the shared edge the other way, so the pair is looked up reversed.
            // In the cube the front face, made earlier, records (0, 1); the bottom's closing use
            // runs 1 to 0 and finds it there.
            auto it = uses.find({c[(i + 1) % n], c[i]});
            // Null means that the neighbour is not made yet; that face finds this use when its own
            // turn comes.
            partners[i] = it == uses.end() ? nullptr : it->second;
        }
        // The constructor fills out with the new edges, which must be recorded before the next
        // face looks for partners.
        new Face(vs.data(), nullptr, partners.data(), n, 0, 0, &body, out.data());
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

Body makeCylinderPrism(int approx) {
    Body body;
    Face* top =
        new Face(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 2, approx, &body);
    // Lifting moves the top to z = 1 and leaves the twin at z = 0, with the side faces made
    // between them.
    top->lift(Transf3d::translation(Vector3d(0, 0, 1)), 0, &body);
    Surface* side =
        new CylinderSurface(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, approx, &body);
    // The list now runs: side faces (newest first), top, bottom twin. Put the top first.
    Face* bottom = nullptr;
    // The sides are collected before any link changes, since relinking during the walk would lose
    // the rest of the list. The bottom is recognised only by being last.
    std::vector<Face*> sides;
    for (Face* f = body.faceList(); f; f = f->next()) {
        if (f == top)
            continue;
        if (f->next() == nullptr)
            bottom = f;
        else
            sides.push_back(f);
    }
    // link is the slot that must receive the next face, first the body's head and then each face's
    // mpNext, so the head needs no special case.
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

// Starts at the face's head edge and is empty for a face without a loop. The walk stops only on
// meeting the head again, so the next links must form a ring.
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

::testing::AssertionResult isConsistent(const Body& body, bool closed) {
    // Holding the addresses on the body's lists shows up a pointer to another body's object
    // without reading through it.
    std::set<const void*> vs, ss, cs;
    for (Vertex* v = body.vertexList(); v; v = v->next())
        vs.insert(v);
    for (Surface* s = body.surfaceList(); s; s = s->next())
        ss.insert(s);
    for (Curve* c = body.curveList(); c; c = c->next())
        cs.insert(c);
    int faceNo = 0;
    for (Face* f = body.faceList(); f; f = f->next(), ++faceNo) {
        if (!f->edgeLoop())
            return ::testing::AssertionFailure() << "face " << faceNo << " has no loop";
        if (f->surface() && !ss.count(f->surface()))
            return ::testing::AssertionFailure() << "face " << faceNo << " surface not in body";
        for (Edge* e : loop(f)) {
            if (e->face() != f || e->next()->prev() != e || e->prev()->next() != e)
                return ::testing::AssertionFailure() << "face " << faceNo << " has a broken loop";
            if (!vs.count(e->vertex()))
                return ::testing::AssertionFailure()
                       << "face " << faceNo << " uses a foreign vertex";
            if (e->curve() && !cs.count(e->curve()))
                return ::testing::AssertionFailure()
                       << "face " << faceNo << " uses a foreign curve";
            const Vertex* a = e->vertex();
            const Vertex* b = e->next()->vertex();
            int members = 0;
            // Ring members may run either way but must join the same two vertices. An edge that is
            // its own partner passes without a step.
            for (Edge* m = e->partner(); m != e; m = m->partner(), ++members) {
                const Vertex* ma = m->vertex();
                const Vertex* mb = m->next()->vertex();
                if (!((ma == a && mb == b) || (ma == b && mb == a)))
                    return ::testing::AssertionFailure()
                           << "face " << faceNo << " ring joins other vertices";
                // The limit turns a ring that never comes back to e into a failure instead of an
                // endless loop.
                if (members > 1000)
                    return ::testing::AssertionFailure()
                           << "face " << faceNo << " ring does not close";
            }
            // In a closed body the partner must also run the opposite way, so it starts at this
            // edge's end, b.
            if (closed && (!e->isManifold() || e->partner()->vertex() != b))
                return ::testing::AssertionFailure()
                       << "face " << faceNo << " has a non-manifold edge";
        }
    }
    for (Vertex* v = body.vertexList(); v; v = v->next())
        for (VertexSurfaceData* d = v->vertexSurfaceDataList(); d; d = d->next())
            if (!ss.count(d->surface()))
                return ::testing::AssertionFailure()
                       << "a vertex normal refers to a foreign surface";
    return ::testing::AssertionSuccess();
}

// Catches ErrorCode alone; an exception of another type passes through to the caller.
ErrorCode thrownCode(const std::function<void()>& op) {
    try {
        op();
    } catch (ErrorCode code) {
        return code;
    }
    return eOk;
}

std::vector<unsigned char> saved(const Body& body) {
    MemoryStream s;
    body.save(&s);
    return s.data;
}

} // namespace fixtures
