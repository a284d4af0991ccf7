// Body::copy, the deep copy that keeps every list order, loop head and partner ring.
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {
// Appends to a singly linked list through a tail link.
template <class T> void append(T**& tail, T* e) {
    e->mpNext = nullptr;
    *tail = e;
    tail = &e->mpNext;
}
} // namespace

// Builds an independent body by cloning surfaces, curves and vertices first, then the faces with
// their loops. Each original's scratch pointer leads to its clone, which is how references are
// translated, so anything a caller kept there is overwritten. The triangle cache is not cloned.
Body Body::copy() const {
    Body local;
    // The flags carry the box's valid bit, so the box has to be copied along with them.
    local.mFlags = mFlags;
    local.mInterval = mInterval;

    Surface** surfaceTail = &local.mpSurfaceList;
    for (Surface* s = mpSurfaceList; s; s = s->mpNext) {
        Surface* clone = s->copy();
        s->mpAux = clone;
        append(surfaceTail, clone);
    }
    Curve** curveTail = &local.mpCurveList;
    for (Curve* c = mpCurveList; c; c = c->mpNext) {
        Curve* clone = c->copy();
        c->mpAux = clone;
        append(curveTail, clone);
    }
    Vertex** vertexTail = &local.mpVertexList;
    for (Vertex* v = mpVertexList; v; v = v->mpNext) {
        Vertex* copy = new Vertex();
        copy->mFlags = v->mFlags;
        copy->mGridPoint = v->mGridPoint;
        copy->mIndex = v->mIndex;
        // Saves the old scratch value in the copy before the original's is overwritten below.
        copy->mpAux = v->mpAux;
        copy->mPoint = v->mPoint;
        append(vertexTail, copy);
        VertexSurfaceData** dataTail = &copy->mpVertexSurfaceDataList;
        for (const VertexSurfaceData* d = v->mpVertexSurfaceDataList; d; d = d->mpNext) {
            VertexSurfaceData* dc = new VertexSurfaceData(*d);
            // Works because the surfaces were cloned earlier and their scratch pointers are
            // already set.
            dc->mpSurface = d->mpSurface ? d->mpSurface->mpAux : nullptr;
            append(dataTail, dc);
        }
        // The link from the original to its copy lives in the scratch pointer.
        v->mpAux = copy;
    }

    // The partner search below reads null as "not cloned yet", so leftovers from earlier use must
    // go.
    internal::forEachBodyEdge(*this, [](Edge* e) { e->mpAux = nullptr; });

    Face** faceTail = &local.mpFaceList;
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        Face* nf = new Face(*f);
        // The clone must not refer to the original's loop; its own is set once all edges exist.
        nf->mpEdgeLoop = nullptr;
        nf->mpSurface = f->mpSurface ? f->mpSurface->mpAux : nullptr;
        append(faceTail, nf);
        Edge* head = f->mpEdgeLoop;
        if (!head)
            continue;
        Edge* previous = nullptr;
        Edge* e = head;
        do {
            Edge* ne = new Edge(static_cast<Vertex*>(e->mpVertex->mpAux), nf, previous, nullptr,
                                e->mpCurve ? e->mpCurve->mpAux : nullptr);
            ne->mFlags = e->mFlags;
            ne->mColor = e->mColor;
            e->mpAux = ne;
            // Joins the new edge to the first ring member already cloned. For a pair A, B: A finds
            // nothing and stays alone, then B finds A's clone and joins it.
            for (Edge* m = e->mpPartner; m != e; m = m->mpPartner) {
                if (m->mpAux) {
                    ne->addPartner(static_cast<Edge*>(m->mpAux));
                    break;
                }
            }
            previous = ne;
            e = e->mpNext;
        } while (e != head);
        // Keeps the same starting edge as the original loop.
        nf->mpEdgeLoop = static_cast<Edge*>(head->mpAux);
    }
    return local;
}

} // namespace Facetrix
