// The self-intersection test of a closed point polygon seen in two coordinates.
//
// A pair of non-adjacent sides meets when their boxes come within 1000 gEpsAbs of each other and
// doIntersect finds them crossing or touching within gEpsAbs. Instead of trying all n^2 pairs,
// the sides are swept from left to right in the first coordinate and kept in the order in which
// they cross the sweep line (a balanced tree). Before the first crossing that order is
// consistent, and the first crossing happens between two sides that are neighbours in it, so
// it is enough to test a side against its neighbours when it enters and its two neighbours
// against each other when it leaves. For the tolerance a side stays in the order a little
// past its right end, and an entering side is tested against every side that passes within the
// tolerance of its left end. A simple polygon thus costs O(n log n).
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include "circle.h"
#include "consts.h"
#include "core/finite.h"
#include "profile.h"

namespace Facetrix {

namespace {

struct Side {
    Point2d a, b;   // the side as it runs, from point k to point k + 1
    Point2d lo, hi; // its box
    Point2d left;   // the end of smaller x (of smaller y for an upright side)
    double slope;   // dy / dx, or HUGE_VAL for an upright side
};

class Sweep {
  public:
    Sweep(Point3d const* points, int n, int i, int j) : mN(n), mSlack(1000.0 * gEpsAbs) {
        mSides.resize(n);
        for (int k = 0; k < n; ++k) {
            Side& s = mSides[k];
            s.a = Point2d(points[k][i], points[k][j]);
            s.b = Point2d(points[(k + 1) % n][i], points[(k + 1) % n][j]);
            s.lo = Point2d(std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y));
            s.hi = Point2d(std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y));
            const bool aFirst = s.a.x < s.b.x || (s.a.x == s.b.x && s.a.y <= s.b.y);
            s.left = aFirst ? s.a : s.b;
            const double dx = s.b.x - s.a.x;
            s.slope = dx != 0.0 ? (s.b.y - s.a.y) / dx : HUGE_VAL;
        }
    }

    bool run() {
        struct Event {
            double x;
            int leaving; // 0 enters, 1 leaves: at one x every entry comes first
            int side;
        };
        std::vector<Event> events;
        events.reserve(2 * mN);
        for (int k = 0; k < mN; ++k) {
            events.push_back({mSides[k].lo.x, 0, k});
            events.push_back({mSides[k].hi.x + mSlack, 1, k});
        }
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            if (a.x != b.x)
                return a.x < b.x;
            return a.leaving < b.leaving;
        });
        Order order{ByHeight{this}};
        std::vector<Order::iterator> at(mN);
        for (const Event& e : events) {
            mX = e.x;
            if (!e.leaving) {
                at[e.side] = order.insert(e.side).first;
                if (meetsNear(order, at[e.side], e.side))
                    return true;
            } else {
                if (meetsAcross(order, at[e.side]))
                    return true;
                order.erase(at[e.side]);
            }
        }
        return false;
    }

  private:
    struct ByHeight {
        const Sweep* sweep;
        bool operator()(int a, int b) const { return sweep->below(a, b); }
    };
    using Order = std::set<int, ByHeight>;

    // The height of side k at the sweep position (its end heights beyond its ends; the lower
    // end for an upright side).
    double heightAt(int k) const {
        const Side& s = mSides[k];
        if (s.slope == HUGE_VAL)
            return s.lo.y;
        const double x = std::min(std::max(mX, s.lo.x), s.hi.x);
        return s.left.y + s.slope * (x - s.left.x);
    }

    bool below(int a, int b) const {
        const double ya = heightAt(a), yb = heightAt(b);
        if (ya != yb)
            return ya < yb;
        if (mSides[a].slope != mSides[b].slope)
            return mSides[a].slope < mSides[b].slope;
        return a < b;
    }

    // 1 when the sides a and b follow each other round the polygon (they are never tested).
    bool adjacent(int a, int b) const {
        const int d = std::abs(a - b);
        return d == 1 || d == mN - 1;
    }

    // Tests an entering side against its neighbours: every side whose height lies within the
    // tolerance of the side's own heights here, every upright side below it (still in the order
    // for the tolerance's width), and beyond those on either hand the first side that is not its
    // neighbour round the polygon (which could hide another behind it).
    bool meetsNear(const Order& order, Order::iterator it, int k) const {
        const Side& s = mSides[k];
        const double top = (s.slope == HUGE_VAL ? s.hi.y : s.left.y) + mSlack;
        const double bottom = (s.slope == HUGE_VAL ? s.lo.y : s.left.y) - mSlack;
        for (auto up = std::next(it); up != order.end(); ++up) {
            if (meet(k, *up))
                return true;
            if (heightAt(*up) > top && !adjacent(k, *up))
                break;
        }
        for (auto down = it; down != order.begin();) {
            --down;
            if (meet(k, *down))
                return true;
            if (mSides[*down].slope != HUGE_VAL && heightAt(*down) < bottom && !adjacent(k, *down))
                break;
        }
        return false;
    }

    // Tests the sides that become neighbours when the side at it leaves: the three nearest on
    // each hand, so that two sides that follow each other round the polygon hide nothing.
    bool meetsAcross(const Order& order, Order::iterator it) const {
        int below[3], above[3];
        int nb = 0, na = 0;
        for (auto d = it; d != order.begin() && nb < 3;)
            below[nb++] = *--d;
        for (auto u = std::next(it); u != order.end() && na < 3; ++u)
            above[na++] = *u;
        for (int x = 0; x < nb; ++x)
            for (int y = 0; y < na; ++y)
                if (meet(below[x], above[y]))
                    return true;
        return false;
    }

    // The pair test of two sides, as the pairwise search runs it: the side of lower index
    // enlarged by the slack, adjacent sides never.
    bool meet(int a, int b) const {
        if (adjacent(a, b))
            return false;
        const int k = std::min(a, b), l = std::max(a, b);
        const Side& sk = mSides[k];
        const Side& sl = mSides[l];
        if (sl.hi.x < sk.lo.x - mSlack || sl.lo.x > sk.hi.x + mSlack ||
            sl.hi.y < sk.lo.y - mSlack || sl.lo.y > sk.hi.y + mSlack)
            return false;
        return doIntersect(sk.a, sk.b, sl.a, sl.b) != 0;
    }

    int mN;
    double mSlack;
    double mX = 0.0;
    std::vector<Side> mSides;
};

} // namespace

int isPolygonSelfIntersecting(Point3d const* const points, int n, int i, int j) {
    if (!points || n <= 3)
        return 0;
    // The sweep orders sides by height, which needs finite coordinates.
    for (int k = 0; k < n; ++k)
        if (!internal::isFinite(points[k][i]) || !internal::isFinite(points[k][j]))
            return 1;
    return Sweep(points, n, i, j).run() ? 1 : 0;
}

} // namespace Facetrix
