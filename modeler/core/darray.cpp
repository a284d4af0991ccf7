// The growable pointer array: inline buffer of four, C-heap block beyond that.
#include "darray.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace Facetrix {

namespace {
// Stores untyped pointers in one of three states told apart by mCapacity: 0 means no storage,
// kInlineSlots means the buffer inside the object, and more means a heap block. Every change of
// storage goes through resize, which the constructors, assignment and extendArray call before any
// slot is written. Slots that resize adds or drops are set to null, and findLength relies on such
// nulls to tell where the contents end. The array never frees what its pointers refer to.
const int kInlineSlots = 4;

// An exhausted heap is reported, never written through; a failed realloc keeps the block.
void** allocZeroed(int n) {
    void* block = std::calloc(n, sizeof(void*));
    if (!block)
        throw std::bad_alloc();
    return static_cast<void**>(block);
}
void** reallocSlots(void** block, int n) {
    void* grown = std::realloc(block, n * sizeof(void*));
    if (!grown)
        throw std::bad_alloc();
    return static_cast<void**>(grown);
}
} // namespace

Darray::Darray(int n) : Darray() {
    resize(n);
}

Darray::Darray(void* p) : Darray() {
    resize(1);
    mpArray[0] = p;
    mLength = 1;
}

Darray::Darray(Darray const& o) : Darray() {
    int n = o.length();
    resize(n);
    for (int i = 0; i < n; ++i)
        mpArray[i] = o.mpArray[i];
    mLength = n;
}

// resize leaves the slots from n on null, so no pointer of the old contents survives behind the
// copied ones.
Darray& Darray::operator=(Darray const& o) {
    if (this == &o)
        return *this;
    int n = o.length();
    resize(n);
    for (int i = 0; i < n; ++i)
        mpArray[i] = o.mpArray[i];
    mLength = n;
    return *this;
}

// Empties the array and gives it fresh null slots; -1 asks for the current capacity, which must be
// read before resize(0) clears it.
void Darray::init(int n) {
    if (n == -1)
        n = mCapacity;
    resize(0);
    resize(n);
}

// Trailing nulls don't count, but nulls between pointers do: {a, null, b, null} has length 3.
// mLength itself is not changed.
int Darray::findLength() const {
    int n = mLength;
    while (n > 0 && mpArray[n - 1] == nullptr)
        --n;
    return n;
}

void Darray::extendArray(int n) {
    if (mCapacity >= n)
        return;
    // Grows by half beyond the need, and by four slots at least: from capacity 4, a need of 5
    // gives 7, raised to 8; from 8, a need of 9 gives 13.
    int capacity = static_cast<int>(n * 1.5);
    if (capacity - mCapacity < 4)
        capacity = mCapacity + 4;
    resize(capacity);
}

// Moves the contents between the three states. A size from 1 to 4 ends up in the inline buffer
// with capacity 4, whatever n was, and a shrink cuts mLength to n.
void Darray::resize(int n) {
    bool onHeap = mCapacity > kInlineSlots;
    if (n <= 0) {
        if (onHeap)
            std::free(mpArray);
        mpArray = nullptr;
        mCapacity = 0;
        mLength = 0;
        return;
    }
    if (mCapacity == 0) {
        if (n > kInlineSlots) {
            mpArray = allocZeroed(n);
            mCapacity = n;
        } else {
            std::memset(mBuffer, 0, sizeof mBuffer);
            mpArray = mBuffer;
            mCapacity = kInlineSlots;
        }
        return;
    }
    if (n == mCapacity)
        return;
    if (n < mCapacity) {
        if (!onHeap) {
            // Capacity stays at 4 here, so the dropped slots must be cleared or they would still
            // hold old pointers.
            for (int i = n; i < kInlineSlots; ++i)
                mBuffer[i] = nullptr;
        } else if (n > kInlineSlots) {
            mpArray = reallocSlots(mpArray, n);
            mCapacity = n;
        } else {
            // The buffer held nothing while the block was in use; clearing it first leaves the
            // slots past n null.
            std::memset(mBuffer, 0, sizeof mBuffer);
            std::memcpy(mBuffer, mpArray, n * sizeof(void*));
            std::free(mpArray);
            mpArray = mBuffer;
            mCapacity = kInlineSlots;
        }
        if (mLength > n)
            mLength = n;
        return;
    }
    if (!onHeap) {
        void** block = allocZeroed(n);
        std::memcpy(block, mBuffer, sizeof mBuffer);
        mpArray = block;
    } else {
        mpArray = reallocSlots(mpArray, n);
        // realloc keeps the old slots but leaves the added ones undefined, unlike the calloc path
        // above.
        for (int i = mCapacity; i < n; ++i)
            mpArray[i] = nullptr;
    }
    mCapacity = n;
}

