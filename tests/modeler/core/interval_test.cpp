/*
 * Exercises the boxes over doubles and ints in one, two and three dimensions: construction, union
 * with +, intersection with *, overlap with &&, containment with <= and the measures. A box is
 * null when its bounds cross, the lower above the upper. The null constants hold such a pair at
 * the far ends of the range, so a union that starts from one takes on whatever is added first. The
 * int boxes are also driven to the ends of the int range, where results wrap.
 */
#include "value_checks.h"

using namespace Facetrix;

namespace {
const int kIntMax = 2147483647;
const int kIntMin = -2147483647 - 1;

// Compares both corners with no tolerance. Lower and upper are checked separately, so corners that
// were swapped or wrongly sorted fail.
void expectBox(Interval3d const& b, Point3d lower, Point3d upper) {
    EXPECT_NEAR_V(b.lower, lower, 0);
    EXPECT_NEAR_V(b.upper, upper, 0);
}
} // namespace

TEST(IntervalNull, HoldsTheSentinelBounds) {
    EXPECT_EQ(Interval1d::kNull.lower, 1e30);
    EXPECT_EQ(Interval1d::kNull.upper, -1e30);
    expectBox(Interval3d::kNull, Point3d(1e30, 1e30, 1e30), Point3d(-1e30, -1e30, -1e30));
    EXPECT_NEAR_V(Interval2d::kNull.lower, Point2d(1e30, 1e30), 0);
    EXPECT_NEAR_V(Interval2d::kNull.upper, Point2d(-1e30, -1e30), 0);
    EXPECT_EQ(IntInterval1d::kNull.lower, kIntMax);
    EXPECT_EQ(IntInterval1d::kNull.upper, kIntMin);
    EXPECT_EQ(IntInterval2d::kNull.lower, IntPoint2d(kIntMax, kIntMax));
    EXPECT_EQ(IntInterval3d::kNull.upper, IntPoint3d(kIntMin, kIntMin, kIntMin));
    EXPECT_EQ(Interval3d().isNull(), 1);
    EXPECT_EQ(IntInterval3d().isNull(), 1);
    // Starting from a filled box shows that init() puts the null bounds back instead of keeping
    // the old corners.
    Interval3d b(Point3d(0, 0, 0), Point3d(1, 1, 1));
    b.init();
    expectBox(b, Point3d(1e30, 1e30, 1e30), Point3d(-1e30, -1e30, -1e30));
}

TEST(Interval1d, SortingAndUnsortedConstructors) {
    Interval1d sorted(5, 2);
    EXPECT_EQ(sorted.lower, 2);
    EXPECT_EQ(sorted.upper, 5);
    // The third argument 0 keeps the bounds as given, and 5 above 2 then reads as a null box.
    Interval1d raw(5, 2, 0);
    EXPECT_EQ(raw.lower, 5);
    EXPECT_EQ(raw.upper, 2);
    EXPECT_EQ(raw.isNull(), 1);
    EXPECT_EQ(Interval1d(3).length(), 0);
    // NaN fails each ordered comparison, so a box made from it has to count as null and not as a
    // single point.
    EXPECT_EQ(Interval1d(std::nan("")).isNull(), 1);
}

