// bool_short_edges.cpp - the result's edges no longer than the tolerance, joined into one vertex.
#include <vector>
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

namespace {

// Marks the vertices whose every use was moved to another vertex (not a mark of the engine's
// vertex flags, which the result no longer needs).
const unsigned kJoinedVertexMark = 0x80000000u;

int loopLength(const Edge* e) {
    int n = 0;
    const Edge* u = e;
    do {
        ++n;
        u = u->mpNext;
    } while (u != e);
    return n;
}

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
           p->mpNext->mpVertex == e->mpVertex && e->mpVertex != p->mpVertex && loopLength(e) > 3 &&
           loopLength(p) > 3;
}

} // namespace

void joinShortEdges(Body& body) {
    std::vector<Edge*> uses;
    bool joined = false;
    for (;;) {
        Edge* shortEdge = nullptr;
        for (Face* f = body.mpFaceList; f && !shortEdge; f = f->mpNext) {
            Edge* e = f->mpEdgeLoop;
            do {
                if (e->mpVertex->mPoint.distSqrd(e->mpNext->mpVertex->mPoint) <= gEpsAbsSqrd &&
                    isJoinable(e)) {
                    shortEdge = e;
                    break;
                }
                e = e->mpNext;
            } while (e != f->mpEdgeLoop);
        }
        if (!shortEdge)
            break;
        Vertex* keep = shortEdge->mpVertex;
        Vertex* gone = shortEdge->mpPartner->mpVertex;
        Edge* p = shortEdge->mpPartner;
        unlinkUse(shortEdge);
        unlinkUse(p);
        for (Face* f = body.mpFaceList; f; f = f->mpNext) {
            Edge* e = f->mpEdgeLoop;
            do {
                if (e->mpVertex == gone)
                    e->mpVertex = keep;
                e = e->mpNext;
            } while (e != f->mpEdgeLoop);
        }
        gone->mFlags |= kJoinedVertexMark;
        joined = true;
    }
    if (joined)
        body.deleteMarkedVertices(kJoinedVertexMark);
}

} // namespace internal
} // namespace Facetrix
