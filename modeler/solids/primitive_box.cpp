// The axis-parallel box: a two-sided bottom quad lifted into a closed solid.
#include <cmath>
#include "body.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"

namespace Facetrix {

Body Body::box(const Point3d& corner, const Vector3d& size) {
    if (!internal::isFinite(size) || std::fabs(size.x) <= gEpsAbs || std::fabs(size.y) <= gEpsAbs ||
        std::fabs(size.z) <= gEpsAbs)
        throw eBoxSizesMustNotBeZero;
    internal::requireFinite(corner, eBadInput);
    const Point3d other = corner + size;
    const Point3d lo(std::fmin(corner.x, other.x), std::fmin(corner.y, other.y),
                     std::fmin(corner.z, other.z));
    const Point3d hi(std::fmax(corner.x, other.x), std::fmax(corner.y, other.y),
                     std::fmax(corner.z, other.z));
    Body body;
    const Point3d base[4] = {Point3d(lo.x, lo.y, lo.z), Point3d(hi.x, lo.y, lo.z),
                             Point3d(hi.x, hi.y, lo.z), Point3d(lo.x, hi.y, lo.z)};
    // The face and its reversed twin; lifting the face makes it the top, the twin the bottom.
    Face* top = new Face(base, 4, 2, 0, &body, nullptr);
    top->lift(Transf3d::translation(Vector3d(0.0, 0.0, hi.z - lo.z)), 0, &body);
    body.setFaceFlags(eOn, kConvexFaceFlag);
    return body;
}

} // namespace Facetrix
