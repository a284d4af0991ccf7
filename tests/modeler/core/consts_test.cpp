/*
 * Pins the library's tolerances and constants and checks the functions that set the tolerance and
 * turn a deviation into a number of steps. The tolerances are globals shared by the tests, so one
 * that changes them must restore them.
 */
#include "value_checks.h"
#include "thrown_code.h"

using namespace Facetrix;

TEST(Constants, HoldTheirValuesAfterStartUp) {
    EXPECT_EQ(gEpsAbs, 1e-8);
    EXPECT_EQ(gEpsAbsSqrd, 1e-16);
    EXPECT_EQ(gEpsNor, 1e-10);
    EXPECT_EQ(gEpsNorSqrd, 1e-20);
    EXPECT_EQ(kEpsZero, 1e-12);
    EXPECT_EQ(kMaxReal, 1e30);
    EXPECT_EQ(kMinReal, -1e30);
    EXPECT_EQ(kPi, 3.141592653589793);
    EXPECT_EQ(kTwoPi, 6.283185307179586);
    EXPECT_EQ(kHalfPi, 1.5707963267948966);
    EXPECT_EQ(kDeg2Rad, 0.017453292519943295);
    EXPECT_EQ(gDefaultColor, 1);
}

namespace {
// Puts the start-up tolerances back after a test changed them.
struct KeepTolerances {
    double eps = gEpsAbs, epsSqrd = gEpsAbsSqrd;
    // Runs on every way out of the test, and writes the variables directly, so setEpsAbs is not
    // needed to undo itself.
    ~KeepTolerances() {
        gEpsAbs = eps;
        gEpsAbsSqrd = epsSqrd;
    }
};
} // namespace

TEST(SetEpsAbs, SetsTheToleranceAndItsSquare) {
    KeepTolerances keep;
    setEpsAbs(1e-6);
    EXPECT_EQ(gEpsAbs, 1e-6);
    EXPECT_EQ(gEpsAbsSqrd, 1e-6 * 1e-6);
    EXPECT_NEAR(gEpsAbsSqrd, 1e-12, 1e-27);
}

TEST(SetEpsAbs, RefusesZeroAndNegativeValuesAndKeepsTheOldOnes) {
    for (double eps : {0.0, -1e-8, -1.0}) {
        EXPECT_EQ(testcodes::thrownBy([&] { setEpsAbs(eps); }), eEpsilonMustBePositive) << eps;
        // A refused value must leave both globals alone, not just one.
        EXPECT_EQ(gEpsAbs, 1e-8);
        EXPECT_EQ(gEpsAbsSqrd, 1e-16);
    }
}

TEST(DeviationToApprox, GivesMultiplesOfFourFromFourTo128) {
    struct Case {
        double deviation;
        int approx;
    };
    // The values fit pi / acos(1 - deviation), rounded up to a multiple of four and kept within 4
    // to 128: 0.01 gives 22.2, hence 24.
    const Case cases[] = {
        {0, 128},   {5e-11, 128}, {1, 4},     {2, 4},   {0.5, 4},
        {0.01, 24}, {1e-4, 128},  {1e-3, 72}, {0.1, 8}, {1 - 1e-11, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deviationToApprox(c.deviation), c.approx) << "deviation " << c.deviation;
    }
}
