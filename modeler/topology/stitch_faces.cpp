// Stitching a body of loose faces: coincident vertices become one and the edge uses that run
// between the same two vertices join one partner ring.
//
// The vertices are sorted by x once, so each is compared only with those inside its x window;
// the partner search walks per-vertex lists of the edge uses that start there, kept in the
// scratch words (Vertex::mpAux holds the first use, Edge::mpAux the next one).
#include <algorithm>
#include <vector>
#include "body.h"
#include "consts.h"
#include "edge.h"
#include "topology/topology_internal.h"
#include "vertex.h"

namespace Facetrix {

void Body::stitchFaces() {
    if (!mpVertexList)
        return;
    std::vector<Vertex*> sorted;
    for (Vertex* v = mpVertexList; v; v = v->mpNext) {
        v->mFlags &= ~internal::kMarkBit31;
        v->mpAux = nullptr;
        sorted.push_back(v);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Vertex* a, const Vertex* b) { return a->mPoint.x < b->mPoint.x; });

    // The vertex that each marked vertex merges into, by sorted position.
    std::vector<Vertex*> target(sorted.size(), nullptr);
    for (size_t a = 0; a < sorted.size(); ++a) {
        Vertex* v = sorted[a];
        if (v->mFlags & internal::kMarkBit31)
            continue;
        for (size_t b = a + 1; b < sorted.size() && sorted[b]->mPoint.x <= v->mPoint.x + gEpsAbs;
             ++b)
            if (sorted[b]->mPoint.distRect(v->mPoint) <= gEpsAbs) {
                sorted[b]->mFlags |= internal::kMarkBit31;
                target[b] = v;
            }
    }
    for (size_t b = 0; b < sorted.size(); ++b)
        if (target[b])
            sorted[b]->mpAux = target[b]; // read back below before the lists are built

    internal::forEachBodyEdge(*this, [](Edge* e) {
        Vertex* v = e->mpVertex;
        if (v->mFlags & internal::kMarkBit31)
            e->mpVertex = static_cast<Vertex*>(v->mpAux);
    });
    for (Vertex* v : sorted)
        if (!(v->mFlags & internal::kMarkBit31))
            v->mpAux = nullptr;
    internal::forEachBodyEdge(*this, [](Edge* e) {
        e->mpAux = e->mpVertex->mpAux;
        e->mpVertex->mpAux = e;
    });
    deleteMarkedVertices(internal::kMarkBit31);

    internal::forEachBodyEdge(*this, [](Edge* e) {
        const Vertex* b = e->mpNext->mpVertex;
        for (Edge* e2 = static_cast<Edge*>(e->mpVertex->mpAux); e2;
             e2 = static_cast<Edge*>(e2->mpAux)) {
            if (e2 == e)
                continue;
            Edge* other = e2->mpPrev->mpVertex == b   ? e2->mpPrev
                          : e2->mpNext->mpVertex == b ? e2
                                                      : nullptr;
            if (other && !e->hasPartner(other))
                e->addPartner(other);
        }
    });
}

} // namespace Facetrix
