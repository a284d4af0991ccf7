// pair_cases.h - the pairs of test bodies in many relative positions that the Boolean,
// robustness and interference tests combine, with what is expected of each result. The
// degenerate pairs (coplanar faces, touching along a face, an edge or at a point, one body
// inside another, equal bodies, slivers, shifts below the tolerance) are listed here once.
#ifndef FACETRIX_TESTS_PAIR_CASES_H
#define FACETRIX_TESTS_PAIR_CASES_H
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>
#include <gtest/gtest.h>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "case_names.h"

namespace fixtures {

// Operations by index: 0 union, 1 difference, 2 intersection.
struct PairCase {
    const char* name;
    std::function<Facetrix::Body()> a, b;
    // V - E + F of each result (also of a touching one); kAnyEuler where not known.
    int euler[3];
    // The exact volume of each result; NaN where it has no closed form.
    double volume[3] = {NAN, NAN, NAN};
    // Bit t set: the result of operation t is solids touching along an edge or at a point,
    // checked with partner rings of 2 or 4 uses and vertices that may coincide.
    int touching = 0;
    // Faces of the union after the coplanar merge; -1 not checked.
    int unionFaces = -1;
    // What the interference test answers.
    Facetrix::BodyInterferenceType verdict = Facetrix::eInterfering;
};

using casenames::operator<<;

// The degenerate pairs, each with every expectation filled in, and two pairs in general position
// beside them.
const std::vector<PairCase>& degeneratePairs();
// Every pair: general positions, then the degenerate ones.
const std::vector<PairCase>& pairCases();

// The random motions a sweep runs per case: the number in the environment variable when set
// (for a longer run), else fallback.
int motionCount(const char* variable, int fallback);

// The result r of operation type on the case is what the case expects: empty where the
// expected Euler characteristic is 0 and the result has no faces, otherwise checkBody with the
// expected Euler characteristic (rings of up to 4 uses where the case says it touches).
::testing::AssertionResult checkResult(const PairCase& c, int type, const Facetrix::Body& r);

} // namespace fixtures
#endif
