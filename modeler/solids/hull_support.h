// hull_support.h - what the two ways of building a convex hull share: the loaded points, the
// mark of the hull's vertices and the closing test.
#ifndef FACETRIX_HULL_SUPPORT_H
#define FACETRIX_HULL_SUPPORT_H
#include "body.h"
#include "point.h"

namespace Facetrix {
namespace internal {

// Marks the vertices of a hull under construction (a face's 2D walk, the used ones); left set
// on the finished hull's vertices.
const unsigned kHullMark = 0x40000000u;

// One vertex per point, sorted so that the body's list runs by decreasing x; a point within
// gEpsAbs (summed over the axes) of one already kept is dropped. Every vertex's mpAux is NULL.
// @throw eAtLeast4NonCoplanarPointsRequired for a NULL array or fewer than 4 kept points.
void hullLoadPoints(Body& body, const Point3d* points, int count);

// @throw eAtLeast4NonCoplanarPointsRequired unless every edge is paired with one use running
// back along it.
void hullCheckClosed(const Body& body);

// The hull of the points by gift wrapping (time: points times faces), for the point sets whose
// incremental hull finds no single horizon. Unused vertices are left in the body.
// @throw eAtLeast4NonCoplanarPointsRequired where the wraps do not close.
Body giftWrapHull(const Point3d* points, int count);

} // namespace internal
} // namespace Facetrix
#endif
