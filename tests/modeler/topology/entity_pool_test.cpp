// The entity pool: blocks of every size keep their content while others come and go, and
// blocks freed all together are handed out again densely, one after the other.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include "topology/entity_pool.h"

using namespace Facetrix::internal;

namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char tag;
};

void fill(const Block& b) {
    std::memset(b.p, b.tag, b.size);
}

bool intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.p[i] != b.tag)
            return false;
    return true;
}

TEST(EntityPool, BlocksOfEverySizeKeepTheirContentWhileOthersComeAndGo) {
    const std::size_t sizes[] = {1, 8, 24, 48, 72, 96, 200, 512, 513, 4000};
    std::mt19937 random(7u);
    std::vector<Block> live;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 6000; ++i) {
            const std::size_t size = sizes[random() % (sizeof(sizes) / sizeof(sizes[0]))];
            Block b{static_cast<unsigned char*>(poolAllocate(size)), size,
                    static_cast<unsigned char>(random())};
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % alignof(double), 0u) << size;
            fill(b);
            live.push_back(b);
        }
        std::shuffle(live.begin(), live.end(), random);
        for (std::size_t i = 0; i < live.size() / 2; ++i)
            poolFree(live[i].p, live[i].size);
        live.erase(live.begin(), live.begin() + std::ptrdiff_t(live.size() / 2));
        for (const Block& b : live)
            ASSERT_TRUE(intact(b)) << b.size << " round " << round;
    }
    for (const Block& b : live)
        poolFree(b.p, b.size);
    poolFree(nullptr, 72);
}

TEST(EntityPool, BlocksFreedAllTogetherAreHandedOutAgainDensely) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the blocks come from the heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "under AddressSanitizer the blocks come from the heap";
#endif
#endif
    // An odd size of its own, so that no block of the modeler's objects shares the slabs.
    const std::size_t size = 8 * 61;
    std::vector<void*> first(20000);
    for (void*& p : first)
        p = poolAllocate(size);
    std::vector<void*> order = first;
    std::shuffle(order.begin(), order.end(), std::mt19937(3u));
    for (void* p : order)
        poolFree(p, size);
    std::vector<void*> again(first.size());
    for (void*& p : again)
        p = poolAllocate(size);
    // Each next block right behind the last but where a chunk ends.
    std::size_t jumps = 0;
    for (std::size_t i = 1; i < again.size(); ++i)
        jumps += static_cast<char*>(again[i]) != static_cast<char*>(again[i - 1]) + size;
    EXPECT_LT(jumps, again.size() / 100);
    for (void* p : again)
        poolFree(p, size);
}

} // namespace
