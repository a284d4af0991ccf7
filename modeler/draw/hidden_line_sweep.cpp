// hidden_line_sweep.cpp - hidden-line removal on the grid. The edges of the front faces are
// swept in order of their leftmost grid x; each is cut where it passes behind a contour edge
// (an edge between a front face and a face that is not one) that is still active, and each
// piece is kept visible or hidden by testing its midpoint against the front faces whose boxes
// reach it. Contour edges and occluders are filed in cells of the grid's x-y plane, so that
// each edge and each midpoint meets only those whose boxes reach it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>
#include "draw/hidden_line_display.h"

namespace Facetrix {

namespace {

// Tolerances of the sweep, in edge parameter and in grid units.
const double kParamTol = 1e-7;
const double kShortestPiece = 3e-7;
const double kParallelCross = 100;
const double kSameDepth = 1000;

// A front face on the occluder list, with a copy of its projected box.
struct Occluder {
    Face* face;
    IntInterval3d box;
    // Whether the loop has more than kLongLoop uses, and then its filed sides (kept by the
    // sweep), made on its first test.
    bool longLoop;
    const LoopSides* sides;
};

// Occluders are filed about this many to a cell: a face touches fewer cells, and the few
// midpoint tests find only a handful in each.
const int kOccludersPerCell = 4;

// Loops longer than this are tested through their filed sides.
const int kLongLoop = 32;

// An edge on the contour or plain list: the listed use, its sort key (the smaller grid x of its
// ends) and, for a contour edge, the box of its ends.
struct SweepEdge {
    Edge* use;
    int key;
    IntInterval3d box;
};

// A place where the swept edge meets a contour edge: +1 it passes behind the contour's front
// face going in, -1 going out, 0 the two meet at the same depth.
struct Crossing {
    double t;
    int kind;
};

// Sorts by key in linear time: four stable passes of eight bits over the key shifted to be
// non-negative, so equal keys keep their order.
template <class T, class Key> void radixSort(std::vector<T>& items, Key key) {
    std::vector<T> buffer(items.size());
    for (int shift = 0; shift < 32; shift += 8) {
        size_t start[257] = {0};
        for (const T& item : items)
            ++start[((uint32_t(key(item) + kGridHalfRange) >> shift) & 255) + 1];
        for (int b = 0; b < 256; ++b)
            start[b + 1] += start[b];
        for (const T& item : items)
            buffer[start[(uint32_t(key(item) + kGridHalfRange) >> shift) & 255]++] = item;
        items.swap(buffer);
    }
}

// A uniform grid of cells over the x-y boxes of a list's entries, so that the entries whose
// boxes reach a place are found without walking the whole list. An entry is filed in every
// cell its box touches, in list order; a query hands each entry out once.
class CellIndex {
  public:
    // Files count entries, about perCell to a cell.
    template <class Box> void build(size_t count, int perCell, Box box) {
        mStamp.assign(count, 0);
        mQuery = 0;
        mLow[0] = mLow[1] = 2147483647;
        mHigh[0] = mHigh[1] = -2147483647 - 1;
        for (size_t k = 0; k < count; ++k) {
            const IntInterval3d b = box(k);
            for (int i = 0; i < 2; ++i) {
                mLow[i] = std::min(mLow[i], b.lower[i]);
                mHigh[i] = std::max(mHigh[i], b.upper[i]);
            }
        }
        mSide = 1;
        while (int64_t(mSide) * mSide * perCell < int64_t(count) && mSide < 1024)
            mSide *= 2;
        // Cells are a power of two wide on each axis, so that a coordinate finds its cell by a
        // shift.
        for (int i = 0; i < 2; ++i) {
            mShift[i] = 0;
            while (((int64_t(mHigh[i]) - mLow[i]) >> mShift[i]) >= mSide)
                ++mShift[i];
        }
        mStart.assign(size_t(mSide) * mSide + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<uint32_t> fill(mStart.begin(), mStart.end() - 1);
            for (size_t k = 0; k < count; ++k) {
                int c0[2], c1[2];
                cells(box(k), c0, c1);
                for (int cy = c0[1]; cy <= c1[1]; ++cy)
                    for (int cx = c0[0]; cx <= c1[0]; ++cx) {
                        const size_t cell = size_t(cy) * mSide + cx;
                        if (pass == 0)
                            ++mStart[cell + 1];
                        else
                            mEntries[fill[cell]++] = int(k);
                    }
            }
            if (pass == 0) {
                for (size_t c = 1; c < mStart.size(); ++c)
                    mStart[c] += mStart[c - 1];
                mEntries.resize(mStart.back());
            }
        }
    }