TEST(Interval1d, UnionIntersectionAndTests) {
    struct Case {
        Interval1d a, b;
        int overlap;
        double lower, upper; // of the intersection
    };
    // The intersection takes the larger lower and the smaller upper bound. For 0..1 and 2..3 that
    // is 2..1, a null box, while 0..1 and 1..3 share the single value 1, which counts as overlap.
    const Case cases[] = {
        {Interval1d(0, 1), Interval1d(2, 3), 0, 2, 1},
        {Interval1d(0, 1), Interval1d(1, 3), 1, 1, 1},
        {Interval1d(0, 4), Interval1d(1, 3), 1, 1, 3},
    };
    for (const Case& c : cases) {
        Interval1d i = c.a * c.b;
        EXPECT_EQ(i.lower, c.lower);
        EXPECT_EQ(i.upper, c.upper);
        EXPECT_EQ(c.a && c.b, c.overlap);
    }
    EXPECT_EQ((Interval1d(0, 1) * Interval1d(2, 3)).isNull(), 1);
    Interval1d u = Interval1d(0, 1) + Interval1d(5, 6);
    EXPECT_EQ(u.lower, 0);
    EXPECT_EQ(u.upper, 6);
    // Starts null, becomes 3..3, then -1..3; adding a null box changes nothing. The middle is (-1
    // + 3) / 2 = 1 and the length is 3 + 1 = 4.
    Interval1d grow;
    grow += 3.0;
    grow += Interval1d(-1, 0);
    grow += Interval1d();
    EXPECT_EQ(grow.lower, -1);
    EXPECT_EQ(grow.upper, 3);
    EXPECT_EQ(grow.mid(), 1);
    EXPECT_EQ(grow.length(), 4);
    EXPECT_EQ(grow && 3.0, 1);
    EXPECT_EQ(grow && 3.5, 0);
    // Both ends move outward by the amount, so the length grows by twice as much, from 4 to 6.
    grow.enlarge(1);
    EXPECT_EQ(grow.lower, -2);
    EXPECT_EQ(grow.upper, 4);
}

TEST(Interval1d, ContainmentCountsANullBoxAsInside) {
    // A null box counts as inside both a real box and another null one, while a real box is not
    // inside a null one.
    EXPECT_EQ(Interval1d() <= Interval1d(0, 1), 1);
    EXPECT_EQ(Interval1d() <= Interval1d(), 1);
    EXPECT_EQ(Interval1d(0, 1) <= Interval1d(), 0);
    EXPECT_EQ(Interval1d(0, 1) <= Interval1d(0, 1), 1);
    EXPECT_EQ(Interval1d(0, 1.5) <= Interval1d(0, 1), 0);
}

TEST(Interval3d, AddingToTheNullBoxGivesThePoint) {
    Interval3d b;
    b += Point3d(3, 4, 5);
    expectBox(b, Point3d(3, 4, 5), Point3d(3, 4, 5));
    Interval3d c(Point3d(0, 0, 0), Point3d(1, 1, 1));
    c += Interval3d();
    expectBox(c, Point3d(0, 0, 0), Point3d(1, 1, 1));
    // Each axis grows on its own: x reaches down to -1, y up to 2, and z stays because 0.5 is
    // already inside.
    c += Point3d(-1, 2, 0.5);
    expectBox(c, Point3d(-1, 0, 0), Point3d(1, 2, 1));
    Interval3d d = Interval3d() + c;
    expectBox(d, Point3d(-1, 0, 0), Point3d(1, 2, 1));
}

TEST(Interval3d, ConstructorsSortOrKeepTheCorners) {
    expectBox(Interval3d(Point3d(1, 0, 5), Point3d(0, 2, 3)), Point3d(0, 0, 3), Point3d(1, 2, 5));
    expectBox(Interval3d(Point3d(1, 0, 5), Point3d(0, 2, 3), 0), Point3d(1, 0, 5),
              Point3d(0, 2, 3));
    // A point with a number makes a box around that point, the number being half the side. With -1
    // the bounds become 1 + 1 = 2 and 1 - 1 = 0, which cross, so the box is null.
    expectBox(Interval3d(Point3d(1, 1, 1), 0.5), Point3d(0.5, 0.5, 0.5), Point3d(1.5, 1.5, 1.5));
    EXPECT_EQ(Interval3d(Point3d(1, 1, 1), -1).isNull(), 1);
    Interval2d r(Point2d(1, 1), 0.5);
    EXPECT_NEAR_V(r.lower, Point2d(0.5, 0.5), 0);
    EXPECT_NEAR_V(r.upper, Point2d(1.5, 1.5), 0);
    EXPECT_EQ(Interval2d(Point2d(1, 1), -1).isNull(), 1);
}

TEST(Interval3d, EnlargingANullBoxKeepsItNull) {
    Interval3d b;
    b.enlarge(1);
    // Near 1e30 neighbouring doubles are about 1.4e14 apart, so adding or subtracting 1 leaves the
    // bounds as they were.
    expectBox(b, Point3d(1e30 - 1, 1e30 - 1, 1e30 - 1), Point3d(-1e30 + 1, -1e30 + 1, -1e30 + 1));
    EXPECT_EQ(b.isNull(), 1);
}

