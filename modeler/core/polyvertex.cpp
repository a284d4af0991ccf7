// Profile vertex data: the checks of its three constructors.
#include "polyvertex.h"

#include "consts.h"
#include "core/finite.h"
#include "errors.h"

#include <cmath>

namespace Facetrix {

namespace {
// Checks and stores the arc or fillet attached to a profile vertex. Each constructor accepts only
// its own types and throws an ErrorCode for the rest, so a finished object always has a matching
// type and an approximation of at least 4. Depending on the type, the shape ends up in the circle
// or in the bulge.
const int kMinApprox = 4;

// A circle with centre and normal (0, 0, 0) and the given radius.
Circle3d circleOfRadius(double r) {
    return Circle3d(Line3d(), r);
}
} // namespace

PolygonVertexData::PolygonVertexData(Type type, double value, int approx)
    : mType(type), mCircle(circleOfRadius(0)), mApprox(approx), mSide(1), mBulge(0),
      mpCurve(nullptr), mpSurface(nullptr) {
    if (approx < kMinApprox)
        throw eApproximationMustBeAtLeastFour;
    // The explicit finite test is needed because a NaN compares false with gEpsAbs and would
    // otherwise pass as a radius.
    if (type == eFilletByRadius && (!internal::isFinite(value) || value <= gEpsAbs))
        throw eFilletRadiusMustBePositive;
    if (type == eArcByBulge)
        internal::requireFinite(value, eBadInput);
    // The circle starts with radius 0 and the bulge at 0; only the one that belongs to the type is
    // overwritten.
    if (type == eFilletByRadius)
        mCircle.mRadius = value;
    else if (type == eArcByBulge)
        mBulge = value;
    else
        throw eFilletByRadiusOrArcByBulgeTypeExpected;
}

PolygonVertexData::PolygonVertexData(Type type, double radius, int side, int approx)
    : mType(type), mCircle(circleOfRadius(radius)), mApprox(approx), mSide(side), mBulge(0),
      mpCurve(nullptr), mpSurface(nullptr) {
    if (type != eArcByRadius)
        throw eArcByRadiusTypeExpected;
    // The size is tested without its sign, so -5 is accepted and stored as it is, while 0 is
    // refused.
    if (!internal::isFinite(radius) || std::fabs(radius) <= gEpsAbs)
        throw eRadiusMustNotBeZero;
    if (approx < kMinApprox)
        throw eApproximationMustBeAtLeastFour;
}

PolygonVertexData::PolygonVertexData(Type type, Circle3d const& circle, int approx)
    : mType(type), mCircle(circle), mApprox(approx), mSide(1), mBulge(0), mpCurve(nullptr),
      mpSurface(nullptr) {
    if (type != eArc3d)
        throw eArc3dTypeExpected;
    if (!internal::isFinite(circle.mRadius) || std::fabs(circle.mRadius) <= gEpsAbs)
        throw eRadiusMustNotBeZero;
    internal::requireFinite(circle.mAxis, eCircleIsNotValid);
    if (approx < kMinApprox)
        throw eApproximationMustBeAtLeastFour;
}

} // namespace Facetrix
