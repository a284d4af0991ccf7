// The coplanarity test of four points.
#include <cmath>
#include "consts.h"
#include "coplanar.h"

namespace Facetrix {

int areCoplanar(Point3d p0, Point3d p1, Point3d p2, Point3d p3) {
    const Vector3d u = p1 - p0, v = p2 - p1, w = p3 - p2;
    const double triple = u % (v * w);
    return std::fabs(triple) < gEpsNor * u.lengthRect() * v.lengthRect() * w.lengthRect() ? 1 : 0;
}

} // namespace Facetrix
