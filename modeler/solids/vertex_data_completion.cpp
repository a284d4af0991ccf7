// The circles of a profile polygon's vertex data, the tangent points of a fillet and the length
// of a polyline.
#include <algorithm>
#include <cmath>
#include "consts.h"
#include "dxf.h"
#include "errors.h"
#include "solids/profile_tessellation.h"

namespace Facetrix {
namespace internal {

double polylineLength(Point3d const* points, int n, int closed) {
    double length = 0.0;
    for (int k = 0; k + 1 < n; ++k)
        length += points[k].dist(points[k + 1]);
    if (closed && n > 0)
        length += points[0].dist(points[n - 1]);
    return length;
}

namespace {
// The circle of a bulge arc from a to b in the plane through a with the given normal.
Circle3d bulgeCircle(Point3d const& a, Point3d const& b, Vector3d const& normal, double bulge) {
    const Transf3d frame(Line3d(a, normal));
    const Transf3d toLocal = frame.invert(1);
    const Point3d la = toLocal * a, lb = toLocal * b;
    Point2d centre;
    double radius = 0.0;
    bulgeToCircle(Point2d(la.x, la.y), Point2d(lb.x, lb.y), bulge, centre, radius);
    return Circle3d(Line3d(frame * Point3d(centre.x, centre.y, 0.0), normal), radius);
}
} // namespace

void completeVertexData(Point3d const* points, PolygonVertexData* const* data, int n,
                        Vector3d const& normal) {
    if (!data)
        return;
    const bool nullNormal = normal.lengthSqrd() <= gEpsNorSqrd;
    for (int i = 0; i < n; ++i) {
        PolygonVertexData* d = data[i];
        if (!d)
            continue;
        const Point3d& cur = points[i];
        const Point3d& next = points[(i + 1) % n];
        const Point3d& prev = points[(i - 1 + n) % n];
        switch (d->mType) {
        case PolygonVertexData::eArc3d:
            d->mCircle.mAxis.mPoint = d->mCircle.mAxis.project(cur);
            break;
        case PolygonVertexData::eArcByRadius:
            if (nullNormal)
                throw eArcByRadiusNotAllowedForPathPolygons_UseArc3d;
            d->mCircle = Circle3d(cur, next, normal, d->mCircle.mRadius, d->mSide);
            break;
        case PolygonVertexData::eArcByBulge:
            if (d->mBulge == 0.0)
                break;
            if (nullNormal)
                throw eArcByBulgeNotAllowedForPathPolygons_UseArc3d;
            d->mCircle = bulgeCircle(cur, next, normal, d->mBulge);
            break;
        case PolygonVertexData::eFilletByRadius:
            d->mCircle = Circle3d(prev, cur, next, d->mCircle.mRadius);
            break;
        default:
            throw eBadInput;
        }
    }
}

namespace {
// 1 when p lies within the box of a and b enlarged by gEpsAbs, in the coordinates i and j.
bool withinSide(Point3d const& p, Point3d const& a, Point3d const& b, int i, int j) {
    for (int k : {i, j})
        if (p[k] < std::min(a[k], b[k]) - gEpsAbs || p[k] > std::max(a[k], b[k]) + gEpsAbs)
            return false;
    return true;
}
} // namespace

void filletTangentPoints(Circle3d const& circle, Point3d const& last, Point3d const& cur,
                         Point3d const& next, Point3d& s, Point3d& e) {
    const Point3d& centre = circle.mAxis.mPoint;
    s = Line3d(last, cur - last).project(centre);
    e = Line3d(cur, next - cur).project(centre);
    int i, j;
    circle.mAxis.mVector.orthoPlane(i, j);
    if (!withinSide(s, last, cur, i, j) || !withinSide(e, cur, next, i, j))
        throw eFilletRadiusTooLarge;
}

} // namespace internal
} // namespace Facetrix
