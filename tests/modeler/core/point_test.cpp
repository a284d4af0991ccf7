/*
 * Covers the double and int points: arithmetic, distances, tolerance tests, validity, and
 * conversions to vectors, to fewer dimensions and to the host's types. Subtracting two points
 * gives a vector, while a point plus or minus a vector gives a point, so the types of the expected
 * values are part of the checks.
 */
#include "value_checks.h"

using namespace Facetrix;

TEST(PointConstants, AreTheOrigin) {
    EXPECT_NEAR_V(Point2d::kNull, Point2d(0, 0), 0);
    EXPECT_NEAR_V(Point3d::kNull, Point3d(0, 0, 0), 0);
    EXPECT_EQ(IntPoint3d::kNull, IntPoint3d(0, 0, 0));
}

TEST(Point3d, ArithmeticWithPointsAndVectors) {
    Point3d p(1, 2, 3), q(4, 6, 8);
    Vector3d v(1, 1, 1);
    EXPECT_NEAR_V(p + q, Point3d(5, 8, 11), 0);
    EXPECT_NEAR_V(p + v, Point3d(2, 3, 4), 0);
    EXPECT_NEAR_V(q - p, Vector3d(3, 4, 5), 0);
    EXPECT_NEAR_V(p - v, Point3d(0, 1, 2), 0);
    EXPECT_NEAR_V(-p, Point3d(-1, -2, -3), 0);
    EXPECT_NEAR_V(p * 2, Point3d(2, 4, 6), 0);
    EXPECT_NEAR_V(q / 2, Point3d(2, 3, 4), 0);
    EXPECT_EQ(p % v, 6);
    // Runs through (5, 8, 11), (4, 6, 8), (5, 7, 9) and (3, 5, 7); doubling and halving then
    // cancel out.
    Point3d r = p;
    r += q;
    r -= p;
    r += v;
    r -= v * 2;
    r *= 2;
    r /= 2;
    EXPECT_NEAR_V(r, Point3d(3, 5, 7), 0);
    // The differences are 3, 4 and 5, so the squared distance is 9 + 16 + 25 = 50 and the
    // rectangular one 3 + 4 + 5 = 12.
    EXPECT_EQ(p.dist(q), std::sqrt(50.0));
    EXPECT_EQ(p.distSqrd(q), 50);
    EXPECT_EQ(p.distRect(q), 12);
    EXPECT_EQ(Point3d(3, 4, 0).length(), 5);
    EXPECT_EQ(Point3d(3, -4, 0).lengthRect(), 7);
    // The tolerance is compared with the squared distance: 1e-5 squared is 1e-10, which is below
    // 1e-8 but above 1e-11. Meeting the limit is enough, as 0.5 squared is exactly 0.25.
    EXPECT_EQ(Point3d(3, 4, 0).isEqual(Point3d(3, 4, 1e-5), 1e-8), 1);
    EXPECT_EQ(Point3d(3, 4, 0).isEqual(Point3d(3, 4, 1e-5), 1e-11), 0);
    EXPECT_EQ(Point3d(3, 4, 0).isEqual(Point3d(3, 4, 0.5), 0.25), 1);
    // Here the tolerance limits |dx| + |dy|: a sum of 1 passes and 1.1 does not.
    EXPECT_EQ(Point2d(0, 0).isEqualRect(Point2d(0.5, -0.5), 1), 1);
    EXPECT_EQ(Point2d(0, 0).isEqualRect(Point2d(0.5, -0.6), 1), 0);
}

