// Pipes: an outer cone with a coaxial inner cone taken out, each cap holding the inner circle as
// a hole joined by a bridge pair.
#include <initializer_list>
#include "body.h"
#include "cone_caps.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"

namespace Facetrix {

namespace {

// The inner cone's caps, emptied when their loops join the outer caps.
const unsigned kInnerCapMark = 0x20000000u;

Face* capWith(const Body& cone, unsigned mark) {
    for (Face* f = cone.faceList(); f; f = f->next())
        if (f->mFlags & mark)
            return f;
    return nullptr;
}

} // namespace

Body Body::pipe(const Line3d& axis, double outerRadius, double innerRadius, int approx) {
    return pipeConic(axis, Vector3d::kNull, outerRadius, innerRadius, outerRadius, innerRadius,
                     approx);
}

Body Body::pipe(const Line3d& axis, const Vector3d& baseNormal, double outerRadius,
                double innerRadius, int approx) {
    return pipeConic(axis, baseNormal, outerRadius, innerRadius, outerRadius, innerRadius, approx);
}

Body Body::pipeConic(const Line3d& axis, double outer1, double inner1, double outer2, double inner2,
                     int approx) {
    return pipeConic(axis, Vector3d::kNull, outer1, inner1, outer2, inner2, approx);
}

Body Body::pipeConic(const Line3d& axis, const Vector3d& baseNormal, double outer1, double inner1,
                     double outer2, double inner2, int approx) {
    for (double r : {inner1, inner2, outer1, outer2})
        if (!internal::isFinite(r) || r <= gEpsAbs)
            throw eRadiusMustBePositive;
    if (!(inner1 < outer1 - gEpsAbs) || !(inner2 < outer2 - gEpsAbs))
        throw eInnerRadiusMustBeSmallerThanOuterRadius;

    Body outer = cone(axis, baseNormal, outer1, outer2, approx);
    Body inner = cone(axis, baseNormal, inner1, inner2, approx);
    Face* outerBottom = capWith(outer, internal::kBottomCapMark);
    Face* outerTop = capWith(outer, internal::kTopCapMark);
    Face* innerBottom = capWith(inner, internal::kBottomCapMark);
    Face* innerTop = capWith(inner, internal::kTopCapMark);
    Edge* oB = outerBottom->mpEdgeLoop;
    Edge* oT = outerTop->mpEdgeLoop;
    Edge* iB = innerBottom->mpEdgeLoop;
    Edge* iT = innerTop->mpEdgeLoop;
    innerBottom->mFlags |= kInnerCapMark;
    innerTop->mFlags |= kInnerCapMark;

    // Reversed, the inner cone's sides face the axis and its cap loops run as holes. Both
    // circles share one frame, so the bridges join the vertices 0 of the two circles.
    inner.negate();
    oB->mergeLoopsAddBridgeEdge(iB->mpNext);
    oT->mergeLoopsAddBridgeEdge(iT->mpNext);
    outer = outer.combine(inner);
    outer.deleteMarkedFaces(kInnerCapMark);
    return outer;
}

} // namespace Facetrix
