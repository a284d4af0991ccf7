// Surfaces: plane cuts, normals, transforms, copies and dumps of every kind.
#include <cmath>
#include "dump_capture.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

namespace {
// Unit direction, used where only the axis line matters. The cones at a slope of 1 over height 2
// pass their own line instead, because a cone reads its height from the vector's length.
const Line3d kZ(Point3d(0, 0, 0), Vector3d(0, 0, 1));

// Compares the centre and the radius only. The direction of the circle's axis is not checked, so a
// cut by a plane with reversed normal may share the same expectation.
void expectCircle(const Circle3d& c, const Point3d& centre, double radius, const char* what) {
    EXPECT_TRUE(c.mAxis.mPoint.isEqual(centre, 1e-20)) << what;
    EXPECT_NEAR(c.mRadius, radius, 1e-12) << what;
}
} // namespace

TEST(SurfaceCircles, PlaneCutsOfEveryKind) {
    SphereSurface sphere(Point3d(0, 0, 0), 2, 8, nullptr);
    CylinderSurface cylinder(kZ, 1, 8, nullptr);
    ConeSurface cone(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1, 3, 8, nullptr);
    TorusSurface torus(kZ, 10, 2, 16, 8, nullptr);
    UnspecifiedSurface smooth;
    // Only the torus needs this line, to choose between two circles. The other kinds get one far
    // from the shape, and their expected results do not depend on it.
    const Line3d anywhere(Point3d(100, 0, 0), Vector3d(1, 0, 0));
    // A plane holds the points where normal · p + d = 0, so d = -1 with normal +z is z = 1. The
    // cut radius is sqrt(2² - 1²) = sqrt(3).
    expectCircle(sphere.circle(Plane(Vector3d(0, 0, 1), -1), anywhere), Point3d(0, 0, 1),
                 std::sqrt(3.0), "z=1");
    // The plane z = 3 misses a sphere of radius 2. The result is then the pole nearest the plane,
    // with radius 0.
    expectCircle(sphere.circle(Plane(Vector3d(0, 0, 1), -3), anywhere), Point3d(0, 0, 2), 0,
                 "z=3 up");
    // The same plane written with its normal reversed: -z + 3 = 0. The pole must follow from where
    // the plane lies, not from where its normal points.
    expectCircle(sphere.circle(Plane(Vector3d(0, 0, -1), 3), anywhere), Point3d(0, 0, 2), 0,
                 "z=3 down");
    expectCircle(cylinder.circle(Plane(Vector3d(0, 0, -1), 5), anywhere), Point3d(0, 0, 5), 1,
                 "cylinder");
    // This plane contains the axis and cuts the cylinder in straight lines. Radius 0 is the answer
    // for a cut that is no circle.
    EXPECT_EQ(cylinder.circle(Plane(Vector3d(1, 0, 0), 0), anywhere).mRadius, 0);
    // The radius grows from 1 to 3 over a height of 2, so halfway up, at z = 1, it is 2.
    expectCircle(cone.circle(Plane(Vector3d(0, 0, 1), -1), anywhere), Point3d(0, 0, 1), 2, "cone");
    const Plane equator(Vector3d(0, 0, 1), 0);
    // The equator cuts the torus at radii 10 + 2 = 12 and 10 - 2 = 8. A line at x = 11.7 is 0.3
    // from the outer circle, and one at 7.8 is 0.2 from the inner, so each picks its nearer
    // circle.
    const Line3d nearOuter(Point3d(11.7, 0, 0), Vector3d(0, 0, 1));
    const Line3d nearInner(Point3d(7.8, 0, 0), Vector3d(0, 0, 1));
    expectCircle(torus.circle(equator, nearOuter), Point3d(0, 0, 0), 12, "outer");
    expectCircle(torus.circle(equator, nearInner), Point3d(0, 0, 0), 8, "inner");
    // A plane through the axis cuts the tube at x = 10 and x = -10. The line at x = 9 selects the
    // first.
    const Circle3d tube =
        torus.circle(Plane(Vector3d(0, 1, 0), 0), Line3d(Point3d(9, 0, 0), Vector3d(0, 0, 1)));
    expectCircle(tube, Point3d(10, 0, 0), 2, "tube");
    // Tilted by 45 degrees, the plane is neither square to the axis nor contains it, so no circle
    // is reported.
    EXPECT_EQ(torus.circle(Plane(Vector3d(0, 1, 1).normalize(), 0), anywhere).mRadius, 0);
    EXPECT_EQ(smooth.circle(equator, anywhere).mRadius, 0);
}

