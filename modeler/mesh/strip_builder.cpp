// The strip builder of the triangle cache: each incoming triangle joins the strip in the work
// buffer when it shares one of the strip's open sides (run the other way), one triangle may be
// held back for the next strip, and a strip that cannot grow is stored.
//
// In the buffer B the triangle starting at index k is (B[k], B[k+1], B[k+2]) for even k and
// (B[k], B[k+2], B[k+1]) for odd k, each in its face's orientation.
#include "edge.h"
#include "mesh/triangle_cache.h"

namespace Facetrix {

namespace {

const Vertex* V(const Edge* e) {
    return e->mpVertex;
}

// The triangle t has the side (first, second) run the other way at corner i: t[i] starts at
// first and t[i - 1] at second.
bool joinsAt(Edge** t, int i, const Vertex* first, const Vertex* second) {
    return V(t[i]) == first && V(t[(i + 2) % 3]) == second;
}

} // namespace

void TriangleCache::startSideJoin(Edge** t, int i) {
    Edge** b = mWorkBuffer;
    if (mFirst % 2 == 0) {
        b[mFirst] = t[i];
        b[mFirst + 1] = t[(i + 2) % 3];
    } else {
        b[mFirst] = t[(i + 2) % 3];
        b[mFirst + 1] = t[i];
    }
    b[--mFirst] = t[(i + 1) % 3];
}

void TriangleCache::endSideJoin(Edge** t, int i) {
    mWorkBuffer[++mLast] = t[(i + 1) % 3];
}

bool TriangleCache::joinStrip(Edge** t) {
    Edge** b = mWorkBuffer;
    if (mLast == mFirst + 2) {
        // One triangle x0, x1, x2: its three sides in the order x2 -> x0, x0 -> x1, x1 -> x2.
        Edge* x0 = b[mFirst];
        Edge* x1 = b[mFirst + 1];
        Edge* x2 = b[mFirst + 2];
        for (int i = 0; i < 3; ++i) {
            if (joinsAt(t, i, V(x2), V(x0))) {
                b[mFirst] = x1;
                b[mFirst + 1] = x2;
                b[mFirst + 2] = x0;
                endSideJoin(t, i);
                return true;
            }
            if (joinsAt(t, i, V(x0), V(x1))) {
                b[mFirst] = t[i];
                b[mFirst + 1] = t[(i + 2) % 3];
                b[--mFirst] = t[(i + 1) % 3];
                return true;
            }
            if (joinsAt(t, i, V(x1), V(x2))) {
                endSideJoin(t, i);
                return true;
            }
        }
        return false;
    }
    const bool evenFirst = mFirst % 2 == 0;
    const bool evenLast = mLast % 2 == 0;
    const Vertex* start[2] = {evenFirst ? V(b[mFirst]) : V(b[mFirst + 1]),
                              evenFirst ? V(b[mFirst + 1]) : V(b[mFirst])};
    const Vertex* end[2] = {evenLast ? V(b[mLast - 1]) : V(b[mLast]),
                            evenLast ? V(b[mLast]) : V(b[mLast - 1])};
    const bool twoTriangles = mLast == mFirst + 3;
    const Vertex* side[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    if (twoTriangles) {
        Edge** x = b + mFirst;
        if (evenFirst) {
            side[0][0] = V(x[1]), side[0][1] = V(x[3]);
            side[1][0] = V(x[2]), side[1][1] = V(x[0]);
        } else {
            side[0][0] = V(x[0]), side[0][1] = V(x[2]);
            side[1][0] = V(x[3]), side[1][1] = V(x[1]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (joinsAt(t, i, start[0], start[1])) {
            if (mFirst == 0)
                return false;
            startSideJoin(t, i);
            return true;
        }
        if (joinsAt(t, i, end[0], end[1])) {
            if (mLast == kBufferSize - 1)
                return false;
            endSideJoin(t, i);
            return true;
        }
        if (!twoTriangles)
            continue;
        for (int s = 0; s < 2; ++s) {
            if (!joinsAt(t, i, side[s][0], side[s][1]))
                continue;
            // The same two triangles written x0, x2, x1, x3 turn the side sides into the
            // strip's ends.
            Edge* x[4] = {b[mFirst], b[mFirst + 1], b[mFirst + 2], b[mFirst + 3]};
            const int newFirst = evenFirst ? kStripStart - 1 : kStripStart;
            b[newFirst] = x[0];
            b[newFirst + 1] = x[2];
            b[newFirst + 2] = x[1];
            b[newFirst + 3] = x[3];
            mFirst = newFirst;
            mLast = newFirst + 3;
            const bool becomesEnd = evenFirst ? s == 0 : s == 1;
            if (becomesEnd)
                endSideJoin(t, i);
            else
                startSideJoin(t, i);
            return true;
        }
    }
    return false;
}

void TriangleCache::addToStrip(Edge** edges) {
    Edge* t[3] = {edges[0], edges[1], edges[2]};
    if (mFirst == mLast) {
        mWorkBuffer[mLast] = t[0];
        mWorkBuffer[mLast + 1] = t[1];
        mWorkBuffer[mLast + 2] = t[2];
        mLast += 2;
        return;
    }
    if (joinStrip(t)) {
        if (mHeld[0]) {
            Edge* held[3] = {mHeld[0], mHeld[1], mHeld[2]};
            mHeld[0] = mHeld[1] = mHeld[2] = nullptr;
            addToStrip(held);
        }
        return;
    }
    if (!mHeld[0]) {
        mHeld[0] = t[0];
        mHeld[1] = t[1];
        mHeld[2] = t[2];
        return;
    }
    flushArray();
    addToStrip(t);
}

} // namespace Facetrix