TEST(Interval3d, OverlapContainmentAndMeasures) {
    Interval3d unit(Point3d(0, 0, 0), Point3d(1, 1, 1));
    // Has the face x = 1 in common with the unit box. That is enough for an overlap, and the
    // intersection is a flat box of zero thickness in x.
    Interval3d touching(Point3d(1, 0, 0), Point3d(2, 1, 1));
    Interval3d apart(Point3d(1.5, 0, 0), Point3d(2, 1, 1));
    EXPECT_EQ(unit && touching, 1);
    EXPECT_EQ(unit && apart, 0);
    EXPECT_EQ(unit && Point3d(1, 1, 1), 1);
    EXPECT_EQ(unit && Point3d(1, 1, 1.1), 0);
    EXPECT_EQ(Interval3d() <= unit, 1);
    EXPECT_EQ(unit <= Interval3d(), 0);
    EXPECT_EQ(unit <= unit, 1);
    expectBox(unit * touching, Point3d(1, 0, 0), Point3d(1, 1, 1));
    EXPECT_EQ((unit * apart).isNull(), 1);
    Interval3d i = unit;
    i *= apart;
    EXPECT_EQ(i.isNull(), 1);
    EXPECT_NEAR_V(unit.mid(), Point3d(0.5, 0.5, 0.5), 0);
    // Without an argument length() is the diagonal; with an axis number it is the side along that
    // axis.
    EXPECT_EQ(unit.length(), std::sqrt(3.0));
    EXPECT_EQ(touching.length(0), 1);
}

TEST(Interval3d, RayBoxRunsFromThePointToItsFirstExit) {
    struct Case {
        Vector3d dir;
        Point3d lower, upper;
    };
    // The direction of the ray counts, not its length. In the last case x falls from 0.5 to 0 at t
    // = 0.5, where y has risen to 0.5 + 0.5 * 0.5 = 0.75, so the box spans x 0..0.5 and y
    // 0.5..0.75.
    const Case cases[] = {
        {Vector3d(1, 0, 0), Point3d(0.5, 0.5, 0.5), Point3d(1, 0.5, 0.5)},
        {Vector3d(0, 0, -2), Point3d(0.5, 0.5, 0), Point3d(0.5, 0.5, 0.5)},
        {Vector3d(1, 1, 0), Point3d(0.5, 0.5, 0.5), Point3d(1, 1, 0.5)},
        {Vector3d(-1, 0.5, 0), Point3d(0, 0.5, 0.5), Point3d(0.5, 0.75, 0.5)},
    };
    Interval3d unit(Point3d(0, 0, 0), Point3d(1, 1, 1));
    for (const Case& c : cases) {
        Interval3d b = unit * Line3d(Point3d(0.5, 0.5, 0.5), c.dir);
        EXPECT_NEAR_V(b.lower, c.lower, 1e-15) << c.dir;
        EXPECT_NEAR_V(b.upper, c.upper, 1e-15) << c.dir;
    }
}

TEST(Interval3d, ProjectionOfTheNullBoxSpansEverything) {
    // The projection of a null box has its bounds the other way round and covers the whole range
    // instead of being null, so emptiness has to be tested before projecting.
    Interval2d p = Interval3d().toInterval2d(2);
    EXPECT_NEAR_V(p.lower, Point2d(-1e30, -1e30), 0);
    EXPECT_NEAR_V(p.upper, Point2d(1e30, 1e30), 0);
    // Dropping axis 1 keeps z and x in that cyclic order, so the lower corner (1, 2, 3) gives (3,
    // 1).
    Interval2d q = Interval3d(Point3d(1, 2, 3), Point3d(4, 5, 6)).toInterval2d(1);
    EXPECT_NEAR_V(q.lower, Point2d(3, 1), 0);
    EXPECT_NEAR_V(q.upper, Point2d(6, 4), 0);
    Interval2d r = Interval3d(Point3d(1, 2, 3), Point3d(4, 5, 6)).toInterval2d(0);
    EXPECT_NEAR_V(r.lower, Point2d(2, 3), 0);
}

