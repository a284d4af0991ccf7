// The surfaces of the side faces of a path sweep: the cylinder, cone or torus that each band of
// faces approximates when the profile is carried rigidly, an unspecified smooth surface when the
// sweep changes the profile on the way.
#include <cmath>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "face.h"
#include "path_station.h"
#include "polyvertex.h"
#include "surface.h"

namespace Facetrix {
namespace internal {

namespace {

// The edge along a profile edge of the band that starts at that profile: the loft leaves it in
// the profile edge's scratch word, except on the first profile of a closed loft, whose closing
// band came last and left its own edge there, the partner of the one wanted.
Edge* bandEdge(Edge const* profileEdge, bool closingProfile) {
    Edge* link = static_cast<Edge*>(profileEdge->mpAux);
    return closingProfile ? link->partner() : link;
}

// Sets the surface on the side face along a band edge, and on the second triangle when the
// loft split that face's quadrilateral.
void setSideSurface(Edge* link, Surface* s) {
    link->face()->mpSurface = s;
    if (link->face()->edgeCount() == 3)
        link->prev()->partner()->face()->mpSurface = s;
}

// The surface of a profile edge swept along an arc piece when the profile edge has no curve:
// a cylinder or cone about the arc's axis when the band turns about that axis, else none.
Surface* revolvedStraightEdge(Edge const* e, Vector3d const& out, PolygonVertexData const* arc,
                              Body& body) {
    const Line3d& axis = arc->mCircle.mAxis;
    const Point3d p1 = e->point(), p2 = e->next()->point();
    if (!out.isPerpend(axis.mVector) || (p2 - p1).isPerpend(axis.mVector))
        return nullptr;
    const Point3d f1 = axis.project(p1), f2 = axis.project(p2);
    const double r1 = axis.dist(p1), r2 = axis.dist(p2);
    const Line3d line(f1, f2 - f1);
    if (std::fabs(r2 - r1) < gEpsAbs)
        return new CylinderSurface(line, r1, arc->mApprox, &body);
    return new ConeSurface(line, r1, r2, arc->mApprox, &body);
}

// The surface that a circle of the profile sweeps along the piece: a cylinder along a straight
// piece that leaves at right angles to the profile, a torus about an arc's axis, none where the
// band runs within the profile's plane, else an unspecified one.
Surface* sweptCircle(CircleCurve const& circle, Vector3d const& out, Vector3d const& dir,
                     PolygonVertexData const* arc, Body& body) {
    const Point3d o = circle.origin();
    if (!arc) {
        if (out.isParallel(dir))
            return new CylinderSurface(Line3d(o, dir), circle.radius(), circle.approx(), &body);
        if (out.isPerpend(dir))
            return nullptr;
        return new UnspecifiedSurface(&body);
    }
    const Line3d& axis = arc->mCircle.mAxis;
    if (!out.isPerpend(axis.mVector))
        return new UnspecifiedSurface(&body);
    return new TorusSurface(Line3d(axis.project(o), axis.mVector), axis.dist(o), circle.radius(),
                            arc->mApprox, circle.approx(), &body);
}

} // namespace

void assignSweepSurfaces(Body& result, std::vector<PathStation>& stations, Body const& reference,
                         int closed, int rigid, int identityMap) {
    if (!identityMap)
        return;
    const int c = int(stations.size());
    if (rigid)
        for (PathStation& st : stations)
            st.mpProfile->transform(st.mToRightSection);
    Edge* const refFirst = reference.faceList()->edgeLoop();
    const int bands = closed ? c : c - 1;
    for (int k = 0; k < bands; ++k) {
        const PathStation& st = stations[k];
        const int prev = k == 0 ? c - 1 : k - 1;
        const int next = k + 1 < c ? k + 1 : 0;
        PolygonVertexData const* prevData = stations[prev].mpData;
        PolygonVertexData const* data = st.mpData;
        const Vector3d dir = stations[next].mPoint - st.mPoint;
        const bool innerArc = k > 0 && prevData && prevData == data;
        if (rigid)
            for (Curve* cv = reference.curveList(); cv; cv = cv->next())
                cv->transform(st.mToStation, Transf3d::eGeneral, Vector3d::kNull);

        const bool closingProfile = closed && k == 0;
        Edge* const first = st.mpProfile->faceList()->edgeLoop();
        Edge* e = first;
        Edge* r = refFirst;
        do {
            Surface* s = nullptr;
            Curve* curve = r->curve();
            if (innerArc)
                s = bandEdge(e, false)->partner()->face()->mpSurface;
            else if (e != first && curve && curve == r->prev()->curve())
                s = bandEdge(e->prev(), closingProfile)->face()->mpSurface;
            else if (!rigid)
                s = (curve || data) ? new UnspecifiedSurface(&result) : nullptr;
            else if (!curve)
                s = data ? revolvedStraightEdge(e, st.mOutDirection, data, result) : nullptr;
            else if (curve->type() != Curve::eCircle)
                s = new UnspecifiedSurface(&result);
            else
                s = sweptCircle(*static_cast<CircleCurve*>(curve), st.mOutDirection, dir, data,
                                result);
            setSideSurface(bandEdge(e, closingProfile), s);
            e = e->next();
            r = r->next();
        } while (e != first);
    }
}

} // namespace internal
} // namespace Facetrix
