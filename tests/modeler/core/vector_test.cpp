/*
 * Checks the 2D, 3D and integer vector types against worked numbers: arithmetic, measures,
 * tolerance tests, angles, projections and shared storage. Tests with several inputs loop over a
 * local table of cases and stream the operands or a case name into the failure message. Vector
 * results go through EXPECT_NEAR_V, where a tolerance of 0 asks for a largest component difference
 * of exactly zero, and 1e-15 leaves room for rounding in roots and divisions. The tests build
 * their own operands and can run in any order; the one that depends on the C library's rand
 * sequence seeds it first.
 */
#include "value_checks.h"

#include <cstdlib>

using namespace Facetrix;

TEST(VectorConstants, HoldTheAxesAndTheNullVector) {
    EXPECT_NEAR_V(Vector2d::kNull, Vector2d(0, 0), 0);
    EXPECT_NEAR_V(Vector2d::kXDir, Vector2d(1, 0), 0);
    EXPECT_NEAR_V(Vector2d::kYDir, Vector2d(0, 1), 0);
    EXPECT_NEAR_V(Vector3d::kNull, Vector3d(0, 0, 0), 0);
    EXPECT_NEAR_V(Vector3d::kXDir, Vector3d(1, 0, 0), 0);
    EXPECT_NEAR_V(Vector3d::kYDir, Vector3d(0, 1, 0), 0);
    EXPECT_NEAR_V(Vector3d::kZDir, Vector3d(0, 0, 1), 0);
}

TEST(Vector3d, ArithmeticAndProducts) {
    Vector3d a(1, 2, 3), b(4, 5, 6);
    EXPECT_NEAR_V(a + b, Vector3d(5, 7, 9), 0);
    EXPECT_NEAR_V(a - b, Vector3d(-3, -3, -3), 0);
    EXPECT_NEAR_V(-a, Vector3d(-1, -2, -3), 0);
    EXPECT_NEAR_V(a * 2, Vector3d(2, 4, 6), 0);
    EXPECT_NEAR_V(a / 2, Vector3d(0.5, 1, 1.5), 0);
    // Between two vectors % is the dot product: 1*4 + 2*5 + 3*6 = 32.
    EXPECT_EQ(a % b, 32);
    EXPECT_NEAR_V(Vector3d::kXDir * Vector3d::kYDir, Vector3d::kZDir, 0);
    // Between two vectors * is the cross product, so operand order matters: (2*6 - 3*5, 3*4 - 1*6,
    // 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_NEAR_V(a * b, Vector3d(-3, 6, -3), 0);
    Vector3d c = a;
    // The compound operators change c in place: (5, 7, 9), then (4, 6, 8), (8, 12, 16) and finally
    // (2, 3, 4). These values are exact in doubles, so a tolerance of 0 holds.
    c += b;
    c -= Vector3d(1, 1, 1);
    c *= 2;
    c /= 4;
    EXPECT_NEAR_V(c, Vector3d(2, 3, 4), 0);
    c[1] = 7;
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[1], 7);
    EXPECT_EQ(c[2], 4);
    EXPECT_NEAR_V(Vector3d(Vector2d(1, 2)), Vector3d(1, 2, 0), 0);
    EXPECT_NEAR_V(Vector3d(IntVector3d(1, -2, 3)), Vector3d(1, -2, 3), 0);
}

// The squares 9 + 16 + 144 give 169 and the root 13, while the Rect measures add absolute
// components: 3 + 4 + 12 = 19.
TEST(Vector3d, Measures) {
    Vector3d v(3, -4, 12);
    EXPECT_EQ(v.length(), 13);
    EXPECT_EQ(v.lengthSqrd(), 169);
    EXPECT_EQ(v.lengthRect(), 19);
    EXPECT_EQ(v.dist(Vector3d(3, -4, 0)), 12);
    EXPECT_EQ(v.distSqrd(Vector3d(3, -4, 0)), 144);
    EXPECT_EQ(v.distRect(Vector3d(0, 0, 0)), 19);
}