TEST(Interval2d, UnionIntersectionAndContainment) {
    Interval2d a(Point2d(0, 0), Point2d(2, 2)), b(Point2d(1, 1), Point2d(3, 3));
    Interval2d i = a * b;
    EXPECT_NEAR_V(i.lower, Point2d(1, 1), 0);
    EXPECT_NEAR_V(i.upper, Point2d(2, 2), 0);
    Interval2d u = a + b;
    EXPECT_NEAR_V(u.lower, Point2d(0, 0), 0);
    EXPECT_NEAR_V(u.upper, Point2d(3, 3), 0);
    EXPECT_EQ(a && b, 1);
    EXPECT_EQ(a && Point2d(2, 0), 1);
    EXPECT_EQ(i <= a, 1);
    EXPECT_EQ(a <= i, 0);
    EXPECT_NEAR_V(a.mid(), Point2d(1, 1), 0);
    EXPECT_EQ(a.length(), std::sqrt(8.0));
    EXPECT_EQ(a.length(1), 2);
    a.enlarge(0.5);
    EXPECT_NEAR_V(a.lower, Point2d(-0.5, -0.5), 0);
    // The point (1, 2) alone gives y a lower bound of 2; the union with b brings it down to 1.
    Interval2d c;
    c += Point2d(1, 2);
    c += b;
    EXPECT_NEAR_V(c.lower, Point2d(1, 1), 0);
    EXPECT_NEAR_V(c.upper, Point2d(3, 3), 0);
}

