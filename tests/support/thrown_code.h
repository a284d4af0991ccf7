// thrown_code.h - the error code an operation throws, for tests that compare it.
#ifndef FACETRIX_TESTS_THROWN_CODE_H
#define FACETRIX_TESTS_THROWN_CODE_H
#include <functional>
#include "errors.h"

namespace testsupport {

// The ErrorCode that op throws, eOk when it throws none.
Facetrix::ErrorCode thrownCode(const std::function<void()>& op);

} // namespace testsupport
#endif
