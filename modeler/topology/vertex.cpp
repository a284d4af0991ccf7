// Vertex and VertexSurfaceData: positions, normals on demand, transforms and dumps.
#include "vertex.h"
#include "body.h"
#include "edge.h"
#include "face.h"
#include "surface.h"

namespace Facetrix {

VertexSurfaceData::VertexSurfaceData()
    : mpSurface(nullptr), mpNext(nullptr), mNormal(0.0, 0.0, 0.0) {}

// The edge must have a face with a surface, since both are dereferenced unchecked;
// vertexSurfaceData tests this before it constructs an entry.
VertexSurfaceData::VertexSurfaceData(const Edge* e)
    : mpSurface(e->mpFace->mpSurface), mpNext(nullptr), mNormal(0.0, 0.0, 0.0) {
    const Surface* s = mpSurface;
    if (s->type() != Surface::eUnspecified) {
        mNormal = s->normal(e->mpVertex->mPoint);
        return;
    }
    Darray around;
    getAllConnectedEdgesSharingVertex(e, around);
    Vector3d sum(0.0, 0.0, 0.0);
    const int n = around.length();
    for (int i = 0; i < n; ++i) {
        const Edge* c = static_cast<const Edge*>(around[i]);
        // Faces on other surfaces are left out, which keeps a crease between two surfaces sharp.
        // The angle weight makes two coplanar 45 degree corners count as much as one of 90.
        if (c->mpFace && c->mpFace->mpSurface == s)
            sum += c->mpFace->plane().mNormal * c->angleBetweenEdges();
    }
    mNormal = sum.normalize();
}

void VertexSurfaceData::transform(const Transf3d& t) {
    mNormal *= t;
}

void VertexSurfaceData::print(FILE* file) const {
    fprintf(file, "VertexSurfaceData = %8.3f  %8.3f  %8.3f\n", mNormal.x, mNormal.y, mNormal.z);
}

Vertex::Vertex()
    : mGridPoint(0, 0, 0), mIndex(0), mpAux(nullptr), mPoint(0.0, 0.0, 0.0),
      mpVertexSurfaceDataList(nullptr), mpNext(nullptr) {}

Vertex::Vertex(const Point3d& p, Body* body)
    : mGridPoint(0, 0, 0), mIndex(0), mpAux(nullptr), mPoint(p), mpVertexSurfaceDataList(nullptr),
      mpNext(nullptr) {
    if (body)
        body->addVertex(this);
}

Vertex::~Vertex() {
    deleteVertexSurfaceData();
}

// Entries are built on first request and then reused, one per surface. A stored normal is not
// recomputed when faces change later, until deleteVertexSurfaceData empties the list. The vertex
// owns the returned entry.
VertexSurfaceData* Vertex::vertexSurfaceData(const Edge* e) {
    const Surface* s = e->mpFace ? e->mpFace->mpSurface : nullptr;
    if (!s)
        return nullptr;
    for (VertexSurfaceData* d = mpVertexSurfaceDataList; d; d = d->mpNext)
        if (d->mpSurface == s)
            return d;
    VertexSurfaceData* d = new VertexSurfaceData(e);
    d->mpNext = mpVertexSurfaceDataList;
    mpVertexSurfaceDataList = d;
    return d;
}

void Vertex::deleteVertexSurfaceData() {
    for (VertexSurfaceData* d = mpVertexSurfaceDataList; d;) {
        VertexSurfaceData* n = d->mpNext;
        delete d;
        d = n;
    }
    mpVertexSurfaceDataList = nullptr;
}

void Vertex::transform(const Transf3d& t) {
    mPoint *= t;
    for (VertexSurfaceData* d = mpVertexSurfaceDataList; d; d = d->mpNext)
        d->transform(t);
}

void Vertex::print(FILE* file) const {
    fprintf(file, "Vertex[%2d]    = %8.3f  %8.3f  %8.3f\n", mIndex, mPoint.x, mPoint.y, mPoint.z);
}

// Collects the edge uses that start at e's vertex, e first. Partner rings must be closed, an edge
// without partners pointing to itself, or these walks never get back to their start.
void getAllConnectedEdgesSharingVertex(const Edge* e, Darray& result) {
    const Vertex* v = e->mpVertex;
    result.init();
    result.add(const_cast<Edge*>(e));
    for (const Edge* m = e->mpPartner; m != e; m = m->mpPartner)
        if (m->mpVertex == v)
            result.add(const_cast<Edge*>(m));
    // The list grows while it is scanned. The previous edge ends at v, so a partner starting at v
    // leads into a neighbouring face. At a cube corner this goes from the first face to the second
    // and third, then meets e again; merge has to ignore such repeats for the scan to end.
    for (int i = 0; i < result.length(); ++i) {
        const Edge* p = static_cast<const Edge*>(result[i])->mpPrev;
        if (!p)
            continue;
        for (const Edge* m = p->mpPartner; m != p; m = m->mpPartner)
            if (m->mpVertex == v)
                result.merge(const_cast<Edge*>(m));
    }
}

} // namespace Facetrix