TEST(Vector3d, ToleranceTestsCompareSquaresWithTheToleranceAsPassed) {
    struct Case {
        double tol;
        int equal;
    };
    // The squared distance is 1e-10 (in doubles a little above it, 1.0000000000000002e-10).
    const Case cases[] = {{1e-8, 1}, {1e-11, 0}, {1.0000000000000002e-10, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Vector3d(3, 4, 0).isEqual(Vector3d(3, 4, 1e-5), c.tol), c.equal) << c.tol;
    // The bound is inclusive: a squared distance of exactly 0.25 against 0.25.
    EXPECT_EQ(Vector3d(3, 4, 0).isEqual(Vector3d(3, 4, 0.5), 0.25), 1);
    // The same squared distance of 0.25 now lies just above the tolerance. A plain distance of 0.5
    // would already have failed the check before this one.
    EXPECT_EQ(Vector3d(3, 4, 0).isEqual(Vector3d(3, 4, 0.5), 0.2499), 0);
    // The squared length 1e-10 lies between the two tolerances. Comparing the length itself, 1e-5,
    // would fail against 1e-9.
    EXPECT_EQ(Vector3d(1e-5, 0, 0).isNull(1e-9), 1);
    EXPECT_EQ(Vector3d(1e-5, 0, 0).isNull(1e-11), 0);
    EXPECT_EQ(Vector2d(0.5, 0).isNull(0.25), 1);
    // The Rect variant compares the sum of the absolute differences, here about 0.3, without
    // squaring. The largest single difference, 0.1, would pass at 0.29 too, so the pair of bounds
    // tells the two rules apart.
    EXPECT_EQ(Vector3d(1, 1, 1).isEqualRect(Vector3d(1.1, 1.1, 1.1), 0.31), 1);
    EXPECT_EQ(Vector3d(1, 1, 1).isEqualRect(Vector3d(1.1, 1.1, 1.1), 0.29), 0);
    EXPECT_EQ(Vector3d(0, -0.0, 0).isExactNull(), 1);
    // 1e-300 squared underflows to 0, so an exact test has to look at the components and not at
    // the squared length. A negative zero still counts as null.
    EXPECT_EQ(Vector3d(0, 1e-300, 0).isExactNull(), 0);
    EXPECT_EQ(Vector2d(-0.0, 0).isExactNull(), 1);
}

TEST(Vector3d, NormalizeComparesTheLengthWith1e12) {
    EXPECT_NEAR_V(Vector3d(1e-13, 0, 0).normalize(), Vector3d(0, 0, 0), 0);
    // The bound belongs to the null side: a length of 1e-12 gives the zero vector, not the input
    // handed back, and 1e-11 is already scaled to unit length.
    EXPECT_NEAR_V(Vector3d(1e-12, 0, 0).normalize(), Vector3d(0, 0, 0), 0);
    EXPECT_NEAR_V(Vector3d(1e-11, 0, 0).normalize(), Vector3d(1, 0, 0), 1e-15);
    EXPECT_NEAR_V(Vector3d(0, 3, 4).normalize(), Vector3d(0, 0.6, 0.8), 1e-15);
    EXPECT_NEAR_V(Vector2d(1e-13, 0).normalize(), Vector2d(0, 0), 0);
    EXPECT_NEAR_V(Vector2d(0, -1e-11).normalize(), Vector2d(0, -1), 1e-15);
}

// The result is a unit vector: the helper axis crossed with v. The helper is y when both |n.x| and
// |n.y| of the unit direction are below 1/64, otherwise z. For (0, 0, -5) that is y × -z = (-1, 0,
// 0); for (0, 2, 0) it is z × y = (-1, 0, 0). A null vector gives a null result.
TEST(Vector3d, PerpendFollowsTheArbitraryAxisRule) {
    struct Case {
        Vector3d v, perpend;
    };
    // 1/64 is a power of two and so exact in a double, which puts the case on the threshold
    // itself. With y as the helper the result would be (t, 0, -n) instead of (0, 1, 0).
    const double n = 1.0 / 64;
    const double t = std::sqrt(1 - n * n);
    const Case cases[] = {
        {Vector3d(0, 0, 5), Vector3d(1, 0, 0)},
        {Vector3d(0, 0, -5), Vector3d(-1, 0, 0)},
        {Vector3d(1, 0, 0), Vector3d(0, 1, 0)},
        {Vector3d(0, 2, 0), Vector3d(-1, 0, 0)},
        // |n.x| = 1/64 exactly is not below the threshold: the helper axis is z.
        {Vector3d(n, 0, t), Vector3d(0, 1, 0)},
        {Vector3d(0, 0, 0), Vector3d(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR_V(c.v.perpend(), c.perpend, 1e-15) << c.v;
    // In 2D the result is a quarter turn counter-clockwise that keeps the length; it is not
    // normalized.
    EXPECT_NEAR_V(Vector2d(1, 2).perpend(), Vector2d(-2, 1), 0);
}

// Opposite directions count as parallel, and a null vector is neither parallel nor perpendicular
// to anything here, not even to another null vector. The 1e-11 rows show that both tests allow a
// small deviation.
TEST(Vector3d, ParallelAndPerpendicularTests) {
    struct Case {
        Vector3d a, b;
        int parallel, perpend;
    };
    const Case cases[] = {
        {Vector3d(1, 0, 0), Vector3d(-2, 0, 0), 1, 0},
        {Vector3d(1, 0, 0), Vector3d(3, 0, 0), 1, 0},
        {Vector3d(1, 0, 0), Vector3d(0, 0, 0), 0, 0},
        {Vector3d(0, 0, 0), Vector3d(0, 0, 0), 0, 0},
        {Vector3d(1, 0, 0), Vector3d(0, 5, 0), 0, 1},
        {Vector3d(1, 0, 0), Vector3d(1, 1, 0), 0, 0},
        {Vector3d(1, 0, 0), Vector3d(1, 1e-11, 0), 1, 0},
        {Vector3d(1, 0, 0), Vector3d(1e-11, 1, 0), 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isParallel(c.b), c.parallel) << c.a << " " << c.b;
        EXPECT_EQ(c.a.isPerpend(c.b), c.perpend) << c.a << " " << c.b;
    }
    EXPECT_EQ(Vector2d(1, 0).isParallel(Vector2d(-3, 0)), 1);
    EXPECT_EQ(Vector2d(1, 0).isPerpend(Vector2d(0, 2)), 1);
    EXPECT_EQ(Vector2d(0, 0).isPerpend(Vector2d(0, 2)), 0);
}

TEST(Vector3d, AngleIsUnsignedFromZeroToPi) {
    struct Case {
        Vector3d a, b;
        double angle;
    };
    const Case cases[] = {
        {Vector3d(1, 0, 0), Vector3d(-1, 0, 0), kPi},
        {Vector3d(1, 0, 0), Vector3d(0, 0, 0), 0},
        {Vector3d(1, 0, 0), Vector3d(2, 0, 0), 0},
        {Vector3d(1, 0, 0), Vector3d(0, -3, 0), kHalfPi},
        {Vector3d(1, 0, 0), Vector3d(1, 1, 0), kPi / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.a.angle(c.b), c.angle, 1e-15) << c.a << " " << c.b;
    // The half turn must be kPi to the last bit, which the tolerance in the loop would not show.
    EXPECT_EQ(Vector3d(1, 0, 0).angle(Vector3d(-1, 0, 0)), kPi);
}

TEST(Vector3d, AngleKeepsItsDigitsNearZeroAndPiAndAtAnyLength) {
    struct Case {
        const char* name;
        Vector3d a, b;
        double angle;
    };
    // An arc cosine of the dot product would fail here: the cosine of 1e-9 rounds to 1 and gives
    // 0. The huge and tiny rows overflow or underflow when components are squared or multiplied
    // without scaling first.
    const Case cases[] = {
        {"1e-5 apart", Vector3d(10, 0, 0), Vector3d(10 * std::cos(1e-5), 10 * std::sin(1e-5), 0),
         1e-5},
        {"1e-9 apart", Vector3d(1, 0, 0), Vector3d(1, 1e-9, 0), 1e-9},
        {"1e-9 short of a half turn", Vector3d(1, 0, 0), Vector3d(-1, 1e-9, 0), kPi - 1e-9},
        {"huge", Vector3d(1e300, 0, 0), Vector3d(1e300, 1e300, 0), kPi / 4},
        {"tiny", Vector3d(1e-300, 0, 0), Vector3d(0, 0, 3e-310), kHalfPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.a.angle(c.b), c.angle, 1e-15 + 1e-9 * c.angle) << c.name;
        // Swapping the operands must give the same angle, since the 3D angle has no sign.
        EXPECT_NEAR(c.b.angle(c.a), c.angle, 1e-15 + 1e-9 * c.angle) << c.name;
    }
}

// Unlike the 3D angle, this one depends on operand order: it turns from the first vector to the
// second. So (1, 0) to (0, -1) is 3π/2, not π/2. A null vector on either side gives 0.
TEST(Vector2d, AngleRunsCounterClockwiseInZeroToTwoPi) {
    struct Case {
        Vector2d b;
        double angle;
    };
    const Case cases[] = {
        {Vector2d(0, -1), 3 * kPi / 2},
        {Vector2d(-1, 0), kPi},
        {Vector2d(1, 0), 0},
        {Vector2d(0, 2), kHalfPi},
        {Vector2d(-1, 1), 3 * kPi / 4},
        {Vector2d(-1, -1), 5 * kPi / 4},
        {Vector2d(1, -1), 7 * kPi / 4},
        {Vector2d(0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector2d(1, 0).angle(c.b), c.angle, 1e-14) << c.b;
    EXPECT_EQ(Vector2d(1, 0).angle(Vector2d(0, -1)), 4.71238898038469);
    EXPECT_EQ(Vector2d(0, 0).angle(Vector2d(1, 0)), 0);
}

TEST(Vector3d, RandomDrawsZThenYThenXFromRand) {
    std::srand(12345);
    // The declarators are evaluated left to right, which fixes the draw order. As constructor
    // arguments the three calls would have no specified order. Seeding again with the same number
    // replays these draws for random().
    double z = std::rand(), y = std::rand(), x = std::rand();
    std::srand(12345);
    Vector3d v = Vector3d::random();
    EXPECT_NEAR_V(v, Vector3d(x, y, z).normalize(), 1e-15);
    EXPECT_NEAR(v.length(), 1, 1e-15);
    for (int i = 0; i < 100; ++i) {
        Vector3d r = Vector3d::random();
        // rand returns no negative numbers, so the directions stay in the octant where x, y and z
        // are at least 0.
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_GE(r.z, 0);
    }
}

// k is the axis of the largest absolute component, and i and j are the other two, ordered so that
// axis i × axis j points to the same side as v. For (0, 0, -1) that is y × x = -z, hence 1, 0, 2.
// The null vector counts as a tie and gives 0, 1, 2.
TEST(Vector3d, OrthoPlanePicksTheDominantAxisTiesToZThenX) {
    struct Case {
        Vector3d v;
        int i, j, k;
    };
    const Case cases[] = {
        {Vector3d(0, 0, -1), 1, 0, 2}, {Vector3d(1, 1, 1), 0, 1, 2}, {Vector3d(2, 2, 1), 1, 2, 0},
        {Vector3d(-3, 1, 1), 2, 1, 0}, {Vector3d(1, 5, 1), 2, 0, 1}, {Vector3d(1, -5, 1), 0, 2, 1},
        {Vector3d(0, 0, 0), 0, 1, 2},
    };
    for (const Case& c : cases) {
        // Starting at -1, which is no axis index, exposes an output that was not written.
        int i = -1, j = -1, k = -1;
        c.v.orthoPlane(i, j, k);
        EXPECT_EQ(i, c.i) << c.v;
        EXPECT_EQ(j, c.j) << c.v;
        EXPECT_EQ(k, c.k) << c.v;
        int i2 = -1, j2 = -1;
        c.v.orthoPlane(i2, j2);
        EXPECT_EQ(i2, c.i);
        EXPECT_EQ(j2, c.j);
    }
}

TEST(Vector3d, ToVector2dProjectsAlongAnAxisInCyclicOrder) {
    Vector3d v(1, 2, 3);
    EXPECT_NEAR_V(v.toVector2d(0), Vector2d(2, 3), 0);
    EXPECT_NEAR_V(v.toVector2d(1), Vector2d(3, 1), 0);
    EXPECT_NEAR_V(v.toVector2d(2), Vector2d(1, 2), 0);
    // An index outside 0 to 2 behaves like 2. It is not reduced modulo 3, as 7 would then act as 1
    // and give (3, 1).
    EXPECT_NEAR_V(v.toVector2d(7), Vector2d(1, 2), 0);
    // The two-index form picks the named components in the order given: z, then x.
    EXPECT_NEAR_V(v.toVector2d(2, 0), Vector2d(3, 1), 0);
    // Without an index the result is a reference to the vector's own first two components, not a
    // copy.
    EXPECT_EQ(static_cast<void const*>(&v.toVector2d()), static_cast<void const*>(&v));
}

TEST(Vector3d, SharesTheHostTypesStorage) {
    KvGeVector3d host{1, 2, 3};
    // cast gives a view of the host object, so the write through it shows up in host. Constructing
    // from the host type makes a separate object, and its conversion back refers to that object's
    // own storage.
    Vector3d& view = Vector3d::cast(host);
    view.z = 9;
    EXPECT_EQ(host.z, 9);
    Vector3d copy(host);
    KvGeVector3d& back = copy;
    EXPECT_EQ(&back.x, &copy.x);
    KvGeVector2d host2{4, 5};
    EXPECT_EQ(Vector2d::cast(host2).y, 5);
    EXPECT_EQ(Vector2d(host2).x, 4);
}

TEST(IntVector, ArithmeticComparesExactlyAndWraps) {
    IntVector2d a(1, 2), b(3, -4);
    EXPECT_EQ(a + b, IntVector2d(4, -2));
    EXPECT_EQ(a - b, IntVector2d(-2, 6));
    EXPECT_EQ(a != b, 1);
    EXPECT_EQ(a == IntVector2d(1, 2), 1);
    a += b;
    a -= IntVector2d(1, 1);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1], -3);
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int. Adding 1 to the highest value must give the lowest, and the reverse.
    IntVector3d c(2147483647, -2147483647 - 1, 0);
    IntVector3d d = c + IntVector3d(1, -1, 0);
    EXPECT_EQ(d, IntVector3d(-2147483647 - 1, 2147483647, 0));
    EXPECT_EQ(d - IntVector3d(1, 0, 0), IntVector3d(2147483647, 2147483647, 0));
}
