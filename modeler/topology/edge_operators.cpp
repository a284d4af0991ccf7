// The topology operators on edges: split and merge, joining loops, the Euler make-edge and the
// loop builders.
#include <cmath>
#include <vector>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {
// The ring is copied before anything changes, because split() and merge() relink or delete edges
// while they go through its members, and a live walk would lose its way.
std::vector<Edge*> ringMembers(Edge* start) {
    std::vector<Edge*> members;
    internal::forEachRingUse(start, [&members](Edge* m) { members.push_back(m); });
    return members;
}

// An edge of a loop being built: in face after `after` (or as the face's first edge), or
// without a face after `after`, or, without a face and without `after`, a loop by itself.
Edge* makeLoopEdge(Vertex* v, Face* face, Edge* after, Edge* partner, Curve* c) {
    // With neither a face nor a predecessor there is nothing to link into, so the edge is closed
    // on itself below; later edges can then be inserted after it.
    if (face || after)
        return new Edge(v, face, after, partner, c);
    Edge* e = new Edge(v, nullptr, nullptr, partner, c);
    e->mpNext = e;
    e->mpPrev = e;
    return e;
}

// Fills twin with the loop opposite to the one starting at first, every twin partnered with
// the edge it runs against and carrying its curve.
void makeTwinLoop(Edge* first, Face* twin) {
    // Each twin starts where its edge ends and is inserted before the previous twin, so the loop
    // comes out reversed: edges A-B, B-C, C-A give twins B-A, C-B, A-C, linked as A-C, C-B, B-A.
    Edge* e = first;
    Edge* previousTwin = nullptr;
    do {
        Edge* t = makeLoopEdge(e->mpNext->mpVertex, twin,
                               previousTwin ? previousTwin->mpPrev : nullptr, e, e->mpCurve);
        previousTwin = t;
        e = e->mpNext;
    } while (e != first);
}

// Builds the loop of count edges from the vertex supplier, the shared body of both loop
// builders; returns the first edge made.
template <class VertexAt, class CurveAt, class PartnerAt>
Edge* buildLoop(int count, int type, Face* face, Face* twin, VertexAt vertexAt, CurveAt curveAt,
                PartnerAt partnerAt) {
    Edge* first = nullptr;
    Edge* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // Type 1 inserts each edge before the previous one, so vertices 0, 1, 2 form the loop 0,
        // 2, 1. Face::buildFaceFromArrays relies on this when it walks mpPrev to recover the input
        // order.
        Edge* after = previous ? (type == 1 ? previous->mpPrev : previous) : nullptr;
        Edge* e = makeLoopEdge(vertexAt(i), face, after, partnerAt(i), curveAt(i));
        if (!first)
            first = e;
        previous = e;
    }
    if (type == 2)
        makeTwinLoop(first, twin);
    if (face)
        face->mpEdgeLoop = first;
    if (type == 2 && twin)
        twin->mpEdgeLoop = first->mpPartner;
    internal::noteTopologyChange();
    return first;
}

// The use of face running from p to q, found or made (Euler make-edge, one side).
Edge* useFromTo(Face* face, Vertex* p, Vertex* q) {
    if (!face->mpEdgeLoop) {
        Edge* e = new Edge(p, face, nullptr, nullptr, nullptr);
        new Edge(q, face, e, nullptr, nullptr);
        return e;
    }
    // The search begins after the head and tests the head last; a loop holding neither p nor q
    // gives NULL.
    Edge* head = face->mpEdgeLoop;
    Edge* x = head->mpNext;
    for (;;) {
        if (x->mpVertex == p || x->mpVertex == q)
            break;
        if (x == head)
            return nullptr;
        x = x->mpNext;
    }
    if (x->mpVertex == p) {
        if (x->mpNext->mpVertex == q)
            return x;
        // The new edge takes over the start p and x now starts at q, so a loop p, r, s becomes p,
        // q, r, s.
        Edge* e = new Edge(p, face, x->mpPrev, nullptr, nullptr);
        x->mpVertex = q;
        return e;
    }
    if (x->mpPrev->mpVertex == p)
        return x->mpPrev;
    return new Edge(p, face, x->mpPrev, nullptr, nullptr);
}
} // namespace

void Edge::split(Vertex* v) {
    if (!v)
        throw eVertexPointerIsNull;
    // Each use keeps its start and gets a second half from v as its next edge; breakAt relies on
    // that when it returns e->next().
    const std::vector<Edge*> members = ringMembers(this);
    Edge* previous = nullptr;
    for (Edge* m : members) {
        m->removePartner();
        Face* f = m->mpFace;
        Edge* head = f ? f->mpEdgeLoop : nullptr;
        Edge* half = new Edge(v, f, m, nullptr, nullptr);
        if (f)
            f->mpEdgeLoop = head;
        half->mFlags = m->mFlags;
        half->mColor = m->mColor;
        // The first member serves as its own predecessor and so takes the same-direction branch.
        Edge* prev = previous ? previous : m;
        if (m->mpVertex == prev->mpVertex) {
            m->addPartner(prev);
            half->addPartner(prev->mpNext);
        } else {
            // Opposite uses pair crosswise: with prev now A-v, v-B and m now B-v, v-A, prev joins
            // m's second half and m joins prev's second half.
            prev->addPartner(half);
            m->addPartner(prev->mpNext);
        }
        previous = m;
    }
    internal::noteTopologyChange();
}

