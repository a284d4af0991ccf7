// Body: bulk flag setters, deletion of marked entities and the smooth/bridge edge marks.
#include "body.h"
#include "curve.h"
#include "core/finite.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {
// Sets or clears flag bits in bulk, deletes entities by flag, marks smooth and bridge edges, and
// copies vertex positions between bodies. The setters walk a list, or all loops for edges, and
// pass each entity through one helper. Deletion works in two steps: the caller marks entities with
// a bit, then asks for those sharing it to be removed. Operations that delete or move anything
// also discard the triangle cache.
void applyFlag(Entity* e, OnOff onOff, unsigned mask) {
    if (onOff == eOn)
        e->setFlagOn(mask);
    else
        e->setFlagOff(mask);
}

template <class T> void setListFlags(T* head, OnOff onOff, unsigned mask) {
    for (; head; head = head->mpNext)
        applyFlag(head, onOff, mask);
}

// Unlinks every entity of the list that shares a bit with mask and hands it to destroy; the
// survivors keep their order.
template <class T, class Destroy> void deleteMarked(T*& head, unsigned mask, Destroy destroy) {
    // Holds the address of the link and not of the entity, so removing the first one needs no
    // special case.
    T** link = &head;
    while (T* e = *link) {
        if (e->mFlags & mask) {
            *link = e->mpNext;
            // The link already points past the entity, so it stays put and the next turn tests the
            // successor.
            destroy(e);
        } else {
            link = &e->mpNext;
        }
    }
}
} // namespace

// Const because only the entities change, not the body's own members.
void Body::setFaceFlags(OnOff onOff, unsigned mask) const {
    setListFlags(mpFaceList, onOff, mask);
}

void Body::setVertexFlags(OnOff onOff, unsigned mask) const {
    setListFlags(mpVertexList, onOff, mask);
}

void Body::setSurfaceFlags(OnOff onOff, unsigned mask) const {
    setListFlags(mpSurfaceList, onOff, mask);
}

void Body::setCurveFlags(OnOff onOff, unsigned mask) const {
    setListFlags(mpCurveList, onOff, mask);
}

void Body::setEdgeFlags(OnOff onOff, unsigned mask) const {
    internal::forEachBodyEdge(*this, [&](Edge* e) { applyFlag(e, onOff, mask); });
}

void Body::deleteMarkedFaces(unsigned mask) {
    // Dropped even when no face turns out to match the mask.
    internal::dropTriangleCache(this);
    deleteMarked(mpFaceList, mask, [](Face* f) { delete f; });
}

void Body::deleteMarkedSurfaces(unsigned mask) {
    internal::dropTriangleCache(this);
    deleteMarked(mpSurfaceList, mask, [](Surface* s) { delete s; });
}

void Body::deleteMarkedCurves(unsigned mask) {
    internal::dropTriangleCache(this);
    deleteMarked(mpCurveList, mask, [](Curve* c) { delete c; });
}

void Body::deleteMarkedVertices(unsigned mask) {
    internal::dropTriangleCache(this);
    deleteMarked(mpVertexList, mask, [](Vertex* v) { delete v; });
}

// Looks only at edges with exactly one partner. Two faces on the same surface give an
// approximation edge; two faces without a surface whose normals are parallel give a bridge edge.
// Marks are only added here, never removed.
void Body::setAEFAndBEFFlags() {
    internal::forEachBodyEdge(*this, [](Edge* e) {
        Edge* p = e->mpPartner;
        // The ordering test lets just one edge of the pair through, so each pair is handled once.
        if (p->mpPartner != e || !internal::entityBefore(e, p))
            return;
        const Face* f = e->mpFace;
        const Face* pf = p->mpFace;
        unsigned mark = 0;
        if (f->mpSurface)
            mark = pf && pf->mpSurface == f->mpSurface ? kApproxEdgeFlag : 0;
        else if (pf && !pf->mpSurface && f->plane().mNormal.isParallel(pf->plane().mNormal))
            mark = kBridgeEdgeFlag;
        e->setFlagOn(mark);
        p->setFlagOn(mark);
    });
}

void Body::copyGeomFrom(const Body& source, const Transf3d& t) {
    internal::requireFinite(t, eBadTransform);
    if (!internal::isFinite(source))
        throw eBadBodyGeometry;
    if (!source.mpVertexList)
        return;
    const int identity = t.isIdentity();
    Vertex* v = mpVertexList;
    for (const Vertex* s = source.mpVertexList; s && v; s = s->mpNext, v = v->mpNext)
        v->mPoint = identity ? s->mPoint : t * s->mPoint;
    modified();
    deleteFaceIntervalsAndPlanes();
}

} // namespace Facetrix
