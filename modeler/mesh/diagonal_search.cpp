// The diagonal search of face triangulation: from a reflex corner an axis-parallel ray finds
// the nearest side ahead, and the target is the acceptable corner seen at the smallest angle
// from the ray.
#include <cmath>
#include "consts.h"
#include "edge.h"
#include "vertex.h"
#include "mesh/triangulation_ring.h"

namespace Facetrix {
namespace internal {

namespace {

// The state of the current search.
struct RaySearch {
    TriangulationNode* q;      // the reflex corner
    double ou, ov;             // the ray's origin (q's point)
    bool alongU;               // the ray runs along u (else v)
    bool positive;             // toward +u or +v
    TriangulationNode* hit;    // the side the ray meets first
    TriangulationNode* target; // the best candidate so far
    double e, d;               // its score: direction cosine pair along and off the ray
} gRay;

// How far p lies to the left of the side of node s (positive: left).
double leftOf(const TriangulationNode* s, double u, double v) {
    return s->du * (v - s->v) - s->dv * (u - s->u);
}

bool boxMeetsRay(const Interval2d& box) {
    if (gRay.alongU) {
        if (box.lower.y > gRay.ov || box.upper.y < gRay.ov)
            return false;
        return gRay.positive ? box.upper.x >= gRay.ou : box.lower.x <= gRay.ou;
    }
    if (box.lower.x > gRay.ou || box.upper.x < gRay.ou)
        return false;
    return gRay.positive ? box.upper.y >= gRay.ov : box.lower.y <= gRay.ov;
}

// The signed distance along the ray from its origin to where the side a -> b crosses the
// ray's line.
double rayParameter(const TriangulationNode* a, const TriangulationNode* b) {
    double t;
    if (gRay.alongU) {
        const double dv = b->v - a->v;
        t = std::fabs(dv) > gEpsAbs ? a->u + (gRay.ov - a->v) * (b->u - a->u) / dv - gRay.ou
                                    : a->u - gRay.ou;
    } else {
        const double du = b->u - a->u;
        t = std::fabs(du) > gEpsAbs ? a->v + (gRay.ou - a->u) * (b->v - a->v) / du - gRay.ov
                                    : a->v - gRay.ov;
    }
    return gRay.positive ? t : -t;
}

bool isInReflexCone(const TriangulationNode* q, const TriangulationNode* n) {
    const double in = leftOf(q->prev, n->u, n->v);
    const double out = leftOf(q, n->u, n->v);
    if (in > gEpsAbs || out > gEpsAbs)
        return true;
    if (std::fabs(in) > gEpsAbs || std::fabs(out) > gEpsAbs)
        return false;
    const bool spike = q->prev->edge->mpVertex == q->next->edge->mpVertex;
    return spike && (q->next->u - q->u) * (n->u - q->u) + (q->next->v - q->v) * (n->v - q->v) < 0.0;
}

bool isAcceptableCandidate(const TriangulationNode* n) {
    const TriangulationNode* q = gRay.q;
    const Vertex* v = n->edge->mpVertex;
    if (v == q->edge->mpVertex || v == q->next->edge->mpVertex || v == q->prev->edge->mpVertex)
        return false;
    const TriangulationNode* h = gRay.hit;
    if (v == h->edge->mpVertex || v == h->next->edge->mpVertex || leftOf(h, n->u, n->v) > gEpsAbs)
        return isInReflexCone(q, n);
    return false;
}

bool isNearer(const TriangulationNode* n, const TriangulationNode* than) {
    const double qu = gRay.q->u, qv = gRay.q->v;
    const double a = (n->u - qu) * (n->u - qu) + (n->v - qv) * (n->v - qv);
    const double b = (than->u - qu) * (than->u - qu) + (than->v - qv) * (than->v - qv);
    return a < b;
}

void considerCandidate(TriangulationNode* n) {
    double e, d;
    if (gRay.alongU) {
        e = gRay.positive ? n->u - gRay.ou : gRay.ou - n->u;
        d = std::fabs(n->v - gRay.ov);
    } else {
        e = gRay.positive ? n->v - gRay.ov : gRay.ov - n->v;
        d = std::fabs(n->u - gRay.ou);
    }
    if (d <= gEpsAbs) {
        if (e <= 0.0 || !isAcceptableCandidate(n))
            return;
        if (gRay.target && gRay.d == 0.0 && !isNearer(n, gRay.target))
            return;
        gRay.target = n;
        gRay.e = 1.0;
        gRay.d = 0.0;
        return;
    }
    const double o = d + std::fabs(e);
    const double l = (d * gRay.e - gRay.d * e) / o;
    if (l > 1e-10 || !isAcceptableCandidate(n))
        return;
    if (std::fabs(l) <= 1e-10 && gRay.target && !isNearer(n, gRay.target))
        return;
    gRay.target = n;
    gRay.e = e / o;
    gRay.d = d / o;
}

// Among the nodes of the target's vertex, from the target on, the first whose corner holds
// the direction back to the origin.
TriangulationNode* pickVertexOccurrence(TriangulationNode* target) {
    const Vertex* vertex = target->edge->mpVertex;
    TriangulationNode* n = target;
    do {
        if (n->edge->mpVertex == vertex) {
            const double wu = gRay.ou - n->u, wv = gRay.ov - n->v;
            const TriangulationNode* p = n->prev;
            const bool a = cross(p->du, p->dv, wu, wv) > 0.0;
            const bool b = cross(n->du, n->dv, wu, wv) > 0.0;
            const bool reflex = cross(p->du, p->dv, n->du, n->dv) < 0.0;
            if ((a != b && reflex) || (a && b))
                return n;
        }
        n = n->next;
    } while (n != target);
    return nullptr;
}

} // namespace

bool splitAtReflexCorner(TriangulationNode* q, TriangulationNode** target) {
    const bool spike = q->prev->edge->mpVertex == q->next->edge->mpVertex;
    const double su = spike ? q->prev->du : q->prev->du - q->du;
    const double sv = spike ? q->prev->dv : q->prev->dv - q->dv;
    gRay.q = q;
    gRay.ou = q->u;
    gRay.ov = q->v;
    gRay.alongU = std::fabs(su) >= std::fabs(sv);
    gRay.positive = gRay.alongU ? su > 0.0 : sv > 0.0;
    gRay.hit = nullptr;
    gRay.target = nullptr;

    const Vertex* qv = q->edge->mpVertex;
    double best = kMaxReal;
    for (TriangulationNode* s = q->next; s != q->prev; s = s->next) {
        if (!boxMeetsRay(s->box))
            continue;
        if (s->edge->mpVertex == qv || s->next->edge->mpVertex == qv)
            continue;
        const double t = rayParameter(s, s->next);
        if (std::fabs(t) <= gEpsAbs)
            return false;
        const bool farApart = std::fabs(t - best) > gEpsAbs;
        if ((farApart && t > 0.0 && t < best) ||
            (!farApart && leftOf(s, gRay.ou, gRay.ov) > gEpsAbs)) {
            gRay.hit = s;
            best = t;
        }
    }
    if (!gRay.hit || leftOf(gRay.hit, gRay.ou, gRay.ov) <= -gEpsAbs)
        return false;

    gRay.e = -1.0;
    gRay.d = 0.0;
    considerCandidate(gRay.hit);
    considerCandidate(gRay.hit->next);
    if (!gRay.target)
        return false;
    for (TriangulationNode* n = q->next; n != q->prev; n = n->next)
        considerCandidate(n);
    TriangulationNode* t = gRay.target;
    if (t->edge->mpVertex->mFlags & kRingRepeatedMark) {
        t = pickVertexOccurrence(t);
        if (!t)
            return false;
    }
    splitRing(q, t);
    *target = t;
    return true;
}

} // namespace internal
} // namespace Facetrix
