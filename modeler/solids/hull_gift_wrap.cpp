// hull_gift_wrap.cpp - the convex hull of a point set by gift wrapping, for the point sets whose
// incremental hull cannot close: there a point beyond a face by just over gEpsAbs may see a
// set of faces with no single horizon, while wrapping decides each face from the plane turned
// about an edge. A first face is found by turning a plane about two axes from the leftmost
// point; then every edge still without a partner is wrapped by turning a plane about it until
// it meets the remaining points. Points coplanar with a wrap's plane make one polygonal face,
// walked out in 2D. Its time grows with the points times the faces.
#include <algorithm>
#include <cmath>
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "vertex.h"
#include "solids/hull_support.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {

using internal::kHullMark;

// One wrap: a plane turned about an axis through the pivot, in the plane spanned by v (where
// the turn starts) and u. A point q is seen as (a, b) = (v . (q - P), u . (q - P)); the wrap
// keeps the direction turned farthest clockwise from v, and the points within gEpsAbs of it.
struct HullWrap {
    Point3d pivot;
    Vector3d u, v;
    double c, s;                   // the best direction so far, |c| + |s| = 1
    Vertex* best;                  // the point that gave it
    std::vector<Vertex*> coplanar; // points on the best direction, the most recent last
};

HullWrap gWrap;

void hullStartWrap(const Point3d& pivot, const Vector3d& u, const Vector3d& v) {
    gWrap.pivot = pivot;
    gWrap.u = u;
    gWrap.v = v;
    gWrap.c = 1.0;
    gWrap.s = 0.0;
    gWrap.best = nullptr;
    gWrap.coplanar.clear();
}

void hullConsider(Vertex* q) {
    const Vector3d d = q->mPoint - gWrap.pivot;
    const double a = gWrap.v % d;
    const double b = gWrap.u % d;
    const double cross = b * gWrap.c - gWrap.s * a;
    const double size = std::fabs(a) + std::fabs(b);
    if (cross > gEpsAbs || size <= gEpsAbs || (a > 0.0 && b >= -gEpsAbs))
        return;
    if (std::fabs(cross) > gEpsAbs)
        gWrap.coplanar.clear();
    gWrap.coplanar.push_back(q);
    if (cross < 0.0 || !gWrap.best) {
        gWrap.best = q;
        gWrap.c = a / size;
        gWrap.s = b / size;
    }
}

// Every body vertex but the axis ends is offered to the wrap.
void hullConsiderAll(const Body& body, const Vertex* end1, const Vertex* end2) {
    for (Vertex* q = body.mpVertexList; q; q = q->mpNext)
        if (q != end1 && q != end2)
            hullConsider(q);
}

// The plane through the axis p1-p2 and the best point, with the coplanar points above it
// dropped. @throw eAtLeast4NonCoplanarPointsRequired without a best point or when the three
// are collinear.
Plane hullFinishPlane(const Point3d& p1, const Point3d& p2) {
    if (!gWrap.best)
        throw eAtLeast4NonCoplanarPointsRequired;
    const Plane plane(p1, p2, gWrap.best->mPoint);
    if (!plane.isValid()) {
        gWrap.best = nullptr;
        gWrap.coplanar.clear();
        throw eAtLeast4NonCoplanarPointsRequired;
    }
    auto above = [&](Vertex* q) { return plane.dist(q->mPoint) > gEpsAbs; };
    gWrap.coplanar.erase(std::remove_if(gWrap.coplanar.begin(), gWrap.coplanar.end(), above),
                         gWrap.coplanar.end());
    return plane;
}

// The plane of the first face, facing away from the other points, and the vertices on it (in
// list order).
Plane hullFirstPlane(const Body& body, std::vector<Vertex*>& onPlane) {
    Vertex* p0 = nullptr;
    for (Vertex* q = body.mpVertexList; q; q = q->mpNext)
        if (!p0 || q->mPoint.x < p0->mPoint.x)
            p0 = q;
    const Point3d& origin = p0->mPoint;
    hullStartWrap(origin, Vector3d(-1.0, 0.0, 0.0), Vector3d(0.0, 1.0, 0.0));
    hullConsiderAll(body, p0, nullptr);
    hullFinishPlane(origin, origin + Vector3d::kZDir);
    Vertex* b1 = gWrap.best;
    const Vector3d d = b1->mPoint - origin;
    const Vector3d u = (d * Vector3d::kZDir).normalize();
    hullStartWrap(origin, u, (u * d).normalize());
    hullConsiderAll(body, p0, b1);
    Plane plane = hullFinishPlane(origin, b1->mPoint);
    double others = 0.0;
    for (Vertex* q = body.mpVertexList; q; q = q->mpNext) {
        const double dist = plane.dist(q->mPoint);
        if (std::fabs(dist) <= gEpsAbs)
            onPlane.push_back(q);
        else
            others += dist;
    }
    if (onPlane.size() < 3)
        throw eAtLeast4NonCoplanarPointsRequired;
    if (others > 0.0)
        plane = -plane;
    return plane;
}

// The plane of the face beyond e (from A to B) and its vertices: B, A, then the points found
// on it.
Plane hullNextPlane(const Body& body, const Edge* e, std::vector<Vertex*>& onPlane) {
    Vertex* a = e->mpVertex;
    Vertex* b = e->mpNext->mpVertex;
    hullStartWrap(a->mPoint, e->mpFace->plane().mNormal, e->normal());
    hullConsiderAll(body, a, b);
    const Plane plane = hullFinishPlane(b->mPoint, a->mPoint);
    onPlane.push_back(b);
    onPlane.push_back(a);
    onPlane.insert(onPlane.end(), gWrap.coplanar.rbegin(), gWrap.coplanar.rend());
    return plane;
}

