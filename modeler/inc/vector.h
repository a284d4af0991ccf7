// vector.h - double and integer vectors of two and three components.
#ifndef FACETRIX_VECTOR_H
#define FACETRIX_VECTOR_H

#include "kvhost.h"

namespace Facetrix {

class Transf3d;
class IntVector3d;

// A 2D vector of doubles; shares its layout with the host's KvGeVector2d.
class Vector2d {
  public:
    double x, y;

    static const Vector2d kNull; // (0, 0)
    static const Vector2d kXDir; // (1, 0)
    static const Vector2d kYDir; // (0, 1)

    // Leaves the components unset.
    Vector2d() {}
    constexpr Vector2d(double ax, double ay) : x(ax), y(ay) {}
    Vector2d(KvGeVector2d const& v) : x(v.x), y(v.y) {}

    // The same storage viewed as the host type.
    operator KvGeVector2d&() { return reinterpret_cast<KvGeVector2d&>(*this); }
    operator KvGeVector2d const&() const { return reinterpret_cast<KvGeVector2d const&>(*this); }
    static Vector2d& cast(KvGeVector2d& v) { return reinterpret_cast<Vector2d&>(v); }

    Vector2d operator+(Vector2d o) const { return Vector2d(x + o.x, y + o.y); }
    Vector2d operator-(Vector2d o) const { return Vector2d(x - o.x, y - o.y); }
    Vector2d operator-() const { return Vector2d(-x, -y); }
    Vector2d operator*(double s) const { return Vector2d(x * s, y * s); }
    Vector2d operator/(double s) const { return Vector2d(x / s, y / s); }
    // Dot product.
    double operator%(Vector2d o) const { return x * o.x + y * o.y; }
    void operator+=(Vector2d o) { x += o.x, y += o.y; }
    void operator-=(Vector2d o) { x -= o.x, y -= o.y; }
    void operator*=(double s) { x *= s, y *= s; }
    void operator/=(double s) { x /= s, y /= s; }
    // Component i (0 = x, 1 = y); the index is not checked.
    double operator[](int i) const { return reinterpret_cast<double const*>(this)[i]; }
    double& operator[](int i) { return reinterpret_cast<double*>(this)[i]; }

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    // |x| + |y|
    double lengthRect() const;
    double dist(Vector2d o) const { return (*this - o).length(); }
    double distSqrd(Vector2d o) const { return (*this - o).lengthSqrd(); }
    double distRect(Vector2d o) const { return (*this - o).lengthRect(); }
    // 1 when the SQUARED distance to o is at most tol (tol compared as passed).
    int isEqual(Vector2d o, double tol) const { return distSqrd(o) <= tol ? 1 : 0; }
    // 1 when the sum of absolute component differences is at most tol.
    int isEqualRect(Vector2d o, double tol) const { return distRect(o) <= tol ? 1 : 0; }
    // 1 when the squared length is at most tol.
    int isNull(double tol) const { return lengthSqrd() <= tol ? 1 : 0; }
    // 1 when both components are exactly zero (negative zero included).
    int isExactNull() const { return x == 0.0 && y == 0.0 ? 1 : 0; }

    // The unit vector, or the null vector when the length is at most kEpsZero.
    Vector2d normalize() const;
    // (-y, x), not normalised.
    Vector2d perpend() const { return Vector2d(-y, x); }
    // 1 when parallel or anti-parallel; 0 when either vector is null.
    int isParallel(Vector2d const& o) const;
    // 1 when perpendicular (|dot of the unit vectors| < 1e-10); 0 when either is null.
    int isPerpend(Vector2d const& o) const;
    // Counter-clockwise angle from this to o in radians, in [0, 2 pi); 0 for a null vector.
    double angle(Vector2d const& o) const;
};

// A 3D vector of doubles; shares its layout with the host's KvGeVector3d.
class Vector3d {
  public:
    double x, y, z;

    static const Vector3d kNull; // (0, 0, 0)
    static const Vector3d kXDir; // (1, 0, 0)
    static const Vector3d kYDir; // (0, 1, 0)
    static const Vector3d kZDir; // (0, 0, 1)

    // Leaves the components unset.
    Vector3d() {}
    constexpr Vector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    // (v.x, v.y, 0)
    constexpr Vector3d(Vector2d v) : x(v.x), y(v.y), z(0.0) {}
    Vector3d(IntVector3d const& v);
    Vector3d(KvGeVector3d const& v) : x(v.x), y(v.y), z(v.z) {}

    // The same storage viewed as the host type.
    operator KvGeVector3d&() { return reinterpret_cast<KvGeVector3d&>(*this); }
    operator KvGeVector3d const&() const { return reinterpret_cast<KvGeVector3d const&>(*this); }
    static Vector3d& cast(KvGeVector3d& v) { return reinterpret_cast<Vector3d&>(v); }

    // (x, y) as a view of this vector's own first two components.
    Vector2d const& toVector2d() const { return *reinterpret_cast<Vector2d const*>(this); }
    // (component i, component j).
    Vector2d toVector2d(int i, int j) const { return Vector2d((*this)[i], (*this)[j]); }
    // Projection along a coordinate axis: 0 gives (y, z), 1 gives (z, x), any other (x, y).
    Vector2d toVector2d(int axis) const;

