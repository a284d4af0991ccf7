// hull_polygons.cpp - an incremental convex hull (each face keeps the points beyond it; the
// farthest is added next, replacing the faces it sees by a fan to their horizon, and the
// points of those faces go to the new fan), then the triangles that share a plane within
// gEpsAbs merged into polygons and the corners on their sides dropped.
#include "solids/hull_polygons.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include "consts.h"
#include "errors.h"

namespace Facetrix {
namespace internal {

namespace {

struct Triangle {
    int v[3];  // corners, counter-clockwise from outside
    int nb[3]; // the triangle across the side from v[i] to v[i + 1]
    Vector3d normal;
    double offset;
    // The points more than gEpsAbs beyond the plane that were given to this triangle, in the
    // order given, chained through IncrementalHull::mNextBeyond (-1: none).
    int firstBeyond = -1, lastBeyond = -1;
    int serial = 0; // the number of the triangle in the order made
    bool alive = true;
};

// A side of the horizon of an addition: from start to end, with the triangle outside it.
struct HorizonSide {
    int start, end, outer;
};

class IncrementalHull {
  public:
    explicit IncrementalHull(const std::vector<Point3d>& points)
        : mP(points), mNextBeyond(points.size(), -1) {}

    std::vector<Triangle>& build() {
        int s[4];
        startSimplex(s);
        std::vector<int> rest;
        for (int i = 0; i < int(mP.size()); ++i)
            if (i != s[0] && i != s[1] && i != s[2] && i != s[3])
                rest.push_back(i);
        mFan = {0, 1, 2, 3};
        assign(rest);
        // The triangles in the order made; a slot made anew since it was queued is skipped.
        for (size_t q = 0; q < mMade.size(); ++q) {
            const int t = mMade[q];
            while (mT[size_t(t)].serial == int(q) && mT[size_t(t)].alive &&
                   mT[size_t(t)].firstBeyond >= 0)
                addPoint(t);
        }
        return mT;
    }

    // The slot of every triangle made, in the order made (a slot made anew appears again).
    const std::vector<int>& made() const { return mMade; }

  private:
    double dist(const Triangle& t, int p) const {
        return t.normal % mP[size_t(p)].toVector3d() + t.offset;
    }

    int makeTriangle(int a, int b, int c) {
        Triangle t;
        t.v[0] = a, t.v[1] = b, t.v[2] = c;
        t.nb[0] = t.nb[1] = t.nb[2] = -1;
        const Vector3d n = (mP[size_t(b)] - mP[size_t(a)]) * (mP[size_t(c)] - mP[size_t(a)]);
        t.normal = n.normalize();
        t.offset = -(t.normal % mP[size_t(a)].toVector3d());
        t.serial = int(mMade.size());
        int slot = int(mT.size());
        if (mFree.empty()) {
            mT.push_back(t);
        } else {
            slot = mFree.back();
            mFree.pop_back();
            mT[size_t(slot)] = t;
        }
        mMade.push_back(slot);
        return slot;
    }

