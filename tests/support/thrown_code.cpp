// The error code an operation throws.
#include "thrown_code.h"

namespace testsupport {

Facetrix::ErrorCode thrownCode(const std::function<void()>& op) {
    try {
        op();
    } catch (Facetrix::ErrorCode code) {
        return code;
    }
    return Facetrix::eOk;
}

} // namespace testsupport
