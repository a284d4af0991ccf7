// line2d.h - plane-geometry helpers used inside the modeler only.
#ifndef FACETRIX_CORE_LINE2D_H
#define FACETRIX_CORE_LINE2D_H

#include "point.h"

namespace Facetrix {

// The foot of the perpendicular from p on the line q + t v.
// @throw eBadInput when v % v <= gEpsAbsSqrd.
Point2d projectPointOnLine2d(Point2d p, Point2d q, Vector2d v);

} // namespace Facetrix

#endif
