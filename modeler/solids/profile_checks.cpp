// The checks of a profile body, of a profile face against an axis of revolution and of a point
// polygon against its plane.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>
#include "body.h"
#include "consts.h"
#include "core/finite.h"
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "profile.h"
#include "solids/profile_tessellation.h"
#include "vertex.h"

namespace Facetrix {

namespace {

// 1 when two of the points lie within gEpsAbs of each other. Two such points are that close
// along every axis too, so the points are sorted along the axis of their widest spread and
// each is compared only with those that follow it within gEpsAbs there: about n log n for a
// path, instead of comparing every pair.
int hasCoincidentPoints(Point3d const* points, int n) {
    Point3d lo = points[0], hi = points[0];
    for (int i = 1; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], points[i][k]);
            hi[k] = std::max(hi[k], points[i][k]);
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (hi[k] - lo[k] > hi[axis] - lo[axis])
            axis = k;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return points[a][axis] < points[b][axis]; });
    for (int a = 0; a < n; ++a) {
        const Point3d& p = points[order[a]];
        for (int b = a + 1; b < n && points[order[b]][axis] - p[axis] <= gEpsAbs; ++b)
            if (p.distSqrd(points[order[b]]) <= gEpsAbsSqrd)
                return 1;
    }
    return 0;
}

} // namespace

namespace internal {
void checkProfile(Body const* profile) {
    if (!profile)
        throw eBodyPointerIsNull;
    const Face* face = profile->faceList();
    if (!face || face->next())
        throw eBodyProfileMustContainExactlyOneFace;
    if (!face->edgeLoop())
        throw eFaceHasNoEdges;
    if (face->edgeCount() < 3)
        throw eFaceMustHaveAtLeastThreeEdges;
    if (!isFinite(*profile) || !face->isPlanar(gEpsAbs))
        throw eNonPlanarProfileFace;
}

std::vector<Edge*> profileLoop(Body const& body) {
    std::vector<Edge*> edges;
    const Face* face = body.faceList();
    Edge* head = face ? face->edgeLoop() : nullptr;
    if (!head)
        return edges;
    forEachLoopEdge(head, [&edges](Edge* e) { edges.push_back(e); });
    return edges;
}
} // namespace internal

void checkProfile(Body const& profile) {
    internal::checkProfile(&profile);
}

void checkFaceAgainstAxis(Face* face, Line3d const& axis) {
    if (!face)
        throw eFacePointerIsNull;
    const Vector3d d = axis.mVector;
    if (d.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    int u, v;
    face->plane().orthoPlane(u, v);
    const Point3d a = axis.mPoint;
    // The 2D cross product of the projected axis direction with q - a: its sign tells the
    // side of the axis on which q lies.
    auto side = [&](const Point3d& q) { return d[u] * (q[v] - a[v]) - d[v] * (q[u] - a[u]); };
    Edge* head = face->edgeLoop();
    if (!head)
        return;
    const bool positive = side(head->vertex()->point()) > 0;
    internal::forEachLoopEdge(head, [&](const Edge* e) {
        const double s = side(e->vertex()->point());
        if (std::fabs(s) <= gEpsAbs || (s > 0) != positive)
            throw eAxisOfRevolutionIntersectsPolygon;
    });
}

ErrorCode checkPolygon(Point3d const* const points, int n, Plane const& plane,
                       Vector3d const& normal) {
    if (!internal::isFinite(points, n) || !internal::isFinite(normal))
        return eBadPolygon;
    if (normal.lengthSqrd() <= gEpsNorSqrd) {
        if (!points || n < 2)
            return eBadPolygon;
        return hasCoincidentPoints(points, n) ? ePolygonPointsCoincide : eOk;
    }
    if (!points || !internal::isFinite(plane))
        return eBadPolygon;
    int i, j;
    normal.orthoPlane(i, j);
    if (isPolygonSelfIntersecting(points, n, i, j))
        return ePolygonIsSelfIntersectingOrTouching;
    if (std::fabs(plane.mNormal.length() - 1.0) >= gEpsNor)
        return eBadPolygon;
    if (!plane.mNormal.isParallel(normal))
        return ePolygonNormalNotPerpendicularToPolygonPlane;
    for (int k = 0; k < n; ++k)
        if (plane.dist(points[k]) > gEpsAbs)
            return eNonPlanarPolygon;
    return eOk;
}

} // namespace Facetrix
