// page_allocator.h - storage for the large working tables of one operation, taken from the
// system's pages instead of the heap. A large heap request makes the heap merge every small
// free block first, after which the many small entities that the operation makes next come off
// its slow path; tables kept out of the heap leave those blocks ready for reuse.
#ifndef FACETRIX_PAGE_ALLOCATOR_H
#define FACETRIX_PAGE_ALLOCATOR_H
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

// Under AddressSanitizer the tables stay on the heap, where their bounds are watched.
#if defined(__SANITIZE_ADDRESS__)
#define FACETRIX_PAGED_TABLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FACETRIX_PAGED_TABLES 0
#endif
#endif
#if !defined(FACETRIX_PAGED_TABLES) && defined(__unix__)
#define FACETRIX_PAGED_TABLES 1
#include <sys/mman.h>
#endif

namespace Facetrix {
namespace internal {

#if FACETRIX_PAGED_TABLES
template <class T> class PageAllocator {
  public:
    typedef T value_type;
    PageAllocator() = default;
    template <class U> PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes <= kSmall) {
            if (void* p = std::malloc(bytes ? bytes : 1))
                return static_cast<T*>(p);
            throw std::bad_alloc();
        }
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes <= kSmall)
            std::free(p);
        else
            munmap(p, bytes);
    }
    template <class U> bool operator==(const PageAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const PageAllocator<U>&) const { return false; }

  private:
    // Requests up to this size are small-block requests of the heap.
    static const std::size_t kSmall = 512;
};

// A growable table of one operation kept out of the heap.
template <class T> using PagedTable = std::vector<T, PageAllocator<T>>;
#else
// Without system pages to map (or under the sanitizer), the tables live on the heap.
template <class T> using PagedTable = std::vector<T>;
#endif

} // namespace internal
} // namespace Facetrix
#endif
