// point.h - double and integer points of two and three coordinates.
#ifndef FACETRIX_POINT_H
#define FACETRIX_POINT_H

#include "vector.h"

namespace Facetrix {

class Transf3d;
class IntPoint3d;

// A 2D point of doubles; shares its layout with the host's KvGePoint2d.
class Point2d {
  public:
    double x, y;

    static const Point2d kNull; // (0, 0)

    // Leaves the coordinates unset.
    Point2d() {}
    constexpr Point2d(double ax, double ay) : x(ax), y(ay) {}
    Point2d(KvGePoint2d const& p) : x(p.x), y(p.y) {}

    // The same storage viewed as the host type.
    operator KvGePoint2d&() { return reinterpret_cast<KvGePoint2d&>(*this); }
    operator KvGePoint2d const&() const { return reinterpret_cast<KvGePoint2d const&>(*this); }
    static Point2d& cast(KvGePoint2d& p) { return reinterpret_cast<Point2d&>(p); }

    Vector2d toVector2d() const { return Vector2d(x, y); }

    Point2d operator+(Point2d o) const { return Point2d(x + o.x, y + o.y); }
    Point2d operator+(Vector2d v) const { return Point2d(x + v.x, y + v.y); }
    Vector2d operator-(Point2d o) const { return Vector2d(x - o.x, y - o.y); }
    Point2d operator-(Vector2d v) const { return Point2d(x - v.x, y - v.y); }
    Point2d operator-() const { return Point2d(-x, -y); }
    Point2d operator*(double s) const { return Point2d(x * s, y * s); }
    Point2d operator/(double s) const { return Point2d(x / s, y / s); }
    // Dot product of the coordinates with v.
    double operator%(Vector2d v) const { return x * v.x + y * v.y; }
    void operator+=(Point2d o) { x += o.x, y += o.y; }
    void operator+=(Vector2d v) { x += v.x, y += v.y; }
    void operator-=(Point2d o) { x -= o.x, y -= o.y; }
    void operator-=(Vector2d v) { x -= v.x, y -= v.y; }
    void operator*=(double s) { x *= s, y *= s; }
    void operator/=(double s) { x /= s, y /= s; }
    // Coordinate i (0 = x, 1 = y); the index is not checked.
    double operator[](int i) const { return reinterpret_cast<double const*>(this)[i]; }
    double& operator[](int i) { return reinterpret_cast<double*>(this)[i]; }

    double length() const { return toVector2d().length(); }
    double lengthSqrd() const { return x * x + y * y; }
    double lengthRect() const { return toVector2d().lengthRect(); }
    double dist(Point2d o) const { return (*this - o).length(); }
    double distSqrd(Point2d o) const { return (*this - o).lengthSqrd(); }
    double distRect(Point2d o) const { return (*this - o).lengthRect(); }
    // 1 when the SQUARED distance to o is at most tol (tol compared as passed).
    int isEqual(Point2d o, double tol) const { return distSqrd(o) <= tol ? 1 : 0; }
    // 1 when the sum of absolute coordinate differences is at most tol.
    int isEqualRect(Point2d o, double tol) const { return distRect(o) <= tol ? 1 : 0; }
    // 1 when every coordinate's absolute value is below kMaxReal (1e30).
    int isValid() const;
};

// A 3D point of doubles; shares its layout with the host's KvGePoint3d.
class Point3d {
  public:
    double x, y, z;

    static const Point3d kNull; // (0, 0, 0)

    // Leaves the coordinates unset.
    Point3d() {}
    constexpr Point3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    // (p.x, p.y, 0)
    constexpr Point3d(Point2d p) : x(p.x), y(p.y), z(0.0) {}
    Point3d(IntPoint3d const& p);
    Point3d(KvGePoint3d const& p) : x(p.x), y(p.y), z(p.z) {}

    // The same storage viewed as the host type.
    operator KvGePoint3d&() { return reinterpret_cast<KvGePoint3d&>(*this); }
    operator KvGePoint3d const&() const { return reinterpret_cast<KvGePoint3d const&>(*this); }
    static Point3d& cast(KvGePoint3d& p) { return reinterpret_cast<Point3d&>(p); }

    Vector3d toVector3d() const { return Vector3d(x, y, z); }
    // (x, y)
    Point2d toPoint2d() const { return Point2d(x, y); }
    // (coordinate i, coordinate j).
    Point2d toPoint2d(int i, int j) const { return Point2d((*this)[i], (*this)[j]); }
    // Projection along a coordinate axis: 0 gives (y, z), 1 gives (z, x), any other (x, y).
    Point2d toPoint2d(int axis) const;

