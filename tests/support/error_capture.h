// error_capture.h - the ErrorCode an operation throws, for tests that compare it with a table.
#ifndef FACETRIX_TESTS_ERROR_CAPTURE_H
#define FACETRIX_TESTS_ERROR_CAPTURE_H
#include <functional>
#include "errors.h"

namespace testsupport {

// The code f throws, eOk when it returns.
inline Facetrix::ErrorCode thrown(const std::function<void()>& f) {
    try {
        f();
    } catch (Facetrix::ErrorCode e) {
        return e;
    }
    return Facetrix::eOk;
}

} // namespace testsupport
#endif
