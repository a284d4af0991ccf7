// finite.h - the test that a caller's numbers are all finite (no NaN, no infinity), used by
// every public operation on its coordinates, vectors, sizes, angles and scales before it
// changes anything.
#ifndef FACETRIX_CORE_FINITE_H
#define FACETRIX_CORE_FINITE_H

#include <cmath>
#include "body.h"
#include "circle.h"
#include "errors.h"
#include "line.h"
#include "plane.h"
#include "point.h"
#include "transf.h"
#include "vector.h"
#include "vertex.h"

namespace Facetrix {
namespace internal {

inline bool isFinite(double v) {
    return std::isfinite(v);
}
inline bool isFinite(Vector2d const& v) {
    return isFinite(v.x) && isFinite(v.y);
}
inline bool isFinite(Point2d const& p) {
    return isFinite(p.x) && isFinite(p.y);
}
inline bool isFinite(Vector3d const& v) {
    return isFinite(v.x) && isFinite(v.y) && isFinite(v.z);
}
inline bool isFinite(Point3d const& p) {
    return isFinite(p.x) && isFinite(p.y) && isFinite(p.z);
}
inline bool isFinite(Line3d const& l) {
    return isFinite(l.mPoint) && isFinite(l.mVector);
}
inline bool isFinite(Plane const& p) {
    return isFinite(p.mNormal) && isFinite(p.mD);
}
inline bool isFinite(Circle3d const& c) {
    return isFinite(c.mAxis) && isFinite(c.mRadius);
}
inline bool isFinite(Transf3d const& t) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!isFinite(t.mMatrix[r][c]))
                return false;
    return true;
}
// Every one of the n points; true for no points (a NULL array is the caller's own check).
inline bool isFinite(Point3d const* points, int n) {
    if (!points)
        return true;
    for (int k = 0; k < n; ++k)
        if (!isFinite(points[k]))
            return false;
    return true;
}

// Every vertex point of the body.
inline bool isFinite(Body const& body) {
    for (const Vertex* v = body.vertexList(); v; v = v->next())
        if (!isFinite(v->point()))
            return false;
    return true;
}

// Throws code unless every number of value is finite.
template <class T> void requireFinite(T const& value, ErrorCode code) {
    if (!isFinite(value))
        throw code;
}
// The same for the n points of an array.
inline void requireFinite(Point3d const* points, int n, ErrorCode code) {
    if (!isFinite(points, n))
        throw code;
}

} // namespace internal
} // namespace Facetrix

#endif
