// Cones and cylinders: a cap or an apex at each end and a band of lengthwise side faces.
#include <cmath>
#include <vector>
#include "body.h"
#include "cone_caps.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"

namespace Facetrix {

using internal::kBottomCapMark;
using internal::kTopCapMark;

// Builds a closed solid between two circles on an axis, either of which may shrink to an apex, and
// treats a cylinder as the case of equal radii. The shorter overloads only fill in arguments, and
// the last one does the work. It checks its input first, then makes the two ends, then walks both
// cap loops in step to add one side face per segment. Each side is partnered with the caps and
// with the side before it, and the seam is joined after the loop.
Body Body::cylinder(const Line3d& axis, double radius, int approx) {
    return cone(axis, Vector3d::kNull, radius, radius, approx);
}

Body Body::cylinder(const Line3d& axis, const Vector3d& baseNormal, double radius, int approx) {
    return cone(axis, baseNormal, radius, radius, approx);
}

Body Body::cone(const Line3d& axis, double radius1, double radius2, int approx) {
    return cone(axis, Vector3d::kNull, radius1, radius2, approx);
}

Body Body::cone(const Line3d& axis, const Vector3d& baseNormal, double radius1, double radius2,
                int approx) {
    if (!internal::isFinite(radius1) || !internal::isFinite(radius2))
        throw eRadiusMustBeNonNegative;
    internal::requireFinite(axis, eBadAxis);
    internal::requireFinite(baseNormal, eBaseNormalPerpendicularToAxisVector);
    // Snapping to exactly 0.0 lets the later == 0.0 tests choose an apex, and it also admits a
    // radius a hair below zero.
    if (std::fabs(radius1) <= gEpsAbs)
        radius1 = 0.0;
    if (std::fabs(radius2) <= gEpsAbs)
        radius2 = 0.0;
    Vector3d n = baseNormal.lengthSqrd() > gEpsNorSqrd ? baseNormal : axis.mVector;
    // Turns n to the side the axis points to, so -n faces out of the bottom cap: for axis (0,0,2)
    // and normal (0,0,-1) the product is -2 and n becomes (0,0,1).
    if (axis.mVector % n < 0.0)
        n = -n;
    if (radius1 < 0.0 || radius2 < 0.0 || (radius1 == 0.0 && radius2 == 0.0))
        throw eRadiusMustBeNonNegative;
    // Caps no more than gEpsAbs apart would coincide.
    if (axis.mVector.length() <= gEpsAbs)
        throw eBadAxis;
    // With slanted caps it is the axis length measured along n, not the full length, that
    // separates the cap planes.
    if (axis.mVector.isPerpend(n) || std::fabs(axis.mVector % n.normalize()) <= gEpsAbs)
        throw eBaseNormalPerpendicularToAxisVector;
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;

    Body body;
    Surface* surface = nullptr;
    // Only caps square to the axis give sides a surface; with slanted caps it stays null.
    if (n.isParallel(axis.mVector)) {
        if (std::fabs(radius1 - radius2) > gEpsAbs)
            surface = new ConeSurface(axis, radius1, radius2, approx, &body);
        else
            surface = new CylinderSurface(axis, radius1, approx, &body);
    }
    const Point3d top = axis.mPoint + axis.mVector;

    // Bottom end: the cap loop runs B0 -> B1 -> ... about -n.
    Vertex* bottomApex = nullptr;
    Edge* bottomEdge = nullptr;
    if (radius1 == 0.0) {
        bottomApex = new Vertex(axis.mPoint, &body);
    } else {
        Face* cap = new Face(Circle3d(Line3d(axis.mPoint, -n), radius1), 0, approx, &body);
        cap->mFlags |= kBottomCapMark;
        bottomEdge = cap->mpEdgeLoop;
    }
    // Top end: the reversed loop T0 -> T(approx-1) -> ..., walked backwards from the edge
    // before its head so that side j meets T(j+1) -> Tj.
    Vertex* topApex = nullptr;
    Edge* topEdge = nullptr;
    if (radius2 == 0.0) {
        topApex = new Vertex(top, &body);
    } else {
        Face* cap = new Face(Circle3d(Line3d(top, -n), radius2), 1, approx, &body);
        cap->mFlags |= kTopCapMark;
        // With approx 4 the loop runs T0 -> T3 -> T2 -> T1, so the edge before the head is T1 ->
        // T0, which side 0 needs above B0 -> B1.
        topEdge = cap->mpEdgeLoop->mpPrev;
    }

    Edge* firstLengthwise = nullptr;
    Edge* previousClosing = nullptr;
    for (int j = 0; j < approx; ++j) {
        Vertex* corners[4];
        Edge* partners[4] = {nullptr, nullptr, nullptr, nullptr};
        Edge* e[4];
        int count = 0, firstLong = 0, secondLong = 0;
        if (bottomEdge && topEdge) {
            // B(j+1) -> Bj -> Tj -> T(j+1)
            corners[0] = bottomEdge->mpNext->mpVertex;
            corners[1] = bottomEdge->mpVertex;
            corners[2] = topEdge->mpNext->mpVertex;
            corners[3] = topEdge->mpVertex;
            partners[0] = bottomEdge;
            // Null for side 0, whose first lengthwise edge therefore stays open until the loop is
            // done.
            partners[1] = previousClosing;
            partners[2] = topEdge;
            count = 4, firstLong = 1, secondLong = 3;
        } else if (topEdge) {
            // apex -> Tj -> T(j+1)
            corners[0] = bottomApex;
            corners[1] = topEdge->mpNext->mpVertex;
            corners[2] = topEdge->mpVertex;
            partners[0] = previousClosing;
            partners[1] = topEdge;
            count = 3, firstLong = 0, secondLong = 2;
        } else {
            // B(j+1) -> Bj -> apex
            corners[0] = bottomEdge->mpNext->mpVertex;
            corners[1] = bottomEdge->mpVertex;
            corners[2] = topApex;
            partners[0] = bottomEdge;
            partners[1] = previousClosing;
            count = 3, firstLong = 1, secondLong = 2;
        }
        Face* side = new Face(corners, nullptr, partners, count, 0, 0, &body, e);
        side->mpSurface = surface;
        e[firstLong]->mFlags |= kApproxEdgeFlag;
        e[secondLong]->mFlags |= kApproxEdgeFlag;
        if (!firstLengthwise)
            firstLengthwise = e[firstLong];
        previousClosing = e[secondLong];
        // The two cap loops run in opposite directions, so one steps forward and the other back;
        // stepping both the same way would twist the sides.
        if (bottomEdge)
            bottomEdge = bottomEdge->mpNext;
        if (topEdge)
            topEdge = topEdge->mpPrev;
    }
    // Closes the seam: the last side ends on the line where side 0 began, and without this pair
    // both edges would lack a partner.
    firstLengthwise->addPartner(previousClosing);
    body.setFaceFlags(eOn, kConvexFaceFlag);
    return body;
}

} // namespace Facetrix
