// The pool of blocks of one size each; see entity_pool.h.
//
// Each size has slabs: aligned chunks of one block size whose header holds the slab's own free
// list and count of blocks in use, so that a block finds its slab from its address. A size
// takes blocks from its current slab (freed blocks first, then the slab's untouched rest);
// when that is full it goes on in a slab with freed blocks, else in an empty one. A slab whose
// last block comes back is empty again and is next used from its start, so that bodies made
// after others were freed lie as densely, in the order they are made, as the first ones.
#include "topology/entity_pool.h"
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FACETRIX_POOLED_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FACETRIX_POOLED_BLOCKS 0
#endif
#endif
#ifndef FACETRIX_POOLED_BLOCKS
#define FACETRIX_POOLED_BLOCKS 1
#endif

namespace Facetrix {
namespace internal {

#if FACETRIX_POOLED_BLOCKS
namespace {

// Block sizes are multiples of the grain, the alignment of every modeler object (made of
// doubles, ints and pointers); larger requests than the classes cover go to the heap.
const std::size_t kGrain = 8;
static_assert(alignof(double) <= kGrain && alignof(void*) <= kGrain, "grain too small");
const std::size_t kClasses = 65; // blocks up to 512 bytes
const std::size_t kSlabBytes = std::size_t(1) << 18;
// At most this many empty slabs (256 MB) are kept, so that a body made after one of its size
// was freed finds its memory ready; the rest go back to the system.
const std::size_t kKeptEmptySlabs = 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Slab {
    FreeBlock* free;
    char* bump;       // the untouched rest starts here
    std::size_t live; // blocks in use
    std::size_t blockBytes;
    Slab* prev; // the links of the size's list of slabs with freed blocks, or of the empties
    Slab* next;
    bool listed; // on the size's list of slabs with freed blocks
};
const std::size_t kSlabHeader = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain;

struct SizeClass {
    Slab* current;
    Slab* partial; // slabs other than current with freed blocks
};

// Plain data without a destructor: objects freed while the program's statics are destroyed
// still find the pool in place.
struct Pool {
    SizeClass classes[kClasses];
    Slab* empty;
    std::size_t emptyCount;
};
Pool gPool;

Slab* slabOf(const void* p) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) &
                                   ~std::uintptr_t(kSlabBytes - 1));
}

char* slabEnd(Slab* s) {
    return reinterpret_cast<char*>(s) + kSlabBytes;
}

void unlinkPartial(SizeClass& c, Slab* s) {
    if (s->prev)
        s->prev->next = s->next;
    else
        c.partial = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

// An empty slab set up for blocks of the given size, from the kept empties or the system.
Slab* freshSlab(std::size_t blockBytes) {
    Slab* s = gPool.empty;
    if (s) {
        gPool.empty = s->next;
        --gPool.emptyCount;
    } else {
        s = static_cast<Slab*>(std::aligned_alloc(kSlabBytes, kSlabBytes));
        if (!s)
            throw std::bad_alloc();
    }
    s->free = nullptr;
    s->bump = reinterpret_cast<char*>(s) + kSlabHeader;
    s->live = 0;
    s->blockBytes = blockBytes;
    s->prev = s->next = nullptr;
    s->listed = false;
    return s;
}

void retire(Slab* s) {
    if (gPool.emptyCount >= kKeptEmptySlabs) {
        std::free(s);
        return;
    }
    s->next = gPool.empty;
    gPool.empty = s;
    ++gPool.emptyCount;
}

void* takeFrom(Slab* s) {
    void* p;
    if (FreeBlock* b = s->free) {
        s->free = b->next;
        p = b;
    } else if (s->bump + s->blockBytes <= slabEnd(s)) {
        p = s->bump;
        s->bump += s->blockBytes;
    } else {
        return nullptr;
    }
    ++s->live;
    return p;
}

} // namespace

void* poolAllocate(std::size_t size) {
    const std::size_t k = (size + kGrain - 1) / kGrain;
    if (k == 0 || k >= kClasses)
        return ::operator new(size);
    SizeClass& c = gPool.classes[k];
    if (c.current)
        if (void* p = takeFrom(c.current))
            return p;
    // The current slab is full: go on in one with freed blocks, else in an empty one.
    if (Slab* s = c.partial) {
        unlinkPartial(c, s);
        c.current = s;
    } else {
        c.current = freshSlab(k * kGrain);
    }
    return takeFrom(c.current);
}

void poolFree(void* p, std::size_t size) {
    if (!p)
        return;
    const std::size_t k = (size + kGrain - 1) / kGrain;
    if (k == 0 || k >= kClasses) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = gPool.classes[k];
    Slab* s = slabOf(p);
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = s->free;
    s->free = b;
    --s->live;
    if (s == c.current) {
        // The current slab starts again from its beginning once nothing in it is used.
        if (s->live == 0) {
            s->free = nullptr;
            s->bump = reinterpret_cast<char*>(s) + kSlabHeader;
        }
        return;
    }
    if (s->live == 0) {
        if (s->listed)
            unlinkPartial(c, s);
        retire(s);
        return;
    }
    if (!s->listed) {
        s->next = c.partial;
        if (c.partial)
            c.partial->prev = s;
        c.partial = s;
        s->prev = nullptr;
        s->listed = true;
    }
}
#else
void* poolAllocate(std::size_t size) {
    return ::operator new(size);
}

void poolFree(void* p, std::size_t) {
    ::operator delete(p);
}
#endif

} // namespace internal
} // namespace Facetrix
