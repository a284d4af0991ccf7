/*
 * Exercises a growable array of untyped pointers, looking at its fields as well as its results. Up
 * to four slots live in a buffer inside the object, larger arrays on the heap, and the tests
 * follow the moves between the two. Null slots at the end do not count as elements: mLength may
 * include them until a non-const length() trims it. Indexing a non-const array can grow it, while
 * const access leaves it unchanged.
 */
#include "facetrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Facetrix;

namespace {
// Distinct non-null pointers to store.
int gItems[200];
// Needs 0 <= i < 200. The tests compare these addresses and do not read what they point to.
void* item(int i) {
    return &gItems[i];
}

Darray arrayOf(int n) {
    Darray a;
    for (int i = 0; i < n; ++i)
        a.add(item(i));
    return a;
}

// Takes the array by const reference, so that reading it cannot grow it or trim its stored length.
std::vector<void*> elements(Darray const& a) {
    std::vector<void*> v;
    for (int i = 0; i < a.length(); ++i)
        v.push_back(a[i]);
    return v;
}

// False for an array without room too, as its pointer is then null.
bool isInline(Darray const& a) {
    return a.mpArray == a.mBuffer;
}
} // namespace

TEST(Darray, FreshArrayIsEmptyAndConstReadsDoNotGrow) {
    Darray const a;
    EXPECT_EQ(a.length(), 0);
    // Reading past the end of a const array gives null and allocates nothing.
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(a.mCapacity, 0);
    EXPECT_EQ(a.mLength, 0);
}

TEST(Darray, CapacityGrowsByHalfTheRequestAtLeastFourSlots) {
    Darray a;
    std::vector<int> capacities;
    for (int i = 0; i < 118; ++i) {
        a.add(item(i % 200));
        if (capacities.empty() || capacities.back() != a.mCapacity)
            capacities.push_back(a.mCapacity);
    }
    // Each step fits the requested length plus its half, but at least four slots more than before:
    // 5 gives 8 (not 7), 9 gives 13, 14 gives 21 and 79 gives 118.
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 13, 21, 33, 51, 78, 118}));
    EXPECT_EQ(a.length(), 118);
}

TEST(Darray, FifthElementMovesToTheHeap) {
    Darray a = arrayOf(4);
    EXPECT_TRUE(isInline(a));
    EXPECT_EQ(a.mCapacity, 4);
    a.add(item(4));
    EXPECT_FALSE(isInline(a));
    EXPECT_EQ(a.mCapacity, 8);
    EXPECT_EQ(elements(a), (std::vector<void*>{item(0), item(1), item(2), item(3), item(4)}));
}

TEST(Darray, WritingBeyondTheLengthGrowsAndTrailingNullsDoNotCount) {
    Darray a;
    // Index 5 asks for six slots and gets 6 + 3 = 9. The skipped slots read as null.
    a[5] = item(5);
    EXPECT_EQ(a.mCapacity, 9);
    EXPECT_EQ(a.mLength, 6);
    EXPECT_EQ(a.length(), 6);
    EXPECT_EQ(a[0], nullptr);
    a[5] = nullptr;
    Darray const& c = a;
    EXPECT_EQ(c.length(), 0);
    EXPECT_EQ(a.mLength, 6) << "the const length leaves the object alone";
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a.mLength, 0);
    EXPECT_EQ(a.add(item(1)), 0) << "add drops the trailing nulls first";
}

TEST(Darray, AddAtAnIndexInsertsOrAppends) {
    Darray a = arrayOf(3);
    // An index past the end appends at position 3 and leaves no gap, unlike a write through a[10].
    a.add(10, item(9));
    EXPECT_EQ(elements(a), (std::vector<void*>{item(0), item(1), item(2), item(9)}));
    a.add(1, item(8));
    EXPECT_EQ(elements(a), (std::vector<void*>{item(0), item(8), item(1), item(2), item(9)}));
    a.add(0, item(7));
    EXPECT_EQ(a[0], item(7));
    EXPECT_EQ(a.length(), 6);
}

TEST(Darray, AddAnotherArrayAppendsItsElements) {
    Darray a = arrayOf(3);
    Darray b;
    b.add(item(10));
    b.add(item(11));
    b[4] = nullptr; // trailing null slots are not copied
    a.add(b);
    EXPECT_EQ(elements(a), (std::vector<void*>{item(0), item(1), item(2), item(10), item(11)}));
    a.add(a);
    EXPECT_EQ(a.length(), 5) << "adding an array to itself does nothing";
    a.add(Darray());
    EXPECT_EQ(a.length(), 5);
    Darray big = arrayOf(3);
    big.add(arrayOf(30));
    EXPECT_EQ(big.length(), 33);
    // The whole request is made at once, 33 + 16 = 49; adding the elements one by one would have
    // stopped at 33.
    EXPECT_EQ(big.mCapacity, 49);
}

