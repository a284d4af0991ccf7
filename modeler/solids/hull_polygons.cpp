// hull_polygons.cpp - an incremental convex hull (each face keeps the points beyond it; the
// farthest is added next, replacing the faces it sees by a fan to their horizon), then the
// triangles that share a plane within gEpsAbs merged into polygons.
#include "solids/hull_polygons.h"
#include <algorithm>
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
    std::vector<int> beyond; // points more than gEpsAbs beyond the plane
    bool alive = true;
};

class IncrementalHull {
  public:
    explicit IncrementalHull(const std::vector<Point3d>& points) : mP(points) {}

    std::vector<Triangle>& build() {
        int s[4];
        startSimplex(s);
        std::vector<int> rest;
        for (int i = 0; i < int(mP.size()); ++i)
            if (i != s[0] && i != s[1] && i != s[2] && i != s[3])
                rest.push_back(i);
        assign(rest, 0);
        for (size_t t = 0; t < mT.size(); ++t)
            while (mT[t].alive && !mT[t].beyond.empty())
                addPoint(int(t));
        return mT;
    }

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
        mT.push_back(t);
        return int(mT.size()) - 1;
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

    // Gives each point to the first live triangle from `from` on that it lies beyond.
    void assign(const std::vector<int>& points, size_t from) {
        for (int p : points)
            for (size_t t = from; t < mT.size(); ++t)
                if (mT[t].alive && dist(mT[t], p) > gEpsAbs) {
                    mT[t].beyond.push_back(p);
                    break;
                }
    }

    void addPoint(int t) {
        std::vector<int>& beyond = mT[size_t(t)].beyond;
        int apex = beyond.front();
        for (int p : beyond)
            if (dist(mT[size_t(t)], p) > dist(mT[size_t(t)], apex))
                apex = p;
        // The triangles the apex sees, found across sides from t.
        std::vector<int> seen{t}, stack{t};
        std::vector<char> isSeen(mT.size(), 0);
        isSeen[size_t(t)] = 1;
        while (!stack.empty()) {
            const int f = stack.back();
            stack.pop_back();
            for (int nb : mT[size_t(f)].nb)
                if (!isSeen[size_t(nb)] && dist(mT[size_t(nb)], apex) > gEpsAbs) {
                    isSeen[size_t(nb)] = 1;
                    seen.push_back(nb);
                    stack.push_back(nb);
                }
        }
        // The horizon: sides of seen triangles whose neighbour is not seen, by start corner.
        std::map<int, std::pair<int, int>> horizon; // start -> (end, outer neighbour)
        for (int f : seen)
            for (int i = 0; i < 3; ++i)
                if (!isSeen[size_t(mT[size_t(f)].nb[i])])
                    if (!horizon
                             .emplace(
                                 mT[size_t(f)].v[i],
                                 std::make_pair(mT[size_t(f)].v[(i + 1) % 3], mT[size_t(f)].nb[i]))
                             .second)
                        throw eAtLeast4NonCoplanarPointsRequired;
        std::vector<int> orphans;
        for (int f : seen) {
            mT[size_t(f)].alive = false;
            for (int p : mT[size_t(f)].beyond)
                if (p != apex)
                    orphans.push_back(p);
            mT[size_t(f)].beyond.clear();
        }
        const size_t first = mT.size();
        std::map<int, int> fanFrom; // horizon start -> new triangle
        for (const auto& h : horizon) {
            const int f = makeTriangle(h.first, h.second.first, apex);
            fanFrom[h.first] = f;
            Triangle& outer = mT[size_t(h.second.second)];
            for (int j = 0; j < 3; ++j)
                if (outer.v[j] == h.second.first && outer.v[(j + 1) % 3] == h.first)
                    outer.nb[j] = f;
            mT[size_t(f)].nb[0] = h.second.second;
        }
        for (const auto& h : horizon) {
            const int f = fanFrom[h.first];
            const auto next = fanFrom.find(h.second.first);
            if (next == fanFrom.end())
                throw eAtLeast4NonCoplanarPointsRequired;
            // Side 1 runs from the horizon end to the apex: the next fan triangle's side 2.
            mT[size_t(f)].nb[1] = next->second;
            mT[size_t(next->second)].nb[2] = f;
        }
        assign(orphans, first);
    }

    const std::vector<Point3d>& mP;
    std::vector<Triangle> mT;
};

} // namespace

std::vector<std::vector<int>> hullPolygons(const std::vector<Point3d>& points) {
    if (points.size() < 4)
        throw eAtLeast4NonCoplanarPointsRequired;
    IncrementalHull hull(points);
    std::vector<Triangle>& tri = hull.build();
    // Regions of neighbouring triangles whose corners lie within gEpsAbs of the seed's plane.
    std::vector<int> region(tri.size(), -1);
    std::vector<std::vector<int>> polygons;
    for (size_t seed = 0; seed < tri.size(); ++seed) {
        if (!tri[seed].alive || region[seed] >= 0)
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
    return polygons;
}

} // namespace internal
} // namespace Facetrix
