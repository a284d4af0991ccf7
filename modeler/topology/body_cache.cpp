// The topology change stamp that tells current body caches from stale ones.
#include "topology/body_cache.h"

namespace Facetrix {
namespace internal {

namespace {
unsigned long gTopologyStamp = 0;
} // namespace

unsigned long topologyStamp() {
    return gTopologyStamp;
}

void noteTopologyChange() {
    ++gTopologyStamp;
}

} // namespace internal
} // namespace Facetrix
