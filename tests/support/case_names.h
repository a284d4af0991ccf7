// case_names.h - the one way a table case of a parameterised test is named and printed: by its
// `name` member.
#ifndef FACETRIX_TESTS_CASE_NAMES_H
#define FACETRIX_TESTS_CASE_NAMES_H
#include <ostream>
#include <string>
#include <gtest/gtest.h>

namespace casenames {

// Prints a case by its name. A test file brings it beside its case structs with
// `using casenames::operator<<;` in their namespace, where gtest's printer finds it.
template <class Case> auto operator<<(std::ostream& os, const Case& c) -> decltype(os << c.name) {
    return os << c.name;
}

// The test name generator of INSTANTIATE_TEST_SUITE_P: the case's name.
struct ByName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace casenames
#endif
