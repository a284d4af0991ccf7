// triangle_cache.h - the triangle cache a body owns (the least the boundary model needs: a cache
// that can be made, recognised as stale and freed). The body triangulation replaces this.
#ifndef FACETRIX_TRIANGLE_CACHE_H
#define FACETRIX_TRIANGLE_CACHE_H

namespace Facetrix {

class Body;

namespace internal {
// Counts the topology changes made by operators that cannot reach their body.
unsigned long topologyStamp();
} // namespace internal

// The cached triangulation of a body. It holds edge uses of the body, so it must not be replayed
// after the body's loops changed: a cache whose stamp differs from the current topology stamp
// is stale and is rebuilt before any replay.
class TriangleCache {
  public:
    explicit TriangleCache(Body* body);
    ~TriangleCache();
    // 1 while no loop or ring anywhere changed since the cache was made.
    int isCurrent() const;

    Body* mpBody;
    unsigned long mStamp;
};

} // namespace Facetrix
#endif
