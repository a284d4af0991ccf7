// The robustness sweep: every pair case under random rigid motions (fixed seed).
#include <cstdio>
#include <cstdlib>
#include "boolean/bool_codes.h"
#include "sweep.h"
#include "case_names.h"

using namespace fixtures;
using namespace solidchecks;

namespace {

// 200 motions per case; FACETRIX_SWEEP_MOTIONS asks for more in a longer run.
int sweepMotions() {
    return motionCount("FACETRIX_SWEEP_MOTIONS", 200);
}

TEST(BooleanSweepRandom, RandomPairsOnAGridGiveValidResults) {
    const SweepTally tally = sweepRandomPairs(5 * sweepMotions(), 99u);
    const std::string failures = tally.failureText();
    std::printf("sweep %-28s %4d/%4d%s\n", "RandomGridPairs", tally.succeeded, tally.operations,
                failures.c_str());
    EXPECT_EQ(tally.succeeded, tally.operations) << failures;
}

// Faces and edges offset from each other by about the length tolerance. A failure must be
// clean (one of the engine's codes, operands emptied, nothing leaked), never a broken
// structure or wrong volumes; and every offset succeeds: up to 1.5 tolerances the operation
// takes the features for one and makes them coincide before any test, beyond that they are
// apart for every test.
TEST(BooleanSweepNearTolerance, OffsetsNearTheToleranceFailCleanlyOrSucceed) {
    using namespace Facetrix;
    for (double d : {3e-9, 9e-9, 1.1e-8, 2e-8, 5e-8}) {
        const PairCase boxes{
            "ShiftedBox",
            [] { return makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1)); },
            [d] { return makeBox(Point3d(0.5, d, d), Point3d(1.5, 1 + d, 1 - d)); },
            {kAnyEuler, kAnyEuler, kAnyEuler},
            {NAN, NAN, NAN},
            7};
        const PairCase cylinder{"TangentCylinder",
                                [] { return Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2)); },
                                [d] {
                                    return Body::cylinder(
                                        Line3d(Point3d(0, 0, -1 + d), Vector3d(0, 0, 3)), 1.0 - d,
                                        24);
                                },
                                {kAnyEuler, kAnyEuler, kAnyEuler},
                                {NAN, NAN, NAN},
                                7};
        for (const PairCase* c : {&boxes, &cylinder}) {
            const SweepTally tally = sweepCase(*c, sweepMotions() / 4, 5u);
            std::printf("sweep %-16s d=%-8g %4d/%4d%s\n", c->name, d, tally.succeeded,
                        tally.operations, tally.failureText().c_str());
            // Every failure is one of the engine's codes (or the result check's), thrown with
            // the operands emptied, or a result of bad geometry only.
            for (const auto& f : tally.failures) {
                const int code = std::atoi(f.first.c_str());
                const bool engine = code >= internal::eBoolSweepArmTooShort &&
                                    code <= internal::eInterCoverNotClosed;
                EXPECT_TRUE(engine || f.first == "eBadBodyGeometry" ||
                            f.first == "invalid-geometry")
                    << c->name << " d=" << d << ": " << f.first << " " << f.second;
            }
            // Offsets up to 1.5 tolerances are taken for coincidences and made exact, larger
            // ones are apart for every test: both succeed.
            EXPECT_EQ(tally.succeeded, tally.operations) << c->name << " " << d;
        }
    }
}

class BooleanSweep : public ::testing::TestWithParam<PairCase> {};

TEST_P(BooleanSweep, RandomRigidMotionsKeepResultsValid) {
    const PairCase& c = GetParam();
    const SweepTally tally = sweepCase(c, sweepMotions(), 12345u);
    const std::string failures = tally.failureText();
    std::printf("sweep %-28s %4d/%4d%s\n", c.name, tally.succeeded, tally.operations,
                failures.c_str());
    EXPECT_EQ(tally.succeeded, tally.operations) << failures;
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanSweep, ::testing::ValuesIn(pairCases()),
                         casenames::ByName());

} // namespace
