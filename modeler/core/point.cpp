// Points of doubles and of ints.
#include "point.h"

#include "axes.h"
#include "consts.h"
#include "wrap_int.h"

#include <cmath>

namespace Facetrix {

using internal::wrapAdd;
using internal::wrapNeg;
using internal::wrapSub;

// Defines the zero points, the validity tests and the arithmetic of int points. Int components go
// through the wrap helpers, because overflow in plain int arithmetic is undefined. Subtracting two
// points gives a vector, while adding or subtracting a vector gives a point again.
const Point2d Point2d::kNull(0.0, 0.0);
const Point3d Point3d::kNull(0.0, 0.0, 0.0);
const IntPoint3d IntPoint3d::kNull(0, 0, 0);

// Coordinates must stay strictly within kMaxReal in size. Infinity and NaN fail the comparison
// too, so they make a point invalid.
int Point2d::isValid() const {
    return std::fabs(x) < kMaxReal && std::fabs(y) < kMaxReal ? 1 : 0;
}

// The choice of the two remaining coordinates and their order lies in projectAlongAxis.
Point2d Point3d::toPoint2d(int axis) const {
    return internal::projectAlongAxis<Point2d>(*this, axis);
}

int Point3d::isValid() const {
    return std::fabs(x) < kMaxReal && std::fabs(y) < kMaxReal && std::fabs(z) < kMaxReal ? 1 : 0;
}

IntPoint2d IntPoint2d::operator+(IntPoint2d o) const {
    return IntPoint2d(wrapAdd(x, o.x), wrapAdd(y, o.y));
}
IntPoint2d IntPoint2d::operator+(IntVector2d v) const {
    return IntPoint2d(wrapAdd(x, v.x), wrapAdd(y, v.y));
}
IntVector2d IntPoint2d::operator-(IntPoint2d o) const {
    return IntVector2d(wrapSub(x, o.x), wrapSub(y, o.y));
}
IntPoint2d IntPoint2d::operator-(IntVector2d v) const {
    return IntPoint2d(wrapSub(x, v.x), wrapSub(y, v.y));
}
// Negation needs a helper as well: the smallest int has no positive counterpart.
IntPoint2d IntPoint2d::operator-() const {
    return IntPoint2d(wrapNeg(x), wrapNeg(y));
}
void IntPoint2d::operator-=(IntPoint2d o) {
    x = wrapSub(x, o.x), y = wrapSub(y, o.y);
}

IntPoint3d IntPoint3d::operator+(IntPoint3d o) const {
    return IntPoint3d(wrapAdd(x, o.x), wrapAdd(y, o.y), wrapAdd(z, o.z));
}
IntPoint3d IntPoint3d::operator+(IntVector3d v) const {
    return IntPoint3d(wrapAdd(x, v.x), wrapAdd(y, v.y), wrapAdd(z, v.z));
}
IntVector3d IntPoint3d::operator-(IntPoint3d o) const {
    return IntVector3d(wrapSub(x, o.x), wrapSub(y, o.y), wrapSub(z, o.z));
}
IntPoint3d IntPoint3d::operator-(IntVector3d v) const {
    return IntPoint3d(wrapSub(x, v.x), wrapSub(y, v.y), wrapSub(z, v.z));
}
IntPoint3d IntPoint3d::operator-() const {
    return IntPoint3d(wrapNeg(x), wrapNeg(y), wrapNeg(z));
}
// The operand is a copy, so subtracting a point from itself works component by component and gives
// zero.
void IntPoint3d::operator-=(IntPoint3d o) {
    x = wrapSub(x, o.x), y = wrapSub(y, o.y), z = wrapSub(z, o.z);
}

} // namespace Facetrix
