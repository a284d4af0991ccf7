// sweep.h - the one strict harness of the Boolean sweeps: an operation judged whole (code,
// operands, result), the three operations of a pair with their volume identities, and the
// sweeps of the pair cases and of random pairs built on it.
#ifndef FACETRIX_TESTS_SWEEP_H
#define FACETRIX_TESTS_SWEEP_H
#include <map>
#include <optional>
#include <string>
#include "pair_cases.h"

namespace fixtures {

// Operations run, operations that passed every check asked of them, and the count of each
// failure ("1016" or another code's name, "invalid" for a broken structure, "invalid-geometry"
// for a sound structure of bad geometry, "operand-kept", "volume", ...).
struct SweepTally {
    int operations = 0;
    int succeeded = 0;
    std::map<std::string, int> failures;
    void fail(const std::string& why) { ++failures[why]; }
    // " name:count" for each failure.
    std::string failureText() const;
    // "succeeded/operations" and the failures.
    std::string text() const;
};

// How an operation is called: Body::boolOper, or the operators +, - and *.
enum class BoolCall { boolOper, operators };

// Runs operation type (0 union, 1 difference, 2 intersection) of the case on copies of its
// operands moved by t, and counts it. It fails, recording why, when it throws, when it leaves
// either operand non-empty (also after a throw) and when checkResult rejects the result; a
// failed operation gives no result. The caller counts a success once it has checked all it
// wants.
std::optional<Facetrix::Body> runStrict(const PairCase& c, const Facetrix::Transf3d& t, int type,
                                        BoolCall call, SweepTally& tally);

// The three operations of the case moved by t through runStrict, then the volume identities
// (union + intersection = a + b, difference = a - intersection, to 1e-7 of a + b); counts the
// operations that passed both.
void runThree(const PairCase& c, const Facetrix::Transf3d& t, SweepTally& tally);

// runThree on the case moved by `motions` random rigid motions drawn from the seed; gtest
// assertions are not used, so the caller decides what to require.
SweepTally sweepCase(const PairCase& c, int motions, unsigned seed);

// runThree on `count` pairs of random bodies (boxes, cylinders, spheres and L-prisms) placed
// on a half-unit grid, so that faces often share planes, edges and corners, half of them
// turned about a random axis. Each pair is a case of unknown Euler characteristics whose
// results may touch themselves (partner rings of 2 or 4 uses, vertices that may coincide).
SweepTally sweepRandomPairs(int count, unsigned seed);

} // namespace fixtures
#endif