    // Calls visit(entry) for every entry filed in a cell that the box touches, once each.
    template <class Visit> bool anyIn(const IntInterval3d& box, Visit visit) {
        if (mEntries.empty() || box.upper.x < mLow[0] || box.lower.x > mHigh[0] ||
            box.upper.y < mLow[1] || box.lower.y > mHigh[1])
            return false;
        ++mQuery;
        int c0[2], c1[2];
        cells(box, c0, c1);
        for (int cy = c0[1]; cy <= c1[1]; ++cy)
            for (int cx = c0[0]; cx <= c1[0]; ++cx) {
                const size_t cell = size_t(cy) * mSide + cx;
                for (uint32_t e = mStart[cell]; e < mStart[cell + 1]; ++e) {
                    const int k = mEntries[e];
                    if (mStamp[k] == mQuery)
                        continue;
                    mStamp[k] = mQuery;
                    if (visit(k))
                        return true;
                }
            }
        return false;
    }

  private:
    int cellOf(int v, int axis) const {
        const int64_t c = (int64_t(v) - mLow[axis]) >> mShift[axis];
        return int(std::max<int64_t>(0, std::min<int64_t>(mSide - 1, c)));
    }
    void cells(const IntInterval3d& b, int* c0, int* c1) const {
        for (int i = 0; i < 2; ++i) {
            c0[i] = cellOf(b.lower[i], i);
            c1[i] = cellOf(b.upper[i], i);
        }
    }

    int mLow[2], mHigh[2];
    int mSide = 1;
    int mShift[2] = {0, 0};
    std::vector<uint32_t> mStart;
    std::vector<int> mEntries;
    std::vector<unsigned> mStamp;
    unsigned mQuery = 0;
};

bool shareFace(const Edge* a, const Edge* b) {
    return internal::findRingUse(a, [b](const Edge* x) {
        return internal::findRingUse(b, [x](const Edge* y) { return x->face() == y->face(); });
    });
}

bool liesOnRing(const Face* f, const Edge* use) {
    return internal::findRingUse(use, [f](const Edge* e) { return e->face() == f; });
}

IntPoint3d pointAt(const IntPoint3d& a, const IntPoint3d& b, double t) {
    return IntPoint3d(roundHalfAway(a.x + t * (double(b.x) - a.x)),
                      roundHalfAway(a.y + t * (double(b.y) - a.y)),
                      roundHalfAway(a.z + t * (double(b.z) - a.z)));
}

class Sweep {
  public:
    explicit Sweep(const DisplayRun& run) : mRun(run) {}

    void run() {
        collectLists();
        radixSort(mContours, [](const SweepEdge& e) { return e.key; });
        radixSort(mPlain, [](const SweepEdge& e) { return e.key; });
        mContourCells.build(mContours.size(), 1, [this](size_t k) { return mContours[k].box; });
        mOccluderCells.build(mOccluders.size(), kOccludersPerCell,
                             [this](size_t k) { return mOccluders[k].box; });

        size_t c = 0, p = 0;
        while (c < mContours.size() || p < mPlain.size()) {
            if (p == mPlain.size() || (c < mContours.size() && mContours[c].key <= mPlain[p].key))
                sweepEdge(mContours[c++].use);
            else
                sweepEdge(mPlain[p++].use);
        }
        drawBackFaces();
    }

