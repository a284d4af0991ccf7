// value_checks.h - gtest assertions for the modeler's value types.
#ifndef FACETRIX_TESTS_VALUE_CHECKS_H
#define FACETRIX_TESTS_VALUE_CHECKS_H

#include "facetrix.h"
#include "thrown_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Facetrix {
inline std::ostream& operator<<(std::ostream& os, Vector2d const& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Point2d const& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3d const& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Point3d const& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
} // namespace Facetrix

namespace valuechecks {

// Passes when every component of a and b differs by at most tol.
template <typename V>
::testing::AssertionResult near(const char* ea, const char* eb, const char*, V const& a, V const& b,
                                double tol) {
    double worst = 0;
    for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(double)); ++i)
        worst = std::fmax(worst, std::fabs(a[i] - b[i]));
    if (worst <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = " << a << " differs from " << eb << " = " << b << " by " << worst;
}

// Passes when the 16 elements of a and b differ by at most tol.
inline ::testing::AssertionResult nearTransf(const char* ea, const char* eb, const char*,
                                             Facetrix::Transf3d const& a,
                                             Facetrix::Transf3d const& b, double tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(a(r, c) - b(r, c)) <= tol))
                return ::testing::AssertionFailure()
                       << ea << " and " << eb << " differ at (" << r << ", " << c
                       << "): " << a(r, c) << " vs " << b(r, c);
    return ::testing::AssertionSuccess();
}

// The ErrorCode that f throws, or eOk when it returns.
using testcodes::thrownBy;

} // namespace valuechecks

#define EXPECT_NEAR_V(a, b, tol) EXPECT_PRED_FORMAT3(valuechecks::near, a, b, tol)
#define EXPECT_NEAR_T(a, b, tol) EXPECT_PRED_FORMAT3(valuechecks::nearTransf, a, b, tol)

#endif
