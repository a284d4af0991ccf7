// Face triangulation: the entry point, the small faces handled directly, and the output of
// triangles with their pairing into convex quads.
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "triangulate.h"
#include "vertex.h"
#include "mesh/search_grid.h"
#include "mesh/triangulation_ring.h"

namespace Facetrix {
namespace internal {

TriangulationState gTriangulation;

void project(const Edge* e, double& u, double& v) {
    const Point3d& p = e->mpVertex->mPoint;
    u = p[gTriangulation.i];
    v = p[gTriangulation.j];
}

namespace {

void output(Edge** edges, int count) {
    gTriangulation.callback->outputTriangle(edges, count);
}

void flushPending() {
    Edge** p = gTriangulation.pending;
    if (p[0]) {
        Edge* t[3] = {p[0], p[1], p[2]};
        p[0] = p[1] = p[2] = nullptr;
        output(t, 3);
    }
}

// The pending triangle P and the new one T share a diagonal: T's side i runs along P's side j
// the other way. They form the quad B, C, A, D when it is convex at both diagonal ends.
void pairTriangle(Edge* t[3]) {
    Edge** p = gTriangulation.pending;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (p[j] != t[(i + 1) % 3] || p[(j + 1) % 3] != t[i])
                continue;
            Edge* a = t[i];
            Edge* b = t[(i + 1) % 3];
            Edge* c = t[(i + 2) % 3];
            Edge* d = p[(j + 2) % 3];
            bool merge = a->mpNext != b && p[j]->mpNext != p[(j + 1) % 3];
            if (merge) {
                double au, av, bu, bv, cu, cv, du, dv;
                project(a, au, av);
                project(b, bu, bv);
                project(c, cu, cv);
                project(d, du, dv);
                merge = cross(du - au, dv - av, cu - au, cv - av) > 0.0 &&
                        cross(cu - bu, cv - bv, du - bu, dv - bv) > 0.0;
            }
            if (merge) {
                Edge* quad[4] = {b, c, a, d};
                p[0] = p[1] = p[2] = nullptr;
                output(quad, 4);
                return;
            }
            flushPending();
            p[0] = t[0], p[1] = t[1], p[2] = t[2];
            return;
        }
    }
    flushPending();
    p[0] = t[0], p[1] = t[1], p[2] = t[2];
}

// A quad face: convex (flagged, or every corner turning left by more than gEpsAbs) gives
// one quad when quads are wanted; otherwise the diagonal runs from the corner that turns right
// the most (a simple quad has at most one such corner, and only a diagonal from it stays inside)
// or, where none turns right, from the first corner that is not convex, to the opposite one.
// A sharp corner that turns left by less than gEpsAbs is not convex by that test but may be
// the tip of a dart whose inner corner is another: a diagonal from the tip would leave the face.
void triangulateQuad(const Face* face) {
    Edge* head = face->mpEdgeLoop;
    Edge* e = head;
    bool convex = face->mFlags & kConvexFaceFlag;
    if (!convex) {
        double pu, pv, u, v;
        project(head->mpPrev, pu, pv);
        project(head, u, v);
        double inU = u - pu, inV = v - pv;
        Edge* firstNotConvex = nullptr;
        Edge* mostRight = nullptr;
        double mostRightTurn = 0.0;
        Edge* corner = head;
        for (int k = 0; k < 4; ++k, corner = corner->mpNext) {
            double nu, nv, cu, cv;
            project(corner, cu, cv);
            project(corner->mpNext, nu, nv);
            const double outU = nu - cu, outV = nv - cv;
            const double turn = outV * inU - outU * inV;
            if (!(turn > gEpsAbs) && !firstNotConvex)
                firstNotConvex = corner;
            if (turn < mostRightTurn) {
                mostRightTurn = turn;
                mostRight = corner;
            }
            inU = outU, inV = outV;
        }
        convex = !firstNotConvex;
        if (!convex)
            e = mostRight ? mostRight : firstNotConvex;
    }
    if (gTriangulation.quads && convex) {
        Edge* quad[4] = {head, head->mpNext, head->mpNext->mpNext, head->mpNext->mpNext->mpNext};
        output(quad, 4);
        return;
    }
    Edge* first[3] = {e, e->mpNext, e->mpNext->mpNext};
    output(first, 3);
    Edge* second[3] = {e->mpPrev->mpPrev, e->mpPrev, e};
    output(second, 3);
}

} // namespace

void emitTriangle(TriangulationNode* a, TriangulationNode* b, TriangulationNode* c) {
    if (!a) {
        flushPending();
        return;
    }
    Edge* t[3] = {a->edge, b->edge, c->edge};
    if (!gTriangulation.quads) {
        output(t, 3);
        return;
    }
    if (!gTriangulation.pending[0]) {
        gTriangulation.pending[0] = t[0];
        gTriangulation.pending[1] = t[1];
        gTriangulation.pending[2] = t[2];
        return;
    }
    pairTriangle(t);
}

void triangulateFace(const Face* face, OutputTriangleCallback* callback, TriangulationType type,
                     DiagonalSearch search) {
    if (!callback)
        throw eCallbackObjectPointerIsNull;
    gTriangulation.callback = callback;
    gTriangulation.quads = type == eTrianglesAndQuads;
    gTriangulation.pending[0] = gTriangulation.pending[1] = gTriangulation.pending[2] = nullptr;
    Edge* head = face->mpEdgeLoop;
    if (!head)
        return;
    const int n = face->edgeCount();
    if (n < 3)
        return;
    if (n == 3) {
        Edge* t[3] = {head, head->mpNext, head->mpNext->mpNext};
        callback->outputTriangle(t, 3);
        return;
    }
    face->plane().orthoPlane(gTriangulation.i, gTriangulation.j);
    if (n == 4) {
        triangulateQuad(face);
        return;
    }
    std::deque<TriangulationNode> nodes;
    gTriangulation.nodes = &nodes;
    gTriangulation.gridWanted = n >= kGridThreshold && search == DiagonalSearch::kGridForLargeFaces;
    struct Release {
        ~Release() {
            if (gTriangulation.grid) {
                // Released, not cleared: clearing keeps (and walks) the big bucket array.
                decltype(gTriangulation.occurrences)().swap(gTriangulation.occurrences);
                delete gTriangulation.grid;
                gTriangulation.grid = nullptr;
            }
            gTriangulation.gridWanted = false;
            gTriangulation.shallowU.clear();
            gTriangulation.shallowV.clear();
            gTriangulation.nodes = nullptr;
        }
    } release;
    for (TriangulationNode* ring : splitAtPinches(buildNodeRing(face)))
        triangulateRing(ring);
    emitTriangle(nullptr, nullptr, nullptr);
}

} // namespace internal

void Face::triangulate(OutputTriangleCallback* callback, TriangulationType type) const {
    internal::triangulateFace(this, callback, type, internal::DiagonalSearch::kGridForLargeFaces);
}

} // namespace Facetrix
