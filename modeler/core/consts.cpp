// The modeler's tolerances, constants and default colour.
#include "consts.h"

#include "core/finite.h"
#include "errors.h"

#include <cmath>

namespace Facetrix {

namespace {
// Holds the modeler's shared tolerances and turns an allowed deviation into a segment count for a
// circle; setEpsAbs replaces the absolute tolerance and its square together, so the two stay
// consistent.
constexpr double kPiValue = 3.141592653589793;
}

double gEpsAbs = 1e-8;
double gEpsAbsSqrd = 1e-16;
const double gEpsNor = 1e-10;
const double gEpsNorSqrd = 1e-20;
const double kEpsZero = 1e-12;
const double kMaxReal = 1e30;
const double kMinReal = -1e30;
const double kPi = kPiValue;
const double kTwoPi = kPiValue * 2;
const double kHalfPi = kPiValue * 0.5;
const double kDeg2Rad = kPiValue * (1.0 / 180.0);

Color gDefaultColor = 1;

void setEpsAbs(double eps) {
    if (!internal::isFinite(eps) || eps <= 0)
        throw eEpsilonMustBePositive;
    gEpsAbs = eps;
    gEpsAbsSqrd = eps * eps;
}

int deviationToApprox(double d) {
    // Below this, acos(1 - d) approaches 0 and the division further down would blow up.
    if (d < gEpsNor)
        return 128;
    if (d > 1 - gEpsNor)
        return 4;
    // For d = 0.01, acos(0.99) is about 0.1415, so n becomes 26 and the return rounds it down to
    // 24, a multiple of 4.
    int n = static_cast<int>(kPi / std::acos(1 - d) + 4);
    if (n < 4)
        n = 4;
    if (n > 128)
        n = 128;
    return n / 4 * 4;
}

} // namespace Facetrix
