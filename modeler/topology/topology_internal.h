// topology_internal.h - helpers shared by the boundary-model sources.
#ifndef FACETRIX_TOPOLOGY_INTERNAL_H
#define FACETRIX_TOPOLOGY_INTERNAL_H
#include <cstdint>
#include <functional>

namespace Facetrix {
class Body;
class Edge;
namespace internal {

// The temporary mark of single operations (transform replacements, painted faces, the last
// edge of a saved loop).
const unsigned kMarkBit31 = 0x80000000u;

// The fixed total order of entities (by address) used to count each geometric edge once.
inline bool entityBefore(const void* a, const void* b) {
    return std::less<const void*>()(a, b);
}

// Drops the body's triangle cache (NULL body: nothing).
void dropTriangleCache(Body* body);

// A topology operator that does not know its body changed a loop or ring: every triangle cache
// built before is stale from now on (see mesh/triangle_cache.h).
void noteTopologyChange();

// A small number kept in a scratch pointer (the numbering of dumps).
inline void* numberToPointer(long n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}
inline int pointerToNumber(const void* p) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p));
}

} // namespace internal
} // namespace Facetrix
#endif
