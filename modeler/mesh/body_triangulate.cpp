// Body triangulation: face by face, or through the body's triangle cache, which alone
// delivers triangle strips.
#include <vector>
#include "body.h"
#include "callback.h"
#include "errors.h"
#include "face.h"
#include "vertex.h"
#include "mesh/triangle_cache.h"

namespace Facetrix {

void Body::triangulate(OutputTriangleCallback* callback, TriangulationType type, int cache) const {
    int index = 0;
    for (Vertex* v = mpVertexList; v; v = v->mpNext)
        v->mIndex = index++;
    if (!cache) {
        if (type == eTriStrips)
            throw eTriStripsMayBeGeneratedOnlyWhenCachingTriangles;
        for (const Face* f = mpFaceList; f; f = f->mpNext)
            f->triangulate(callback, type);
        return;
    }
    if (!callback)
        throw eCallbackObjectPointerIsNull;
    if (type != eTriangles && type != eTrianglesAndQuads && type != eTriStrips)
        throw eBadInput;

    Body* self = const_cast<Body*>(this);
    // The only cache a body keeps is the triangle cache made here.
    TriangleCache* triangles = static_cast<TriangleCache*>(mpTriangleCache);
    if (!triangles) {
        triangles = new TriangleCache(self, type);
        self->mpTriangleCache = triangles;
    } else {
        try {
            triangles->build(self, type);
        } catch (...) {
            delete triangles;
            self->mpTriangleCache = nullptr;
            throw;
        }
    }

    TriangleCache& c = *triangles;
    Edge* buffer[TriangleCache::kBufferSize];
    int count = 0, parity = 0;
    c.resetReplay();
    switch (type) {
    case eTriangles:
        // The corners of replayed triangles are resolved in their faces once; later replays
        // hand out the same triangles from the kept list.
        if (const std::vector<Edge*>* resolved = c.resolvedTriangles()) {
            for (size_t k = 0; k < resolved->size(); k += 3) {
                buffer[0] = (*resolved)[k];
                buffer[1] = (*resolved)[k + 1];
                buffer[2] = (*resolved)[k + 2];
                callback->outputTriangle(buffer, 3);
            }
            break;
        }
        c.startResolved();
        while (c.nextTriangle(buffer)) {
            c.recordResolved(buffer);
            callback->outputTriangle(buffer, 3);
        }
        c.finishResolved();
        break;
    case eTrianglesAndQuads:
        while (c.nextGroupElement(buffer, count))
            callback->outputTriangle(buffer, count);
        break;
    case eTriStrips:
        while (c.nextStrip(buffer, count, parity))
            callback->outputTriStrip(buffer, count, parity);
        break;
    }
    c.resetReplay();
}

} // namespace Facetrix
