// face_point_test.cpp - where a grid point lies against the projected loop of a front face and
// how deep the face is there, by a ray cast from the point towards increasing y. Used by the
// display's midpoint test and by picking.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include "draw/hidden_line_display.h"

namespace Facetrix {

namespace {

// Depth differences within this many grid units count as the same depth.
const double kSameDepth = 1000;

// The ray cast from (x, y, z) towards increasing y, fed the loop's sides in loop order (each
// from the previous use's start P to the current use's start Q, beginning with the side that
// ends at the head); sides that do not span x may be left out.
class RayCast {
  public:
    RayCast(int x, int y, int z, const Face* face, int* depth)
        : mX(x), mY(y), mZ(z), mDepth(depth),
          // A face wholly nearer than the point hides it wherever it covers it.
          mNear(!depth && face->projInterval().lower.z - kSameDepth > z) {}

    // Takes one side; true when the point lies on it, with the result in result().
    bool side(const IntPoint3d& p, const IntPoint3d& q) {
        const int x = mX, y = mY;
        if (x < std::min(p.x, q.x) || x > std::max(p.x, q.x))
            return false;
        double u = 0;
        if (p.x != q.x)
            u = (double(x) - p.x) / (double(q.x) - p.x);
        else if (p.y != q.y)
            u = (double(y) - p.y) / (double(q.y) - p.y);
        const double yc = p.y + (double(q.y) - p.y) * u;
        const double zc = p.z + (double(q.z) - p.z) * u;
        if (!mNear) {
            if (yc > mHighY)
                mHighY = yc, mHighZ = zc;
            if (yc < mLowY)
                mLowY = yc, mLowZ = zc;
        }
        if (y > p.y && y > q.y)
            return false; // the side lies wholly below the point
        if ((x == p.x && y == p.y) || (x == q.x && y == q.y))
            return onLoop(1, zc);
        if (p.x == q.x) {
            if (y > std::min(p.y, q.y) && y < std::max(p.y, q.y))
                return onLoop(2, zc);
            return false;
        }
        // A vertex on the ray counts once, for the side that leaves it to the left.
        if (x == p.x) {
            if (y < p.y && q.x < x)
                mInside = !mInside;
        } else if (x == q.x) {
            if (y < q.y && p.x < x)
                mInside = !mInside;
        } else if (p.y > y && q.y > y) {
            mInside = !mInside;
        } else {
            const double h = y - yc; // the point's height above the side
            if (h < -1)
                mInside = !mInside;
            else if (h <= 10)
                return onLoop(2, zc);
        }
        return false;
    }

    // The result after the last side.
    int finish() {
        if (!mInside)
            return 0;
        if (mNear)
            return 3;
        const double zi =
            mLowY == mHighY ? mHighZ : mHighZ + (mY - mHighY) / (mLowY - mHighY) * (mLowZ - mHighZ);
        return compare(3, zi);
    }

    int result() const { return mResult; }

  private:
    // The point lies on the loop (kind 1 on a vertex, 2 on a side) where the face is zc deep.
    bool onLoop(int kind, double zc) {
        mResult = mNear ? kind : compare(kind, zc);
        return true;
    }
    int compare(int kind, double faceDepth) {
        int result = 0;
        if (mZ + kSameDepth < faceDepth)
            result = kind;
        else if (std::fabs(faceDepth - mZ) <= kSameDepth)
            result = -kind;
        if (result > 0 && mDepth)
            *mDepth = roundHalfAway(faceDepth);
        return result;
    }

    int mX, mY, mZ;
    int* mDepth;
    bool mNear;
    bool mInside = false;
    double mHighY = -2147483648.0, mHighZ = 0, mLowY = 2147483647.0, mLowZ = 0;
    int mResult = 0;
};

} // namespace

int testGridPointAgainstFace(int x, int y, int z, const Face* face, int* depth) {
    RayCast ray(x, y, z, face, depth);
    const bool decided = internal::findLoopEdge(face->edgeLoop(), [&](const Edge* e) {
        return ray.side(e->prev()->vertex()->mGridPoint, e->vertex()->mGridPoint);
    });
    return decided ? ray.result() : ray.finish();
}

LoopSides::LoopSides(const Face* face) : mFace(face) {
    const IntInterval3d& box = face->projInterval();
    internal::forEachLoopEdge(face->edgeLoop(), [&](const Edge* e) {
        mSides.push_back({e->prev()->vertex()->mGridPoint, e->vertex()->mGridPoint});
    });
    mLow = box.lower.x;
    mSpan = int64_t(box.upper.x) - box.lower.x + 1;
    // Columns about as wide as the mean side (at most one per side), so that a side is filed in
    // one or two of them: narrower columns would not shorten a column's list (every side that
    // crosses the column's x stays in it) but would file each side many times over.
    double extent = 0;
    for (const Side& side : mSides)
        extent += std::fabs(double(side.q.x) - side.p.x) + 1;
    const double sides = double(mSides.size());
    mCount = int(std::max(1.0, std::min(sides, std::floor(double(mSpan) * sides / extent))));
    mStart.assign(size_t(mCount) + 1, 0);
    // Each side is filed, in loop order, in every column of x that it spans.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<size_t> fill(mStart.begin(), mStart.end() - 1);
        for (int k = 0; k < int(mSides.size()); ++k) {
            const Side& s = mSides[k];
            const int last = column(std::max(s.p.x, s.q.x));
            for (int c = column(std::min(s.p.x, s.q.x)); c <= last; ++c)
                if (pass == 0)
                    ++mStart[c + 1];
                else
                    mFiled[fill[c]++] = k;
        }
        if (pass == 0) {
            for (size_t c = 1; c < mStart.size(); ++c)
                mStart[c] += mStart[c - 1];
            mFiled.resize(mStart.back());
        }
    }
}

int LoopSides::column(int x) const {
    const int64_t c = (int64_t(x) - mLow) * mCount / mSpan;
    return int(std::max<int64_t>(0, std::min<int64_t>(mCount - 1, c)));
}

int LoopSides::test(int x, int y, int z, int* depth) const {
    RayCast ray(x, y, z, mFace, depth);
    const int c = column(x);
    for (size_t k = mStart[c]; k < mStart[c + 1]; ++k) {
        const Side& s = mSides[mFiled[k]];
        if (ray.side(s.p, s.q))
            return ray.result();
    }
    return ray.finish();
}

} // namespace Facetrix
