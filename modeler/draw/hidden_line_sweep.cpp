// hidden_line_sweep.cpp - hidden-line removal on the grid. The edges of the front faces are
// swept in order of their leftmost grid x; each is cut where it passes behind a contour edge
// (an edge between a front face and a face that is not one) that is still active, and each
// piece is kept visible or hidden by testing its midpoint against the front faces whose boxes
// reach it. Contour edges and occluders wholly to the left of the sweep are dropped for good.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "draw/hidden_line_display.h"

namespace Facetrix {

namespace {

// Tolerances of the sweep, in edge parameter and in grid units.
const double kParamTol = 1e-7;
const double kShortestPiece = 3e-7;
const double kParallelCross = 100;
const double kSameDepth = 1000;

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

// A list that entries leave for good: a singly linked chain over a vector's indices.
class ActiveList {
  public:
    explicit ActiveList(size_t size) : mNext(size) {
        for (size_t k = 0; k < size; ++k)
            mNext[k] = k + 1 < size ? int(k + 1) : -1;
        mHead = size ? 0 : -1;
    }
    int head() const { return mHead; }
    int next(int k) const { return mNext[k]; }
    // Unlinks k, whose predecessor on the list is prev (-1 for the head).
    void remove(int k, int prev) {
        if (prev < 0)
            mHead = mNext[k];
        else
            mNext[prev] = mNext[k];
    }

  private:
    std::vector<int> mNext;
    int mHead;
};

bool shareFace(const Edge* a, const Edge* b) {
    return anyUseOfRing(a, [b](const Edge* x) {
        return anyUseOfRing(b, [x](const Edge* y) { return x->face() == y->face(); });
    });
}

bool liesOnRing(const Face* f, const Edge* use) {
    return anyUseOfRing(use, [f](const Edge* e) { return e->face() == f; });
}

IntPoint3d pointAt(const IntPoint3d& a, const IntPoint3d& b, double t) {
    return IntPoint3d(roundHalfAway(a.x + t * (double(b.x) - a.x)),
                      roundHalfAway(a.y + t * (double(b.y) - a.y)),
                      roundHalfAway(a.z + t * (double(b.z) - a.z)));
}

class Sweep {
  public:
    explicit Sweep(const DisplayRun& run) : mRun(run), mContourActive(0), mOccluderActive(0) {}

    void run() {
        collectLists();
        radixSort(mOccluders, [](const Face* f) { return f->projInterval().lower.x; });
        radixSort(mContours, [](const SweepEdge& e) { return e.key; });
        radixSort(mPlain, [](const SweepEdge& e) { return e.key; });
        mContourActive = ActiveList(mContours.size());
        mOccluderActive = ActiveList(mOccluders.size());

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
    // faces of bodies that show hidden lines are kept for their hidden edges. Lists are built
    // with the latest entry first.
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
                    mOccluders.push_back(f);
                Edge* e = head;
                do {
                    if (isNotVisited(e) && passesBridgeRule(e)) {
                        markRingVisited(e);
                        listEdge(e, wireframe);
                    }
                    e = e->next();
                } while (e != head);
            }
        }
        std::reverse(mOccluders.begin(), mOccluders.end());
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
        const bool contour =
            anyUseOfRing(use, [](const Edge* e) { return e->face()->isFlagOff(kFrontFaceFlag); });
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
        int prev = -1;
        for (int k = mContourActive.head(); k >= 0;) {
            const SweepEdge& g = mContours[k];
            const int next = mContourActive.next(k);
            if (g.box.lower.x > mBox.upper.x)
                break;
            if (g.box.upper.x < mBox.lower.x) {
                mContourActive.remove(k, prev); // wholly left of the sweep from now on
                k = next;
                continue;
            }
            prev = k;
            k = next;
            if (g.box.lower.y > mBox.upper.y || g.box.upper.y < mBox.lower.y ||
                g.box.upper.z < mBox.lower.z)
                continue;
            const Vertex* vp = g.use->vertex();
            const Vertex* vq = endVertex(g.use);
            if (vp == va || vp == vb || vq == va || vq == vb || shareFace(g.use, use))
                continue;
            const IntPoint3d& p = vp->mGridPoint;
            const IntPoint3d& q = vq->mGridPoint;
            const double gx = double(q.x) - p.x, gy = double(q.y) - p.y, gz = double(q.z) - p.z;
            const double s0 = gx * dy - gy * dx;
            if (std::fabs(s0) < kParallelCross)
                continue;
            const double ax = double(a.x) - p.x, py = double(p.y) - a.y;
            const double s = (ax * dy + py * dx) / s0;
            const double t = (ax * gy + py * gx) / s0;
            if (s < -kParamTol || s > 1 + kParamTol || t < kParamTol || t > 1 - kParamTol)
                continue;
            const double depth = (a.z + t * dz) - (p.z + s * gz);
            if (depth < -kSameDepth)
                record(t, s0 > 0 ? 1 : -1);
            else if (depth <= kSameDepth)
                record(t, 0);
        }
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
        int prev = -1;
        for (int k = mOccluderActive.head(); k >= 0;) {
            const Face* f = mOccluders[k];
            const IntInterval3d& b = f->projInterval();
            const int next = mOccluderActive.next(k);
            if (b.lower.x > mid.x)
                return true;
            if (b.upper.x < mid.x) {
                if (b.upper.x < mBox.lower.x)
                    mOccluderActive.remove(k, prev);
                else
                    prev = k;
                k = next;
                continue;
            }
            prev = k;
            k = next;
            if (b.lower.y > mid.y || b.upper.y < mid.y || b.upper.z <= mid.z)
                continue;
            if (liesOnRing(f, use))
                continue;
            if (testGridPointAgainstFace(mid.x, mid.y, mid.z, f, nullptr) > 0)
                return false;
        }
        return true;
    }

    // Edges that lie only on back faces of bodies showing hidden lines, drawn whole as hidden.
    void drawBackFaces() {
        for (Face* f : mBackFaces) {
            Edge* head = f->edgeLoop();
            Edge* e = head;
            do {
                if (isNotVisited(e) && passesBridgeRule(e)) {
                    markRingVisited(e);
                    const bool onFront = anyUseOfRing(
                        e, [](const Edge* u) { return u->face()->isFlagOn(kFrontFaceFlag) != 0; });
                    if (isDrawnSmoothEdge(e, onFront))
                        outputPiece(mRun, e, e->vertex()->mGridPoint, endVertex(e)->mGridPoint,
                                    e->vertex(), endVertex(e), 0);
                }
                e = e->next();
            } while (e != head);
        }
    }

    const DisplayRun& mRun;
    std::vector<Face*> mOccluders;
    std::vector<SweepEdge> mContours;
    std::vector<SweepEdge> mPlain;
    std::vector<Face*> mBackFaces;
    ActiveList mContourActive;
    ActiveList mOccluderActive;
    // The swept edge's box, enlarged by one unit, and its crossings.
    IntInterval3d mBox;
    std::vector<Crossing> mCrossings;
};

} // namespace

void drawWithHiddenLinesRemoved(const DisplayRun& run) {
    Sweep(run).run();
}

} // namespace Facetrix