  private:
    // Step through every face: front faces of hiding bodies become occluders and give their
    // edges to the contour or plain list; a wireframe body's edges go to the plain list; back
    // faces of bodies that show hidden lines are kept for their hidden edges. The edge and back
    // face lists are built with the latest entry first; the occluders stay in face order, as a
    // midpoint is hidden when any of them hides it, whatever the order they are tried in.
    void collectLists() {
        for (Body* b = mRun.list; b; b = b->next()) {
            const bool wireframe = b->isFlagOn(kWireframeFlag) != 0;
            for (Face* f = b->faceList(); f; f = f->next()) {
                Edge* head = f->edgeLoop();
                if (!head)
                    continue;
                const bool front = f->isFlagOn(kFrontFaceFlag) != 0;
                if (!wireframe && !front) {
                    if (b->isFlagOn(kShowHiddenLinesFlag))
                        mBackFaces.push_back(f);
                    continue;
                }
                if (!wireframe)
                    mOccluders.push_back({f, f->projInterval(), false, nullptr});
                int uses = 0;
                internal::forEachLoopEdge(head, [&](Edge* e) {
                    ++uses;
                    if (isNotVisited(e) && passesBridgeRule(e)) {
                        markRingVisited(e);
                        listEdge(e, wireframe);
                    }
                });
                if (!wireframe)
                    mOccluders.back().longLoop = uses > kLongLoop;
            }
        }
        std::reverse(mContours.begin(), mContours.end());
        std::reverse(mPlain.begin(), mPlain.end());
        std::reverse(mBackFaces.begin(), mBackFaces.end());
    }

    void listEdge(Edge* use, bool wireframe) {
        const IntPoint3d& a = use->vertex()->mGridPoint;
        const IntPoint3d& b = endVertex(use)->mGridPoint;
        if (wireframe) {
            if (isDrawnSmoothEdge(use, isSilhouette(use)))
                mPlain.push_back({use, std::min(a.x, b.x), IntInterval3d()});
            return;
        }
        const bool contour = internal::findRingUse(
            use, [](const Edge* e) { return e->face()->isFlagOff(kFrontFaceFlag); });
        if (contour) {
            const IntInterval3d box(a, b);
            mContours.push_back({use, box.lower.x, box});
        } else if (isDrawnSmoothEdge(use, false)) {
            mPlain.push_back({use, std::min(a.x, b.x), IntInterval3d()});
        }
    }

    void sweepEdge(Edge* use) {
        Vertex* va = use->vertex();
        Vertex* vb = endVertex(use);
        const IntPoint3d& a = va->mGridPoint;
        const IntPoint3d& b = vb->mGridPoint;
        mBox = IntInterval3d(a, b);
        if (mBox.lower.x == mBox.upper.x && mBox.lower.y == mBox.upper.y)
            return; // the edge projects onto one grid point
        mBox.enlarge(1);
        mCrossings.clear();
        findCrossings(use, a, b);

        const size_t n = mCrossings.size();
        for (size_t i = 0; i + 1 < n; ++i)
            if (std::fabs(mCrossings[i].t - mCrossings[i + 1].t) < kParamTol)
                mCrossings[i].kind = mCrossings[i + 1].kind = 0;

        const bool showHidden = use->face()->isFlagOn(kFaceShowsHiddenMark) != 0;
        for (size_t j = 0; j <= n; ++j) {
            const double t0 = j == 0 ? 0.0 : mCrossings[j - 1].t;
            const double t1 = j == n ? 1.0 : mCrossings[j].t;
            if (n > 0 && t1 - t0 < kShortestPiece)
                continue;
            const bool candidate = n == 0 || !((j > 0 && mCrossings[j - 1].kind == 1) ||
                                               (j < n && mCrossings[j].kind == -1));
            if (!candidate && !showHidden)
                continue;
            const IntPoint3d l = j == 0 ? a : pointAt(a, b, t0);
            const IntPoint3d m = j == n ? b : pointAt(a, b, t1);
            Vertex* startVertex = j == 0 ? va : nullptr;
            Vertex* endVertexOfPiece = j == n ? vb : nullptr;
            if (candidate &&
                isVisible(use, IntPoint3d((l.x + m.x) / 2, (l.y + m.y) / 2, (l.z + m.z) / 2)))
                outputPiece(mRun, use, l, m, startVertex, endVertexOfPiece, 1);
            else if (showHidden)
                outputPiece(mRun, use, l, m, startVertex, endVertexOfPiece, 0);
        }
    }

