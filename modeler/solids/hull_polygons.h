// hull_polygons.h - the faces of a point set's convex hull found by incremental construction.
#ifndef FACETRIX_HULL_POLYGONS_H
#define FACETRIX_HULL_POLYGONS_H
#include <vector>
#include "point.h"

namespace Facetrix {
namespace internal {

// The hull's faces as polygons of indices into points, counter-clockwise seen from outside.
// Every decision whether a point lies beyond a face is taken once, so the faces always close:
// a point within gEpsAbs of a face's plane counts as on it and is no corner, neighbouring
// triangles whose corners lie within gEpsAbs of one plane make one polygon, and a corner of
// just two polygons within gEpsAbs of the line through its neighbours is dropped from both.
// Each point is added at most once and tested only against the faces it might see, so typical
// input takes time n log n.
// @throw eAtLeast4NonCoplanarPointsRequired when the points span no volume.
std::vector<std::vector<int>> hullPolygons(const std::vector<Point3d>& points);

} // namespace internal
} // namespace Facetrix
#endif
