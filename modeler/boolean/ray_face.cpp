// ray_face.cpp - the ray-against-face test: plane hit, then a 2D parity test in the face.
#include "ray_face.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "bool_state.h"
#include "consts.h"
#include "edge.h"
#include "vertex.h"

namespace Facetrix {
namespace internal {

namespace {

void addCorner(RayTestLoops& loops, Edge* e, int i, int j) {
    const Point3d& p = e->mpVertex->mPoint;
    loops.corners.push_back(RayCorner{p[i], p[j], e});
}

// Collects the loops of the face: its own loop, or in region mode the cycles through its
// new-edge list. Returns 0 when a cycle does not close (a face whose links are not
// committed), which leaves the test undecided.
int collectLoops(Face* face, int useRegions, int i, int j, RayTestLoops& loops) {
    loops.corners.clear();
    loops.loopStarts.clear();
    // The same scratch word chains faces during an interference run, which also gets here through
    // Body::contains, so it may be followed as an edge list only when useRegions is set.
    Edge* list = static_cast<Edge*>(face->mpAux);
    if (!useRegions || !list) {
        Edge* head = face->mpEdgeLoop;
        if (!head)
            return 1;
        loops.loopStarts.push_back(0);
        forEachLoopEdge(head, [&](Edge* e) { addCorner(loops, e, i, j); });
        return 1;
    }
    // Several list edges can lie on one cycle. The marks are cleared first and then set during the
    // walk, so that each cycle is collected once; a cycle entered twice would spoil the parity
    // count.
    for (Edge* x = list; x; x = static_cast<Edge*>(x->mpAux))
        x->setFlagOff(kRayVisitedMark);
    // A guard only: committed cycles always close long before this.
    const size_t limit = size_t(1) << 26;
    for (Edge* start = list; start; start = static_cast<Edge*>(start->mpAux)) {
        if (start->isFlagOn(kRayVisitedMark))
            continue;
        loops.loopStarts.push_back(loops.corners.size());
        Edge* e = start;
        size_t steps = 0;
        do {
            if (e->isFlagOn(kRayNewEdgeMark))
                e->setFlagOn(kRayVisitedMark);
            addCorner(loops, e, i, j);
            e = e->mpNext;
            if (!e || ++steps > limit)
                return 0;
        } while (e != start);
    }
    return 1;
}

} // namespace

int testRayAgainstFace(const Line3d& ray, Face* face, const Interval3d& clip, double tol,
                       Entity*& hit, double best, double& distance, int useRegions) {
    if (!(face->interval() && clip))
        return 0;
    const Plane& plane = face->plane();
    const Point3d& P = ray.mPoint;
    const Vector3d& dir = ray.mVector;
    double f = plane.dist(P);
    // A start on the plane is tested as a point in the face: neither the direction nor best
    // matters then, and the result codes are 1 to 3 instead of 4 to 6.
    int startOnPlane = std::fabs(f) < gEpsAbs;
    Point3d Q = P;
    if (startOnPlane) {
        distance = 0.0;
    } else {
        double dn = plane.mNormal % dir;
        if (std::fabs(dn) < gEpsNor)
            return 0;
        // With the plane z = 5, normal (0, 0, 1) and a start at z = 2, f is -3 and dn is 1, so s
        // is 3. A negative s means the plane lies behind the start.
        double s = -f / dn;
        if (s < 0.0)
            return 0;
        Q = P + dir * s;
        // Written before the loops are tested, so it holds the distance to the plane even when the
        // result is a miss.
        distance = (Q - P).length();
        if (distance >= best)
            return 0;
    }
    Interval3d hitBox = face->interval();
    hitBox.enlarge(tol);
    if (!(hitBox && Q))
        return 0;

    int i, j;
    plane.orthoPlane(i, j);
    // These buffers are shared through gBool and refilled by each call, so the reference must not
    // be kept across another ray-face test.
    RayTestLoops& loops = gBool.rayLoops;
    if (!collectLoops(face, useRegions, i, j, loops))
        return -1;
    const size_t loopCount = loops.loopStarts.size();
    const double qx = Q[i], qy = Q[j];

    // The first attempt uses the projected axes as they are; later ones turn them by a random
    // angle, so that a side lying along the test line no longer does.
    for (int attempt = 0; attempt <= 5; ++attempt) {
        double c = 1.0, s = 0.0;
        if (attempt > 0) {
            double angle = std::fmod(static_cast<double>(std::rand()), kTwoPi);
            c = std::cos(angle);
            s = std::sin(angle);
        }
        const double qu = c * qx + s * qy, qv = -s * qx + c * qy;
        int count = 0;
        int abandoned = 0;
        for (size_t l = 0; l < loopCount && !abandoned; ++l) {
            size_t begin = loops.loopStarts[l];
            size_t end = l + 1 < loopCount ? loops.loopStarts[l + 1] : loops.corners.size();
            for (size_t m = begin; m < end; ++m) {
                const RayCorner& ca = loops.corners[m];
                const RayCorner& cb = loops.corners[m + 1 < end ? m + 1 : begin];
                const double au = c * ca.x + s * ca.y, av = -s * ca.x + c * ca.y;
                const double bu = c * cb.x + s * cb.y, bv = -s * cb.x + c * cb.y;
                // The test line runs from Q towards larger u, so a side wholly to the left cannot
                // be crossed.
                if (au < qu - tol && bu < qu - tol)
                    continue;
                if ((av > qv + tol && bv > qv + tol) || (av < qv - tol && bv < qv - tol))
                    continue;
                // The side's line is a * u + b * v + cc = 0, scaled so that |a| + |b| = 1. For a
                // diagonal side a and b are 0.5 in size, so the value is about 0.71 of the true
                // distance and the band below reaches about 1.41 tol.
                double a = av - bv, b = bu - au;
                double norm = std::fabs(a) + std::fabs(b);
                if (norm > 0.0) {
                    a /= norm;
                    b /= norm;
                }
                double cc = -(a * au + b * av);
                if (std::fabs(a * qu + b * qv + cc) < tol && std::min(au, bu) - tol <= qu &&
                    qu <= std::max(au, bu) + tol) {
                    // Corners come before the side itself, since a point at a corner also lies on
                    // the side and would be reported as an edge hit.
                    if (std::fabs(au - qu) < tol && std::fabs(av - qv) < tol) {
                        hit = ca.edge;
                        return startOnPlane ? 1 : 4;
                    }
                    if (std::fabs(bu - qu) < tol && std::fabs(bv - qv) < tol) {
                        hit = cb.edge;
                        return startOnPlane ? 1 : 4;
                    }
                    hit = ca.edge;
                    return startOnPlane ? 2 : 5;
                }
                // A side almost parallel to the test line has no dependable crossing, and the
                // division by a below would blow up.
                if (std::fabs(a) < gEpsNor) {
                    abandoned = 1;
                    break;
                }
                // Half-open rule: a side counts only when exactly one end lies above the
                // ray line, so a ray through a vertex counts its two sides once together.
                if ((av > qv) == (bv > qv))
                    continue;
                // For the side (2, 0) to (2, 4) and Q = (1, 1), a is -1, b is 0 and cc is 2: the
                // crossing is at u = 2, right of Q, and counts.
                if (-(b * qv + cc) / a > qu)
                    ++count;
            }
        }
        if (abandoned)
            continue;
        // All loops share one count, so a point inside both an outer cycle and a hole cycle gets
        // an even number and misses.
        if (count & 1) {
            hit = face;
            return startOnPlane ? 3 : 6;
        }
        return 0;
    }
    return -1;
}

} // namespace internal
} // namespace Facetrix
