// The triangle cache's life cycle, its build from every face of a body, and the storing of
// strips and groups into arrays.
#include <cstring>
#include "body.h"
#include "callback.h"
#include "errors.h"
#include "face.h"
#include "mesh/triangle_cache.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {

// Hands every output element of a face to the cache being built.
class TriangleCacheCollector : public OutputTriangleCallback {
  public:
    explicit TriangleCacheCollector(TriangleCache& cache) : mCache(cache) {}
    void outputTriangle(Edge** edges, int count) override { mCache.addTriangle(edges, count); }
    // Stays empty because build turns eTriStrips into eTriangles before it asks the faces.
    void outputTriStrip(Edge**, int, int) override {}

  private:
    TriangleCache& mCache;
};

} // namespace

using namespace cachebits;

// mBuilt at 0 keeps build from returning early, so its call of clear also sets mResolvedValid,
// which this list leaves out.
TriangleCache::TriangleCache(Body* body, TriangulationType type)
    : mArrays(), mBuilt(0), mKind(eTriangles), mReplayIndex(0), mReplayPosition(nullptr),
      mReplayParity(0), mWorkBuffer(nullptr), mFirst(kStripStart),
      mLast(kStripStart), mHeld{nullptr, nullptr, nullptr} {
    build(body, type);
}

TriangleCache::~TriangleCache() {
    clear();
}

// Frees the pointer arrays but not the edges they point to, so marked entries need no unmarking
// here.
void TriangleCache::clear() {
    for (int k = 0; k < mArrays.length(); ++k)
        delete[] static_cast<Edge**>(mArrays[k]);
    mArrays.init();
    mBuilt = 0;
    mReplayIndex = 0;
    mReplayPosition = nullptr;
    delete[] mWorkBuffer;
    mWorkBuffer = nullptr;
    mHeld[0] = mHeld[1] = mHeld[2] = nullptr;
    mFirst = mLast = kStripStart;
    std::vector<Edge*>().swap(mResolved);
    mResolvedValid = false;
}

void TriangleCache::build(Body* body, TriangulationType type) {
    const int kind = type == eTriStrips ? eTriangles : type;
    if (mBuilt && mKind == kind && isCurrent())
        return;
    clear();
    if (!body)
        return;
    mKind = kind;
    restamp();
    beginCollect();
    TriangleCacheCollector collector(*this);
    try {
        for (const Face* f = body->faceList(); f; f = f->next())
            f->triangulate(&collector, TriangulationType(kind));
    } catch (...) {
        // A half-built cache is of no use: nothing of it stays.
        clear();
        throw;
    }
    finishCollect();
}

void TriangleCache::beginCollect() {
    mArrays.init();
    mWorkBuffer = new Edge*[kBufferSize];
    mHeld[0] = mHeld[1] = mHeld[2] = nullptr;
    mBuilt = 0;
    // For strips mFirst == mLast means empty, as a strip in the buffer spans at least three
    // entries; for groups mLast == -1 does.
    mFirst = mLast = mKind == eTriangles ? kStripStart : -1;
}

void TriangleCache::finishCollect() {
    flushArray();
    flushArray(); // stores the strip the first flush started from a held triangle
    delete[] mWorkBuffer;
    mWorkBuffer = nullptr;
    mArrays.resize(mArrays.length());
    mBuilt = 1;
}

void TriangleCache::flushArray() {
    if (mKind == eTrianglesAndQuads) {
        if (mLast == -1)
            return;
        const int n = mLast + 1;
        Edge** a = new Edge*[n];
        std::memcpy(a, mWorkBuffer, n * sizeof(Edge*));
        // No length is stored with the array; the mark on its last entry shows the end.
        a[n - 1] = marked(a[n - 1]);
        mArrays.add(a);
        mFirst = mLast = -1;
        return;
    }
    if (mFirst != mLast) {
        const int n = mLast - mFirst + 1;
        Edge** a = new Edge*[n];
        std::memcpy(a, mWorkBuffer + mFirst, n * sizeof(Edge*));
        // A triangle's winding follows the parity of its index in the work buffer, which copying
        // to index 0 loses. A strip grown back once starts at 97, so its first entry is marked.
        if (mFirst % 2)
            a[0] = marked(a[0]);
        a[n - 1] = marked(a[n - 1]);
        mArrays.add(a);
    }
    mFirst = mLast = kStripStart;
    // The held triangle becomes the new strip at 98 to 100, so addToStrip can try its pending
    // triangle against it right after the flush.
    if (mHeld[0]) {
        for (int k = 0; k < 3; ++k)
            mWorkBuffer[kStripStart + k] = mHeld[k];
        mHeld[0] = mHeld[1] = mHeld[2] = nullptr;
        mLast = kStripStart + 2;
    }
}

void TriangleCache::addTriangle(Edge** edges, int count) {
    if (mKind == eTriangles) {
        addToStrip(edges);
        return;
    }
    // With mLast at 196 a triangle fills 197 to 199, while a quad would reach 200 and forces a
    // flush first.
    if (mLast + count >= kBufferSize)
        flushArray();
    for (int k = 0; k < count; ++k)
        mWorkBuffer[mLast + 1 + k] = edges[k];
    // Tells a triangle from a quad. The end mark falls on an element's last corner, so the two
    // never meet: a triangle and then a quad are marked at 0 and 6.
    if (count == 3)
        mWorkBuffer[mLast + 1] = marked(mWorkBuffer[mLast + 1]);
    mLast += count;
}

void TriangleCache::resetReplay() {
    if (mBuilt) {
        mReplayIndex = 0;
        mReplayPosition = nullptr;
    }
}

} // namespace Facetrix
