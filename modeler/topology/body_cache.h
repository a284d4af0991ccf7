// body_cache.h - what a body keeps that is derived from its loops and rings, and the change
// stamp that tells a current one from a stale one.
//
// The topology owns the life of such a cache without knowing what it holds: a body frees its
// cache on every change it makes itself, and an operator that changes a loop or ring without
// reaching its body moves the topology stamp instead, so that every cache built before is
// stale. The mesh's triangle cache is one.
#ifndef FACETRIX_BODY_CACHE_H
#define FACETRIX_BODY_CACHE_H

namespace Facetrix {

namespace internal {
// Counts the topology changes made by operators that cannot reach their body.
unsigned long topologyStamp();
// A topology operator that does not know its body changed a loop or ring: every cache built
// before is stale from now on.
void noteTopologyChange();
} // namespace internal

// The base of every cache a body keeps; the body deletes it through this type.
class BodyCache {
  public:
    BodyCache() : mStamp(internal::topologyStamp()) {}
    virtual ~BodyCache() = default;
    // 1 while no loop or ring anywhere changed since the cache was (re)stamped.
    int isCurrent() const { return mStamp == internal::topologyStamp() ? 1 : 0; }

  protected:
    // Marks the cache as built from the topology as it is now.
    void restamp() { mStamp = internal::topologyStamp(); }

  private:
    unsigned long mStamp;

    BodyCache(const BodyCache&) = delete;
    BodyCache& operator=(const BodyCache&) = delete;
};

} // namespace Facetrix
#endif
