// validity_guard.h - the guard that keeps validity tests from nesting.
#ifndef FACETRIX_VALIDITY_GUARD_H
#define FACETRIX_VALIDITY_GUARD_H

namespace Facetrix {
namespace internal {

// Marks a validity test as running for its life; Body::isValid started meanwhile answers 1 at
// once. Body::isValid holds one while it checks.
class ValidityTestScope {
  public:
    ValidityTestScope();
    ~ValidityTestScope();
    ValidityTestScope(const ValidityTestScope&) = delete;
    ValidityTestScope& operator=(const ValidityTestScope&) = delete;
};

// True while a ValidityTestScope lives.
bool isValidityTestRunning();

} // namespace internal
} // namespace Facetrix
#endif