    // Walks the active contour edges that the swept edge's box reaches and records where the
    // edge passes behind them or meets them at the same depth.
    void findCrossings(Edge* use, const IntPoint3d& a, const IntPoint3d& b) {
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
        const Vertex* va = use->vertex();
        const Vertex* vb = endVertex(use);
        mContourCells.anyIn(mBox, [&](int k) {
            const SweepEdge& g = mContours[k];
            if (g.box.lower.x > mBox.upper.x || g.box.upper.x < mBox.lower.x ||
                g.box.lower.y > mBox.upper.y || g.box.upper.y < mBox.lower.y ||
                g.box.upper.z < mBox.lower.z)
                return false;
            const Vertex* vp = g.use->vertex();
            const Vertex* vq = endVertex(g.use);
            if (vp == va || vp == vb || vq == va || vq == vb || shareFace(g.use, use))
                return false;
            const IntPoint3d& p = vp->mGridPoint;
            const IntPoint3d& q = vq->mGridPoint;
            const double gx = double(q.x) - p.x, gy = double(q.y) - p.y, gz = double(q.z) - p.z;
            const double s0 = gx * dy - gy * dx;
            if (std::fabs(s0) < kParallelCross)
                return false;
            const double ax = double(a.x) - p.x, py = double(p.y) - a.y;
            const double s = (ax * dy + py * dx) / s0;
            const double t = (ax * gy + py * gx) / s0;
            if (s < -kParamTol || s > 1 + kParamTol || t < kParamTol || t > 1 - kParamTol)
                return false;
            const double depth = (a.z + t * dz) - (p.z + s * gz);
            if (depth < -kSameDepth)
                record(t, s0 > 0 ? 1 : -1);
            else if (depth <= kSameDepth)
                record(t, 0);
            return false;
        });
    }

    // Keeps the table in ascending order, a new crossing behind those at the same parameter.
    // The table grows as needed: a crossing left out would cut the edge in the wrong places.
    void record(double t, int kind) {
        auto at = std::upper_bound(mCrossings.begin(), mCrossings.end(), t,
                                   [](double v, const Crossing& c) { return v < c.t; });
        mCrossings.insert(at, Crossing{t, kind});
    }

    // The midpoint of a piece of the swept edge is visible unless an occluder that is not one
    // of the edge's own faces covers it from nearer.
    bool isVisible(const Edge* use, const IntPoint3d& mid) {
        const bool hidden = mOccluderCells.anyIn(IntInterval3d(mid), [&](int k) {
            Occluder& o = mOccluders[k];
            const IntInterval3d& b = o.box;
            if (b.lower.x > mid.x || b.upper.x < mid.x || b.lower.y > mid.y || b.upper.y < mid.y ||
                b.upper.z <= mid.z || liesOnRing(o.face, use))
                return false;
            if (!o.sides && o.longLoop)
                o.sides = &mLoopSides.emplace_back(o.face);
            if (o.sides)
                return o.sides->test(mid.x, mid.y, mid.z, nullptr) > 0;
            return testGridPointAgainstFace(mid.x, mid.y, mid.z, o.face, nullptr) > 0;
        });
        return !hidden;
    }

    // Edges that lie only on back faces of bodies showing hidden lines, drawn whole as hidden.
    void drawBackFaces() {
        for (Face* f : mBackFaces)
            internal::forEachLoopEdge(f->edgeLoop(), [&](Edge* e) {
                if (isNotVisited(e) && passesBridgeRule(e)) {
                    markRingVisited(e);
                    const bool onFront = internal::findRingUse(
                        e, [](const Edge* u) { return u->face()->isFlagOn(kFrontFaceFlag) != 0; });
                    if (isDrawnSmoothEdge(e, onFront))
                        outputPiece(mRun, e, e->vertex()->mGridPoint, endVertex(e)->mGridPoint,
                                    e->vertex(), endVertex(e), 0);
                }
            });
    }

    const DisplayRun& mRun;
    std::vector<Occluder> mOccluders;
    std::vector<SweepEdge> mContours;
    std::vector<SweepEdge> mPlain;
    std::vector<Face*> mBackFaces;
    // The filed sides of the long loops met so far; a deque keeps them in place as it grows.
    std::deque<LoopSides> mLoopSides;
    CellIndex mContourCells;
    CellIndex mOccluderCells;
    // The swept edge's box, enlarged by one unit, and its crossings.
    IntInterval3d mBox;
    std::vector<Crossing> mCrossings;
};

} // namespace

void drawWithHiddenLinesRemoved(const DisplayRun& run) {
    Sweep(run).run();
}

} // namespace Facetrix
