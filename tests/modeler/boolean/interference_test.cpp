// The interference test: apart, touching or sharing volume, with both bodies unchanged.
#include <functional>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "body_fixtures.h"
#include "solid_checks.h"

using namespace Facetrix;
using solidchecks::checkBody;

namespace {

Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return Body::box(Point3d(x0, y0, z0), Vector3d(x1 - x0, y1 - y0, z1 - z0));
}

// An L in the xy plane: [0,3]x[0,1] and [0,1]x[0,3], height 1.
Body ell() {
    Body a = box(0, 0, 0, 3, 1, 1);
    Body b = box(0, 0, 0, 1, 3, 1);
    return a + b;
}

struct InterferenceCase {
    const char* name;
    std::function<Body()> a, b;
    BodyInterferenceType expected;
};

// Test lists show the case by its name.
void PrintTo(const InterferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class Interference : public ::testing::TestWithParam<InterferenceCase> {};

TEST_P(Interference, TellsApartTouchingAndSharedVolumeAndChangesNeither) {
    const InterferenceCase& c = GetParam();
    const Body a = c.a(), b = c.b();
    const int facesA = a.faceCount(), facesB = b.faceCount();
    const double volA = a.volume(), volB = b.volume();
    EXPECT_EQ(a.interfere(b), c.expected);
    EXPECT_EQ(b.interfere(a), c.expected) << "the other way round";
    EXPECT_EQ(a.faceCount(), facesA);
    EXPECT_EQ(b.faceCount(), facesB);
    EXPECT_NEAR(a.volume(), volA, 1e-12);
    EXPECT_NEAR(b.volume(), volB, 1e-12);
    EXPECT_TRUE(checkBody(a, 2));
    EXPECT_TRUE(checkBody(b, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Interference,
    ::testing::Values(InterferenceCase{"Stacked", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(0, 0, 1, 1, 1, 2); }, eTouching},
                      InterferenceCase{"StackedOffsetByHalf", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(0.5, 0.5, 1, 1.5, 1.5, 2); }, eTouching},
                      InterferenceCase{"AlongAnEdge", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(1, 1, 0, 2, 2, 1); }, eTouching},
                      InterferenceCase{"AtAVertex", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(1, 1, 1, 2, 2, 2); }, eTouching},
                      InterferenceCase{"OverlapByHalf", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(0.5, 0, 0, 1.5, 1, 1); }, eInterfering},
                      InterferenceCase{"Crossing", [] { return box(0, 0, 0, 3, 1, 1); },
                                       [] { return box(1, -1, -1, 2, 2, 2); }, eInterfering},
                      InterferenceCase{"SmallInsideLarge", [] { return box(0, 0, 0, 4, 4, 4); },
                                       [] { return box(1, 1, 1, 2, 2, 2); }, eInterfering},
                      InterferenceCase{"InsideTouchingAFace", [] { return box(0, 0, 0, 4, 4, 4); },
                                       [] { return box(0, 1, 1, 2, 2, 2); }, eInterfering},
                      InterferenceCase{"EqualBoxes", [] { return box(0, 0, 0, 1, 1, 1); },
                                       [] { return box(0, 0, 0, 1, 1, 1); }, eInterfering},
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
    [](const ::testing::TestParamInfo<InterferenceCase>& info) {
        return std::string(info.param.name);
    });

TEST(InterferenceSpecial, BodyWithItselfInterferesAndEmptyBodyNever) {
    const Body a = box(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(a.interfere(a), eInterfering);
    const Body empty;
    EXPECT_EQ(empty.interfere(empty), eNoInterference);
    EXPECT_EQ(a.interfere(empty), eNoInterference);
}

TEST(InterferenceSpecial, NegatedBodyThrows) {
    Body a = box(0, 0, 0, 1, 1, 1);
    Body b = box(0.5, 0, 0, 1.5, 1, 1);
    b.negate();
    for (int order = 0; order < 2; ++order) {
        try {
            order == 0 ? a.interfere(b) : b.interfere(a);
            ADD_FAILURE() << "interfere returned";
        } catch (ErrorCode code) {
            EXPECT_EQ(code, eInputBodiesMustNotBeNegated);
        }
    }
}

TEST(InterferenceSpecial, BooleanAfterInterferenceRunsNormally) {
    Body a = box(0, 0, 0, 2, 2, 2);
    Body b = box(1, 1, 1, 3, 3, 3);
    ASSERT_EQ(a.interfere(b), eInterfering);
    Body r = a - b;
    EXPECT_TRUE(checkBody(r, 2));
    EXPECT_NEAR(r.volume(), 7.0, 1e-9);
}

} // namespace
