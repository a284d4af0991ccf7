// thrown_code.h - the ErrorCode that a call throws, for tables of expected failures, and the
// outcome of a call that may give a result or throw.
#ifndef FACETRIX_TESTS_THROWN_CODE_H
#define FACETRIX_TESTS_THROWN_CODE_H
#include <functional>
#include <utility>
#include "errors.h"

namespace testcodes {

// The code f() throws, or eOk when it returns.
template <class F> Facetrix::ErrorCode thrownBy(F f) {
    try {
        f();
    } catch (Facetrix::ErrorCode e) {
        return e;
    }
    return Facetrix::eOk;
}

// What f() gives and eOk, or a default value and the code it throws: for calls that may
// either give a result or refuse.
template <class F> auto outcomeOf(F f) -> std::pair<decltype(f()), Facetrix::ErrorCode> {
    try {
        return {f(), Facetrix::eOk};
    } catch (Facetrix::ErrorCode e) {
        return {decltype(f())(), e};
    }
}

// A row of a table of refused calls: `run` throws `code`; `name` tells the failing row.
struct ThrowCase {
    const char* name;
    std::function<void()> run;
    Facetrix::ErrorCode code;
};

} // namespace testcodes
#endif
