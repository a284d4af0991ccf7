// Section by a plane: the part on the plane's negative side stays, in section mode, and the
// mode is cleared on every way out.
#include <cmath>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "boolean/bool_state.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using solidchecks::checkBody;
using testcodes::thrownBy;

namespace {

Body cube2() {
    return Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
}

// Every vertex lies on the kept side of the plane.
::testing::AssertionResult keptSide(const Body& body, const Plane& plane) {
    // The distance is signed, positive on the side the normal points to. Vertices made by the cut
    // lie on the plane itself, hence the small allowance for rounding. A body without vertices
    // passes.
    for (Vertex* v = body.vertexList(); v; v = v->next())
        if (plane.dist(v->point()) > 1e-7)
            return ::testing::AssertionFailure() << "a vertex on the cut-away side";
    return ::testing::AssertionSuccess();
}

struct PlaneCase {
    const char* name;
    Vector3d normal; // normalised by the test
    Point3d through;
    double volume; // of the part of the cube [0,2]^3 kept
};

// Test lists show the case by its name.
using casenames::operator<<;

class SectionByPlane : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(SectionByPlane, KeepsThePartBehindThePlane) {
    const PlaneCase& c = GetParam();
    const Vector3d n = c.normal.normalize();
    // The offset is minus the dot product of the normal and a point on the plane. For MinusX that
    // is 0.5, so a vertex at x = 2 has distance -1.5 and is kept: the part from x = 0.5 to 2 has
    // volume 1.5 * 2 * 2 = 6.
    const Plane plane(n, -(n % c.through.toVector3d()));
    Body body = cube2();
    body.section(plane);
    // The mode is global state shared with the other Boolean operations, so it must be back to 0
    // before the next one runs.
    EXPECT_EQ(internal::gBool.sectionMode, 0);
    EXPECT_NEAR(body.volume(), c.volume, 1e-9);
    // A volume of zero in the table means that nothing is left, and the body must then be null
    // rather than a flat remnant.
    if (c.volume > 0.0) {
        EXPECT_TRUE(checkBody(body, 2));
        EXPECT_TRUE(keptSide(body, plane));
    } else {
        EXPECT_TRUE(body.isNull());
    }
}

// The Tie cases have normals whose nonzero components are equal in size, and their planes halve
// the cube through its centre. CornerOff is the plane x + y + z = 5, which cuts a tetrahedron with
// three legs of length 1, volume 1/6, from the corner (2, 2, 2). The last two planes coincide with
// a face, where the direction of the normal decides between the whole cube and nothing.
INSTANTIATE_TEST_SUITE_P(
    Planes, SectionByPlane,
    ::testing::Values(PlaneCase{"PlusX", Vector3d(1, 0, 0), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"MinusX", Vector3d(-1, 0, 0), Point3d(0.5, 1, 1), 6.0},
                      PlaneCase{"PlusY", Vector3d(0, 1, 0), Point3d(1, 1.5, 1), 6.0},
                      PlaneCase{"MinusY", Vector3d(0, -1, 0), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"PlusZ", Vector3d(0, 0, 1), Point3d(1, 1, 0.25), 1.0},
                      PlaneCase{"MinusZ", Vector3d(0, 0, -1), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"TieXY", Vector3d(1, 1, 0), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"TieMinusXY", Vector3d(-1, -1, 0), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"TieXZ", Vector3d(1, 0, 1), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"TieAll", Vector3d(1, 1, 1), Point3d(1, 1, 1), 4.0},
                      PlaneCase{"CornerOff", Vector3d(1, 1, 1), Point3d(2, 2, 1), 8.0 - 1.0 / 6.0},
                      PlaneCase{"MissesOnNormalSide", Vector3d(0, 0, 1), Point3d(0, 0, 3), 8.0},
                      PlaneCase{"MissesOnOtherSide", Vector3d(0, 0, 1), Point3d(0, 0, -1), 0.0},
                      PlaneCase{"ThroughTopFaceOutward", Vector3d(0, 0, 1), Point3d(0, 0, 2), 8.0},
                      PlaneCase{"ThroughBottomFaceInward", Vector3d(0, 0, 1), Point3d(0, 0, 0),
                                0.0}),
    casenames::ByName());

TEST(Section, HalvesASphereAndKeepsItsSurface) {
    Body ball = Body::sphere(Point3d(0, 0, 0), 1.0, 16);
    // Measured before the cut, because section changes the body in place. Half of this value is
    // expected rather than 2/3 pi, as the body only approximates a sphere.
    const double whole = ball.volume();
    ball.section(Plane(Vector3d(0, 0, 1), 0.0));
    EXPECT_TRUE(checkBody(ball, 2));
    EXPECT_NEAR(ball.volume(), whole / 2.0, 1e-9);
}

TEST(Section, NormalNotOfUnitLengthThrowsAndKeepsTheBody) {
    Body body = cube2();
    // A length of 1.001 is already refused, not normalised. The plane would pass through the cube,
    // so an unchanged volume of 8 shows that the check comes before any cutting.
    EXPECT_EQ(thrownBy([&] { body.section(Plane(Vector3d(0, 0, 1.001), -1.0)); }), eBadPlane);
    EXPECT_NEAR(body.volume(), 8.0, 1e-12);
    EXPECT_TRUE(checkBody(body, 2));
}

TEST(Section, NegatedBodyThrowsAndKeepsTheBody) {
    Body body = cube2();
    body.negate();
    EXPECT_EQ(thrownBy([&] { body.section(Plane(Vector3d(0, 0, 1), -1.0)); }),
              eInputBodiesMustNotBeNegated);
    EXPECT_TRUE(body.isNegated());
    // Negation turns the sign of the volume, so -8 shows that the body is both uncut and still
    // negated.
    EXPECT_NEAR(body.volume(), -8.0, 1e-12);
}

TEST(Section, EmptyBodyStaysEmpty) {
    Body body;
    body.section(Plane(Vector3d(1, 0, 0), 0.0));
    EXPECT_TRUE(body.isNull());
}

TEST(Section, FailedSectionLeavesNormalModeForTheNextOperation) {
    Body big = fixtures::makeBoxWithWoundFace();
    EXPECT_EQ(thrownBy([&] { big.section(Plane(Vector3d(1, 0, 0), 0.0)); }),
              internal::boolError(internal::eBoolCoverOutOfRange));
    // Unlike the refused arguments in the tests above, a failure inside the engine costs the
    // caller the body: it is left null.
    EXPECT_TRUE(big.isNull());
    EXPECT_EQ(internal::gBool.sectionMode, 0);
    Body a = cube2();
    Body b = Body::box(Point3d(1, 1, 1), Vector3d(2, 2, 2));
    // An ordinary difference shows that no section state remains. The second box reaches from 1 to
    // 3 on each axis and shares a unit cube with the first, so 8 - 1 = 7 is left.
    Body r = a.boolOper(b, eDifference);
    EXPECT_TRUE(checkBody(r, 2));
    EXPECT_NEAR(r.volume(), 7.0, 1e-9);
}

} // namespace
