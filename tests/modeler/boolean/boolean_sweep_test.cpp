// The robustness sweep: every pair case under random rigid motions (fixed seed).
#include <cstdio>
#include <cstdlib>
#include "sweep.h"

using namespace booltest;

namespace {

// 200 motions per case; FACETRIX_SWEEP_MOTIONS asks for more in a longer run.
int motionCount() {
    const char* text = std::getenv("FACETRIX_SWEEP_MOTIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

std::string failureText(const SweepTally& tally) {
    std::string failures;
    for (const auto& f : tally.failures)
        failures += " " + f.first + ":" + std::to_string(f.second);
    return failures;
}

TEST(BooleanSweepRandom, RandomPairsOnAGridGiveValidResults) {
    const SweepTally tally = sweepRandomPairs(5 * motionCount(), 99u);
    const std::string failures = failureText(tally);
    std::printf("sweep %-28s %4d/%4d%s\n", "RandomGridPairs", tally.succeeded, tally.operations,
                failures.c_str());
    EXPECT_EQ(tally.succeeded, tally.operations) << failures;
}

class BooleanSweep : public ::testing::TestWithParam<PairCase> {};

TEST_P(BooleanSweep, RandomRigidMotionsKeepResultsValid) {
    const PairCase& c = GetParam();
    const SweepTally tally = sweepCase(c, motionCount(), 12345u);
    const std::string failures = failureText(tally);
    std::printf("sweep %-28s %4d/%4d%s\n", c.name, tally.succeeded, tally.operations,
                failures.c_str());
    EXPECT_EQ(tally.succeeded, tally.operations) << failures;
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanSweep, ::testing::ValuesIn(pairCases()),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
