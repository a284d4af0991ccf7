// Vectors of doubles and of ints.
#include "vector.h"

#include "axes.h"
#include "consts.h"
#include "wrap_int.h"

#include <cmath>
#include <cstdlib>

namespace Facetrix {

using internal::wrapAdd;
using internal::wrapSub;

// Derives directions, angles and projection axes, mostly from normalize, which turns a vector no
// longer than kEpsZero into an exact null. The parallel and perpendicular tests and the 2D angle
// look for that null and answer 0. The 3D angle scales by the largest component instead, so it
// still measures very short vectors. Integer sums and differences wrap on overflow.
const Vector2d Vector2d::kNull(0.0, 0.0);
const Vector2d Vector2d::kXDir(1.0, 0.0);
const Vector2d Vector2d::kYDir(0.0, 1.0);
const Vector3d Vector3d::kNull(0.0, 0.0, 0.0);
const Vector3d Vector3d::kXDir(1.0, 0.0, 0.0);
const Vector3d Vector3d::kYDir(0.0, 1.0, 0.0);
const Vector3d Vector3d::kZDir(0.0, 0.0, 1.0);

namespace {
// The unit-vector tests share their two tolerances.
const double kUnitTol = 1e-10;
const double kUnitTolSqrd = 1e-20;

// Parallel when the unit vectors agree or are opposite; never for a null vector.
template <typename V> int unitParallel(V const& a, V const& b) {
    V u = a.normalize(), w = b.normalize();
    if (u.isExactNull() || w.isExactNull())
        return 0;
    // For a small angle the distance between two unit vectors is about the angle in radians, so
    // this accepts about 1e-10 radians whatever the input lengths.
    if ((u - w).lengthSqrd() <= kUnitTolSqrd)
        return 1;
    return (u + w).lengthSqrd() > kUnitTolSqrd ? 0 : 1;
}

template <typename V> int unitPerpend(V const& a, V const& b) {
    V u = a.normalize(), w = b.normalize();
    if (u.isExactNull() || w.isExactNull())
        return 0;
    // The dot product of unit vectors is the cosine of their angle, which makes the tolerance
    // independent of length.
    return std::fabs(u % w) < kUnitTol ? 1 : 0;
}
} // namespace

double Vector2d::length() const {
    return std::sqrt(lengthSqrd());
}
double Vector2d::lengthRect() const {
    return std::fabs(x) + std::fabs(y);
}

Vector2d Vector2d::normalize() const {
    double l = length();
    if (l > kEpsZero)
        return Vector2d(x / l, y / l);
    return Vector2d(0.0, 0.0);
}

int Vector2d::isParallel(Vector2d const& o) const {
    return unitParallel(*this, o);
}
int Vector2d::isPerpend(Vector2d const& o) const {
    return unitPerpend(*this, o);
}

// Measures the turn from this vector to o, counterclockwise from 0 up to a full turn, so swapping
// the operands changes the result.
double Vector2d::angle(Vector2d const& o) const {
    Vector2d u = normalize(), w = o.normalize();
    if (u.lengthSqrd() <= kUnitTolSqrd || w.lengthSqrd() <= kUnitTolSqrd)
        return 0.0;
    double s = u.x * w.y - u.y * w.x;
    double c = u.x * w.x + u.y * w.y;
    if (std::fabs(c) >= kUnitTol) {
        // The arc tangent alone cannot tell opposite quadrants apart, so the sign of c corrects
        // it. From (1, 0) to (-1, 1), s / c is -1 and a is -pi/4; subtracting pi and adding 2 pi
        // gives 3 pi/4.
        double a = std::atan(s / c);
        if (c < 0)
            a -= kPi;
        if (a < 0)
            a += kTwoPi;
        return a;
    }
    // Here c is nearly 0 and the quotient is unusable, so the sign of s picks a quarter or
    // three-quarter turn.
    return s <= 0 ? 4.71238898038469 : kHalfPi;
}

Vector2d Vector3d::toVector2d(int axis) const {
    return internal::projectAlongAxis<Vector2d>(*this, axis);
}

double Vector3d::length() const {
    return std::sqrt(lengthSqrd());
}
double Vector3d::lengthRect() const {
    return std::fabs(x) + std::fabs(y) + std::fabs(z);
}

Vector3d Vector3d::normalize() const {
    double l = length();
    if (l > kEpsZero)
        return Vector3d(x / l, y / l, z / l);
    return Vector3d(0.0, 0.0, 0.0);
}

Vector3d Vector3d::perpend() const {
    // The arbitrary-axis rule: close to the z axis, take the y axis as helper, else z.
    const double kNearAxis = 1.0 / 64.0;
    Vector3d n = normalize();
    Vector3d a = std::fabs(n.x) < kNearAxis && std::fabs(n.y) < kNearAxis ? Vector3d(0, 1, 0)
                                                                          : Vector3d(0, 0, 1);
    // For the z axis this is (0, 1, 0) x (0, 0, 1) = (1, 0, 0). A null vector gives a null result.
    return (a * n).normalize();
}

int Vector3d::isParallel(Vector3d const& o) const {
    return unitParallel(*this, o);
}
int Vector3d::isPerpend(Vector3d const& o) const {
    return unitPerpend(*this, o);
}

// Unlike the 2D version, the result has no direction of turn: it lies between 0 and pi and is the
// same with the operands swapped.
double Vector3d::angle(Vector3d const& o) const {
    // The arc tangent of |u x w| over u % w keeps every digit near 0 and pi, where the arc
    // cosine of the dot product loses them; scaling each vector by its largest component
    // keeps the products clear of overflow and underflow.
    const double a = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    const double b = std::fmax(std::fabs(o.x), std::fmax(std::fabs(o.y), std::fabs(o.z)));
    if (!(a > 0.0) || !(b > 0.0))
        return 0.0;
    const Vector3d u = *this / a, w = o / b;
    return std::atan2((u * w).length(), u % w);
}

// Draws again while the squared length is below 100, so normalize never receives a null vector.
// std::rand gives no negative numbers, so no component of the result is negative.
Vector3d Vector3d::random() {
    Vector3d v;
    do {
        v.z = static_cast<double>(std::rand());
        v.y = static_cast<double>(std::rand());
        v.x = static_cast<double>(std::rand());
    } while (v.lengthSqrd() < 100.0);
    return v.normalize();
}

// Makes k the axis of the largest component and i, j the other two in cyclic order, swapped when
// that component is negative so that i, j, k follow the vector's side. For (1, -3, 2), k is 1 and
// i, j go from 2, 0 to 0, 2. On ties z wins over x, and x over y.
void Vector3d::orthoPlane(int& i, int& j, int& k) const {
    i = 0, j = 1, k = 2;
    double m = std::fabs(z);
    if (std::fabs(x) > m) {
        i = 1, j = 2, k = 0;
        m = std::fabs(x);
    }
    if (std::fabs(y) > m)
        i = 2, j = 0, k = 1;
    if ((*this)[k] < 0) {
        int t = i;
        i = j;
        j = t;
    }
}

void Vector3d::orthoPlane(int& i, int& j) const {
    int k;
    orthoPlane(i, j, k);
}

IntVector2d IntVector2d::operator+(IntVector2d o) const {
    return IntVector2d(wrapAdd(x, o.x), wrapAdd(y, o.y));
}
IntVector2d IntVector2d::operator-(IntVector2d o) const {
    return IntVector2d(wrapSub(x, o.x), wrapSub(y, o.y));
}
IntVector3d IntVector3d::operator+(IntVector3d o) const {
    return IntVector3d(wrapAdd(x, o.x), wrapAdd(y, o.y), wrapAdd(z, o.z));
}
IntVector3d IntVector3d::operator-(IntVector3d o) const {
    return IntVector3d(wrapSub(x, o.x), wrapSub(y, o.y), wrapSub(z, o.z));
}

} // namespace Facetrix
