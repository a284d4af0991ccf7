// plane.h - planes given by a unit normal and an offset: normal % p + d = 0.
#ifndef FACETRIX_PLANE_H
#define FACETRIX_PLANE_H

#include "line.h"

namespace Facetrix {

// The points p with mNormal % p + mD = 0. Planes built from geometry have a unit normal.
class Plane {
  public:
    Vector3d mNormal;
    double mD;

    // Normal (0, 0, 0), d 0.
    constexpr Plane() : mNormal(0.0, 0.0, 0.0), mD(0.0) {}
    // Stored as passed (not normalised).
    constexpr Plane(Vector3d n, double d) : mNormal(n), mD(d) {}
    // Through p with normal n normalised.
    Plane(Point3d p, Vector3d n);
    // Through three points, normal ((p2 - p1) x (p3 - p1)) normalised, d from the centroid.
    Plane(Point3d const& p1, Point3d const& p2, Point3d const& p3);
    // Through p spanned by u and v: normal (u x v) normalised.
    Plane(Point3d const& p, Vector3d const& u, Vector3d const& v);
    // Fitted to the closed polygon of n points (diagonals for 4 points, Newell's method
    // otherwise); the normal points to the side from which the points run
    // counter-clockwise. Null pts, n <= 2 or a degenerate polygon give the zero plane.
    Plane(Point3d const* const pts, int n);
    // The given normal normalised, through the centroid of the n points (d 0 when pts is
    // null, n <= 0 or the normal is null).
    Plane(Point3d const* const pts, int n, Vector3d const& normal);

    // The opposite plane (-normal, -d).
    Plane operator-() const { return Plane(-mNormal, -mD); }
    // Signed distance, positive on the side the normal points to.
    double dist(Point3d p) const { return mNormal % p.toVector3d() + mD; }
    // 1 when the normal has unit length within 1e-10.
    int isValid() const;
    // 1 when the normals agree within squared 1e-20 and the offsets within gEpsAbs
    // (opposite planes are not equal).
    int isEqual(Plane o) const;
    // The foot of p on the plane.
    Point3d project(Point3d const& p) const;
    // The part of v that lies in the plane.
    Vector3d project(Vector3d const& v) const;
    // The line with its point and its vector projected.
    Line3d project(Line3d const& l) const;
    // The intersection point with l; the line's point when l is parallel to the plane.
    Point3d operator*(Line3d const& l) const;
    // The normal's orthoPlane: i, j the coordinates in which the plane is best drawn, k
    // the dropped one.
    void orthoPlane(int& i, int& j, int& k) const { mNormal.orthoPlane(i, j, k); }
    void orthoPlane(int& i, int& j) const { mNormal.orthoPlane(i, j); }
};

} // namespace Facetrix

#endif