TEST(Darray, MergeAddsOnlyNewNonNullPointers) {
    Darray a;
    EXPECT_EQ(a.merge(item(1)), 1);
    EXPECT_EQ(a.merge(item(1)), 0);
    EXPECT_EQ(a.merge(nullptr), 0);
    EXPECT_EQ(a.length(), 1);
    Darray b = arrayOf(3);
    b[5] = item(7);
    // Of the items 0, 1, 2 and 7, item 1 is already there and the null gaps are skipped, so three
    // are added, in the order of b.
    EXPECT_EQ(a.merge(b), 3);
    EXPECT_EQ(elements(a), (std::vector<void*>{item(1), item(0), item(2), item(7)}));
}

TEST(Darray, DeleteByIndexAndByPointer) {
    Darray a = arrayOf(3);
    // An index past the end is ignored.
    a.del(7);
    EXPECT_EQ(a.length(), 3);
    a.del(0);
    EXPECT_EQ(elements(a), (std::vector<void*>{item(1), item(2)}));
    EXPECT_EQ(a.mLength, 2);
    // The elements after the deleted one move down, and the slot this frees must be nulled, or a
    // stale pointer would count as an element.
    EXPECT_EQ(a.mpArray[2], nullptr);
    // Deleting by pointer returns the index it had, or -1 when it is not found.
    EXPECT_EQ(a.del(item(2)), 1);
    EXPECT_EQ(a.del(item(2)), -1);
    EXPECT_EQ(elements(a), (std::vector<void*>{item(1)}));
}

TEST(Darray, FindContainsAndSwap) {
    Darray a = arrayOf(4);
    a.add(item(1));
    EXPECT_EQ(a.find(item(1), 0), 1);
    // The search includes its start index: from 2 it misses the copy at 1 and finds the one at 4.
    // A start at the length finds nothing.
    EXPECT_EQ(a.find(item(1), 2), 4);
    EXPECT_EQ(a.find(item(1), 5), -1);
    EXPECT_EQ(a.find(item(9), 0), -1);
    EXPECT_EQ(a.contains(item(3)), 1);
    EXPECT_EQ(a.contains(item(9)), 0);
    a.swap(0, 3);
    EXPECT_EQ(a[0], item(3));
    EXPECT_EQ(a[3], item(0));
    a.swap(2, 2);
    EXPECT_EQ(a[2], item(2));
}

TEST(Darray, IntersectWithKeepsTheCommonElementsInOrder) {
    Darray a = arrayOf(6);
    Darray b;
    b.add(item(4));
    b.add(item(1));
    b.add(item(9));
    a.intersectWith(b);
    // The order is that of a, not of b, which lists item 4 first.
    EXPECT_EQ(elements(a), (std::vector<void*>{item(1), item(4)}));
    a.intersectWith(Darray());
    EXPECT_EQ(a.length(), 0);
}

TEST(Darray, InitEmptiesAndKeepsOrReleasesRoom) {
    Darray a;
    a[12] = item(1);
    EXPECT_EQ(a.mCapacity, 19);
    Darray b = arrayOf(9);
    EXPECT_EQ(b.mCapacity, 13);
    // -1 empties the array but keeps its room; a small count goes back to the inline buffer, and
    // no argument gives up all room.
    b.init(-1);
    EXPECT_EQ(b.mCapacity, 13);
    EXPECT_EQ(b.length(), 0);
    EXPECT_EQ(b[0], nullptr);
    b.init(2);
    EXPECT_EQ(b.mCapacity, 4);
    EXPECT_TRUE(isInline(b));
    b.init();
    EXPECT_EQ(b.mCapacity, 0);
    EXPECT_EQ(b.mpArray, nullptr);
    Darray c(10);
    EXPECT_EQ(c.mCapacity, 10);
    EXPECT_EQ(c.length(), 0);
    // A pointer argument stores one element, whereas the integer above only reserves slots.
    Darray d(item(3));
    EXPECT_TRUE(isInline(d));
    EXPECT_EQ(elements(d), (std::vector<void*>{item(3)}));
}