    // Four points spanning the largest volume the extremes offer.
    void startSimplex(int s[4]) {
        const int n = int(mP.size());
        s[0] = 0;
        for (int i = 1; i < n; ++i)
            if (mP[size_t(i)].x < mP[size_t(s[0])].x)
                s[0] = i;
        s[1] = s[0];
        for (int i = 0; i < n; ++i)
            if (mP[size_t(i)].distSqrd(mP[size_t(s[0])]) >
                mP[size_t(s[1])].distSqrd(mP[size_t(s[0])]))
                s[1] = i;
        const Vector3d axis = (mP[size_t(s[1])] - mP[size_t(s[0])]).normalize();
        double best = 0.0;
        s[2] = -1;
        for (int i = 0; i < n; ++i) {
            const double d = ((mP[size_t(i)] - mP[size_t(s[0])]) * axis).length();
            if (d > best)
                best = d, s[2] = i;
        }
        if (s[2] < 0 || best <= gEpsAbs)
            throw eAtLeast4NonCoplanarPointsRequired;
        const Vector3d normal =
            ((mP[size_t(s[1])] - mP[size_t(s[0])]) * (mP[size_t(s[2])] - mP[size_t(s[0])]))
                .normalize();
        best = 0.0;
        s[3] = -1;
        for (int i = 0; i < n; ++i) {
            const double d = std::fabs(normal % (mP[size_t(i)] - mP[size_t(s[0])]));
            if (d > best)
                best = d, s[3] = i;
        }
        if (s[3] < 0 || best <= gEpsAbs)
            throw eAtLeast4NonCoplanarPointsRequired;
        if (normal % (mP[size_t(s[3])] - mP[size_t(s[0])]) > 0.0)
            std::swap(s[1], s[2]);
        // Faces (0 2 1), (0 1 3), (1 2 3), (2 0 3), outward with s[3] above (0 1 2) reversed.
        const int f0 = makeTriangle(s[0], s[1], s[2]);
        const int f1 = makeTriangle(s[0], s[3], s[1]);
        const int f2 = makeTriangle(s[1], s[3], s[2]);
        const int f3 = makeTriangle(s[2], s[3], s[0]);
        link(f0, f1);
        link(f0, f2);
        link(f0, f3);
        link(f1, f2);
        link(f1, f3);
        link(f2, f3);
    }

    // Makes a and b neighbours across the side they share (running opposite ways).
    void link(int a, int b) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (mT[size_t(a)].v[i] == mT[size_t(b)].v[(j + 1) % 3] &&
                    mT[size_t(a)].v[(i + 1) % 3] == mT[size_t(b)].v[j]) {
                    mT[size_t(a)].nb[i] = b;
                    mT[size_t(b)].nb[j] = a;
                }
    }

    // Gives each point to the first triangle of the last fan that it lies beyond.
    void assign(const std::vector<int>& points) {
        for (int p : points)
            for (int f : mFan) {
                Triangle& t = mT[size_t(f)];
                if (dist(t, p) > gEpsAbs) {
                    mNextBeyond[size_t(p)] = -1;
                    if (t.lastBeyond >= 0)
                        mNextBeyond[size_t(t.lastBeyond)] = p;
                    else
                        t.firstBeyond = p;
                    t.lastBeyond = p;
                    break;
                }
            }
    }

    void addPoint(int t) {
        int apex = mT[size_t(t)].firstBeyond;
        for (int p = apex; p >= 0; p = mNextBeyond[size_t(p)])
            if (dist(mT[size_t(t)], p) > dist(mT[size_t(t)], apex))
                apex = p;
        // The triangles the apex sees, found across sides from t and stamped with this
        // addition's number.
        mSeenBy.resize(mT.size(), 0);
        const unsigned stamp = ++mAdditions;
        auto isSeen = [&](int f) { return mSeenBy[size_t(f)] == stamp; };
        mSeen.assign(1, t);
        mStack.assign(1, t);
        mSeenBy[size_t(t)] = stamp;
        while (!mStack.empty()) {
            const int f = mStack.back();
            mStack.pop_back();
            for (int nb : mT[size_t(f)].nb)
                if (!isSeen(nb) && dist(mT[size_t(nb)], apex) > gEpsAbs) {
                    mSeenBy[size_t(nb)] = stamp;
                    mSeen.push_back(nb);
                    mStack.push_back(nb);
                }
        }
        // The horizon: sides of seen triangles whose neighbour is not seen, by start corner;
        // a corner that starts two sides leaves no single loop to fan from.
        mHorizon.clear();
        for (int f : mSeen)
            for (int i = 0; i < 3; ++i)
                if (!isSeen(mT[size_t(f)].nb[i]))
                    mHorizon.push_back(
                        {mT[size_t(f)].v[i], mT[size_t(f)].v[(i + 1) % 3], mT[size_t(f)].nb[i]});
        std::sort(mHorizon.begin(), mHorizon.end(),
                  [](const HorizonSide& l, const HorizonSide& r) { return l.start < r.start; });
        for (size_t k = 1; k < mHorizon.size(); ++k)
            if (mHorizon[k].start == mHorizon[k - 1].start)
                throw eAtLeast4NonCoplanarPointsRequired;
        mOrphans.clear();
        for (int f : mSeen) {
            mT[size_t(f)].alive = false;
            for (int p = mT[size_t(f)].firstBeyond; p >= 0; p = mNextBeyond[size_t(p)])
                if (p != apex)
                    mOrphans.push_back(p);
            mT[size_t(f)].firstBeyond = mT[size_t(f)].lastBeyond = -1;
            mFree.push_back(f);
        }
        // The fan: triangle mFan[k] on horizon side k, in the slots of the seen ones first.
        mFan.clear();
        for (const HorizonSide& h : mHorizon) {
            const int f = makeTriangle(h.start, h.end, apex);
            mFan.push_back(f);
            Triangle& outer = mT[size_t(h.outer)];
            for (int j = 0; j < 3; ++j)
                if (outer.v[j] == h.end && outer.v[(j + 1) % 3] == h.start)
                    outer.nb[j] = f;
            mT[size_t(f)].nb[0] = h.outer;
        }
        for (size_t k = 0; k < mHorizon.size(); ++k) {
            const auto next =
                std::lower_bound(mHorizon.begin(), mHorizon.end(), mHorizon[k].end,
                                 [](const HorizonSide& h, int start) { return h.start < start; });
            if (next == mHorizon.end() || next->start != mHorizon[k].end)
                throw eAtLeast4NonCoplanarPointsRequired;
            // Side 1 runs from the horizon end to the apex: the next fan triangle's side 2.
            const int f = mFan[k], g = mFan[size_t(next - mHorizon.begin())];
            mT[size_t(f)].nb[1] = g;
            mT[size_t(g)].nb[2] = f;
        }
        assign(mOrphans);
    }

