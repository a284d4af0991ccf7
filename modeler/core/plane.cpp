// Planes: construction from geometry, fitting to polygons, distances and projections.
#include "plane.h"

#include "consts.h"

#include <cmath>

namespace Facetrix {

namespace {
// Represents a plane by a unit normal and an offset mD, so that normal % p + mD is zero for points
// on it. The constructors differ in where the normal comes from and then derive mD from one point
// or from the average of several. Degenerate polygons leave a zero normal, which isValid reports,
// so callers should ask before measuring.
const double kUnitTol = 1e-10;
const double kUnitTolSqrd = 1e-20;
} // namespace

Plane::Plane(Point3d p, Vector3d n) : mNormal(n.normalize()), mD(-(mNormal % p.toVector3d())) {}

// The offset is averaged over the three points, which spreads the rounding error instead of
// favouring one.
Plane::Plane(Point3d const& p1, Point3d const& p2, Point3d const& p3)
    : mNormal(((p2 - p1) * (p3 - p1)).normalize()), mD(0) {
    Point3d sum = p1 + p2 + p3;
    for (int c = 0; c < 3; ++c)
        mD += -sum[c] * mNormal[c] * (1.0 / 3);
}

Plane::Plane(Point3d const& p, Vector3d const& u, Vector3d const& v)
    : mNormal((u * v).normalize()), mD(-(mNormal % p.toVector3d())) {}

Plane::Plane(Point3d const* const pts, int n) : mNormal(0, 0, 0), mD(0) {
    if (!pts || n <= 2)
        return;
    if (n == 4) {
        // The cross product of the diagonals.
        mNormal = (pts[2] - pts[0]) * (pts[3] - pts[1]);
        mD = -0.25 * (mNormal % (pts[0] + pts[1] + pts[2] + pts[3]).toVector3d());
    } else {
        // Newell's method: twice the vector area of the closed polygon.
        Point3d sum(0, 0, 0);
        for (int i = 0; i < n; ++i) {
            Point3d const& cur = pts[i];
            // Adding n before the modulo keeps the index from going negative at the first points.
            Point3d const& prev = pts[(i + n - 1) % n];
            Point3d const& prev2 = pts[(i + n - 2) % n];
            mNormal += Vector3d(prev.y * (cur.z - prev2.z), prev.z * (cur.x - prev2.x),
                                prev.x * (cur.y - prev2.y));
            sum += cur;
        }
        mD = -(mNormal % sum.toVector3d()) / n;
    }
    double l = mNormal.length();
    // mD was computed with the unscaled normal, so both must be divided by the same length.
    if (l > kEpsZero) {
        mNormal /= l;
        mD /= l;
    } else {
        mNormal = Vector3d(0, 0, 0);
        mD = 0;
    }
}

// The points only fix the offset, through their average; they don't influence the direction.
Plane::Plane(Point3d const* const pts, int n, Vector3d const& normal)
    : mNormal(normal.normalize()), mD(0) {
    if (pts && n > 0 && mNormal.lengthSqrd() > kUnitTolSqrd) {
        Point3d sum(0, 0, 0);
        for (int i = 0; i < n; ++i)
            sum += pts[i];
        mD = -(mNormal % (sum / n).toVector3d());
    }
}

int Plane::isValid() const {
    return std::fabs(mNormal.length() - 1) < kUnitTol ? 1 : 0;
}

// Planes that coincide but face opposite ways are not equal.
int Plane::isEqual(Plane o) const {
    return (mNormal - o.mNormal).lengthSqrd() <= kUnitTolSqrd && std::fabs(mD - o.mD) <= gEpsAbs
               ? 1
               : 0;
}

Point3d Plane::project(Point3d const& p) const {
    return p - mNormal * dist(p);
}

Vector3d Plane::project(Vector3d const& v) const {
    return v - mNormal * (mNormal % v);
}

Line3d Plane::project(Line3d const& l) const {
    return Line3d(project(l.mPoint), project(l.mVector));
}

// A line almost parallel to the plane has no usable intersection, and its own point is returned,
// so the result need not lie in the plane.
Point3d Plane::operator*(Line3d const& l) const {
    Vector3d v = l.mVector.normalize();
    double g = mNormal % v;
    if (std::fabs(g) >= kUnitTol)
        return l.mPoint - v * (dist(l.mPoint) / g);
    return l.mPoint;
}

} // namespace Facetrix
