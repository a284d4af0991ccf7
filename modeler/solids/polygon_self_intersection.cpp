// The self-intersection test of a closed point polygon seen in two coordinates.
//
// Every pair of non-adjacent sides whose boxes come within 1000 gEpsAbs of each other is tested
// with doIntersect. The pairs are found by a sweep: the sides are sorted by the lower end of
// their box in the first coordinate and each one meets only the sides still open at that end,
// so a simple polygon costs the sort and a short scan per side instead of all n^2 pairs.
#include <algorithm>
#include <numeric>
#include <vector>
#include "circle.h"
#include "consts.h"
#include "profile.h"

namespace Facetrix {

namespace {
struct SideBox {
    double lo[2];
    double hi[2];
};

// The box test of a pair: the side of lower index enlarged by slack, the other as it is.
bool boxesMeet(const SideBox& k, const SideBox& l, double slack) {
    for (int c = 0; c < 2; ++c)
        if (l.hi[c] < k.lo[c] - slack || l.lo[c] > k.hi[c] + slack)
            return false;
    return true;
}
} // namespace

int isPolygonSelfIntersecting(Point3d const* const points, int n, int i, int j) {
    if (!points || n <= 3)
        return 0;
    const double slack = 1000.0 * gEpsAbs;
    std::vector<Point2d> p(n);
    for (int k = 0; k < n; ++k)
        p[k] = Point2d(points[k][i], points[k][j]);
    std::vector<SideBox> box(n);
    for (int k = 0; k < n; ++k) {
        const Point2d& a = p[k];
        const Point2d& b = p[(k + 1) % n];
        box[k] = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                  {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return box[a].lo[0] < box[b].lo[0]; });

    // Sides whose box may still reach the sweep position. A side leaves only when it lies
    // clearly behind (twice the slack), so rounding never drops a pair the box test accepts.
    std::vector<int> open;
    for (int s : order) {
        const double x = box[s].lo[0];
        size_t kept = 0;
        for (size_t m = 0; m < open.size(); ++m) {
            const int a = open[m];
            if (box[a].hi[0] + 2.0 * slack < x)
                continue;
            open[kept++] = a;
            const int k = std::min(a, s), l = std::max(a, s);
            if (l - k < 2 || (k == 0 && l == n - 1))
                continue;
            if (boxesMeet(box[k], box[l], slack) &&
                doIntersect(p[k], p[k + 1], p[l], p[(l + 1) % n]))
                return 1;
        }
        open.resize(kept);
        open.push_back(s);
    }
    return 0;
}

} // namespace Facetrix
