// compare_cases.h - the operations of the comparison and the bodies they start from.
#ifndef FACETRIX_BENCH_COMPARE_CASES_H
#define FACETRIX_BENCH_COMPARE_CASES_H
#include <string>
#include <vector>
#include "facetrix.h"

namespace compare {

// One operation: "difference" and "union" combine two operands, "chain" unions all operands
// one by one in order.
struct Case {
    std::string name;
    std::string op;
    std::vector<Facetrix::Body> (*make)(int size);
    int size;
};

// Box 2x2x2 minus an N-sided prism (radius 0.5, height 3) for N = 16 to maxPrism (at most
// 65,536, by factors of 4); the union of two offset faceted spheres of 16 to 256 segments; a
// chain of 100 cylinders.
std::vector<Case> comparisonCases(int maxPrism);

} // namespace compare
#endif