    Vector3d operator+(Vector3d o) const { return Vector3d(x + o.x, y + o.y, z + o.z); }
    Vector3d operator-(Vector3d o) const { return Vector3d(x - o.x, y - o.y, z - o.z); }
    Vector3d operator-() const { return Vector3d(-x, -y, -z); }
    Vector3d operator*(double s) const { return Vector3d(x * s, y * s, z * s); }
    Vector3d operator/(double s) const { return Vector3d(x / s, y / s, z / s); }
    // Cross product this x o.
    Vector3d operator*(Vector3d o) const {
        return Vector3d(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    // Dot product.
    double operator%(Vector3d o) const { return x * o.x + y * o.y + z * o.z; }
    void operator+=(Vector3d o) { x += o.x, y += o.y, z += o.z; }
    void operator-=(Vector3d o) { x -= o.x, y -= o.y, z -= o.z; }
    void operator*=(double s) { x *= s, y *= s, z *= s; }
    void operator/=(double s) { x /= s, y /= s, z /= s; }
    // Replaces the vector by t's 3 x 3 block applied to it (no translation).
    void operator*=(Transf3d const& t);
    // Component i (0 = x, 1 = y, 2 = z); the index is not checked.
    double operator[](int i) const { return reinterpret_cast<double const*>(this)[i]; }
    double& operator[](int i) { return reinterpret_cast<double*>(this)[i]; }

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    // |x| + |y| + |z|
    double lengthRect() const;
    double dist(Vector3d o) const { return (*this - o).length(); }
    double distSqrd(Vector3d o) const { return (*this - o).lengthSqrd(); }
    double distRect(Vector3d o) const { return (*this - o).lengthRect(); }
    // 1 when the SQUARED distance to o is at most tol (tol compared as passed).
    int isEqual(Vector3d o, double tol) const { return distSqrd(o) <= tol ? 1 : 0; }
    // 1 when the sum of absolute component differences is at most tol.
    int isEqualRect(Vector3d o, double tol) const { return distRect(o) <= tol ? 1 : 0; }
    // 1 when the squared length is at most tol.
    int isNull(double tol) const { return lengthSqrd() <= tol ? 1 : 0; }
    // 1 when every component is exactly zero (negative zero included).
    int isExactNull() const { return x == 0.0 && y == 0.0 && z == 0.0 ? 1 : 0; }

    // The unit vector, or the null vector when the length is at most kEpsZero.
    Vector3d normalize() const;
    // A unit vector perpendicular to this one by the arbitrary-axis rule; null for null.
    Vector3d perpend() const;
    // 1 when parallel or anti-parallel; 0 when either vector is null.
    int isParallel(Vector3d const& o) const;
    // 1 when perpendicular (|dot of the unit vectors| < 1e-10); 0 when either is null.
    int isPerpend(Vector3d const& o) const;
    // Unsigned angle in radians, 0 to pi; 0 when either vector is null.
    double angle(Vector3d const& o) const;
    // A pseudo-random unit vector with non-negative components, drawn with rand()
    // (z first, then y, then x), so equal call sequences give equal directions.
    static Vector3d random();
    // k: index of the dominant component (ties go to z, then x, then y); i, j: the other
    // two, ordered so that (i, j, k) is right-handed with respect to this vector.
    void orthoPlane(int& i, int& j, int& k) const;
    void orthoPlane(int& i, int& j) const;
};

// A 2D vector of ints (grid coordinates). Arithmetic wraps on overflow.
class IntVector2d {
  public:
    int x, y;

    constexpr IntVector2d(int ax, int ay) : x(ax), y(ay) {}

    IntVector2d operator+(IntVector2d o) const;
    IntVector2d operator-(IntVector2d o) const;
    int operator==(IntVector2d o) const { return x == o.x && y == o.y ? 1 : 0; }
    int operator!=(IntVector2d o) const { return x != o.x || y != o.y ? 1 : 0; }
    void operator+=(IntVector2d o) { *this = *this + o; }
    void operator-=(IntVector2d o) { *this = *this - o; }
    // Component i; the index is not checked.
    int operator[](int i) const { return reinterpret_cast<int const*>(this)[i]; }
    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
};

// A 3D vector of ints (grid coordinates). Arithmetic wraps on overflow.
class IntVector3d {
  public:
    int x, y, z;

    constexpr IntVector3d(int ax, int ay, int az) : x(ax), y(ay), z(az) {}

    IntVector3d operator+(IntVector3d o) const;
    IntVector3d operator-(IntVector3d o) const;
    int operator==(IntVector3d o) const { return x == o.x && y == o.y && z == o.z ? 1 : 0; }
    int operator!=(IntVector3d o) const { return *this == o ? 0 : 1; }
    void operator+=(IntVector3d o) { *this = *this + o; }
    void operator-=(IntVector3d o) { *this = *this - o; }
    // Component i; the index is not checked.
    int operator[](int i) const { return reinterpret_cast<int const*>(this)[i]; }
    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
};

inline Vector3d::Vector3d(IntVector3d const& v) : x(v.x), y(v.y), z(v.z) {}

static_assert(sizeof(Vector2d) == sizeof(KvGeVector2d), "Vector2d shares KvGeVector2d's layout");
static_assert(sizeof(Vector3d) == sizeof(KvGeVector3d), "Vector3d shares KvGeVector3d's layout");
static_assert(offsetof(Vector3d, z) == offsetof(KvGeVector3d, z), "Vector3d layout");
static_assert(offsetof(Vector2d, y) == offsetof(KvGeVector2d, y), "Vector2d layout");

} // namespace Facetrix

#endif
