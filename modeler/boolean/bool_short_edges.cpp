// bool_short_edges.cpp - the result's edges no longer than the tolerance, joined into one vertex.
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

namespace {

// Marks the vertices whose every use was moved to another vertex (not a mark of the engine's
// vertex flags, which the result no longer needs).
const unsigned kJoinedVertexMark = 0x80000000u;

void unlinkUse(Edge* e) {
    Face* f = e->mpFace;
    if (f->mpEdgeLoop == e)
        f->mpEdgeLoop = e->mpNext;
    e->mpPrev->mpNext = e->mpNext;
    e->mpNext->mpPrev = e->mpPrev;
    delete e;
}

// The pair of uses of one short edge, each in a loop that keeps three corners without it.
bool isJoinable(const Edge* e) {
    const Edge* p = e->mpPartner;
    return p != e && p->mpPartner == e && p->mpVertex == e->mpNext->mpVertex &&
           p->mpNext->mpVertex == e->mpVertex && e->mpVertex != p->mpVertex &&
           e->mpFace->edgeCount() > 3 && p->mpFace->edgeCount() > 3;
}

} // namespace

void joinShortEdges(Body& body) {
    bool joined = false;
    for (;;) {
        Edge* shortEdge = nullptr;
        for (Face* f = body.mpFaceList; f && !shortEdge; f = f->mpNext)
            shortEdge = findLoopEdge(f->mpEdgeLoop, [](Edge* e) {
                return e->mpVertex->mPoint.distSqrd(e->mpNext->mpVertex->mPoint) <= gEpsAbsSqrd &&
                       isJoinable(e);
            });
        if (!shortEdge)
            break;
        if (!joined)
            for (Vertex* v = body.mpVertexList; v; v = v->mpNext)
                v->mFlags &= ~kJoinedVertexMark;
        Vertex* keep = shortEdge->mpVertex;
        Vertex* gone = shortEdge->mpPartner->mpVertex;
        Edge* p = shortEdge->mpPartner;
        unlinkUse(shortEdge);
        unlinkUse(p);
        for (Face* f = body.mpFaceList; f; f = f->mpNext)
            forEachLoopEdge(f->mpEdgeLoop, [gone, keep](Edge* e) {
                if (e->mpVertex == gone)
                    e->mpVertex = keep;
            });
        gone->mFlags |= kJoinedVertexMark;
        joined = true;
    }
    if (joined)
        body.deleteMarkedVertices(kJoinedVertexMark);
}

} // namespace internal
} // namespace Facetrix
