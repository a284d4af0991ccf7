// triangle_cache.h - the cached triangulation a body keeps: strips of triangles (replayed as
// triangles or triangle strips) or groups of triangles and quads, built once from all faces.
#ifndef FACETRIX_TRIANGLE_CACHE_H
#define FACETRIX_TRIANGLE_CACHE_H
#include <cstdint>
#include <vector>
#include "darray.h"
#include "triangulate.h"
#include "topology/body_cache.h"

namespace Facetrix {

class Body;
class Edge;

// The cached triangulation of a body. Its arrays hold edge uses of the body (bit 0 of an entry
// is a mark), so it must not be replayed after the body's loops changed: the body frees it on
// every change, and a cache that is no longer current (a loop changed by an operator that could
// not reach its body) is rebuilt before any replay.
class TriangleCache : public BodyCache {
  public:
    // The most entries of one stored array, and the size of every delivery buffer.
    static const int kBufferSize = 200;
    // Where a new strip starts in the work buffer, so that it can grow both ways.
    static const int kStripStart = 98;

    // Built for the body and type (nothing for a NULL body); errors of the faces' triangulation
    // pass through and leave nothing allocated.
    TriangleCache(Body* body, TriangulationType type = eTriangles);
    ~TriangleCache() override;
    // eTriangles (also when built for strips) or eTrianglesAndQuads.
    int kind() const { return mKind; }

    // Builds anew for the type unless already built for its kind. On an error of a face the
    // cache is left empty and the error passes on.
    void build(Body* body, TriangulationType type);
    // Frees every stored array and the work buffer.
    void clear();
    // Receives one output element of a face (the strip builder for kind eTriangles).
    void addTriangle(Edge** edges, int count);

    // The replay cursor back to the first array.
    void resetReplay();
    // The next triangle of the strips, its corners resolved to edges of its own face; 0 at the
    // end.
    int nextTriangle(Edge** buffer);
    // The triangles of a whole replay as nextTriangle gives them, three entries each, kept
    // after the first full replay (they depend on the topology only); NULL before.
    const std::vector<Edge*>* resolvedTriangles() const {
        return mResolvedValid ? &mResolved : nullptr;
    }
    // Records the triangles of a replay in progress; finishResolved keeps them.
    void recordResolved(Edge** triangle) {
        mResolved.insert(mResolved.end(), triangle, triangle + 3);
    }
    void startResolved() {
        mResolved.clear();
        mResolvedValid = false;
    }
    void finishResolved() { mResolvedValid = true; }
    // The next triangle or quad of the groups; 0 at the end.
    int nextGroupElement(Edge** buffer, int& count);
    // The next strip with the parity of its first triangle; 0 at the end.
    int nextStrip(Edge** buffer, int& count, int& parity);

  private:
    void beginCollect();
    void finishCollect();
    void flushArray();
    void addToStrip(Edge** t);
    // Joins t to the strip when it shares a side; false when it shares none.
    bool joinStrip(Edge** t);
    void startSideJoin(Edge** t, int i);
    void endSideJoin(Edge** t, int i);

    Darray mArrays;
    int mBuilt;
    int mKind;
    int mReplayIndex;
    Edge** mReplayPosition;
    int mReplayParity;
    Edge** mWorkBuffer;
    int mFirst, mLast;
    Edge* mHeld[3];
    std::vector<Edge*> mResolved;
    bool mResolvedValid;
};

namespace cachebits {
// Bit 0 of an entry is the mark of strip and group ends and of odd strip starts.
inline bool isMarked(const Edge* e) {
    return reinterpret_cast<std::uintptr_t>(e) & std::uintptr_t(1);
}
inline Edge* marked(Edge* e) {
    return reinterpret_cast<Edge*>(reinterpret_cast<std::uintptr_t>(e) | std::uintptr_t(1));
}
inline Edge* unmarked(Edge* e) {
    return reinterpret_cast<Edge*>(reinterpret_cast<std::uintptr_t>(e) & ~std::uintptr_t(1));
}
} // namespace cachebits

} // namespace Facetrix
#endif
