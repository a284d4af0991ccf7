// coplanar.h - the test whether four points lie in one plane.
#ifndef FACETRIX_COPLANAR_H
#define FACETRIX_COPLANAR_H
#include "point.h"

namespace Facetrix {

// 1 when p0 .. p3 lie in one plane: the triple product of the three successive sides is below
// gEpsNor times the product of their L1 lengths.
int areCoplanar(Point3d p0, Point3d p1, Point3d p2, Point3d p3);

} // namespace Facetrix
#endif