TEST(SurfaceNormals, NormalsOfEveryKind) {
    ConeSurface cone(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1, 3, 8, nullptr);
    // The slope is (3 - 1) / 2 = 1. Going down from radius 1 at z = 0, the radius reaches 0 at z =
    // -1, which is the apex checked next.
    EXPECT_NEAR(cone.tanAngle(), 1, 1e-15);
    EXPECT_TRUE(cone.apex().isEqual(Point3d(0, 0, -1), 1e-20));
    // The cone widens upwards, so its outward normal leans down by the same 45 degrees as its
    // side.
    EXPECT_TRUE(
        cone.normal(Point3d(2, 0, 1)).isEqual(Vector3d(std::sqrt(0.5), 0, -std::sqrt(0.5)), 1e-20));
    // A point on the axis has no radial direction, so the axis direction is returned instead of
    // dividing by zero.
    EXPECT_TRUE(cone.normal(Point3d(0, 0, 3)).isEqual(Vector3d(0, 0, 1), 1e-20)); // on the axis
    SphereSurface sphere(Point3d(1, 1, 1), 2, 8, nullptr);
    EXPECT_TRUE(sphere.normal(Point3d(1, 3, 1)).isEqual(Vector3d(0, 1, 0), 1e-20));
    CylinderSurface cylinder(kZ, 1, 8, nullptr);
    EXPECT_TRUE(cylinder.normal(Point3d(0, -1, 7)).isEqual(Vector3d(0, -1, 0), 1e-20));
    TorusSurface torus(kZ, 10, 2, 16, 8, nullptr);
    // The nearest point of the tube's centre circle is (0, 10, 0) for both points: the first lies
    // 2 outwards from it, the second 2 above.
    EXPECT_TRUE(torus.normal(Point3d(0, 12, 0)).isEqual(Vector3d(0, 1, 0), 1e-20));
    EXPECT_TRUE(torus.normal(Point3d(0, 10, 2)).isEqual(Vector3d(0, 0, 1), 1e-20));
    EXPECT_TRUE(UnspecifiedSurface().normal(Point3d(1, 2, 3)).isExactNull());
}

TEST(SurfaceConstruction, RevolutionFramesAreUnitAndOrthogonal) {
    // The direction has length 5 on purpose: the stored axis must come out as a unit vector.
    CylinderSurface c(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 5)), 1, 8, nullptr);
    EXPECT_TRUE(c.axis().mVector.isEqual(Vector3d(0, 0, 1), 1e-20));
    EXPECT_TRUE(c.startDir().isEqual(Vector3d(1, 0, 0), 1e-20));
    SphereSurface s(Point3d(1, 2, 3), 4, 8, nullptr);
    EXPECT_TRUE(s.center().isEqual(Point3d(1, 2, 3), 1e-20));
    EXPECT_TRUE(s.startDir().isEqual(Vector3d::kXDir, 1e-20));
    Body b;
    // Passing a body puts the new surface on that body's list. The surfaces built with nullptr
    // belong to no list.
    Surface* t = new TorusSurface(kZ, 3, 1, 8, 8, &b);
    EXPECT_EQ(b.surfaceList(), t);
}

