// The revolution about a free axis and the extrusion with scale and twist: both make a one-face
// profile body and sweep it along a circular or a straight path.
#include <cmath>
#include "body.h"
#include "core/finite.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "morphing.h"
#include "polyvertex.h"
#include "profile.h"
#include "solids/profile_tessellation.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// A fixed point above the profile's plane is refused here; one below it by the sweep.
void checkFixedPoint(Face const* profile, Point3d const& fixedPoint) {
    if (profile->plane().dist(fixedPoint) >= gEpsAbs)
        throw eFixedPointMustLieInPolygonPlane;
}

// The numbers of scale and twist must be finite, the fixed point too.
void checkFiniteScaleAndTwist(Point3d const& fixedPoint, double scale, double twist) {
    internal::requireFinite(fixedPoint, eBadInput);
    internal::requireFinite(scale, eScaleFactorMustBePositive);
    internal::requireFinite(twist, eBadInput);
}

} // namespace

Body Body::axisRevolution(Point3d const* const points, PolygonVertexData** const data, int n,
                          Vector3d const& normal, Line3d const& axis, double angle, int approx) {
    return axisRevolution(points, data, n, normal, axis, angle, approx, Point3d::kNull, 1.0, 0.0);
}

Body Body::axisRevolution(Point3d const* const points, PolygonVertexData** const data, int n,
                          Vector3d const& normal, Line3d const& axis, double angle, int approx,
                          Point3d const& fixedPoint, double scale, double twist) {
    Transf3d::isError = 0;
    internal::requireFinite(angle, eAngleMustNotBeZero);
    if (std::fabs(angle) >= kTwoPi - gEpsNor)
        angle = angle < 0.0 ? -kTwoPi : kTwoPi;
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    internal::checkFinitePolygon(points, data, n, normal);
    if (!internal::isFinite(axis) || axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;
    if (std::fabs(angle) <= gEpsNor)
        throw eAngleMustNotBeZero;
    checkFiniteScaleAndTwist(fixedPoint, scale, twist);

    Body profile;
    Face* face = new Face(points, data, n, normal, 0, 0, &profile);
    const Line3d onPlane = face->plane().project(axis);
    if (onPlane.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eAxisOfRevolutionMustLieInPolygonPlane;
    if (scale != 1.0 || twist != 0.0)
        checkFixedPoint(face, fixedPoint);
    checkFaceAgainstAxis(face, onPlane);

    // The loop vertex farthest from the axis (the first of equals) starts the circular path.
    Edge* first = face->edgeLoop();
    Point3d p = first->point();
    double farthest = onPlane.dist(p);
    for (Edge* e = first->next(); e != first; e = e->next())
        if (onPlane.dist(e->point()) > farthest) {
            farthest = onPlane.dist(e->point());
            p = e->point();
        }

    // A turn that moves even the farthest point by no more than gEpsAbs sweeps no solid.
    if (farthest * std::fabs(angle) <= gEpsAbs)
        throw eAngleMustNotBeZero;
    // A negative angle turns the other way round: about the reversed axis by its magnitude.
    const Line3d turn = angle < 0.0 ? Line3d(onPlane.mPoint, -onPlane.mVector) : onPlane;
    const double sweep = std::fabs(angle);
    if ((face->plane().mNormal * turn.mVector) % (p - turn.mPoint) < 0.0)
        profile.negate();

    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(turn.mPoint, turn.mVector), farthest), approx);
    const bool closed = sweep == kTwoPi;
    const Point3d path[2] = {p, Transf3d::rotation(turn, sweep) * p};
    PolygonVertexData* pathData[2] = {&arc, nullptr};
    return extrusionAlongPath(profile, Body(), path, pathData, closed ? 1 : 2, closed ? 1 : 0, 1,
                              fixedPoint, scale, twist, MorphingMap::kNull);
}

Body Body::extrusion(Point3d const* const points, PolygonVertexData** const data, int n,
                     Vector3d const& normal, Vector3d const& vector, Point3d const& fixedPoint,
                     double scale, double twist) {
    Transf3d::isError = 0;
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    internal::checkFinitePolygon(points, data, n, normal);
    if (!internal::isFinite(vector) || vector.lengthSqrd() <= gEpsNorSqrd)
        throw eNullVector;
    checkFiniteScaleAndTwist(fixedPoint, scale, twist);
    // The two ends of the straight path coincide.
    if (vector.length() <= gEpsAbs)
        throw ePolygonPointsCoincide;

    Body profile;
    Face* face = new Face(points, data, n, normal, 0, 0, &profile);
    const Vector3d faceNormal = face->plane().mNormal;
    if (internal::isFlatExtrusion(faceNormal, vector))
        throw eExtrusionVectorMustNotBeParallelToPolygon;
    checkFixedPoint(face, fixedPoint);
    const Point3d start = face->edgeLoop()->point();
    if (faceNormal % vector < 0.0)
        profile.negate();
    const Point3d path[2] = {start, start + vector};
    return extrusionAlongPath(profile, Body(), path, nullptr, 2, 0, 1, fixedPoint, scale, twist,
                              MorphingMap::kNull);
}

} // namespace Facetrix
