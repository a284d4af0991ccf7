// circle.h - circles given by an axis line and a radius, and 2D line helpers.
#ifndef FACETRIX_CIRCLE_H
#define FACETRIX_CIRCLE_H

#include "line.h"

namespace Facetrix {

class Transf3d;

// A circle about mAxis (centre and normal) of radius mRadius. The normal orients the
// circle; a negative radius reverses the direction in which tessellate runs.
class Circle3d {
  public:
    Line3d mAxis;
    double mRadius;

    // Centre (0, 0, 0), normal (0, 0, 0), radius 0.
    constexpr Circle3d() : mAxis(), mRadius(0.0) {}
    // Stored as passed.
    constexpr Circle3d(Line3d axis, double r) : mAxis(axis), mRadius(r) {}
    // The circle of radius r through a and b in the plane with the given normal; side 0
    // or non-zero picks one of the two centres (the sign of r is kept).
    // @throw eRadiusMustNotBeZero when |r| <= gEpsAbs.
    // @throw eNullNormalVector when the normal is null.
    // @throw eRadiusTooSmall when a and b are more than 2 |r| + gEpsAbs apart.
    Circle3d(Point3d const& a, Point3d const& b, Vector3d const& normal, double r, int side);
    // The fillet circle of radius r tangent to the lines p1p2 and p2p3 inside the corner.
    // @throw eRadiusMustBePositive when r <= gEpsAbs.
    // @throw ePointsAreColinearOrCoincident when the points are collinear or coincide.
    // @throw eCannotCreateTouchingCircle when the offset sides are parallel.
    Circle3d(Point3d const& p1, Point3d const& p2, Point3d const& p3, double r);

    // 0 when the radius is exactly zero, else 1 when the normal is not null.
    int isValid() const;
    // 1 when centres, normals and radii agree within the tolerances.
    int isEqual(Circle3d const& o) const;
    // The axis transformed as a line, the radius multiplied by t's scale factor.
    void operator*=(Transf3d const& t);
    // Writes the points of the arc from start to end (counter-clockwise about the normal
    // when ccw is non-zero) into out, which has room for approx + 2 points, and returns
    // their number. Inner points lie on the grid of approx steps per turn of the frame
    // Transf3d(mAxis); equal start and end angles give the full circle.
    // @throw eRadiusMustNotBeZero when |radius| <= gEpsAbs.
    // @throw eApproximationMustBeAtLeastFour when approx < 4.
    int tessellate(int approx, int ccw, Point3d start, Point3d end, Point3d* out) const;
};

// The intersection of the lines p + s u and q + t w; ok = 0 and p when they are parallel
// (|u x w| <= gEpsAbsSqrd), else ok = 1.
Point2d intersect(Point2d const& p, Vector2d u, Point2d const& q, Vector2d w, int& ok);
// 1 when the segments ab and cd intersect or touch within gEpsAbs; a segment no longer
// than gEpsAbs counts as a point.
int doIntersect(Point2d const& a, Point2d const& b, Point2d const& c, Point2d const& d);

} // namespace Facetrix

#endif
