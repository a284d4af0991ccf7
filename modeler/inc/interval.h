// interval.h - closed ranges and axis-aligned boxes of doubles and of ints.
//
// An interval is null (empty) when on some axis its upper bound lies below its lower
// bound. The canonical null value has every lower bound 1e30 and every upper bound -1e30
// (for ints the largest and the smallest int), so adding a point or a box to it gives
// exactly that point or box.
#ifndef FACETRIX_INTERVAL_H
#define FACETRIX_INTERVAL_H

#include "point.h"

namespace Facetrix {

class Line3d;

// A closed range [lower, upper] of doubles.
class Interval1d {
  public:
    double lower, upper;

    static const Interval1d kNull;

    // The canonical null interval.
    constexpr Interval1d() : lower(1e30), upper(-1e30) {}
    // [p, p]
    constexpr Interval1d(double p) : lower(p), upper(p) {}
    // Sorted: [a, b] when b > a, otherwise [b, a].
    Interval1d(double a, double b);
    // Bounds stored as passed, unsorted; the int only selects this constructor.
    constexpr Interval1d(double lo, double up, int) : lower(lo), upper(up) {}

    // Extends the bounds to include p.
    void operator+=(double p);
    // Union hull; a null operand leaves this unchanged.
    void operator+=(Interval1d o);
    // Union hull [min of the lowers, max of the uppers].
    Interval1d operator+(Interval1d o) const;
    // Intersection; disjoint operands leave a null value.
    void operator*=(Interval1d o);
    Interval1d operator*(Interval1d o) const;
    // 1 when the closed ranges overlap (touching counts).
    int operator&&(Interval1d o) const;
    // 1 when p lies in the range, bounds included.
    int operator&&(double p) const;
    // 1 when this is null, or when it lies inside o.
    int operator<=(Interval1d o) const;
    int isNull() const { return upper >= lower ? 0 : 1; }
    // Sets the canonical null value.
    void init() { *this = kNull; }
    // lower -= d and upper += d, also for a null value.
    void enlarge(double d);
    double mid() const { return (lower + upper) * 0.5; }
    double length() const { return upper - lower; }
};

// An axis-aligned box of doubles in the plane.
class Interval2d {
  public:
    Point2d lower, upper;

    static const Interval2d kNull;

    // The canonical null box.
    constexpr Interval2d() : lower(1e30, 1e30), upper(-1e30, -1e30) {}
    // Leaves the bounds unset.
    explicit Interval2d(int) {}
    // [p, p]
    Interval2d(Point2d p) : lower(p), upper(p) {}
    // Sorted per axis: the box with corners a and b.
    Interval2d(Point2d a, Point2d b);
    // Bounds stored as passed, unsorted; the int only selects this constructor.
    Interval2d(Point2d lo, Point2d up, int) : lower(lo), upper(up) {}
    // [c - r, c + r] on both axes (a negative r gives a null box).
    Interval2d(Point2d c, double r);

    void operator+=(Point2d p);
    // Union hull; a null operand leaves this unchanged.
    void operator+=(Interval2d o);
    Interval2d operator+(Interval2d o) const;
    // Intersection; disjoint operands leave a null value.
    void operator*=(Interval2d o);
    Interval2d operator*(Interval2d o) const;
    // 1 when the closed boxes overlap (touching counts).
    int operator&&(Interval2d o) const;
    // 1 when p lies in the box, bounds included.
    int operator&&(Point2d p) const;
    // 1 when this is null, or when it lies inside o.
    int operator<=(Interval2d o) const;
    int isNull() const;
    void init() { *this = kNull; }
    // Moves every bound outwards by d, also for a null value.
    void enlarge(double d);
    Point2d mid() const;
    // The length of the diagonal.
    double length() const;
    // upper[i] - lower[i]
    double length(int i) const { return upper[i] - lower[i]; }
};

// An axis-aligned box of doubles in space.
class Interval3d {
  public:
    Point3d lower, upper;

    static const Interval3d kNull;

    // The canonical null box.
    constexpr Interval3d() : lower(1e30, 1e30, 1e30), upper(-1e30, -1e30, -1e30) {}
    // Leaves the bounds unset.
    explicit Interval3d(int) {}
    // [p, p]
    Interval3d(Point3d p) : lower(p), upper(p) {}
    // Sorted per axis: the box with corners a and b.
    Interval3d(Point3d a, Point3d b);
    // Bounds stored as passed, unsorted; the int only selects this constructor.
    Interval3d(Point3d lo, Point3d up, int) : lower(lo), upper(up) {}
    // [c - r, c + r] on every axis (a negative r gives a null box).
    Interval3d(Point3d c, double r);