TEST(SurfaceTransform, KindsFollowOrGiveUpAsTheirShapeAllows) {
    const Transf3d uniform = Transf3d::scaling(Point3d(0, 0, 0), 2);
    const Transf3d squash = Transf3d::scaling(Point3d(0, 0, 0), Vector3d(1, 1, 2));
    // The length of the vector is the stretch factor, here 3, and its direction is the one
    // stretched.
    const Transf3d along = Transf3d::stretching(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 3)));
    const Transf3d across = Transf3d::stretching(Line3d(Point3d(0, 0, 0), Vector3d(3, 0, 0)));
    SphereSurface sphere(Point3d(0, 0, 0), 1, 8, nullptr);
    EXPECT_EQ(follow(sphere, uniform), 1);
    EXPECT_NEAR(sphere.radius(), 2, 1e-15);
    SphereSurface sphere2(Point3d(0, 0, 0), 1, 8, nullptr);
    EXPECT_EQ(follow(sphere2, squash), 0);
    CylinderSurface cyl(kZ, 1, 8, nullptr);
    EXPECT_EQ(follow(cyl, along), 1);
    EXPECT_NEAR(cyl.radius(), 1, 1e-12);
    CylinderSurface cyl2(kZ, 1, 8, nullptr);
    EXPECT_EQ(follow(cyl2, across), 0);
    ConeSurface cone(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1, 2, 8, nullptr);
    EXPECT_EQ(follow(cone, along), 1);
    EXPECT_NEAR(cone.radius(), 1, 1e-12);
    // The height grows from 1 to 3 while the radii stay 1 and 2, so the slope falls to (2 - 1) /
    // 3.
    EXPECT_NEAR(cone.tanAngle(), 1.0 / 3, 1e-12);
    TorusSurface torus(kZ, 3, 1, 8, 8, nullptr);
    EXPECT_EQ(follow(torus, uniform), 1);
    EXPECT_NEAR(torus.majorRadius(), 6, 1e-12);
    EXPECT_NEAR(torus.minorRadius(), 2, 1e-12);
    UnspecifiedSurface smooth;
    // With no shape to lose, an unspecified surface can follow even a transform that a sphere has
    // to refuse.
    EXPECT_EQ(follow(smooth, squash), 1);
    // After any transform the frame is unit and orthogonal again.
    CylinderSurface tilted(kZ, 1, 8, nullptr);
    follow(tilted, Transf3d::rotation(Line3d(Point3d(0, 0, 0), Vector3d(1, 1, 0)), 0.7) * uniform);
    EXPECT_NEAR(tilted.axis().mVector.length(), 1, 1e-12);
    EXPECT_NEAR(tilted.startDir().length(), 1, 1e-12);
    EXPECT_NEAR(tilted.axis().mVector % tilted.startDir(), 0, 1e-12);
}

TEST(SurfaceCopy, ACopyIsTheSameKindWithEveryMember) {
    TorusSurface torus(kZ, 3, 1, 12, 6, nullptr);
    // The index and flags are no constructor arguments, so a copy made only from the dimensions
    // would lose them.
    torus.mIndex = 4;
    torus.setFlags(0x80000001u);
    Surface* copy = torus.copy();
    ASSERT_EQ(copy->type(), Surface::eTorus);
    const TorusSurface* t = static_cast<const TorusSurface*>(copy);
    EXPECT_EQ(t->majorRadius(), 3);
    EXPECT_EQ(t->minorRadius(), 1);
    EXPECT_EQ(t->majorApprox(), 12);
    EXPECT_EQ(t->minorApprox(), 6);
    EXPECT_EQ(t->mIndex, 4);
    EXPECT_EQ(t->flags(), 0x80000001u);
    delete copy;
}

TEST(SurfaceDump, DumpsStartWithTheKindAndItsNumber) {
    SphereSurface sphere(Point3d(1, 2, 3), 4, 16, nullptr);
    sphere.mIndex = 2;
    // The number is padded to two places, hence the blank in "[ 2]" here and none in "[12]" below.
    EXPECT_EQ(captured([&](FILE* f) { sphere.print(f); }),
              "SphereSurface[ 2]:\n"
              "                    Center=    1.000    2.000    3.000\n"
              "                    Radius=    4.000\n"
              "                    Approx= 16\n");
    CylinderSurface cylinder(kZ, 1, 8, nullptr);
    cylinder.mIndex = 1;
    EXPECT_EQ(captured([&](FILE* f) { cylinder.print(f); }),
              "CylinderSurface[ 1]:\n"
              "                    Point  =    0.000    0.000    0.000\n"
              "                    Vector =    0.000    0.000    1.000\n"
              "                    Radius =    1.000\n"
              "                    Approx = 8\n");
    UnspecifiedSurface smooth;
    smooth.mIndex = 12;
    EXPECT_EQ(captured([&](FILE* f) { smooth.print(f); }), "UnspecifiedSurface[12]:\n");
    ConeSurface cone(kZ, 1, 2, 8, nullptr);
    EXPECT_NE(
        captured([&](FILE* f) { cone.print(f); }).find("                    TanAng =    1.000\n"),
        std::string::npos);
    TorusSurface torus(kZ, 3, 1, 8, 4, nullptr);
    EXPECT_NE(captured([&](FILE* f) { torus.print(f); }).find("                    MinAppr= 4\n"),
              std::string::npos);
}
