// wall_corner.h - the prism that fills the corner where two straight walls meet.
#ifndef FACETRIX_WALL_CORNER_H
#define FACETRIX_WALL_CORNER_H
#include "body.h"
#include "consts.h"
#include "plane.h"
#include "point.h"

namespace Facetrix {

// The corner piece of two walls standing on z = 0 along the path a -> b -> c (b the corner),
// each wall the strip between its path segment and the parallel at its width on the right of
// the path (f = 0), or on the right of c -> b -> a (f non-zero; w1 is then the width of the
// wall on c and w2 that of the wall on a). The piece is a four-sided prism of height h between
// the walls' ends; its faces on the wall ends get colour, the one edge they share keeps
// gDefaultColor. plane1 and plane2 receive the end planes of the wall on a and of the wall on
// c, normals pointing from the wall to the corner, through b or through the point to which the
// end was moved back (moved1, moved2 then 1). A path that goes straight on or turns back, c at
// b, or far wall sides that do not meet give the empty body with both ends unmoved.
// @throw eWidthTooSmall, eHeightTooSmall (a width or h at or below gEpsAbs),
// eSourceArgumentsAreColinearOrCoincident (the first path point at b), and the errors of
// Body::extrusion; on a throw the planes hold the end planes of the walls on the path's first
// and second point in that order. A NaN or infinite width (eWidthTooSmall), height
// (eHeightTooSmall) or point (eBadInput) is refused before the outputs are written.
Body createWallCornerBody(const Point2d& a, const Point2d& b, const Point2d& c, int f, double w1,
                          double w2, double h, Color colour, Plane& plane1, Plane& plane2,
                          int& moved1, int& moved2);

} // namespace Facetrix
#endif
