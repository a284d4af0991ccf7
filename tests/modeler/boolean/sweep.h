// sweep.h - the robustness sweep: every pair case under many random rigid motions.
#ifndef FACETRIX_TESTS_SWEEP_H
#define FACETRIX_TESTS_SWEEP_H
#include <map>
#include <string>
#include "pair_cases.h"

namespace fixtures {

// The outcome of one case's sweep: operations run, operations that gave a valid result with
// the volume identities holding, and the count of each failure ("1016", "invalid" for a broken
// structure, "invalid-geometry" for a sound structure of bad geometry, "operand-kept", ...).
struct SweepTally {
    int operations = 0;
    int succeeded = 0;
    std::map<std::string, int> failures;
};

// Runs the three operations on the case moved by `motions` random rigid motions drawn from
// the seed; gtest assertions are not used, so the caller decides what to require.
SweepTally sweepCase(const PairCase& c, int motions, unsigned seed);

// Runs the three operations on `count` pairs of random bodies (boxes, cylinders, spheres and
// L-prisms) placed on a half-unit grid, so that faces often share planes, edges and corners,
// half of them turned about a random axis. A result counts as valid when it passes checkBody
// with partner rings of 2 or 4 uses and vertices that may coincide (bodies touching along an
// edge or at a point), and the volume identities hold.
SweepTally sweepRandomPairs(int count, unsigned seed);

} // namespace fixtures
#endif