void Edge::merge() {
    // Both vertices are read up front, since the loop overwrites this edge's own mpVertex.
    Vertex* v = mpVertex;
    Vertex* a = mpPrev->mpVertex;
    const std::vector<Edge*> members = ringMembers(this);
    for (Edge* m : members) {
        Edge* gone;
        // A use starting at v absorbs the edge before it and moves its start back to a; a use
        // running into v absorbs the edge after it. The vertex v itself is not deleted here.
        if (m->mpVertex == v) {
            gone = m->mpPrev;
            m->mpVertex = a;
        } else {
            gone = m->mpNext;
        }
        gone->remove();
        delete gone;
    }
    internal::noteTopologyChange();
}

void Edge::mergeLoopsSharingEdge() {
    Edge* p = mpPartner;
    if (!isManifold() || p->mpFace == mpFace)
        return;
    Face* f = mpFace;
    Face* other = p->mpFace;
    for (Edge* e = p->mpNext; e != p; e = e->mpNext)
        e->mpFace = f;
    // A loop made of the shared edge alone has nothing to contribute, so its ends stay NULL.
    Edge* first1 = mpNext != this ? mpNext : nullptr;
    Edge* last1 = first1 ? mpPrev : nullptr;
    Edge* first2 = p->mpNext != p ? p->mpNext : nullptr;
    Edge* last2 = first2 ? p->mpPrev : nullptr;
    if (first1 && first2) {
        // Loops a, b, this and c, d, p become a, b, c, d.
        last1->mpNext = first2;
        first2->mpPrev = last1;
        last2->mpNext = first1;
        first1->mpPrev = last2;
    } else if (first1) {
        last1->mpNext = first1;
        first1->mpPrev = last1;
    } else if (first2) {
        last2->mpNext = first2;
        first2->mpPrev = last2;
    }
    if (f && f->mpEdgeLoop == this)
        f->mpEdgeLoop = last1 ? last1 : first2;
    if (f) {
        f->deleteInterval();
        f->deleteProjInterval();
    }
    // The partner's face keeps no head into the deleted uses; the caller removes it.
    if (other && other->mpEdgeLoop)
        other->mpEdgeLoop = nullptr;
    delete p;
    internal::noteTopologyChange();
    // This edge no longer exists on return, so callers must not use it again; when the early
    // return was taken, it is still there.
    delete this;
}

void Edge::mergeLoopsAddBridgeEdge(Edge* p) {
    Face* f = mpFace;
    // The faces are reassigned while p's loop is still separate; p must belong to a different loop
    // from this edge.
    internal::forEachLoopEdge(p, [&](Edge* e) { e->mpFace = f; });
    Edge* b1 = new Edge(p->mpVertex, nullptr, nullptr, nullptr, nullptr);
    Edge* b2 = new Edge(mpVertex, nullptr, nullptr, b1, nullptr);
    b1->mFlags = kBridgeEdgeFlag;
    b2->mFlags = kBridgeEdgeFlag;
    b1->mpFace = f;
    b2->mpFace = f;
    // Both predecessors are saved first, because the first link changes p->mpPrev. The result runs
    // thisPrev, b2, p's loop, b1, this.
    Edge* thisPrev = mpPrev;
    Edge* pPrev = p->mpPrev;
    internal::linkBetween(b2, thisPrev, p);
    internal::linkBetween(b1, pPrev, this);
    internal::noteTopologyChange();
}

Edge* me(Face* a, Face* b, Vertex* p, Vertex* q) {
    // The two sides are worked out independently, so b may gain an edge even when a yields NULL.
    Edge* ua = useFromTo(a, p, q);
    Edge* ub = useFromTo(b, q, p);
    if (ua && ub)
        ua->addPartner(ub);
    internal::noteTopologyChange();
    return ua;
}

Edge* makeEdgeLoop(const Circle3d& c, int type, int approx, Face* face, Face* twin, Body* body) {
    // Both checks come before the curve is made, so a rejected call creates nothing.
    if (!c.isValid())
        throw eCircleIsNotValid;
    if (approx <= 3)
        throw eApproximationMustBeAtLeastFour;
    Curve* curve = new CircleCurve(c, approx, body);
    const Transf3d frame(c.mAxis);
    const double step = kTwoPi / approx;
    const double cs = std::cos(step), sn = std::sin(step);
    double x = c.mRadius, y = 0.0;
    internal::dropTriangleCache(body);
    return buildLoop(
        approx, type, face, twin,
        [&](int) {
            // Each call returns the current point and turns it one step further, which works
            // because buildLoop asks for each vertex once, in order. The old x is needed for y,
            // hence nx. With radius 2 and approx 4 the points are about (2,0), (0,2), (-2,0),
            // (0,-2).
            Vertex* v = new Vertex(frame * Point3d(x, y, 0.0), body);
            const double nx = cs * x - sn * y;
            y = cs * y + sn * x;
            x = nx;
            return v;
        },
        [&](int) { return curve; }, [](int) -> Edge* { return nullptr; });
}

Edge* makeEdgeLoop(Vertex** vertices, Curve** curves, Edge** partners, int count, int type,
                   Face* face, Face* twin) {
    // For a positive count, vertices must hold count entries, while curves and partners may be
    // NULL as a whole.
    if (count < 1)
        return nullptr;
    return buildLoop(
        count, type, face, twin, [&](int i) { return vertices[i]; },
        [&](int i) { return curves ? curves[i] : nullptr; },
        [&](int i) { return partners ? partners[i] : nullptr; });
}

} // namespace Facetrix
