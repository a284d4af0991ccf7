// Mass properties with unit density: body volume, centroid, moments and products of inertia,
// summed over the fan triangles of every face loop, and the perimeter, area and centroid of a
// region of faces joined across smooth or bridge edges.
#include <cmath>
#include <vector>
#include "body.h"
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "vertex.h"

namespace Facetrix {

namespace {

const unsigned kMassVisitedMark = 0x80000000u;
const unsigned kMassCrossMark = 0x40000000u;

// Calls visit(P0, P1, P2) for every triangle of the fan from the loop head: (P0, Pk, Pk+1),
// k = 1 .. n - 2. The walk runs at least once, so loops of one or two uses give degenerate
// triangles (which contribute nothing).
template <class Visit> void forEachFanTriangle(const Face* f, Visit visit) {
    const Edge* head = f->mpEdgeLoop;
    if (!head)
        return;
    const Point3d& p0 = head->mpVertex->mPoint;
    for (const Edge* e = head->mpNext;; e = e->mpNext) {
        visit(p0, e->mpVertex->mPoint, e->mpNext->mpVertex->mPoint);
        if (e->mpNext->mpNext == head)
            break;
    }
}

// Whether the region grows across the use e (see Face::massProperties).
bool isCrossed(const Edge* e, int approx, int bridge) {
    return approx < ((e->mFlags & kApproxEdgeFlag) ? 1 : 0) ||
           bridge < ((e->mFlags & kBridgeEdgeFlag) ? 1 : 0);
}

} // namespace

double Body::volume() const {
    double sum = 0.0;
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        const double a = f->area();
        sum += -f->plane().mD * a;
    }
    return sum * (1.0 / 3.0);
}

void Body::massProperties(double& area, double& volume, Point3d& centroid, Point3d& moments,
                          Point3d& products) const {
    area = 0.0;
    double sum = 0.0;
    double sx = 0.0, sy = 0.0, sz = 0.0, qyz = 0.0, qzx = 0.0, qxy = 0.0;
    Point3d c(0.0, 0.0, 0.0);
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        const double a = f->area();
        area += a;
        sum += -f->plane().mD * a;
        forEachFanTriangle(f, [&](const Point3d& a, const Point3d& b, const Point3d& d) {
            const double x0 = a.x, y0 = a.y, z0 = a.z;
            const double x1 = b.x, y1 = b.y, z1 = b.z;
            const double x2 = d.x, y2 = d.y, z2 = d.z;
            const double det = a % (b.toVector3d() * d.toVector3d());
            c += (a + b + d) * det;
            sx += det * (x0 * x0 + x1 * x1 + x2 * x2 + x0 * x1 + x0 * x2 + x1 * x2);
            sy += det * (y0 * y0 + y1 * y1 + y2 * y2 + y0 * y1 + y0 * y2 + y1 * y2);
            sz += det * (z0 * z0 + z1 * z1 + z2 * z2 + z0 * z1 + z0 * z2 + z1 * z2);
            qxy += det * (2.0 * (x0 * y0 + x1 * y1 + x2 * y2) + x0 * (y1 + y2) + x1 * (y0 + y2) +
                          x2 * (y0 + y1));
            qyz += det * (2.0 * (y0 * z0 + y1 * z1 + y2 * z2) + y0 * (z1 + z2) + y1 * (z0 + z2) +
                          y2 * (z0 + z1));
            qzx += det * (2.0 * (x0 * z0 + x1 * z1 + x2 * z2) + x0 * (z1 + z2) + x1 * (z0 + z2) +
                          x2 * (z0 + z1));
        });
    }
    volume = sum * (1.0 / 3.0);
    if (std::fabs(volume) > gEpsAbsSqrd * gEpsAbs)
        centroid = c / (24.0 * volume);
    else
        centroid = Point3d(0.0, 0.0, 0.0);
    moments = Point3d((sy + sz) / 60.0, (sz + sx) / 60.0, (sx + sy) / 60.0);
    products = Point3d(qyz / 120.0, qzx / 120.0, qxy / 120.0);
}

void Face::massProperties(const Body& body, int approx, int bridge, double& perimeter, double& area,
                          Point3d& centroid) const {
    perimeter = 0.0;
    area = 0.0;
    Point3d moment(0.0, 0.0, 0.0);
    body.setFaceFlags(eOff, kMassVisitedMark);

    // The region is flooded with a work list of pending faces, so a smooth surface of many
    // thousands of facets never deepens the call stack.
    std::vector<Face*> pending(1, const_cast<Face*>(this));
    while (!pending.empty()) {
        Face* f = pending.back();
        pending.pop_back();
        if (f->mFlags & kMassVisitedMark)
            continue;
        f->mFlags |= kMassVisitedMark;
        area += f->area();
        const Vector3d n = f->plane().mNormal;
        forEachFanTriangle(f, [&](const Point3d& a, const Point3d& b, const Point3d& d) {
            const Vector3d w = (b - a) * (d - a);
            const double u = (n % w) / 2.0;
            moment += (a + b + d) * (u / 3.0);
        });
        internal::forEachLoopEdge(f->mpEdgeLoop, [&](Edge* e) {
            if (isCrossed(e, approx, bridge)) {
                e->mFlags |= kMassCrossMark;
                for (Edge* g = e->mpPartner; g != e; g = g->mpPartner)
                    if (g->mpFace && !(g->mpFace->mFlags & kMassVisitedMark))
                        pending.push_back(g->mpFace);
            } else {
                perimeter += e->mpNext->mpVertex->mPoint.dist(e->mpVertex->mPoint);
                e->mFlags &= ~kMassCrossMark;
            }
        });
    }
    // A region without area has no centre to speak of: it reports the null point instead of
    // dividing by zero.
    if (area != 0.0)
        centroid = moment / area;
    else
        centroid = Point3d(0.0, 0.0, 0.0);
}

} // namespace Facetrix
