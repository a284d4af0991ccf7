// The robustness sweep: every pair case under random rigid motions (fixed seed).
#include <cstdio>
#include "sweep.h"

using namespace booltest;

namespace {

class BooleanSweep : public ::testing::TestWithParam<PairCase> {};

TEST_P(BooleanSweep, RandomRigidMotionsKeepResultsValid) {
    const PairCase& c = GetParam();
    const SweepTally tally = sweepCase(c, 200, 12345u);
    std::string failures;
    for (const auto& f : tally.failures)
        failures += " " + f.first + ":" + std::to_string(f.second);
    std::printf("sweep %-28s %4d/%4d%s\n", c.name, tally.succeeded, tally.operations,
                failures.c_str());
    EXPECT_EQ(tally.succeeded, tally.operations) << failures;
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanSweep, ::testing::ValuesIn(pairCases()),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
