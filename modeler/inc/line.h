// line.h - lines given by a point and a direction vector.
#ifndef FACETRIX_LINE_H
#define FACETRIX_LINE_H

#include "point.h"

namespace Facetrix {

class Transf3d;

// A line through mPoint along mVector; the vector keeps its length.
class Line3d {
  public:
    Point3d mPoint;
    Vector3d mVector;

    static const Line3d kNull;  // point (0, 0, 0), vector (0, 0, 0)
    static const Line3d kXAxis; // through the origin along (1, 0, 0)
    static const Line3d kYAxis; // through the origin along (0, 1, 0)
    static const Line3d kZAxis; // through the origin along (0, 0, 1)

    // Point and vector (0, 0, 0).
    constexpr Line3d() : mPoint(0.0, 0.0, 0.0), mVector(0.0, 0.0, 0.0) {}
    constexpr Line3d(Point3d const& p, Vector3d const& v) : mPoint(p), mVector(v) {}
    // Through a with the vector b - a.
    Line3d(Point3d const& a, Point3d const& b) : mPoint(a), mVector(b - a) {}

    // 1 when the vector's squared length exceeds 1e-20.
    int isValid() const;
    // The point of the line nearest to p; the line's point when its vector is null.
    Point3d project(Point3d const& p) const;
    // The distance from p to the line (to its point when the vector is null).
    double dist(Point3d const& p) const;
    // Point mapped as a point, vector by t's 3 x 3 block (not renormalised).
    void operator*=(Transf3d const& t);
};

} // namespace Facetrix

#endif
