// The operator forms of the Boolean operations, the section, the point and body tests, the
// complement and the transform; fillet and chamfer are declared but not implemented.
#include <cstdio>
#include "body.h"
#include "errors.h"

namespace Facetrix {

namespace {
// The Boolean engine takes the content of both operands, a constant one included.
Body& operand(const Body& b) {
    return const_cast<Body&>(b);
}
} // namespace

Body Body::operator+(const Body& other) {
    return boolOper(operand(other), eUnion);
}

Body Body::operator-(const Body& other) {
    return boolOper(operand(other), eDifference);
}

Body Body::operator*(const Body& other) {
    return boolOper(operand(other), eIntersection);
}

Body& Body::operator+=(const Body& other) {
    Body result = boolOper(operand(other), eUnion);
    *this = result;
    return *this;
}

Body& Body::operator-=(const Body& other) {
    Body result = boolOper(operand(other), eDifference);
    *this = result;
    return *this;
}

Body& Body::operator*=(const Body& other) {
    Body result = boolOper(operand(other), eIntersection);
    *this = result;
    return *this;
}

Body& Body::operator-=(const Plane& plane) {
    section(plane);
    return *this;
}

Body Body::operator-(const Plane& plane) {
    section(plane);
    return Body(*this);
}

PointInBodyLocation Body::operator&&(const Point3d& p) const {
    return contains(p);
}

BodyInterferenceType Body::operator&&(const Body& other) const {
    return interfere(other);
}

Body Body::operator-() {
    negate();
    return Body(*this);
}

Body& Body::operator*=(const Transf3d& t) {
    return transform(t);
}

Body Body::operator*(const Transf3d& t) {
    transform(t);
    return Body(*this);
}

void Body::fillet(Edge** const, int, double, int) {
    printf("\nThe Body::fillet() method is not yet implemented\n");
    throw eNotYetImplemented;
}

void Body::chamfer(Edge** const, int, double, double) {
    printf("\nThe Body::chamfer() method is not yet implemented\n");
    throw eNotYetImplemented;
}

} // namespace Facetrix
