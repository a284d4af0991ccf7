// The reducing elbow: a circular face lifted step by step about the bend axis, its radius
// changing by equal steps, in a local frame that is aligned onto the end points at the end.
#include <cmath>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "surface.h"

namespace Facetrix {

Body Body::reducingElbow(const Point3d& bendCentre, const Point3d& end1, const Point3d& end2,
                         double radius1, double radius2, int bendApprox, int approx) {
    if (!internal::isFinite(radius1) || !internal::isFinite(radius2) || radius1 <= gEpsAbs ||
        radius2 <= gEpsAbs)
        throw eRadiusMustBePositive;
    if (bendApprox < 4 || approx < 4)
        throw eApproximationMustBeAtLeastFour;
    const Point3d points[3] = {bendCentre, end1, end2};
    internal::requireFinite(points, 3, eBadInput);
    const Vector3d u = end1 - bendCentre;
    const Vector3d v = end2 - bendCentre;
    const double l1 = u.length(), l2 = v.length();
    const double R = (l1 + l2) / 2.0;
    if (std::fabs(l1 - R) > gEpsAbs || std::fabs(l2 - R) > gEpsAbs)
        throw eEndCentersMustHaveEqualDistance;
    if (R <= gEpsAbs || R <= radius1 + gEpsAbs || R <= radius2 + gEpsAbs)
        throw eMajorRadiusMustBeGreaterThanMinorRadius;
    // Ends that coincide lie on one line with the bend centre and leave no bend.
    if (end1.dist(end2) <= gEpsAbs)
        throw eDestinationArgumentsAreColinearOrCoincident;

    // Local frame: bend about +z, the start circle centred on +x facing +y.
    Body body;
    Point3d centre(R, 0.0, 0.0);
    Face* moving = new Face(Circle3d(Line3d(centre, Vector3d(0, 1, 0)), radius1), 2, approx, &body);
    // The twin, facing back, stays as the start cap.
    Face* startCap = body.mpFaceList == moving ? moving->mpNext : body.mpFaceList;
    const Curve* startCurve = moving->mpEdgeLoop->mpCurve;

    const double angle = u.angle(v);
    int count = int(std::floor(angle / kTwoPi * bendApprox + 0.5));
    if (count < 1)
        count = 1;
    const Transf3d rot = Transf3d::rotation(Line3d::kZAxis, angle / count);
    const double dr = (radius2 - radius1) / count;
    double r = radius1;
    Transf3d turned = Transf3d::kIdentity;
    for (int k = 0; k < count; ++k) {
        const double next = r + dr;
        moving->lift(rot * Transf3d::scaling(centre, next / r), 1, &body);
        centre = rot * centre;
        turned = rot * turned;
        r = next;
    }

    // The end cap's edges get the circle of their own end: the start circle turned through
    // the bend with the end radius.
    CircleCurve* endCurve = static_cast<CircleCurve*>(startCurve->copy());
    endCurve->mTransf = turned * static_cast<const CircleCurve*>(startCurve)->mTransf;
    endCurve->mRadius = radius2;
    body.addCurve(endCurve);
    internal::forEachLoopEdge(moving->mpEdgeLoop, [endCurve](Edge* e) { e->mpCurve = endCurve; });

    Surface* side = new UnspecifiedSurface(&body);
    for (Face* f = body.mpFaceList; f; f = f->mpNext)
        if (f != moving && f != startCap)
            f->mpSurface = side;
    body.setAEFAndBEFFlags();
    body.align(Point3d::kNull, Vector3d::kXDir, Vector3d::kYDir, bendCentre, u, v);
    return body;
}

} // namespace Facetrix