    Point3d operator+(Point3d o) const { return Point3d(x + o.x, y + o.y, z + o.z); }
    Point3d operator+(Vector3d v) const { return Point3d(x + v.x, y + v.y, z + v.z); }
    Vector3d operator-(Point3d o) const { return Vector3d(x - o.x, y - o.y, z - o.z); }
    Point3d operator-(Vector3d v) const { return Point3d(x - v.x, y - v.y, z - v.z); }
    Point3d operator-() const { return Point3d(-x, -y, -z); }
    Point3d operator*(double s) const { return Point3d(x * s, y * s, z * s); }
    Point3d operator/(double s) const { return Point3d(x / s, y / s, z / s); }
    // Dot product of the coordinates with v.
    double operator%(Vector3d v) const { return x * v.x + y * v.y + z * v.z; }
    void operator+=(Point3d o) { x += o.x, y += o.y, z += o.z; }
    void operator+=(Vector3d v) { x += v.x, y += v.y, z += v.z; }
    void operator-=(Point3d o) { x -= o.x, y -= o.y, z -= o.z; }
    void operator-=(Vector3d v) { x -= v.x, y -= v.y, z -= v.z; }
    void operator*=(double s) { x *= s, y *= s, z *= s; }
    void operator/=(double s) { x /= s, y /= s, z /= s; }
    // Replaces the point by its affine image under t.
    void operator*=(Transf3d const& t);
    // (t * p) divided by w = row 3 of t applied to (p, 1), without any guard for w = 0.
    Point3d project(Transf3d const& t) const;
    // Coordinate i (0 = x, 1 = y, 2 = z); the index is not checked.
    double operator[](int i) const { return reinterpret_cast<double const*>(this)[i]; }
    double& operator[](int i) { return reinterpret_cast<double*>(this)[i]; }

    double length() const { return toVector3d().length(); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double lengthRect() const { return toVector3d().lengthRect(); }
    double dist(Point3d o) const { return (*this - o).length(); }
    double distSqrd(Point3d o) const { return (*this - o).lengthSqrd(); }
    double distRect(Point3d o) const { return (*this - o).lengthRect(); }
    // 1 when the SQUARED distance to o is at most tol (tol compared as passed).
    int isEqual(Point3d o, double tol) const { return distSqrd(o) <= tol ? 1 : 0; }
    // 1 when the sum of absolute coordinate differences is at most tol.
    int isEqualRect(Point3d o, double tol) const { return distRect(o) <= tol ? 1 : 0; }
    // 1 when every coordinate's absolute value is below kMaxReal (1e30).
    int isValid() const;
};

// A 2D point of ints (grid coordinates). Arithmetic wraps on overflow.
class IntPoint2d {
  public:
    int x, y;

    // Leaves the coordinates unset.
    IntPoint2d() {}
    constexpr IntPoint2d(int ax, int ay) : x(ax), y(ay) {}

    IntPoint2d operator+(IntPoint2d o) const;
    IntPoint2d operator+(IntVector2d v) const;
    IntVector2d operator-(IntPoint2d o) const;
    IntPoint2d operator-(IntVector2d v) const;
    IntPoint2d operator-() const;
    int operator==(IntPoint2d o) const { return x == o.x && y == o.y ? 1 : 0; }
    int operator!=(IntPoint2d o) const { return x != o.x || y != o.y ? 1 : 0; }
    void operator+=(IntPoint2d o) { *this = *this + o; }
    void operator+=(IntVector2d v) { *this = *this + v; }
    void operator-=(IntPoint2d o);
    void operator-=(IntVector2d v) { *this = *this - v; }
    // Coordinate i; the index is not checked.
    int operator[](int i) const { return reinterpret_cast<int const*>(this)[i]; }
    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
};

// A 3D point of ints (grid coordinates). Arithmetic wraps on overflow.
class IntPoint3d {
  public:
    int x, y, z;

    static const IntPoint3d kNull; // (0, 0, 0)

    // Leaves the coordinates unset.
    IntPoint3d() {}
    constexpr IntPoint3d(int ax, int ay, int az) : x(ax), y(ay), z(az) {}

    // (x, y) as a view of this point's own first two coordinates.
    IntPoint2d const& toIntPoint2d() const { return *reinterpret_cast<IntPoint2d const*>(this); }

    IntPoint3d operator+(IntPoint3d o) const;
    IntPoint3d operator+(IntVector3d v) const;
    IntVector3d operator-(IntPoint3d o) const;
    IntPoint3d operator-(IntVector3d v) const;
    IntPoint3d operator-() const;
    int operator==(IntPoint3d o) const { return x == o.x && y == o.y && z == o.z ? 1 : 0; }
    int operator!=(IntPoint3d o) const { return *this == o ? 0 : 1; }
    void operator+=(IntPoint3d o) { *this = *this + o; }
    void operator+=(IntVector3d v) { *this = *this + v; }
    void operator-=(IntPoint3d o);
    void operator-=(IntVector3d v) { *this = *this - v; }
    // Coordinate i; the index is not checked.
    int operator[](int i) const { return reinterpret_cast<int const*>(this)[i]; }
    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
};

inline Point3d::Point3d(IntPoint3d const& p) : x(p.x), y(p.y), z(p.z) {}

static_assert(sizeof(Point2d) == sizeof(KvGePoint2d), "Point2d shares KvGePoint2d's layout");
static_assert(sizeof(Point3d) == sizeof(KvGePoint3d), "Point3d shares KvGePoint3d's layout");
static_assert(offsetof(Point3d, z) == offsetof(KvGePoint3d, z), "Point3d layout");
static_assert(offsetof(Point2d, y) == offsetof(KvGePoint2d, y), "Point2d layout");
static_assert(sizeof(IntPoint3d) == 3 * sizeof(int), "IntPoint3d starts with an IntPoint2d");

} // namespace Facetrix

#endif
