/*
 * Checks lines, given as a point and a direction, and planes, given as a normal and the offset mD,
 * where a point p lies on the plane when the dot product of normal and p plus mD is 0. The cases
 * cover how each is built, the distances, projections and intersections taken from them, and what
 * comes back for degenerate input such as a null direction, collinear points or a line parallel to
 * the plane.
 */
#include "value_checks.h"

using namespace Facetrix;

TEST(Line3d, ConstantsAndConstructors) {
    EXPECT_NEAR_V(Line3d::kNull.mVector, Vector3d(0, 0, 0), 0);
    EXPECT_NEAR_V(Line3d::kXAxis.mVector, Vector3d(1, 0, 0), 0);
    EXPECT_NEAR_V(Line3d::kYAxis.mVector, Vector3d(0, 1, 0), 0);
    EXPECT_NEAR_V(Line3d::kZAxis.mVector, Vector3d(0, 0, 1), 0);
    EXPECT_NEAR_V(Line3d::kZAxis.mPoint, Point3d(0, 0, 0), 0);
    Line3d l(Point3d(1, 1, 1), Point3d(3, 1, 1));
    EXPECT_NEAR_V(l.mVector, Vector3d(2, 0, 0), 0);
    EXPECT_EQ(l.isValid(), 1);
    EXPECT_EQ(Line3d().isValid(), 0);
    // The shortest direction that still counts as valid lies between these two lengths, 5e-11 and
    // 2e-10.
    EXPECT_EQ(Line3d(Point3d::kNull, Vector3d(5e-11, 0, 0)).isValid(), 0);
    EXPECT_EQ(Line3d(Point3d::kNull, Vector3d(2e-10, 0, 0)).isValid(), 1);
}

TEST(Line3d, ProjectAndDistance) {
    Line3d l(Point3d(0, 0, 0), Point3d(2, 0, 0));
    EXPECT_NEAR_V(l.project(Point3d(1, 5, 0)), Point3d(1, 0, 0), 0);
    EXPECT_EQ(l.dist(Point3d(1, 5, 0)), 5);
    // The line is endless: the foot of this point is at x = -3, outside the two points that
    // defined the line, and the distance is 4.
    EXPECT_EQ(l.dist(Point3d(-3, 0, 4)), 4);
    // A line without a direction acts as its point, so projecting gives that point and the
    // distance is 8 - 3 = 5.
    Line3d dot(Point3d(1, 2, 3), Vector3d(0, 0, 0));
    EXPECT_NEAR_V(dot.project(Point3d(7, 7, 7)), Point3d(1, 2, 3), 0);
    EXPECT_EQ(dot.dist(Point3d(1, 2, 8)), 5);
}

TEST(Line3d, TransformMapsPointAndVectorWithoutRenormalising) {
    Line3d l(Point3d(1, 0, 0), Vector3d(1, 0, 0));
    l *= Transf3d::scaling(Point3d::kNull, 3);
    EXPECT_NEAR_V(l.mPoint, Point3d(3, 0, 0), 0);
    EXPECT_NEAR_V(l.mVector, Vector3d(3, 0, 0), 0);
}

TEST(Plane, ConstructorsNormaliseTheNormal) {
    // The normal is brought to length 1 before it fixes mD, so mD is -1 and dist() gives the true
    // distance 3 - 1 = 2.
    Plane p(Point3d(0, 0, 1), Vector3d(0, 0, 2));
    EXPECT_NEAR_V(p.mNormal, Vector3d(0, 0, 1), 0);
    EXPECT_EQ(p.mD, -1);
    EXPECT_EQ(p.dist(Point3d(0, 0, 3)), 2);
    EXPECT_EQ(p.isValid(), 1);
    // This constructor stores what it is given, and a normal of length 2 makes the plane invalid.
    Plane raw(Vector3d(0, 0, 2), 3);
    EXPECT_EQ(raw.mNormal.z, 2);
    EXPECT_EQ(raw.isValid(), 0);
    EXPECT_EQ(Plane().isValid(), 0);
    Plane three(Point3d(0, 0, 1), Point3d(1, 0, 1), Point3d(0, 1, 1));
    EXPECT_NEAR_V(three.mNormal, Vector3d(0, 0, 1), 0);
    EXPECT_NEAR(three.mD, -1, 1e-15);
    Plane spanned(Point3d(0, 2, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0));
    EXPECT_NEAR_V(spanned.mNormal, Vector3d(0, 1, 0), 0);
    EXPECT_EQ(spanned.mD, -2);
    // Changing the sign of both normal and mD keeps the same points on the plane and swaps its
    // sides.
    Plane flipped = -spanned;
    EXPECT_NEAR_V(flipped.mNormal, Vector3d(0, -1, 0), 0);
    EXPECT_EQ(flipped.mD, 2);
}