int Darray::add(void* p) {
    mLength = length();
    if (mLength >= mCapacity)
        extendArray(mLength + 1);
    mpArray[mLength] = p;
    return mLength++;
}

// An index at or past the end appends without leaving a gap: add(7, p) on three entries stores p
// at index 3. The caller keeps i non-negative.
void Darray::add(int i, void* p) {
    mLength = length();
    if (mLength >= mCapacity)
        extendArray(mLength + 1);
    if (i < mLength) {
        std::memmove(mpArray + i + 1, mpArray + i, (mLength - i) * sizeof(void*));
        mpArray[i] = p;
    } else {
        mpArray[mLength] = p;
    }
    ++mLength;
}

void Darray::add(Darray const& o) {
    int n = o.length();
    if (&o == this || n == 0)
        return;
    mLength = length();
    extendArray(mLength + n);
    for (int i = 0; i < n; ++i)
        mpArray[mLength + i] = o.mpArray[i];
    mLength += n;
}

int Darray::merge(void* p) {
    if (!p || find(p, 0) != -1)
        return 0;
    add(p);
    return 1;
}

// Each pointer goes through the single merge, so nulls are skipped and one repeated in o is added
// once; the result counts the additions.
int Darray::merge(Darray const& o) {
    int added = 0;
    for (int i = 0; i < o.mLength; ++i)
        added += merge(o.mpArray[i]);
    return added;
}

// Closes the gap by shifting the tail down, then clears the slot that became free.
void Darray::del(int i) {
    if (i >= mLength)
        return;
    std::memmove(mpArray + i, mpArray + i + 1, (mLength - i - 1) * sizeof(void*));
    mpArray[--mLength] = nullptr;
}

int Darray::del(void* p) {
    int i = find(p, 0);
    if (i != -1)
        del(i);
    return i;
}

int Darray::find(void const* p, int start) const {
    for (int i = start; i < mLength; ++i)
        if (mpArray[i] == p)
            return i;
    return -1;
}

void Darray::swap(int i, int j) {
    if (i == j)
        return;
    void* t = (*this)[i];
    (*this)[i] = (*this)[j];
    (*this)[j] = t;
}

// Compacts in place, keeping order and repeats: {a, b, c, b} with {b, c} becomes {b, c, b}. kept
// never passes i, so no entry is overwritten before it is read.
void Darray::intersectWith(Darray const& o) {
    mLength = length();
    int kept = 0;
    for (int i = 0; i < mLength; ++i)
        if (o.find(mpArray[i], 0) != -1)
            mpArray[kept++] = mpArray[i];
    for (int i = kept; i < mLength; ++i)
        mpArray[i] = nullptr;
    mLength = kept;
}

// Called on the source object, with p its byte-for-byte copy. An inline array's copied pointer
// still aims at the source's buffer and must be turned to the copy's own; a heap pointer is right
// as copied.
void Darray::fixAfterMemcopy(void* p) {
    if (mpArray == mBuffer)
        static_cast<Darray*>(p)->mpArray = static_cast<Darray*>(p)->mBuffer;
}

} // namespace Facetrix