TEST(IntInterval1d, MidTruncatesTowardZeroAndWraps) {
    struct Case {
        IntInterval1d box;
        int mid;
    };
    // Integer division drops the fraction toward zero: (3 + 8) / 2 gives 5 and (-8 - 3) / 2 gives
    // -5. For the null box the two bounds add up to -1, and -1 / 2 is 0.
    const Case cases[] = {
        {IntInterval1d(-3, 4), 0},
        {IntInterval1d(3, 8), 5},
        {IntInterval1d(-8, -3), -5},
        {IntInterval1d(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.box.mid(), c.mid) << c.box.lower << ".." << c.box.upper;
    IntInterval1d sorted(5, 2);
    EXPECT_EQ(sorted.lower, 2);
    EXPECT_EQ(sorted.upper, 5);
    EXPECT_EQ(sorted.length(), 3);
    IntInterval1d raw(5, 2, 0);
    EXPECT_EQ(raw.isNull(), 1);
    // The true length 4294967295 does not fit in an int and wraps to -1, so a negative length does
    // not by itself mean a null box.
    IntInterval1d wide(kIntMin, kIntMax);
    EXPECT_EQ(wide.length(), -1);
    IntInterval1d null;
    null.enlarge(1);
    EXPECT_EQ(null.lower, kIntMax - 1);
    EXPECT_EQ(null.upper, kIntMin + 1);
    // Pushing the upper bound past the largest int wraps it to the smallest, which turns a box of
    // one value into one whose bounds cross.
    IntInterval1d edge(kIntMax);
    edge.enlarge(1);
    EXPECT_EQ(edge.lower, kIntMax - 1);
    EXPECT_EQ(edge.upper, kIntMin);
}

TEST(IntInterval1d, UnionIntersectionAndTests) {
    IntInterval1d a;
    a += 3;
    a += IntInterval1d(-1, 1);
    a += IntInterval1d();
    EXPECT_EQ(a.lower, -1);
    EXPECT_EQ(a.upper, 3);
    EXPECT_EQ(a && 3, 1);
    EXPECT_EQ(a && 4, 0);
    // Bounds are inclusive, so -1..3 meets 3..9 but not 4..9, although 3 and 4 are neighbours.
    EXPECT_EQ(a && IntInterval1d(3, 9), 1);
    EXPECT_EQ(a && IntInterval1d(4, 9), 0);
    IntInterval1d i = a * IntInterval1d(2, 9);
    EXPECT_EQ(i.lower, 2);
    EXPECT_EQ(i.upper, 3);
    EXPECT_EQ((a * IntInterval1d(5, 9)).isNull(), 1);
    EXPECT_EQ((a + IntInterval1d(5, 9)).upper, 9);
    EXPECT_EQ(i <= a, 1);
    EXPECT_EQ(a <= i, 0);
    EXPECT_EQ(IntInterval1d() <= i, 1);
}

TEST(IntInterval2d, ContainmentInADoubleBox) {
    IntInterval2d b(IntPoint2d(1, 1), IntPoint2d(2, 3));
    // The int corners are compared with double bounds, again inclusively: 1 >= 1 and 2 <= 2 pass
    // here, while in the next check 1 lies below 1.5.
    EXPECT_EQ(b <= Interval2d(Point2d(0.5, 1), Point2d(2, 3.5)), 1);
    EXPECT_EQ(b <= Interval2d(Point2d(1.5, 1), Point2d(2, 3.5)), 0);
    EXPECT_EQ(IntInterval2d() <= Interval2d(), 1);
    EXPECT_EQ(b <= Interval2d(), 0);
    IntInterval1d y = b.project(1);
    EXPECT_EQ(y.lower, 1);
    EXPECT_EQ(y.upper, 3);
    // As with the double boxes, one axis of a null box comes out as the full range and not as a
    // null interval.
    IntInterval1d nullAxis = IntInterval2d().project(0);
    EXPECT_EQ(nullAxis.lower, kIntMin);
    EXPECT_EQ(nullAxis.upper, kIntMax);
    EXPECT_EQ(b.mid(), IntPoint2d(1, 2));
    EXPECT_EQ(b.length(1), 2);
    EXPECT_EQ(b && IntPoint2d(2, 3), 1);
    EXPECT_EQ(b && IntInterval2d(IntPoint2d(3, 0), IntPoint2d(4, 1)), 0);
    // The lower corner takes the larger value on each axis: max(1, 2) = 2 and max(1, 0) = 1.
    EXPECT_EQ((b * IntInterval2d(IntPoint2d(2, 0), IntPoint2d(4, 1))).lower, IntPoint2d(2, 1));
    EXPECT_EQ((b + IntInterval2d(IntPoint2d(3, 0), IntPoint2d(4, 1))).upper, IntPoint2d(4, 3));
    IntInterval2d c;
    c += IntPoint2d(5, -5);
    EXPECT_EQ(c.lower, IntPoint2d(5, -5));
    EXPECT_EQ(c.upper, IntPoint2d(5, -5));
    c.enlarge(2);
    EXPECT_EQ(c.lower, IntPoint2d(3, -7));
}

TEST(IntInterval3d, BoxOperations) {
    // The corners are sorted axis by axis, so x trades 4 and 0 while y and z stay.
    IntInterval3d b(IntPoint3d(4, 0, 0), IntPoint3d(0, 2, 6));
    EXPECT_EQ(b.lower, IntPoint3d(0, 0, 0));
    EXPECT_EQ(b.upper, IntPoint3d(4, 2, 6));
    EXPECT_EQ(b.mid(), IntPoint3d(2, 1, 3));
    EXPECT_EQ(b.length(2), 6);
    IntInterval3d c;
    c += b;
    c += IntPoint3d(-1, 0, 0);
    EXPECT_EQ(c.lower, IntPoint3d(-1, 0, 0));
    EXPECT_EQ(b <= c, 1);
    EXPECT_EQ(c <= b, 0);
    EXPECT_EQ(b && IntPoint3d(4, 2, 6), 1);
    EXPECT_EQ(b && IntInterval3d(IntPoint3d(5, 0, 0)), 0);
    IntInterval3d i = b;
    i *= IntInterval3d(IntPoint3d(1, 1, 1), IntPoint3d(9, 9, 9));
    EXPECT_EQ(i.lower, IntPoint3d(1, 1, 1));
    EXPECT_EQ(i.upper, IntPoint3d(4, 2, 6));
    EXPECT_EQ((b + IntInterval3d(IntPoint3d(9, 9, 9))).upper, IntPoint3d(9, 9, 9));
    IntInterval1d z = b.project(2);
    EXPECT_EQ(z.upper, 6);
    IntInterval3d raw(IntPoint3d(1, 1, 1), IntPoint3d(0, 0, 0), 0);
    EXPECT_EQ(raw.isNull(), 1);
}
