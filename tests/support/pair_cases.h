// pair_cases.h - the pairs of test bodies in many relative positions that the Boolean tests
// combine, with the Euler characteristic expected of each result.
#ifndef FACETRIX_TESTS_PAIR_CASES_H
#define FACETRIX_TESTS_PAIR_CASES_H
#include <functional>
#include <ostream>
#include <vector>
#include "body_fixtures.h"
#include "solid_checks.h"

namespace fixtures {

// No Euler check: the result is not a 2-manifold (bodies touching along an edge).
const int kSkip = solidchecks::kAnyEuler;

struct PairCase {
    const char* name;
    std::function<Facetrix::Body()> a, b;
    int eulerUnion, eulerDifference, eulerIntersection;
};

inline std::ostream& operator<<(std::ostream& os, const PairCase& c) {
    return os << c.name;
}

const std::vector<PairCase>& pairCases();

} // namespace fixtures
#endif
