// Lines given by a point and a direction vector.
#include "line.h"

#include "transf.h"

namespace Facetrix {

// Provides the coordinate axes as ready lines, and projects, measures and transforms with
// direction vectors that need not have unit length.
const Line3d Line3d::kNull;
const Line3d Line3d::kXAxis(Point3d(0, 0, 0), Vector3d(1, 0, 0));
const Line3d Line3d::kYAxis(Point3d(0, 0, 0), Vector3d(0, 1, 0));
const Line3d Line3d::kZAxis(Point3d(0, 0, 0), Vector3d(0, 0, 1));

namespace {
const double kNullVectorSqrd = 1e-20;
}

int Line3d::isValid() const {
    return mVector.lengthSqrd() > kNullVectorSqrd ? 1 : 0;
}

Point3d Line3d::project(Point3d const& p) const {
    Vector3d n = mVector.normalize();
    return mPoint + n * ((p - mPoint) % n);
}

// A direction shorter than about 1e-10 can't be normalised reliably, so the line is then treated
// as its point; project makes no such check itself.
double Line3d::dist(Point3d const& p) const {
    if (mVector.lengthSqrd() > kNullVectorSqrd)
        return p.dist(project(p));
    return p.dist(mPoint);
}

void Line3d::operator*=(Transf3d const& t) {
    mPoint = t * mPoint;
    mVector = t * mVector;
}

} // namespace Facetrix
