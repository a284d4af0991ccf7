// darray.h - the modeler's growable array of untyped pointers.
#ifndef FACETRIX_DARRAY_H
#define FACETRIX_DARRAY_H

#include "errors.h"

namespace Facetrix {

// A growable array of pointers that keeps up to four elements inside the object and moves
// them to the C heap beyond that. It never owns what its elements point to. Trailing null
// slots do not count towards length(), and writing through the non-const operator[]
// grows the array. Indices are never negative; no member checks them.
class Darray {
  public:
    // Element storage: mBuffer while mCapacity is 4, else a block from the C heap.
    void** mpArray;
    // Slots available: 0 when empty, 4 for the inline buffer, more for a heap block.
    int mCapacity;
    // Slots in use from the start, possibly ending in null slots.
    int mLength;
    // The inline buffer.
    void* mBuffer[4];

    // Empty, no storage.
    Darray() : mpArray(nullptr), mCapacity(0), mLength(0), mBuffer{} {}
    // Empty with room for n elements.
    explicit Darray(int n);
    // The one element p.
    explicit Darray(void* p);
    // Copies o's elements up to its effective length (the pointers, not the pointees).
    Darray(Darray const& o);
    // Copies o's elements up to its effective length into storage of exactly that length;
    // self-assignment does nothing.
    Darray& operator=(Darray const& o);
    ~Darray() { resize(0); }

    // Empty, storage released.
    void init() { resize(0); }
    // Empty with room for n elements (n = -1: the current capacity).
    void init(int n);
    // The effective length: the index of the last non-null slot plus one.
    int length() const {
        return mLength > 0 && mpArray[mLength - 1] == nullptr ? findLength() : mLength;
    }
    // The effective length, also stored as mLength.
    int length() { return mLength = static_cast<Darray const*>(this)->length(); }

    // Slot i; grows the array (new slots null) when i lies at or beyond the length.
    void*& operator[](int i) {
        FACETRIX_HEADER_CHECK(i >= 0, kDarrayHeaderName, kIndexNotNegativeText);
        if (i >= mLength) {
            if (i >= mCapacity)
                extendArray(i + 1);
            mLength = i + 1;
        }
        return mpArray[i];
    }
    // Element i, or null when i lies at or beyond mLength; never grows.
    void* operator[](int i) const {
        FACETRIX_HEADER_CHECK(i >= 0, kDarrayHeaderName, kIndexNotNegativeText);
        return i < mLength ? mpArray[i] : nullptr;
    }

    // Appends p after the last non-null element; returns its index.
    int add(void* p);
    // Inserts p at i, moving the elements from i on up one slot; appends p when i lies at
    // or beyond the effective length.
    void add(int i, void* p);
    // Appends o's elements up to its effective length (nothing when o is this array).
    void add(Darray const& o);
    // Appends p unless it is null or already an element; returns 1 when added, else 0.
    int merge(void* p);
    // merge(p) for each of o's slots; returns the number of elements added.
    int merge(Darray const& o);
    // Removes slot i, moving the later ones down; nothing when i >= mLength.
    void del(int i);
    // Removes the first slot equal to p; returns its index, or -1 when p is absent.
    int del(void* p);
    // The index of the first slot from start on that equals p, or -1.
    int find(void const* p, int start) const;
    int contains(void const* p) const { return find(p, 0) != -1 ? 1 : 0; }
    // Exchanges slots i and j.
    void swap(int i, int j);
    // Keeps, in order, only the elements that o contains.
    void intersectWith(Darray const& o);
    // Sets the storage to n slots (1 to 4 means the inline buffer); may shorten the length.
    void resize(int n);
    // After this array was copied bytewise to address p: points the copy at its own
    // inline buffer when the elements live inline; otherwise does nothing.
    void fixAfterMemcopy(void* p);

  private:
    // The effective length, scanning back from mLength.
    int findLength() const;
    // Grows the storage for n slots: to trunc(n * 1.5), at least 4 more than now.
    void extendArray(int n);
};

} // namespace Facetrix

#endif
