#include <cmath>
#include "value_checks.h"
#include "thrown_code.h"

using namespace Facetrix;

// The constants agree with each other and with the C library's pi; the run-time tolerances
// and colour start at their documented values.
TEST(Constants, AgreeWithEachOtherAndStartAtTheirDocumentedValues) {
    EXPECT_EQ(kPi, std::acos(-1.0));
    EXPECT_EQ(kTwoPi, 2 * kPi);
    EXPECT_EQ(kHalfPi, kPi / 2);
    EXPECT_DOUBLE_EQ(kDeg2Rad * 180, kPi);
    EXPECT_EQ(kMinReal, -kMaxReal);
    EXPECT_DOUBLE_EQ(gEpsNorSqrd, gEpsNor * gEpsNor);
    EXPECT_DOUBLE_EQ(gEpsAbsSqrd, gEpsAbs * gEpsAbs);
    EXPECT_EQ(gEpsAbs, 1e-8);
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