TEST(Point3d, ConversionsAndProjections) {
    Point3d p(1, 2, 3);
    EXPECT_NEAR_V(p.toVector3d(), Vector3d(1, 2, 3), 0);
    EXPECT_NEAR_V(p.toPoint2d(), Point2d(1, 2), 0);
    // A single argument names the axis to drop, with the other two following cyclically; 7 names
    // no axis and acts like z. Two arguments name the axes to keep.
    EXPECT_NEAR_V(p.toPoint2d(0), Point2d(2, 3), 0);
    EXPECT_NEAR_V(p.toPoint2d(1), Point2d(3, 1), 0);
    EXPECT_NEAR_V(p.toPoint2d(7), Point2d(1, 2), 0);
    EXPECT_NEAR_V(p.toPoint2d(2, 1), Point2d(3, 2), 0);
    EXPECT_NEAR_V(Point3d(Point2d(4, 5)), Point3d(4, 5, 0), 0);
    EXPECT_NEAR_V(Point3d(IntPoint3d(-1, 2, 3)), Point3d(-1, 2, 3), 0);
    EXPECT_NEAR_V(Point2d(1, 2).toVector2d(), Vector2d(1, 2), 0);
    KvGePoint3d host{7, 8, 9};
    // cast() gives a view of the host's own point, so writing through it changes host.
    Point3d::cast(host).x = 1;
    EXPECT_EQ(host.x, 1);
    KvGePoint3d const& back = p;
    EXPECT_EQ(&back.z, &p.z);
    KvGePoint2d host2{1, 2};
    EXPECT_EQ(Point2d::cast(host2).y, 2);
}

TEST(Point3d, IsValidBelowMaxReal) {
    // The limit is exclusive: 1e30 itself is already invalid.
    EXPECT_EQ(Point3d(1e30, 0, 0).isValid(), 0);
    EXPECT_EQ(Point3d(0, -1e30, 0).isValid(), 0);
    EXPECT_EQ(Point3d(0, 0, 9.9e29).isValid(), 1);
    EXPECT_EQ(Point3d(0, 0, std::nan("")).isValid(), 0);
    EXPECT_EQ(Point2d(1e30, 0).isValid(), 0);
    EXPECT_EQ(Point2d(-5, 3).isValid(), 1);
}

TEST(IntPoint, ArithmeticGivesPointsAndVectorsAndWraps) {
    IntPoint2d a(1, 2), b(4, 6);
    EXPECT_EQ(a + b, IntPoint2d(5, 8));
    EXPECT_EQ(a + IntVector2d(1, 1), IntPoint2d(2, 3));
    EXPECT_EQ(b - a, IntVector2d(3, 4));
    EXPECT_EQ(b - IntVector2d(4, 6), IntPoint2d(0, 0));
    EXPECT_EQ(-a, IntPoint2d(-1, -2));
    EXPECT_EQ(a != b, 1);
    IntPoint2d c = a;
    // Runs through (5, 8), (4, 6), (5, 6) and (5, 5).
    c += b;
    c -= a;
    c += IntVector2d(1, 0);
    c -= IntVector2d(0, 1);
    EXPECT_EQ(c, IntPoint2d(5, 5));

    IntPoint3d p(1, 2, 3);
    EXPECT_EQ(p + IntPoint3d(1, 1, 1), IntPoint3d(2, 3, 4));
    EXPECT_EQ(p - IntPoint3d(1, 1, 1), IntVector3d(0, 1, 2));
    EXPECT_EQ(p - IntVector3d(1, 1, 1), IntPoint3d(0, 1, 2));
    EXPECT_EQ(p.toIntPoint2d(), IntPoint2d(1, 2));
    // The 2D result is a reference to the start of p and no copy, so it must not outlive p.
    EXPECT_EQ(static_cast<void const*>(&p.toIntPoint2d()), static_cast<void const*>(&p));
    const int kMin = -2147483647 - 1;
    // The smallest int has no positive counterpart and negates to itself.
    EXPECT_EQ(-IntPoint3d(kMin, 0, 1), IntPoint3d(kMin, 0, -1));
    EXPECT_EQ(IntPoint3d(2147483647, 0, 0) + IntVector3d(1, 0, 0), IntPoint3d(kMin, 0, 0));
    IntPoint3d q(kMin, 0, 0);
    q -= IntPoint3d(1, 0, 0);
    EXPECT_EQ(q, IntPoint3d(2147483647, 0, 0));
}