    void operator+=(Point3d p);
    // Union hull; a null operand leaves this unchanged.
    void operator+=(Interval3d o);
    Interval3d operator+(Interval3d o) const;
    // Intersection; disjoint operands leave a null value.
    void operator*=(Interval3d o);
    Interval3d operator*(Interval3d o) const;
    // The box of the part of the ray l from its point to where it first leaves this box.
    Interval3d operator*(Line3d const& l) const;
    // 1 when the closed boxes overlap (touching counts).
    int operator&&(Interval3d o) const;
    // 1 when p lies in the box, bounds included.
    int operator&&(Point3d p) const;
    // 1 when this is null, or when it lies inside o.
    int operator<=(Interval3d o) const;
    int isNull() const;
    void init() { *this = kNull; }
    // Moves every bound outwards by d, also for a null value.
    void enlarge(double d);
    Point3d mid() const;
    // The length of the diagonal.
    double length() const;
    // upper[i] - lower[i]
    double length(int i) const { return upper[i] - lower[i]; }
    // Projection along a coordinate axis (0: y and z, 1: z and x, any other: x and y),
    // sorted per axis; a null box gives [-1e30, 1e30] on both axes.
    Interval2d toInterval2d(int axis) const;
};

// A closed range [lower, upper] of ints. Arithmetic wraps on overflow.
class IntInterval1d {
  public:
    int lower, upper;

    static const IntInterval1d kNull;

    // The canonical null interval.
    constexpr IntInterval1d() : lower(2147483647), upper(-2147483647 - 1) {}
    // [p, p]
    constexpr IntInterval1d(int p) : lower(p), upper(p) {}
    // Sorted: [a, b] when a < b, otherwise [b, a].
    IntInterval1d(int a, int b);
    // Bounds stored as passed, unsorted; the third int only selects this constructor.
    constexpr IntInterval1d(int lo, int up, int) : lower(lo), upper(up) {}

    void operator+=(int p);
    void operator+=(IntInterval1d o);
    IntInterval1d operator+(IntInterval1d o) const;
    void operator*=(IntInterval1d o);
    IntInterval1d operator*(IntInterval1d o) const;
    int operator&&(IntInterval1d o) const;
    int operator&&(int p) const;
    int operator<=(IntInterval1d o) const;
    int isNull() const { return upper < lower ? 1 : 0; }
    void init() { *this = kNull; }
    void enlarge(int d);
    // (lower + upper) / 2, truncating toward zero.
    int mid() const;
    int length() const;
};

// An axis-aligned box of ints in the plane. Arithmetic wraps on overflow.
class IntInterval2d {
  public:
    IntPoint2d lower, upper;

    static const IntInterval2d kNull;

    // The canonical null box.
    constexpr IntInterval2d()
        : lower(2147483647, 2147483647), upper(-2147483647 - 1, -2147483647 - 1) {}
    // [p, p]
    IntInterval2d(IntPoint2d p) : lower(p), upper(p) {}
    // Sorted per axis: the box with corners a and b.
    IntInterval2d(IntPoint2d a, IntPoint2d b);
    // Bounds stored as passed, unsorted; the int only selects this constructor.
    IntInterval2d(IntPoint2d lo, IntPoint2d up, int) : lower(lo), upper(up) {}

    void operator+=(IntPoint2d p);
    void operator+=(IntInterval2d o);
    IntInterval2d operator+(IntInterval2d o) const;
    void operator*=(IntInterval2d o);
    IntInterval2d operator*(IntInterval2d o) const;
    int operator&&(IntInterval2d o) const;
    int operator&&(IntPoint2d p) const;
    // 1 when this is null, or when its bounds (as doubles) lie inside the double box o.
    int operator<=(Interval2d o) const;
    int isNull() const;
    void init() { *this = kNull; }
    void enlarge(int d);
    IntPoint2d mid() const;
    int length(int i) const;
    // The range of axis i, sorted.
    IntInterval1d project(int i) const { return IntInterval1d(lower[i], upper[i]); }
};

// An axis-aligned box of ints in space. Arithmetic wraps on overflow.
class IntInterval3d {
  public:
    IntPoint3d lower, upper;

    static const IntInterval3d kNull;

    // The canonical null box.
    constexpr IntInterval3d()
        : lower(2147483647, 2147483647, 2147483647),
          upper(-2147483647 - 1, -2147483647 - 1, -2147483647 - 1) {}
    // [p, p]
    IntInterval3d(IntPoint3d p) : lower(p), upper(p) {}
    // Sorted per axis: the box with corners a and b.
    IntInterval3d(IntPoint3d a, IntPoint3d b);
    // Bounds stored as passed, unsorted; the int only selects this constructor.
    IntInterval3d(IntPoint3d lo, IntPoint3d up, int) : lower(lo), upper(up) {}

    void operator+=(IntPoint3d p);
    void operator+=(IntInterval3d o);
    IntInterval3d operator+(IntInterval3d o) const;
    void operator*=(IntInterval3d o);
    IntInterval3d operator*(IntInterval3d o) const;
    int operator&&(IntInterval3d o) const;
    int operator&&(IntPoint3d p) const;
    int operator<=(IntInterval3d o) const;
    int isNull() const;
    void init() { *this = kNull; }
    void enlarge(int d);
    IntPoint3d mid() const;
    int length(int i) const;
    // The range of axis i, sorted.
    IntInterval1d project(int i) const { return IntInterval1d(lower[i], upper[i]); }
};

} // namespace Facetrix

#endif
