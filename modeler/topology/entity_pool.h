// entity_pool.h - the storage of the boundary-model objects and of the caches they own: blocks
// of one size each, cut from large chunks and reused through a free list per size.
//
// The heap's general allocator keeps a header beside every block, scatters blocks of different
// sizes among each other and, for a large request, first merges every small free block it
// holds. The modeler makes and frees hundreds of thousands of faces, edges and vertices per
// operation: from the pool, blocks of one kind lie densely beside each other in the order they
// were made, making and freeing one is a few instructions, and no large request elsewhere makes
// the heap walk them. Nothing the modeler computes depends on where an object lies.
//
// The pool is not thread-safe (nor is the modeler). A chunk whose blocks are all free again is
// reused from its start; up to 256 MB of such chunks are kept, the rest go back to the system.
// Under AddressSanitizer every block comes from the heap, where its bounds and its use after
// freeing are watched.
#ifndef FACETRIX_ENTITY_POOL_H
#define FACETRIX_ENTITY_POOL_H
#include <cstddef>

namespace Facetrix {
namespace internal {

// A block of size bytes, aligned for any modeler object (8 bytes). @throw std::bad_alloc when no
// memory is left.
void* poolAllocate(std::size_t size);
// Gives back a block that poolAllocate returned for the same size; NULL does nothing.
void poolFree(void* p, std::size_t size);

// Makes a T from args in a pooled block.
template <class T, class... Args> T* poolNew(Args&&... args) {
    void* p = poolAllocate(sizeof(T));
    try {
        return new (p) T(static_cast<Args&&>(args)...);
    } catch (...) {
        poolFree(p, sizeof(T));
        throw;
    }
}
// Destroys and gives back a T that poolNew made; NULL does nothing.
template <class T> void poolDelete(T* p) {
    if (p) {
        p->~T();
        poolFree(p, sizeof(T));
    }
}

} // namespace internal
} // namespace Facetrix
#endif
