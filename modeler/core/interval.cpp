// Ranges and boxes of doubles and of ints.
//
// The per-axis rules are written once below for a box of N axes with bound type P and
// then used by every class. The tests are spelled so that a null operand (lower bound
// above upper bound) falls through them as stated in the header, NaN included.
#include "interval.h"

#include "consts.h"
#include "line.h"
#include "wrap_int.h"

#include <cmath>

namespace Facetrix {

using internal::wrapAdd;
using internal::wrapSub;

// Implements boxes as a lower and an upper bound per axis, in one, two and three dimensions, for
// doubles and ints. The class operators are thin calls into the templates below, with the number
// of axes as template argument: + builds the hull, * the intersection, && tests for overlap or a
// contained point, and <= tests for containment. A box is null as soon as one axis has its upper
// bound below its lower one, and no separate flag records this. Constructors taking two corners
// sort them per axis, so these accept the corners in either order.
const Interval1d Interval1d::kNull;
const Interval2d Interval2d::kNull;
const Interval3d Interval3d::kNull;
const IntInterval1d IntInterval1d::kNull;
const IntInterval2d IntInterval2d::kNull;
const IntInterval3d IntInterval3d::kNull;

namespace {

// Coordinate access shared by scalar and point bounds.
inline double& at(double& v, int) {
    return v;
}
// Scalars ignore the index, which lets the one-axis classes run through the same loops as points.
inline double at(double const& v, int) {
    return v;
}
inline int& at(int& v, int) {
    return v;
}
inline int at(int const& v, int) {
    return v;
}
// Returns a reference, so the templates can assign through at(); the const form below hands back a
// copy.
template <typename P> auto& at(P& p, int i) {
    return p[i];
}
template <typename P> auto at(P const& p, int i) {
    return p[i];
}

// The two tests are independent, not an either-or, because the first point put into a null box may
// have to set both bounds. Adding 7 to 2..5 leaves the lower bound and raises the upper to 7. A
// NaN coordinate fails the >= and lands in the upper bound, after which nullBox reports the box as
// null.
template <int N, typename B, typename P> void addPoint(B& b, P const& p) {
    for (int i = 0; i < N; ++i) {
        if (at(b.lower, i) > at(p, i))
            at(b.lower, i) = at(p, i);
        if (!(at(b.upper, i) >= at(p, i)))
            at(b.upper, i) = at(p, i);
    }
}

template <int N, typename B> void addBox(B& b, B const& o) {
    for (int i = 0; i < N; ++i) {
        if (at(b.lower, i) > at(o.lower, i))
            at(b.lower, i) = at(o.lower, i);
        if (!(at(b.upper, i) >= at(o.upper, i)))
            at(b.upper, i) = at(o.upper, i);
    }
}

// Covers the gap between separate boxes as well: 1..3 and 5..6 give 1..6. Neither operand is
// changed.
template <int N, typename B> B hull(B const& a, B const& o) {
    B r = a;
    for (int i = 0; i < N; ++i) {
        at(r.lower, i) = at(a.lower, i) < at(o.lower, i) ? at(a.lower, i) : at(o.lower, i);
        at(r.upper, i) = at(a.upper, i) > at(o.upper, i) ? at(a.upper, i) : at(o.upper, i);
    }
    return r;
}

template <int N, typename B> void intersectBox(B& b, B const& o) {
    for (int i = 0; i < N; ++i) {
        if (at(o.lower, i) > at(b.lower, i))
            at(b.lower, i) = at(o.lower, i);
        if (at(o.upper, i) < at(b.upper, i))
            at(b.upper, i) = at(o.upper, i);
    }
}

// One separated axis is enough to rule out an overlap. Touching counts: 1..3 and 3..5 give 1.
template <int N, typename B> int overlaps(B const& b, B const& o) {
    for (int i = 0; i < N; ++i)
        if (at(b.lower, i) > at(o.upper, i) || at(b.upper, i) < at(o.lower, i))
            return 0;
    return 1;
}

// Both bounds belong to the box. A NaN coordinate fails the comparison and gives 0, and so does a
// null box, since no value can satisfy both halves.
template <int N, typename B, typename P> int containsPoint(B const& b, P const& p) {
    for (int i = 0; i < N; ++i)
        if (!(at(b.lower, i) <= at(p, i) && at(p, i) <= at(b.upper, i)))
            return 0;
    return 1;
}

// A box of zero width is not null, so a single point is a valid box. The negated >= makes a NaN
// bound count as null too.
template <int N, typename B> int nullBox(B const& b) {
    for (int i = 0; i < N; ++i)
        if (!(at(b.upper, i) >= at(b.lower, i)))
            return 1;
    return 0;
}

// 1 when b is null or lies inside o; o may have another bound type than b.
template <int N, typename B, typename O> int insideBox(B const& b, O const& o) {
    // Has to come first: bounds of 9 and 1 would fail the comparison with 2..4 although a null box
    // lies inside everything.
    if (nullBox<N>(b))
        return 1;
    for (int i = 0; i < N; ++i)
        if (!(at(b.lower, i) >= at(o.lower, i) && at(b.upper, i) <= at(o.upper, i)))
            return 0;
    return 1;
}

// Each side moves by d, so an extent grows by 2d. A negative d shrinks and can make the box null:
// 0..4 with -3 becomes 3..1.
template <int N, typename B> void enlargeBox(B& b, double d) {
    for (int i = 0; i < N; ++i) {
        at(b.lower, i) -= d;
        at(b.upper, i) += d;
    }
}

// Goes through wrapSub and wrapAdd because overflow in plain int arithmetic is undefined.
template <int N, typename B> void enlargeIntBox(B& b, int d) {
    for (int i = 0; i < N; ++i) {
        at(b.lower, i) = wrapSub(at(b.lower, i), d);
        at(b.upper, i) = wrapAdd(at(b.upper, i), d);
    }
}

// Squaring drops the sign, so a null box also gives a positive length; isNull has to be asked
// separately. Sides of 3 and 4 give 5.
template <int N, typename B> double diagonal(B const& b) {
    double s = 0;
    for (int i = 0; i < N; ++i) {
        double l = at(b.upper, i) - at(b.lower, i);
        s += l * l;
    }
    return std::sqrt(s);
}

// Uses the same test as sortedHigh, so the pair always splits into both its values: when b > a is
// false, as with NaN, low takes b and high takes a.
inline double sortedLow(double a, double b) {
    return b > a ? a : b;
}
inline double sortedHigh(double a, double b) {
    return b > a ? b : a;
}
inline int sortedLow(int a, int b) {
    return a < b ? a : b;
}
inline int sortedHigh(int a, int b) {
    return a < b ? b : a;
}
// Division truncates toward zero: 1 and 4 give 2, -3 and 0 give -1. The sum must fit an int for
// the result to lie between the bounds.
inline int intMid(int lower, int upper) {
    return wrapAdd(lower, upper) / 2;
}

} // namespace

// Interval1d

Interval1d::Interval1d(double a, double b) : lower(sortedLow(a, b)), upper(sortedHigh(a, b)) {}
void Interval1d::operator+=(double p) {
    addPoint<1>(*this, p);
}
void Interval1d::operator+=(Interval1d o) {
    addBox<1>(*this, o);
}
Interval1d Interval1d::operator+(Interval1d o) const {
    return hull<1>(*this, o);
}
void Interval1d::operator*=(Interval1d o) {
    intersectBox<1>(*this, o);
}
// Works on a copy, so unlike *= it leaves this interval alone; the other classes do the same.
Interval1d Interval1d::operator*(Interval1d o) const {
    Interval1d r = *this;
    r *= o;
    return r;
}
int Interval1d::operator&&(Interval1d o) const {
    return overlaps<1>(*this, o);
}
int Interval1d::operator&&(double p) const {
    return containsPoint<1>(*this, p);
}
int Interval1d::operator<=(Interval1d o) const {
    return insideBox<1>(*this, o);
}
void Interval1d::enlarge(double d) {
    enlargeBox<1>(*this, d);
}

// Interval2d

Interval2d::Interval2d(Point2d a, Point2d b)
    : lower(sortedLow(a.x, b.x), sortedLow(a.y, b.y)),
      upper(sortedHigh(a.x, b.x), sortedHigh(a.y, b.y)) {}
// A square of half-width r around c: centre (1, 2) with r = 3 spans (-2, -1) to (4, 5). Nothing is
// sorted here, so a negative r gives a null box.
Interval2d::Interval2d(Point2d c, double r) : lower(c.x - r, c.y - r), upper(c.x + r, c.y + r) {}
void Interval2d::operator+=(Point2d p) {
    addPoint<2>(*this, p);
}
void Interval2d::operator+=(Interval2d o) {
    addBox<2>(*this, o);
}
Interval2d Interval2d::operator+(Interval2d o) const {
    return hull<2>(*this, o);
}
void Interval2d::operator*=(Interval2d o) {
    intersectBox<2>(*this, o);
}
Interval2d Interval2d::operator*(Interval2d o) const {
    Interval2d r = *this;
    r *= o;
    return r;
}
int Interval2d::operator&&(Interval2d o) const {
    return overlaps<2>(*this, o);
}
int Interval2d::operator&&(Point2d p) const {
    return containsPoint<2>(*this, p);
}
int Interval2d::operator<=(Interval2d o) const {
    return insideBox<2>(*this, o);
}
int Interval2d::isNull() const {
    return nullBox<2>(*this);
}
void Interval2d::enlarge(double d) {
    enlargeBox<2>(*this, d);
}
Point2d Interval2d::mid() const {
    return Point2d((lower.x + upper.x) * 0.5, (lower.y + upper.y) * 0.5);
}
double Interval2d::length() const {
    return diagonal<2>(*this);
}

// Interval3d

Interval3d::Interval3d(Point3d a, Point3d b)
    : lower(sortedLow(a.x, b.x), sortedLow(a.y, b.y), sortedLow(a.z, b.z)),
      upper(sortedHigh(a.x, b.x), sortedHigh(a.y, b.y), sortedHigh(a.z, b.z)) {}
Interval3d::Interval3d(Point3d c, double r)
    : lower(c.x - r, c.y - r, c.z - r), upper(c.x + r, c.y + r, c.z + r) {}
void Interval3d::operator+=(Point3d p) {
    addPoint<3>(*this, p);
}
void Interval3d::operator+=(Interval3d o) {
    addBox<3>(*this, o);
}
Interval3d Interval3d::operator+(Interval3d o) const {
    return hull<3>(*this, o);
}
void Interval3d::operator*=(Interval3d o) {
    intersectBox<3>(*this, o);
}
Interval3d Interval3d::operator*(Interval3d o) const {
    Interval3d r = *this;
    r *= o;
    return r;
}

// Clips the ray from the line's point along its vector and returns the box spanned by the start
// and the exit point. In the box 0..10 on each axis, start (2, 5, 5) with vector (2, 1, 0) has
// parameters 4 and 5, so it leaves at 4 in (10, 9, 5). A start already past an exit plane gives a
// negative parameter and thereby a null result.
Interval3d Interval3d::operator*(Line3d const& l) const {
    Point3d const& p = l.mPoint;
    Vector3d const& v = l.mVector;
    // The ray parameter at which it first meets an exit plane of the box.
    double a = kMaxReal;
    for (int i = 0; i < 3; ++i) {
        // An axis along which the ray hardly moves keeps this huge value, so it never decides the
        // exit and there is no division by nearly zero.
        double t = kMaxReal;
        if (std::fabs(v[i]) > kEpsZero)
            t = ((v[i] > 0 ? upper[i] : lower[i]) - p[i]) / v[i];
        if (t < a)
            a = t;
    }
    // The loop sets all six bounds, so nothing of this starting value remains.
    Interval3d r(0);
    for (int i = 0; i < 3; ++i) {
        double c = p[i] + v[i] * a;
        // The direction tells which end is lower, so no sorting is needed; sorting would hide the
        // null result.
        r.lower[i] = v[i] > 0 ? p[i] : c;
        r.upper[i] = v[i] > 0 ? c : p[i];
    }
    return r;
}

int Interval3d::operator&&(Interval3d o) const {
    return overlaps<3>(*this, o);
}
int Interval3d::operator&&(Point3d p) const {
    return containsPoint<3>(*this, p);
}
int Interval3d::operator<=(Interval3d o) const {
    return insideBox<3>(*this, o);
}
int Interval3d::isNull() const {
    return nullBox<3>(*this);
}
void Interval3d::enlarge(double d) {
    enlargeBox<3>(*this, d);
}
Point3d Interval3d::mid() const {
    return Point3d((lower.x + upper.x) * 0.5, (lower.y + upper.y) * 0.5, (lower.z + upper.z) * 0.5);
}
double Interval3d::length() const {
    return diagonal<3>(*this);
}
// The two-corner constructor sorts the projected corners, so a null box does not stay null; test
// isNull before projecting.
Interval2d Interval3d::toInterval2d(int axis) const {
    return Interval2d(lower.toPoint2d(axis), upper.toPoint2d(axis));
}

// IntInterval1d

IntInterval1d::IntInterval1d(int a, int b) : lower(sortedLow(a, b)), upper(sortedHigh(a, b)) {}
void IntInterval1d::operator+=(int p) {
    addPoint<1>(*this, p);
}
void IntInterval1d::operator+=(IntInterval1d o) {
    addBox<1>(*this, o);
}
IntInterval1d IntInterval1d::operator+(IntInterval1d o) const {
    return hull<1>(*this, o);
}
void IntInterval1d::operator*=(IntInterval1d o) {
    intersectBox<1>(*this, o);
}
IntInterval1d IntInterval1d::operator*(IntInterval1d o) const {
    IntInterval1d r = *this;
    r *= o;
    return r;
}
int IntInterval1d::operator&&(IntInterval1d o) const {
    return overlaps<1>(*this, o);
}
int IntInterval1d::operator&&(int p) const {
    return containsPoint<1>(*this, p);
}
int IntInterval1d::operator<=(IntInterval1d o) const {
    return insideBox<1>(*this, o);
}
void IntInterval1d::enlarge(int d) {
    enlargeIntBox<1>(*this, d);
}
int IntInterval1d::mid() const {
    return intMid(lower, upper);
}
// The difference of the bounds, not the number of ints held: 2..5 has length 3 but contains four
// values. A null interval gives a negative length unless the difference overflows.
int IntInterval1d::length() const {
    return wrapSub(upper, lower);
}

// IntInterval2d

IntInterval2d::IntInterval2d(IntPoint2d a, IntPoint2d b)
    : lower(sortedLow(a.x, b.x), sortedLow(a.y, b.y)),
      upper(sortedHigh(a.x, b.x), sortedHigh(a.y, b.y)) {}
void IntInterval2d::operator+=(IntPoint2d p) {
    addPoint<2>(*this, p);
}
void IntInterval2d::operator+=(IntInterval2d o) {
    addBox<2>(*this, o);
}
IntInterval2d IntInterval2d::operator+(IntInterval2d o) const {
    return hull<2>(*this, o);
}
void IntInterval2d::operator*=(IntInterval2d o) {
    intersectBox<2>(*this, o);
}
IntInterval2d IntInterval2d::operator*(IntInterval2d o) const {
    IntInterval2d r = *this;
    r *= o;
    return r;
}
int IntInterval2d::operator&&(IntInterval2d o) const {
    return overlaps<2>(*this, o);
}
int IntInterval2d::operator&&(IntPoint2d p) const {
    return containsPoint<2>(*this, p);
}
// Takes a box of doubles, unlike the other <= operators here, so the int bounds are converted for
// the comparison; a 32-bit int converts exactly.
int IntInterval2d::operator<=(Interval2d o) const {
    return insideBox<2>(*this, o);
}
int IntInterval2d::isNull() const {
    return nullBox<2>(*this);
}
void IntInterval2d::enlarge(int d) {
    enlargeIntBox<2>(*this, d);
}
IntPoint2d IntInterval2d::mid() const {
    return IntPoint2d(intMid(lower.x, upper.x), intMid(lower.y, upper.y));
}
// The extent along axis i, not the diagonal that the double boxes return. The index is passed on
// as given and must name an existing axis.
int IntInterval2d::length(int i) const {
    return wrapSub(upper[i], lower[i]);
}

// IntInterval3d

IntInterval3d::IntInterval3d(IntPoint3d a, IntPoint3d b)
    : lower(sortedLow(a.x, b.x), sortedLow(a.y, b.y), sortedLow(a.z, b.z)),
      upper(sortedHigh(a.x, b.x), sortedHigh(a.y, b.y), sortedHigh(a.z, b.z)) {}
void IntInterval3d::operator+=(IntPoint3d p) {
    addPoint<3>(*this, p);
}
void IntInterval3d::operator+=(IntInterval3d o) {
    addBox<3>(*this, o);
}
IntInterval3d IntInterval3d::operator+(IntInterval3d o) const {
    return hull<3>(*this, o);
}
void IntInterval3d::operator*=(IntInterval3d o) {
    intersectBox<3>(*this, o);
}
IntInterval3d IntInterval3d::operator*(IntInterval3d o) const {
    IntInterval3d r = *this;
    r *= o;
    return r;
}
int IntInterval3d::operator&&(IntInterval3d o) const {
    return overlaps<3>(*this, o);
}
int IntInterval3d::operator&&(IntPoint3d p) const {
    return containsPoint<3>(*this, p);
}
int IntInterval3d::operator<=(IntInterval3d o) const {
    return insideBox<3>(*this, o);
}
int IntInterval3d::isNull() const {
    return nullBox<3>(*this);
}
void IntInterval3d::enlarge(int d) {
    enlargeIntBox<3>(*this, d);
}
IntPoint3d IntInterval3d::mid() const {
    return IntPoint3d(intMid(lower.x, upper.x), intMid(lower.y, upper.y), intMid(lower.z, upper.z));
}
int IntInterval3d::length(int i) const {
    return wrapSub(upper[i], lower[i]);
}

} // namespace Facetrix
