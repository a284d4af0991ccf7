// validity_guard.h - the flag that keeps validity tests from nesting.
#ifndef FACETRIX_VALIDITY_GUARD_H
#define FACETRIX_VALIDITY_GUARD_H

namespace Facetrix {
namespace internal {

// Non-zero while Body::isValid runs; a validity test started meanwhile answers 1 at once.
extern int gValidityTestRunning;

} // namespace internal
} // namespace Facetrix
#endif
