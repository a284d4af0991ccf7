// Replay of the triangle cache: strips as triangles (each corner resolved to an edge of the
// triangle's own face) or as strips, and groups as triangles and quads.
#include <cstring>
#include "darray.h"
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "vertex.h"
#include "mesh/triangle_cache.h"

namespace Facetrix {

using namespace cachebits;

namespace {

// The edge of face f starting at corner's vertex whose successor starts at follower's vertex;
// else the first edge of f starting there met by walking round the vertex from corner; else
// corner itself.
Edge* resolveCorner(Edge* corner, const Edge* follower, const Face* f) {
    if (corner->mpFace == f && corner->mpNext->mpVertex == follower->mpVertex)
        return corner;
    // The face's own loop names the edge directly unless the vertex occurs in it more than
    // once (a bridge end); only then does the order of the walk round the vertex matter.
    const Vertex* v = corner->mpVertex;
    Edge* match = nullptr;
    Edge* start = nullptr;
    int matches = 0, starts = 0;
    internal::forEachLoopEdge(f->mpEdgeLoop, [&](Edge* e) {
        if (e->mpVertex == v) {
            start = e;
            ++starts;
            if (e->mpNext->mpVertex == follower->mpVertex) {
                match = e;
                ++matches;
            }
        }
    });
    if (matches == 1)
        return match;
    if (starts <= 1)
        return start ? start : corner;
    Darray around;
    getAllConnectedEdgesSharingVertex(corner, around);
    Edge* any = nullptr;
    for (int k = 0; k < around.length(); ++k) {
        Edge* x = static_cast<Edge*>(around[k]);
        if (x->mpFace != f)
            continue;
        if (x->mpNext->mpVertex == follower->mpVertex)
            return x;
        if (!any)
            any = x;
    }
    return any ? any : corner;
}

} // namespace

int TriangleCache::nextStrip(Edge** buffer, int& count, int& parity) {
    if (mKind != eTriangles || mReplayIndex >= mArrays.length())
        return 0;
    Edge** a = static_cast<Edge**>(mArrays[mReplayIndex++]);
    int n = 2;
    while (!isMarked(a[n]))
        ++n;
    count = n + 1;
    std::memcpy(buffer, a, count * sizeof(Edge*));
    parity = isMarked(buffer[0]) ? 0 : 1;
    buffer[0] = unmarked(buffer[0]);
    buffer[count - 1] = unmarked(buffer[count - 1]);
    return 1;
}

int TriangleCache::nextGroupElement(Edge** buffer, int& count) {
    if (!mBuilt || mKind != eTrianglesAndQuads)
        return 0;
    if (!mReplayPosition || isMarked(mReplayPosition[-1])) {
        if (mReplayIndex >= mArrays.length())
            return 0;
        mReplayPosition = static_cast<Edge**>(mArrays[mReplayIndex++]);
    }
    count = isMarked(mReplayPosition[0]) ? 3 : 4;
    std::memcpy(buffer, mReplayPosition, count * sizeof(Edge*));
    buffer[0] = unmarked(buffer[0]);
    buffer[count - 1] = unmarked(buffer[count - 1]);
    mReplayPosition += count;
    return 1;
}

int TriangleCache::nextTriangle(Edge** buffer) {
    if (!mBuilt || mKind != eTriangles)
        return 0;
    bool first = false;
    if (!mReplayPosition || isMarked(mReplayPosition[1])) {
        if (mReplayIndex >= mArrays.length())
            return 0;
        mReplayPosition = static_cast<Edge**>(mArrays[mReplayIndex++]);
        mReplayParity = isMarked(mReplayPosition[0]) ? 0 : 1;
        first = true;
    }
    buffer[0] = unmarked(mReplayPosition[0]);
    ++mReplayPosition;
    mReplayParity = !mReplayParity;
    if (mReplayParity == 0) {
        buffer[1] = unmarked(mReplayPosition[0]);
        buffer[2] = unmarked(mReplayPosition[1]);
    } else {
        buffer[1] = unmarked(mReplayPosition[1]);
        buffer[2] = unmarked(mReplayPosition[0]);
    }
    if (!first) {
        // The two corners carried over from the previous triangle may name another face's
        // edges: they are resolved in the face of the newest corner.
        const int newest = mReplayParity == 0 ? 2 : 1;
        const Face* f = buffer[newest]->mpFace;
        for (int k = 0; k < 3; ++k)
            if (k != newest)
                buffer[k] = resolveCorner(buffer[k], buffer[(k + 1) % 3], f);
    }
    return 1;
}

} // namespace Facetrix
