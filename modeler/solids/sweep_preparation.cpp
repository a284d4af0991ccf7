// The profiles of the extrusions, pyramids and end-point revolutions: tessellated, taken into a
// local frame, and given the surfaces that their swept faces will carry.
#include <cmath>
#include <memory>
#include "consts.h"
#include "errors.h"
#include "solids/profile_tessellation.h"
#include "surface.h"

namespace Facetrix {
namespace internal {

namespace {
bool carriesArc(const PolygonVertexData* d) {
    return d && !(d->mType == PolygonVertexData::eArcByBulge && d->mBulge == 0.0);
}

// The profile plane: through the points with the given normal, or their best plane.
// @throw eBadNormal when its normal is not of unit length.
Plane profilePlane(Point3d const* points, int n, Vector3d const& normal) {
    const Plane plane =
        normal.lengthSqrd() > gEpsNorSqrd ? Plane(points, n, normal) : Plane(points, n);
    if (std::fabs(plane.mNormal.length() - 1.0) >= gEpsNor)
        throw eBadNormal;
    return plane;
}

void clearOutputs(Point3d*& localPoints, Surface**& surfaces, int& count, Transf3d& toModel) {
    localPoints = nullptr;
    surfaces = nullptr;
    count = 0;
    toModel = Transf3d();
}
} // namespace

void prepareEndpointRevolution(Point3d const* points, PolygonVertexData* const* data, int n,
                               Line3d const& axis, int approx, Vector3d const& normal,
                               Point3d*& localPoints, Surface**& surfaces, int& count,
                               Transf3d& toModel) {
    clearOutputs(localPoints, surfaces, count, toModel);
    if (axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    if (data) {
        if (data[0] && data[0]->mType == PolygonVertexData::eFilletByRadius)
            throw eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted;
        if (data[n - 1])
            throw data[n - 1]->mType == PolygonVertexData::eFilletByRadius
                ? eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted
                : eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution;
    }
    const Plane plane = profilePlane(points, n, normal);
    const Line3d onPlane = plane.project(axis);
    if (onPlane.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eAxisOfRevolutionMustLieInPolygonPlane;

    Point3d* tessPoints = nullptr;
    PolygonVertexData** tessData = nullptr;
    int m = 0;
    Plane tessPlane;
    tessellatePolygon(points, data, n, plane.mNormal, tessPoints, tessData, m, tessPlane);
    std::unique_ptr<Point3d[]> ownPoints(tessPoints);
    std::unique_ptr<PolygonVertexData*[]> ownData(tessData);

    // Local x along the axis, local z along the profile normal.
    const Transf3d frame(onPlane.mPoint, onPlane.mVector, plane.mNormal * onPlane.mVector);
    const Transf3d toLocal = frame.invert(1);
    for (int k = 0; k < m; ++k)
        tessPoints[k] = toLocal * tessPoints[k];
    for (int k = 1; k < m - 1; ++k)
        if (std::fabs(tessPoints[k].y) <= gEpsAbs || (tessPoints[k].y > 0) != (tessPoints[1].y > 0))
            throw eAxisOfRevolutionIntersectsPolygon;

    if (data)
        for (int i = 0; i < n; ++i) {
            PolygonVertexData* d = data[i];
            if (!carriesArc(d))
                continue;
            const Point3d c = toLocal * d->mCircle.mAxis.mPoint;
            const double r = std::fabs(d->mCircle.mRadius);
            // The tube circle of the torus lies in the plane across the axis through the arc's
            // centre.
            if (std::fabs(c.y) > gEpsAbs)
                d->mpSurface = new TorusSurface(Line3d(Point3d(c.x, 0.0, 0.0), Vector3d::kXDir),
                                                std::fabs(c.y), r, approx, d->mApprox, nullptr);
            else
                d->mpSurface = new SphereSurface(c, r, approx, nullptr);
        }

    std::unique_ptr<Surface*[]> swept(new Surface*[m]);
    for (int k = 0; k < m; ++k) {
        swept[k] = nullptr;
        if (k == m - 1)
            break;
        if (tessData[k]) {
            swept[k] = tessData[k]->mpSurface;
            continue;
        }
        const Point3d& a = tessPoints[k];
        const Point3d& b = tessPoints[k + 1];
        if (std::fabs(b.x - a.x) <= gEpsAbs)
            continue; // across the axis: the swept faces are planar rings
        const Line3d along(Point3d(a.x, 0.0, 0.0), Vector3d(b.x - a.x, 0.0, 0.0));
        const double r1 = std::fabs(a.y), r2 = std::fabs(b.y);
        if (std::fabs(r1 - r2) >= gEpsAbs)
            swept[k] = new ConeSurface(along, r1, r2, approx, nullptr);
        else
            swept[k] = new CylinderSurface(along, r1, approx, nullptr);
    }
    localPoints = ownPoints.release();
    surfaces = swept.release();
    count = m;
    toModel = frame;
}

void prepareExtrusionOrPyramid(Point3d const* points, PolygonVertexData* const* data, int n,
                               Vector3d const& normal, int isExtrusion, Vector3d& vector,
                               Point3d& apex, Point3d*& localPoints, Surface**& surfaces,
                               int& count, Transf3d& toModel) {
    clearOutputs(localPoints, surfaces, count, toModel);
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    if (isExtrusion && vector.lengthSqrd() <= gEpsNorSqrd)
        throw eNullVector;
    const Plane plane = profilePlane(points, n, normal);
    if (!isExtrusion && std::fabs(plane.dist(apex)) <= gEpsAbs)
        throw eApexMustNotLieInPolygon;
    if (isExtrusion && vector.isPerpend(plane.mNormal))
        throw eExtrusionVectorMustNotBeParallelToPolygon;

    Point3d* tessPoints = nullptr;
    PolygonVertexData** tessData = nullptr;
    int m = 0;
    Plane tessPlane;
    tessellatePolygon(points, data, n, plane.mNormal, tessPoints, tessData, m, tessPlane);
    std::unique_ptr<Point3d[]> ownPoints(tessPoints);
    std::unique_ptr<PolygonVertexData*[]> ownData(tessData);

    const Transf3d frame(Line3d(points[0], plane.mNormal));
    const Transf3d toLocal = frame.invert(1);
    for (int k = 0; k < m; ++k)
        tessPoints[k] = toLocal * tessPoints[k];
    if (isExtrusion)
        vector = toLocal * vector;
    else
        apex = toLocal * apex;

    if (data)
        for (int i = 0; i < n; ++i) {
            PolygonVertexData* d = data[i];
            if (!carriesArc(d))
                continue;
            const Point3d c = toLocal * d->mCircle.mAxis.mPoint;
            const double r = std::fabs(d->mCircle.mRadius);
            if (isExtrusion && vector.isParallel(Vector3d::kZDir))
                d->mpSurface = new CylinderSurface(Line3d(c, vector), r, d->mApprox, nullptr);
            else if (!isExtrusion && (c - apex).isParallel(Vector3d::kZDir))
                d->mpSurface = new ConeSurface(Line3d(c, apex - c), r, 0.0, d->mApprox, nullptr);
            else
                d->mpSurface = new UnspecifiedSurface(nullptr);
        }

    std::unique_ptr<Surface*[]> swept(new Surface*[m]);
    for (int k = 0; k < m; ++k)
        swept[k] = tessData[k] ? tessData[k]->mpSurface : nullptr;
    localPoints = ownPoints.release();
    surfaces = swept.release();
    count = m;
    toModel = frame;
}

} // namespace internal
} // namespace Facetrix