    const std::vector<Point3d>& mP;
    std::vector<Triangle> mT;
    std::vector<int> mNextBeyond;  // per point: the next point beyond the same triangle, or -1
    std::vector<unsigned> mSeenBy; // per triangle: the last addition that saw it
    unsigned mAdditions = 0;
    std::vector<int> mMade; // the slot of every triangle made, in the order made
    std::vector<int> mFree; // the slots of dead triangles, to be made anew
    // Scratch lists of one addition.
    std::vector<int> mSeen, mStack, mOrphans, mFan;
    std::vector<HorizonSide> mHorizon;
};

// Drops the corners that lie on a side between their neighbours, as no point within gEpsAbs
// of a face's plane is a corner: a point of exactly two polygons (so on the side they share,
// between the same two neighbours) within gEpsAbs of the line through those neighbours. Each
// drop may make its neighbours droppable in turn; a polygon keeps at least three corners.
void dropCornersOnSides(std::vector<std::vector<int>>& polygons,
                        const std::vector<Point3d>& points) {
    struct Node {
        int vertex, prev, next, polygon;
    };
    std::vector<Node> nodes;
    // Per vertex: how many polygons hold it, and its nodes in the first two of them.
    std::vector<int> uses(points.size(), 0);
    std::vector<std::array<int, 2>> at(points.size());
    std::vector<int> first(polygons.size()), corners(polygons.size());
    for (size_t p = 0; p < polygons.size(); ++p) {
        const int base = int(nodes.size()), n = int(polygons[p].size());
        first[p] = base;
        corners[p] = n;
        for (int k = 0; k < n; ++k) {
            const int v = polygons[p][size_t(k)];
            nodes.push_back({v, base + (k + n - 1) % n, base + (k + 1) % n, int(p)});
            if (uses[size_t(v)] < 2)
                at[size_t(v)][size_t(uses[size_t(v)])] = base + k;
            ++uses[size_t(v)];
        }
    }
    std::vector<int> pending;
    for (int v = int(points.size()) - 1; v >= 0; --v)
        if (uses[size_t(v)] == 2)
            pending.push_back(v);
    while (!pending.empty()) {
        const int v = pending.back();
        pending.pop_back();
        if (uses[size_t(v)] != 2)
            continue;
        const Node& n0 = nodes[size_t(at[size_t(v)][0])];
        const Node& n1 = nodes[size_t(at[size_t(v)][1])];
        const int a = nodes[size_t(n0.prev)].vertex, c = nodes[size_t(n0.next)].vertex;
        if (nodes[size_t(n1.prev)].vertex != c || nodes[size_t(n1.next)].vertex != a ||
            corners[size_t(n0.polygon)] <= 3 || corners[size_t(n1.polygon)] <= 3)
            continue;
        const Vector3d side = points[size_t(c)] - points[size_t(a)];
        const double length = side.length();
        if (!(length > 0.0) ||
            ((points[size_t(v)] - points[size_t(a)]) * side).length() > gEpsAbs * length)
            continue;
        for (int k : at[size_t(v)]) {
            Node& n = nodes[size_t(k)];
            nodes[size_t(n.prev)].next = n.next;
            nodes[size_t(n.next)].prev = n.prev;
            if (first[size_t(n.polygon)] == k)
                first[size_t(n.polygon)] = n.next;
            --corners[size_t(n.polygon)];
        }
        uses[size_t(v)] = 0;
        pending.push_back(c);
        pending.push_back(a);
    }
    for (size_t p = 0; p < polygons.size(); ++p) {
        polygons[p].clear();
        int k = first[p];
        do {
            polygons[p].push_back(nodes[size_t(k)].vertex);
            k = nodes[size_t(k)].next;
        } while (k != first[p]);
    }
}

} // namespace

std::vector<std::vector<int>> hullPolygons(const std::vector<Point3d>& points) {
    if (points.size() < 4)
        throw eAtLeast4NonCoplanarPointsRequired;
    IncrementalHull hull(points);
    std::vector<Triangle>& tri = hull.build();
    // Regions of neighbouring triangles whose corners lie within gEpsAbs of the seed's plane,
    // seeded in the order the triangles were made.
    std::vector<int> region(tri.size(), -1);
    std::vector<std::vector<int>> polygons;
    for (size_t q = 0; q < hull.made().size(); ++q) {
        const size_t seed = size_t(hull.made()[q]);
        if (tri[seed].serial != int(q) || !tri[seed].alive || region[seed] >= 0)
            continue;
        const int id = int(polygons.size());
        std::vector<int> members{int(seed)}, stack{int(seed)};
        region[seed] = id;
        while (!stack.empty()) {
            const int f = stack.back();
            stack.pop_back();
            for (int nb : tri[size_t(f)].nb) {
                const Triangle& t = tri[size_t(nb)];
                if (region[size_t(nb)] >= 0 || t.normal % tri[seed].normal <= 0.0)
                    continue;
                bool onPlane = true;
                for (int c : t.v)
                    onPlane =
                        onPlane && std::fabs(tri[seed].normal % points[size_t(c)].toVector3d() +
                                             tri[seed].offset) <= gEpsAbs;
                if (onPlane) {
                    region[size_t(nb)] = id;
                    members.push_back(nb);
                    stack.push_back(nb);
                }
            }
        }
        // The region's boundary, walked from corner to corner.
        std::map<int, int> next;
        for (int f : members)
            for (int i = 0; i < 3; ++i)
                if (region[size_t(tri[size_t(f)].nb[i])] != id)
                    next[tri[size_t(f)].v[i]] = tri[size_t(f)].v[(i + 1) % 3];
        std::vector<int> polygon;
        const int start = next.begin()->first;
        int c = start;
        do {
            polygon.push_back(c);
            c = next[c];
        } while (c != start && polygon.size() <= next.size());
        if (polygon.size() != next.size()) {
            // A region whose boundary is not one loop stays as its triangles.
            polygons.push_back({tri[seed].v[0], tri[seed].v[1], tri[seed].v[2]});
            for (size_t k = 1; k < members.size(); ++k) {
                region[size_t(members[k])] = int(polygons.size());
                const Triangle& t = tri[size_t(members[k])];
                polygons.push_back({t.v[0], t.v[1], t.v[2]});
            }
            continue;
        }
        polygons.push_back(polygon);
    }
    dropCornersOnSides(polygons, points);
    return polygons;
}

} // namespace internal
} // namespace Facetrix
