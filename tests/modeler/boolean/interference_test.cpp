// The interference test: apart, touching or sharing volume, with both bodies unchanged; every
// degenerate pair of the shared table, and pairs that only this test needs.
#include <functional>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "pair_cases.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using solidchecks::checkBody;
using testcodes::thrownBy;

namespace {

// Takes two opposite corners, whereas Body::box takes a corner and the edge lengths, so the
// subtraction turns box(1, -1, -1, 2, 2, 2) into a 1 x 3 x 3 body.
Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return Body::box(Point3d(x0, y0, z0), Vector3d(x1 - x0, y1 - y0, z1 - z0));
}

// An L in the xy plane: [0,3]x[0,1] and [0,1]x[0,3], height 1.
Body ell() {
    Body a = box(0, 0, 0, 3, 1, 1);
    Body b = box(0, 0, 0, 1, 3, 1);
    // The arms overlap in the unit cube at the origin, so the union has volume 3 + 3 - 1 = 5. The
    // square from (1, 1) to (3, 3) stays empty although the L's bounding box covers it, which the
    // corner cases below rely on.
    return a + b;
}

struct InterferenceCase {
    const char* name;
    // Functions rather than finished bodies: the table is built when the tests are registered, and
    // a body is made only when its case runs.
    std::function<Body()> a, b;
    BodyInterferenceType expected;
};

// Test lists show the case by its name.
using casenames::operator<<;

// Both ways round the answer is expected, and neither body changes.
void expectVerdict(const Body& a, const Body& b, BodyInterferenceType expected) {
    // Measured before the first call, since values read after it could not show a change made by
    // that call.
    const int facesA = a.faceCount(), facesB = b.faceCount();
    const double volA = a.volume(), volB = b.volume();
    EXPECT_EQ(a.interfere(b), expected);
    EXPECT_EQ(b.interfere(a), expected) << "the other way round";
    EXPECT_EQ(a.faceCount(), facesA);
    EXPECT_EQ(b.faceCount(), facesB);
    EXPECT_NEAR(a.volume(), volA, 1e-12);
    EXPECT_NEAR(b.volume(), volB, 1e-12);
    EXPECT_TRUE(checkBody(a, 2));
    EXPECT_TRUE(checkBody(b, 2));
}

class Interference : public ::testing::TestWithParam<InterferenceCase> {};

TEST_P(Interference, TellsApartTouchingAndSharedVolumeAndChangesNeither) {
    const InterferenceCase& c = GetParam();
    // Each run builds fresh bodies; the temporaries live until expectVerdict returns.
    expectVerdict(c.a(), c.b(), c.expected);
}

class InterferenceOfPairs : public ::testing::TestWithParam<fixtures::PairCase> {};

TEST_P(InterferenceOfPairs, TellsApartTouchingAndSharedVolumeAndChangesNeither) {
    const fixtures::PairCase& c = GetParam();
    expectVerdict(c.a(), c.b(), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Degenerate, InterferenceOfPairs,
                         ::testing::ValuesIn(fixtures::degeneratePairs()), casenames::ByName());

// In Crossing neither body has a vertex inside the other, so the overlap shows only where edges
// pass through faces. The sphere centres of SpheresApartInOverlappingBoxes are 1.5 * sqrt(2) =
// 2.12 apart, more than the radii's sum of 2, while their bounding boxes overlap by 0.5 in x and
// y.
INSTANTIATE_TEST_SUITE_P(
    Cases, Interference,
    ::testing::Values(InterferenceCase{"OverlapByHalf", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(0.5, 0, 0, 1.5, 1, 1); }, eInterfering},
                      InterferenceCase{"Crossing", [] { return box(0, 0, 0, 3, 1, 1); },
                                       [] { return box(1, -1, -1, 2, 2, 2); }, eInterfering},
                      InterferenceCase{"DisjointBoxes", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(3, 0, 0, 4, 1, 1); }, eNoInterference},
                      InterferenceCase{"CubeInTheCornerOfAnEll", ell,
                                       [] { return box(2, 2, 0, 2.8, 2.8, 1); }, eNoInterference},
                      InterferenceCase{"CubeInTheCornerOfAnEllTouching", ell,
                                       [] { return box(1, 1, 0, 2.8, 2.8, 1); }, eTouching},
                      InterferenceCase{"SpheresApartInOverlappingBoxes",
                                       [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
                                       [] { return Body::sphere(Point3d(1.5, 1.5, 0), 1.0, 16); },
                                       eNoInterference},
                      InterferenceCase{"SpheresOverlapping",
                                       [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
                                       [] { return Body::sphere(Point3d(1, 0.2, 0.1), 1.0, 16); },
                                       eInterfering}),
    casenames::ByName());

TEST(InterferenceSpecial, BodyWithItselfInterferesAndEmptyBodyNever) {
    const Body a = box(0, 0, 0, 1, 1, 1);
    // One object serves as both operands here, so every face coincides with itself and the answer
    // must still be shared volume, not touching.
    EXPECT_EQ(a.interfere(a), eInterfering);
    const Body empty;
    EXPECT_EQ(empty.interfere(empty), eNoInterference);
    EXPECT_EQ(a.interfere(empty), eNoInterference);
}

TEST(InterferenceSpecial, NegatedBodyThrows) {
    Body a = box(0, 0, 0, 1, 1, 1);
    Body b = box(0.5, 0, 0, 1.5, 1, 1);
    // Negated once, ahead of the loop, which then passes b first as the argument and then as the
    // calling body, so both operands must be checked.
    b.negate();
    for (int order = 0; order < 2; ++order) {
        EXPECT_EQ(thrownBy([&] { order == 0 ? a.interfere(b) : b.interfere(a); }),
                  eInputBodiesMustNotBeNegated);
    }
}

TEST(InterferenceSpecial, BooleanAfterInterferenceRunsNormally) {
    Body a = box(0, 0, 0, 2, 2, 2);
    Body b = box(1, 1, 1, 3, 3, 3);
    // Has to come before the subtraction, because the test is about what the query might leave
    // behind in the operands.
    ASSERT_EQ(a.interfere(b), eInterfering);
    Body r = a - b;
    EXPECT_TRUE(checkBody(r, 2));
    // The cubes share [1,2] in each coordinate, so 8 - 1 = 7 remains.
    EXPECT_NEAR(r.volume(), 7.0, 1e-9);
}

} // namespace
