// thrown_code.h - the ErrorCode that a call throws, for tables of expected failures.
#ifndef FACETRIX_TESTS_THROWN_CODE_H
#define FACETRIX_TESTS_THROWN_CODE_H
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

} // namespace testcodes
#endif
