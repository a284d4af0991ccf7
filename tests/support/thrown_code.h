// thrown_code.h - the ErrorCode that a call throws, for tables of expected failures.
#ifndef FACETRIX_TESTS_THROWN_CODE_H
#define FACETRIX_TESTS_THROWN_CODE_H
#include <functional>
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

// A row of a table of refused calls: `run` throws `code`; `name` tells the failing row.
struct ThrowCase {
    const char* name;
    std::function<void()> run;
    Facetrix::ErrorCode code;
};

} // namespace testcodes
#endif