TEST(Plane, FittedToAPolygon) {
    struct Case {
        std::vector<Point3d> pts;
        Vector3d normal;
        double d;
    };
    // Counterclockwise points give a normal toward the viewer, the reversed order the opposite
    // one. Collinear points and fewer than three points give a null normal with mD 0. In the last
    // case x + y + z = 3, divided by sqrt(3) to get a unit normal, gives mD = -sqrt(3).
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 1}, 0},
        {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 0, -1}, 0},
        {{{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, {0, 0, 1}, -2},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0}, 0},
        {{{1, 0, 0}, {1, 2, 0}, {1, 2, 2}, {1, 1, 3}, {1, 0, 2}}, {1, 0, 0}, -1},
        {{{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 0},
        {{{3, 0, 0}, {0, 3, 0}, {0, 0, 3}},
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
         -std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        Plane p(c.pts.data(), static_cast<int>(c.pts.size()));
        EXPECT_NEAR_V(p.mNormal, c.normal, 1e-15) << c.pts.size() << " points";
        EXPECT_NEAR(p.mD, c.d, 1e-15);
    }
    EXPECT_EQ(Plane(nullptr, 4).isValid(), 0);
}

TEST(Plane, GivenNormalThroughTheCentroid) {
    const Point3d pts[] = {{0, 0, 1}, {2, 0, 3}, {0, 2, 5}};
    // The plane passes through the mean of the points, here z = (1 + 3 + 5) / 3 = 3.
    Plane p(pts, 3, Vector3d(0, 0, 4));
    EXPECT_NEAR_V(p.mNormal, Vector3d(0, 0, 1), 0);
    EXPECT_EQ(p.mD, -3);
    EXPECT_EQ(Plane(nullptr, 3, Vector3d(0, 0, 4)).mD, 0);
    EXPECT_EQ(Plane(pts, 0, Vector3d(0, 0, 4)).mD, 0);
    EXPECT_EQ(Plane(pts, 3, Vector3d(0, 0, 0)).mD, 0);
}

TEST(Plane, EqualityNeedsTheSameSide) {
    Plane p(Vector3d(0, 0, 1), -1);
    // mD may be off by 1e-9 but not by 2e-8, and the normal by 1e-11 but not by 2e-10.
    EXPECT_EQ(p.isEqual(Plane(Vector3d(0, 0, 1), -1 + 1e-9)), 1);
    EXPECT_EQ(p.isEqual(Plane(Vector3d(0, 0, 1), -1 + 2e-8)), 0);
    EXPECT_EQ(p.isEqual(-p), 0);
    EXPECT_EQ(p.isEqual(Plane(Vector3d(0, 1e-11, 1), -1)), 1);
    EXPECT_EQ(p.isEqual(Plane(Vector3d(0, 2e-10, 1), -1)), 0);
}

TEST(Plane, ProjectionsAndIntersection) {
    Plane p(Point3d(0, 0, 1), Vector3d(0, 0, 2));
    EXPECT_NEAR_V(p.project(Point3d(3, 4, 7)), Point3d(3, 4, 1), 0);
    EXPECT_NEAR_V(p.project(Vector3d(1, 0, 1)), Vector3d(1, 0, 0), 0);
    EXPECT_NEAR_V(p.project(Vector3d(0, 0, 1)), Vector3d(0, 0, 0), 0);
    Line3d l = p.project(Line3d(Point3d(0, 0, 5), Vector3d(1, 0, 1)));
    EXPECT_NEAR_V(l.mPoint, Point3d(0, 0, 1), 0);
    EXPECT_NEAR_V(l.mVector, Vector3d(1, 0, 0), 0);
    Plane ground(Vector3d(0, 0, 1), 0);
    EXPECT_NEAR_V(ground * Line3d(Point3d(0, 0, 5), Vector3d(0, 0, -2)), Point3d(0, 0, 0), 0);
    // A parallel line has no intersection. Its own point comes back, which here is not on the
    // plane.
    EXPECT_NEAR_V(ground * Line3d(Point3d(0, 0, 5), Vector3d(1, 0, 0)), Point3d(0, 0, 5), 0);
    EXPECT_NEAR_V(ground * Line3d(Point3d(1, 1, 2), Vector3d(1, 0, -1)), Point3d(3, 1, 0), 1e-15);
    int i, j, k;
    // k receives the axis along which the normal lies, its minus sign notwithstanding; i and j
    // receive the other two.
    Plane(Vector3d(0, -1, 0), 0).orthoPlane(i, j, k);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 2);
}
