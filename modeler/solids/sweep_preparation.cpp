// The profiles of the extrusions, pyramids and end-point revolutions: tessellated, taken into a
// local frame, and given the surfaces that their swept faces will carry.
#include <cmath>
#include <memory>
#include "consts.h"
#include "core/finite.h"
#include "errors.h"
#include "solids/profile_tessellation.h"
#include "surface.h"

namespace Facetrix {
namespace internal {

namespace {
// The profile plane: through the points with the given normal, or their best plane.
// @throw eBadNormal when its normal is not of unit length.
Plane profilePlane(Point3d const* points, int n, Vector3d const& normal) {
    const Plane plane =
        normal.lengthSqrd() > gEpsNorSqrd ? Plane(points, n, normal) : Plane(points, n);
    // Callers rely on a unit normal: isFlatExtrusion, for one, reads normal % vector as the height
    // of the extrusion.
    if (std::fabs(plane.mNormal.length() - 1.0) >= gEpsNor)
        throw eBadNormal;
    return plane;
}

// The tessellated profile, owning its arrays until they are handed out.
struct Tessellated {
    std::unique_ptr<Point3d[]> points;
    std::unique_ptr<PolygonVertexData*[]> data;
    int count = 0;

    // The raw arrays are adopted right after the call, so a later throw in the caller frees them.
    // The plane of the output is dropped, since the callers keep the one from profilePlane.
    Tessellated(Point3d const* p, PolygonVertexData* const* d, int n, Vector3d const& normal) {
        Point3d* outPoints = nullptr;
        PolygonVertexData** outData = nullptr;
        Plane plane;
        tessellatePolygon(p, d, n, normal, outPoints, outData, count, plane);
        points.reset(outPoints);
        data.reset(outData);
    }
    // Moves the points only. The circles in the data stay in model space, which is why forEachArc
    // maps each centre itself.
    void map(Transf3d const& t) {
        for (int k = 0; k < count; ++k)
            points[k] = t * points[k];
    }
};

// Calls each(datum, centre, radius) for every datum that carries an arc, with the centre of its
// circle in the local frame and the radius made positive.
template <class Each>
void forEachArc(PolygonVertexData* const* data, int n, Transf3d const& toLocal, Each each) {
    if (!data)
        return;
    // Walks the input data rather than the tessellated ones, so an arc split into many pieces is
    // still visited once and gets one surface.
    for (int i = 0; i < n; ++i)
        if (carriesArc(data[i]))
            each(data[i], toLocal * data[i]->mCircle.mAxis.mPoint,
                 std::fabs(data[i]->mCircle.mRadius));
}

// Runs before the checks, so that a throw leaves the caller with null arrays and a zero count.
void clearOutputs(Point3d*& localPoints, Surface**& surfaces, int& count, Transf3d& toModel) {
    localPoints = nullptr;
    surfaces = nullptr;
    count = 0;
    toModel = Transf3d();
}
} // namespace

// Checks the input, tessellates it and maps it into the axis frame, then makes the arc surfaces,
// and last fills one entry per point, taking an arc's surface from its datum.
void prepareEndpointRevolution(Point3d const* points, PolygonVertexData* const* data, int n,
                               Line3d const& axis, int approx, Vector3d const& normal,
                               Point3d*& localPoints, Surface**& surfaces, int& count,
                               Transf3d& toModel) {
    clearOutputs(localPoints, surfaces, count, toModel);
    if (!isFinite(axis) || axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    // The closing piece runs back along the axis, so it may carry no datum at all, and neither of
    // its ends may be rounded off. An arc starting at point 0 is allowed.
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

    Tessellated t(points, data, n, plane.mNormal);
    const int m = t.count;
    // Local x along the axis, local z along the profile normal.
    const Transf3d frame(onPlane.mPoint, onPlane.mVector, plane.mNormal * onPlane.mVector);
    const Transf3d toLocal = frame.invert(1);
    t.map(toLocal);
    // The first and last points are left out because they lie on the axis. Point 1 sets the side
    // for the rest: y values 0, 2, 3, 0 pass, while 0, 2, -1, 0 throw at k = 2.
    for (int k = 1; k < m - 1; ++k)
        if (std::fabs(t.points[k].y) <= gEpsAbs || (t.points[k].y > 0) != (t.points[1].y > 0))
            throw eAxisOfRevolutionIntersectsPolygon;

    // Must run before the loop below, which reads mpSurface. A centre at y = 5 with radius 2 gives
    // a torus of radii 5 and 2; a centre on the axis gives a sphere.
    forEachArc(data, n, toLocal, [&](PolygonVertexData* d, Point3d const& c, double r) {
        // The tube circle of the torus lies in the plane across the axis through the arc's
        // centre.
        if (std::fabs(c.y) > gEpsAbs)
            d->mpSurface = new TorusSurface(Line3d(Point3d(c.x, 0.0, 0.0), Vector3d::kXDir),
                                            std::fabs(c.y), r, approx, d->mApprox, nullptr);
        else
            d->mpSurface = new SphereSurface(c, r, approx, nullptr);
    });

    std::unique_ptr<Surface*[]> swept(new Surface*[m]);
    for (int k = 0; k < m; ++k) {
        swept[k] = nullptr;
        // The piece from the last point to the first lies on the axis and sweeps no face.
        if (k == m - 1)
            break;
        if (t.data[k]) {
            swept[k] = t.data[k]->mpSurface;
            continue;
        }
        const Point3d& a = t.points[k];
        const Point3d& b = t.points[k + 1];
        if (std::fabs(b.x - a.x) <= gEpsAbs)
            continue; // across the axis: the swept faces are planar rings
        const Line3d along(Point3d(a.x, 0.0, 0.0), Vector3d(b.x - a.x, 0.0, 0.0));
        const double r1 = std::fabs(a.y), r2 = std::fabs(b.y);
        // From (1, 2) to (4, 5) the axis piece starts at x = 1 with length 3 and the cone radii
        // are 2 and 5. Radii that differ by less than gEpsAbs make a cylinder.
        if (std::fabs(r1 - r2) >= gEpsAbs)
            swept[k] = new ConeSurface(along, r1, r2, approx, nullptr);
        else
            swept[k] = new CylinderSurface(along, r1, approx, nullptr);
    }
    // Ownership passes to the caller only here, after the last step that can throw; until then the
    // smart pointers free both arrays.
    localPoints = t.points.release();
    surfaces = swept.release();
    count = m;
    toModel = frame;
}

// Both modes share the checks, the tessellation and the frame. isExtrusion decides whether vector
// or apex is read and mapped; the other argument is left untouched.
void prepareExtrusionOrPyramid(Point3d const* points, PolygonVertexData* const* data, int n,
                               Vector3d const& normal, int isExtrusion, Vector3d& vector,
                               Point3d& apex, Point3d*& localPoints, Surface**& surfaces,
                               int& count, Transf3d& toModel) {
    clearOutputs(localPoints, surfaces, count, toModel);
    if (!points)
        throw eProfilePolygonPointerIsNull;
    if (n < 1)
        throw eProfilePolygomNustContainAtLeastOnePoint;
    checkFinitePolygon(points, data, n, normal);
    if (isExtrusion && (!isFinite(vector) || vector.lengthSqrd() <= gEpsNorSqrd))
        throw eNullVector;
    if (!isExtrusion)
        requireFinite(apex, eBadInput);
    const Plane plane = profilePlane(points, n, normal);
    if (!isExtrusion && std::fabs(plane.dist(apex)) <= gEpsAbs)
        throw eApexMustNotLieInPolygon;
    // Catches a vector that passes the null test above but is still too short to keep the two caps
    // apart.
    if (isExtrusion && vector.length() <= gEpsAbs)
        throw ePolygonPointsCoincide;
    if (isExtrusion && isFlatExtrusion(plane.mNormal, vector))
        throw eExtrusionVectorMustNotBeParallelToPolygon;

    Tessellated t(points, data, n, plane.mNormal);
    // The origin is the first input point, which need not be a point of the tessellated profile
    // when that corner is filleted.
    const Transf3d frame(Line3d(points[0], plane.mNormal));
    const Transf3d toLocal = frame.invert(1);
    t.map(toLocal);
    // The mapping has to come before the arc surfaces, which compare vector or apex with centres
    // already in the local frame.
    if (isExtrusion)
        vector = toLocal * vector;
    else
        apex = toLocal * apex;

    // Each arc is judged by its own centre. With a centre at (2, 1, 0), an apex at (2, 1, 6) gives
    // a cone narrowing from r to 0 over height 6, while an apex at (3, 1, 6) gives an unspecified
    // surface.
    forEachArc(data, n, toLocal, [&](PolygonVertexData* d, Point3d const& c, double r) {
        if (isExtrusion && vector.isParallel(Vector3d::kZDir))
            d->mpSurface = new CylinderSurface(Line3d(c, vector), r, d->mApprox, nullptr);
        else if (!isExtrusion && (c - apex).isParallel(Vector3d::kZDir))
            d->mpSurface = new ConeSurface(Line3d(c, apex - c), r, 0.0, d->mApprox, nullptr);
        else
            d->mpSurface = new UnspecifiedSurface(nullptr);
    });

    std::unique_ptr<Surface*[]> swept(new Surface*[t.count]);
    // An arc of five pieces yields five equal pointers, so whoever adds the surfaces to a body
    // must add each one once.
    for (int k = 0; k < t.count; ++k)
        swept[k] = t.data[k] ? t.data[k]->mpSurface : nullptr;
    localPoints = t.points.release();
    surfaces = swept.release();
    count = t.count;
    toModel = frame;
}

} // namespace internal
} // namespace Facetrix
