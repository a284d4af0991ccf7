// The triangle cache's life cycle and staleness stamp (its content comes with the body
// triangulation).
#include "mesh/triangle_cache.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {
unsigned long gTopologyStamp = 0;
} // namespace

namespace internal {
unsigned long topologyStamp() {
    return gTopologyStamp;
}
void noteTopologyChange() {
    ++gTopologyStamp;
}
} // namespace internal

TriangleCache::TriangleCache(Body* body) : mpBody(body), mStamp(gTopologyStamp) {}

TriangleCache::~TriangleCache() {}

int TriangleCache::isCurrent() const {
    return mStamp == gTopologyStamp ? 1 : 0;
}

} // namespace Facetrix