// The convex polygon of the points (which lie on the plane), counter-clockwise about the
// plane's normal: a 2D wrap from the point of least i (then least j); points inside get no
// corner. A point within gEpsAbs of the line to the chosen next corner is collinear with it and
// the farthest of them is taken: the distance tolerance that made the points coplanar, so that
// two faces agree on the points along their shared edge (an angle tolerance would let one face
// take as a corner a point that its neighbour finds on the edge, and leave the hull open).
std::vector<Vertex*> hullPolygon(const Plane& plane, const std::vector<Vertex*>& points) {
    int i, j;
    plane.orthoPlane(i, j);
    double least = points.front()->mPoint[i];
    for (Vertex* q : points) {
        q->setFlagOff(kHullMark);
        least = std::min(least, q->mPoint[i]);
    }
    Vertex* start = nullptr;
    for (Vertex* q : points)
        if (q->mPoint[i] <= least + gEpsAbs && (!start || q->mPoint[j] < start->mPoint[j]))
            start = q;
    std::vector<Vertex*> polygon;
    double dirU = 0.0, dirV = -1.0;
    Vertex* current = start;
    do {
        polygon.push_back(current);
        double refU = -dirU, refV = -dirV;
        Vertex* next = nullptr;
        for (Vertex* q : points) {
            if (q == current || q->isFlagOn(kHullMark))
                continue;
            const double wu = q->mPoint[i] - current->mPoint[i];
            const double wv = q->mPoint[j] - current->mPoint[j];
            const double size = std::fabs(wu) + std::fabs(wv);
            if (size <= 0.0)
                continue; // projects onto the current corner: never the next one
            // Signed distance of q from the line along ref, negative on its clockwise side.
            const double t = (refU * wv - refV * wu) / std::sqrt(refU * refU + refV * refV);
            if (t < -gEpsAbs) {
                refU = wu / size;
                refV = wv / size;
                next = q;
            } else if (std::fabs(t) <= gEpsAbs) {
                if (!next ||
                    next->mPoint.distSqrd(current->mPoint) < q->mPoint.distSqrd(current->mPoint))
                    next = q;
            }
        }
        if (!next)
            throw eAtLeast4NonCoplanarPointsRequired;
        const double length = std::sqrt(refU * refU + refV * refV);
        dirU = length > kEpsZero ? refU / length : 0.0;
        dirV = length > kEpsZero ? refV / length : 0.0;
        next->setFlagOn(kHullMark);
        current = next;
    } while (current != start);
    // A walk that closes after one or two corners found no area (points nearly collinear).
    if (polygon.size() < 3)
        throw eAtLeast4NonCoplanarPointsRequired;
    return polygon;
}

// A new face of the body on the points, facing along the plane's normal.
Face* hullMakeFace(Body& body, const Plane& plane, std::vector<Vertex*>& points) {
    std::vector<Vertex*> corners = points.size() == 3 ? points : hullPolygon(plane, points);
    Face* face = new Face(&body);
    makeEdgeLoop(corners.data(), nullptr, nullptr, static_cast<int>(corners.size()), 0, face,
                 nullptr);
    if (corners.size() == 3 && face->plane().mNormal % plane.mNormal < 0.0)
        face->negate();
    face->plane();
    return face;
}

Edge* hullEdgeAfter(const Edge* x) {
    return static_cast<Edge*>(x->mpAux);
}

// Files the face's edges under their start vertices and partners each edge that has none with
// the edge running back along it (failing that, one running the same way).
void hullLinkFace(Face* face) {
    internal::forEachLoopEdge(face->mpEdgeLoop, [](Edge* e) {
        e->mpAux = e->mpVertex->mpAux;
        e->mpVertex->mpAux = e;
    });
    internal::forEachLoopEdge(face->mpEdgeLoop, [](Edge* e) {
        if (e->mpPartner != e)
            return;
        Vertex* a = e->mpVertex;
        Vertex* b = e->mpNext->mpVertex;
        Edge* partner = nullptr;
        for (Edge* x = static_cast<Edge*>(a->mpAux); x && !partner; x = hullEdgeAfter(x))
            if (x != e && x->mpPrev->mpVertex == b)
                partner = x->mpPrev;
        for (Edge* x = static_cast<Edge*>(a->mpAux); x && !partner; x = hullEdgeAfter(x))
            if (x != e && x->mpNext->mpVertex == b)
                partner = x;
        if (partner)
            e->addPartner(partner);
    });
}

} // namespace

namespace internal {

Body giftWrapHull(const Point3d* points, int count) {
    Body body;
    hullLoadPoints(body, points, count);
    const int kept = body.vertexCount();
    std::vector<Face*> queue;
    std::vector<Vertex*> onPlane;
    const Plane first = hullFirstPlane(body, onPlane);
    queue.push_back(hullMakeFace(body, first, onPlane));
    hullLinkFace(queue.back());
    for (size_t k = 0; k < queue.size(); ++k) {
        Edge* head = queue[k]->mpEdgeLoop;
        Edge* e = head;
        do {
            if (e->mpPartner == e) {
                // A hull of n points has at most 2n - 4 faces; more means the wraps went
                // astray on nearly degenerate input and would never close.
                if (static_cast<int>(queue.size()) >= 2 * kept - 4)
                    throw eAtLeast4NonCoplanarPointsRequired;
                onPlane.clear();
                const Plane plane = hullNextPlane(body, e, onPlane);
                queue.push_back(hullMakeFace(body, plane, onPlane));
                hullLinkFace(queue.back());
            }
            e = e->mpNext;
        } while (e != head);
    }
    hullCheckClosed(body);
    return body;
}

} // namespace internal
} // namespace Facetrix