TEST(Darray, ResizeCoversItsFiveCases) {
    // Inline buffer shrunk: slots beyond n are nulled, the capacity stays 4.
    Darray a = arrayOf(3);
    a.resize(2);
    EXPECT_EQ(a.mCapacity, 4);
    EXPECT_EQ(a.mpArray[2], nullptr);
    EXPECT_EQ(a.mpArray[3], nullptr);
    EXPECT_EQ(a.length(), 2);
    // Heap block shrunk above four slots: reallocated to exactly n.
    Darray b = arrayOf(12);
    // The twelve elements sat in 13 slots; the last six are dropped.
    b.resize(6);
    EXPECT_EQ(b.mCapacity, 6);
    EXPECT_EQ(b.length(), 6);
    // Heap block shrunk to four or fewer: back into the inline buffer.
    b.resize(3);
    EXPECT_TRUE(isInline(b));
    EXPECT_EQ(b.mCapacity, 4);
    EXPECT_EQ(elements(b), (std::vector<void*>{item(0), item(1), item(2)}));
    EXPECT_EQ(b.mpArray[3], nullptr);
    // Inline buffer grown: a zeroed heap block takes the four elements.
    Darray c = arrayOf(4);
    c.resize(20);
    EXPECT_FALSE(isInline(c));
    EXPECT_EQ(c.mCapacity, 20);
    EXPECT_EQ(c.length(), 4);
    for (int i = 4; i < 20; ++i)
        EXPECT_EQ(c.mpArray[i], nullptr);
    // Heap block grown: new slots are null.
    c.resize(40);
    EXPECT_EQ(c.mCapacity, 40);
    for (int i = 4; i < 40; ++i)
        EXPECT_EQ(c.mpArray[i], nullptr);
    // An empty array takes the inline buffer for up to four slots, the heap above.
    Darray d;
    d.resize(3);
    EXPECT_EQ(d.mCapacity, 4);
    EXPECT_TRUE(isInline(d));
    Darray e;
    e.resize(5);
    EXPECT_EQ(e.mCapacity, 5);
    e.resize(5);
    EXPECT_EQ(e.mCapacity, 5);
    e.resize(0);
    EXPECT_EQ(e.mCapacity, 0);
}

TEST(Darray, CopiesShareThePointersNotThePointees) {
    Darray a = arrayOf(6);
    // Stretches the used slots to ten while the elements stay six. The copy takes room for the
    // elements only.
    a[9] = nullptr;
    Darray b(a);
    EXPECT_EQ(b.mCapacity, 6);
    EXPECT_EQ(elements(b), elements(a));
    Darray small = arrayOf(2);
    Darray c(small);
    EXPECT_EQ(c.mCapacity, 4);
    EXPECT_TRUE(isInline(c));
    Darray d = arrayOf(20);
    d = small;
    EXPECT_EQ(d.mCapacity, 4);
    EXPECT_EQ(elements(d), elements(small));
    Darray e = arrayOf(3);
    e = arrayOf(9);
    // Exactly nine slots, not the 13 that the source had grown to.
    EXPECT_EQ(e.mCapacity, 9);
    EXPECT_EQ(e.length(), 9);
    Darray& self = e;
    // Assigning an array to itself must not release its block before copying from it.
    e = self;
    EXPECT_EQ(e.length(), 9);
    EXPECT_EQ(e.mCapacity, 9);
    d = Darray();
    EXPECT_EQ(d.length(), 0);
    EXPECT_EQ(d.mCapacity, 0);
}

TEST(Darray, FixAfterMemcopyPointsTheCopyAtItsOwnBuffer) {
    Darray a = arrayOf(2);
    alignas(Darray) unsigned char raw[sizeof(Darray)];
    // The raw copy of a small array still points at the buffer inside the old object.
    // fixAfterMemcopy, called on the old object with the new address, turns it to the copy's own.
    std::memcpy(raw, static_cast<void*>(&a), sizeof(Darray));
    a.fixAfterMemcopy(raw);
    Darray* moved = reinterpret_cast<Darray*>(raw);
    EXPECT_EQ(moved->mpArray, moved->mBuffer);
    EXPECT_EQ((*moved)[1], item(1));

    Darray h = arrayOf(6);
    void** block = h.mpArray;
    alignas(Darray) unsigned char raw2[sizeof(Darray)];
    std::memcpy(raw2, static_cast<void*>(&h), sizeof(Darray));
    h.fixAfterMemcopy(raw2);
    // A heap block does not move with the object, so its pointer must stay as it is. Both now name
    // one block, but the raw bytes are never destroyed as a Darray, so only h releases it.
    EXPECT_EQ(reinterpret_cast<Darray*>(raw2)->mpArray, block);
}
