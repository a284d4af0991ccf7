// The pool of blocks of one size each; see entity_pool.h.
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
const std::size_t kChunkBytes = std::size_t(1) << 18;

struct FreeBlock {
    FreeBlock* next;
};

// A chunk of memory; the chunks of all classes form one list so that they can go back at once.
struct Chunk {
    Chunk* next;
};
const std::size_t kChunkHeader = (sizeof(Chunk) + kGrain - 1) / kGrain * kGrain;

struct SizeClass {
    FreeBlock* free;
    char* bump;
    char* end;
};

// Plain data without a destructor: objects freed while the program's statics are destroyed
// still find the pool in place.
struct Pool {
    SizeClass classes[kClasses];
    Chunk* chunks;
    std::size_t live;
};
Pool gPool;

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

void* refill(SizeClass& c, std::size_t blockBytes) {
    Chunk* chunk = static_cast<Chunk*>(std::malloc(kChunkBytes));
    if (!chunk)
        throw std::bad_alloc();
    chunk->next = gPool.chunks;
    gPool.chunks = chunk;
    char* start = reinterpret_cast<char*>(chunk) + kChunkHeader;
    c.bump = start + blockBytes;
    c.end = reinterpret_cast<char*>(chunk) + kChunkBytes;
    return start;
}

// The last pooled block is back: every chunk goes back to the system.
void releaseChunks() {
    for (Chunk* c = gPool.chunks; c;) {
        Chunk* next = c->next;
        std::free(c);
        c = next;
    }
    gPool = Pool();
}

} // namespace

void* poolAllocate(std::size_t size) {
    const std::size_t k = classOf(size ? size : 1);
    if (k >= kClasses)
        return ::operator new(size);
    SizeClass& c = gPool.classes[k];
    void* p;
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        p = b;
    } else if (c.bump && c.bump + k * kGrain <= c.end) {
        p = c.bump;
        c.bump += k * kGrain;
    } else {
        p = refill(c, k * kGrain);
    }
    ++gPool.live;
    return p;
}

void poolFree(void* p, std::size_t size) {
    if (!p)
        return;
    const std::size_t k = classOf(size ? size : 1);
    if (k >= kClasses) {
        ::operator delete(p);
        return;
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = gPool.classes[k].free;
    gPool.classes[k].free = b;
    if (--gPool.live == 0)
        releaseChunks();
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
