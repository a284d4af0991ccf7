// The diagonal search of face triangulation: from a reflex corner an axis-parallel ray finds
// the nearest side ahead, and the target is the acceptable corner seen at the smallest angle
// from the ray.
#include <algorithm>
#include <cmath>
#include <vector>
#include "consts.h"
#include "edge.h"
#include "vertex.h"
#include "mesh/search_grid.h"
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

// The squared distance from the reflex corner.
double distanceFromCorner(const TriangulationNode* n) {
    const double du = n->u - gRay.q->u, dv = n->v - gRay.q->v;
    return du * du + dv * dv;
}

bool isNearer(const TriangulationNode* n, const TriangulationNode* than) {
    return distanceFromCorner(n) < distanceFromCorner(than);
}

// The node's distance e along the ray from its origin and d from the ray's line.
void rayOffsets(const TriangulationNode* n, double& e, double& d) {
    if (gRay.alongU) {
        e = gRay.positive ? n->u - gRay.ou : gRay.ou - n->u;
        d = std::fabs(n->v - gRay.ov);
    } else {
        e = gRay.positive ? n->v - gRay.ov : gRay.ov - n->v;
        d = std::fabs(n->u - gRay.ou);
    }
}

void considerCandidate(TriangulationNode* n) {
    double e, d;
    rayOffsets(n, e, d);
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

// Whether the corner of n holds the direction back to the ray's origin.
bool holdsDirectionBack(const TriangulationNode* n) {
    const double wu = gRay.ou - n->u, wv = gRay.ov - n->v;
    const TriangulationNode* p = n->prev;
    const bool a = cross(p->du, p->dv, wu, wv) > 0.0;
    const bool b = cross(n->du, n->dv, wu, wv) > 0.0;
    const bool reflex = cross(p->du, p->dv, n->du, n->dv) < 0.0;
    return (a != b && reflex) || (a && b);
}

// Among the nodes of the target's vertex, from the target on, the first whose corner holds
// the direction back to the origin.
TriangulationNode* pickVertexOccurrence(TriangulationNode* target) {
    const Vertex* vertex = target->edge->mpVertex;
    TriangulationNode* n = target;
    do {
        if (n->edge->mpVertex == vertex && holdsDirectionBack(n))
            return n;
        n = n->next;
    } while (n != target);
    return nullptr;
}

// What a search through the grid found: a result, a failure, or candidates so close that
// the ring order decides, which only walking the ring reproduces.
enum class GridResult { kFound, kFail, kAmbiguous };

// Whether a comes before b in the walk from q's successor (both in q's ring, neither q nor its
// predecessor); nothing is known when neither reaches the other within a few steps.
enum class Order { kBefore, kAfter, kUnknown };
Order ringOrder(const TriangulationNode* a, const TriangulationNode* b,
                const TriangulationNode* q) {
    const int kSteps = 64;
    const TriangulationNode* x = a;
    for (int k = 0; k < kSteps; ++k) {
        x = x->next;
        if (x == b)
            return Order::kBefore;
        if (x == q)
            return Order::kAfter;
    }
    x = b;
    for (int k = 0; k < kSteps; ++k) {
        x = x->next;
        if (x == a)
            return Order::kAfter;
        if (x == q)
            return Order::kBefore;
    }
    return Order::kUnknown;
}

// The hit side through the grid: every side of q's ring whose box meets the ray is filed in
// the ray's row or column. Only the sides whose ray parameters lie within a few gEpsAbs of the
// smallest can end as the hit; they are taken in ring order as the ring walk takes them.
GridResult findHitThroughGrid(TriangulationNode* q) {
    const Vertex* qv = q->edge->mpVertex;
    const unsigned stamp = ++gTriangulation.stamp;
    bool fail = false;
    struct Crossing {
        TriangulationNode* side;
        double t;
    };
    std::vector<Crossing> crossings;
    double best = kMaxReal;
    auto consider = [&](TriangulationNode* s) {
        if (fail || s->stamp == stamp)
            return;
        s->stamp = stamp;
        if (s->ring != q->ring || s == q || s == q->prev || !boxMeetsRay(s->box))
            return;
        if (s->edge->mpVertex == qv || s->next->edge->mpVertex == qv)
            return;
        const double t = rayParameter(s, s->next);
        if (std::fabs(t) <= gEpsAbs) {
            fail = true;
        } else if (t > 0.0) {
            crossings.push_back({s, t});
            best = std::min(best, t);
        }
    };
    // A side crosses the ray's line within its box, or (ending within the box margin of the
    // line) at most kShallowReach beyond it unless it is shallow: the walk along the ray stops
    // that far past the nearest crossing, and the shallow sides are looked at one by one.
    std::vector<TriangulationNode*>& shallow =
        gRay.alongU ? gTriangulation.shallowU : gTriangulation.shallowV;
    for (size_t k = 0; k < shallow.size();) {
        if (shallow[k]->ring < 0) {
            shallow[k] = shallow.back();
            shallow.pop_back();
            continue;
        }
        consider(shallow[k++]);
    }
    const double reach = 300.0 * gEpsAbs + kShallowReach * gEpsAbs;
    gTriangulation.grid->sidesAlongRay(gRay.ou, gRay.ov, gRay.alongU, gRay.positive, consider,
                                       [&](double near) { return fail || near > best + reach; });
    if (fail)
        return GridResult::kFail;
    gRay.hit = nullptr;
    if (crossings.empty())
        return GridResult::kFound;
    // The close crossings, in ring order; the others must lie clearly beyond them.
    std::vector<TriangulationNode*> close;
    for (const Crossing& c : crossings) {
        if (c.t <= best + 4.0 * gEpsAbs)
            close.push_back(c.side);
        else if (c.t <= best + 8.0 * gEpsAbs)
            return GridResult::kAmbiguous;
    }
    for (size_t i = 1; i < close.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            const Order o = ringOrder(close[j - 1], close[j], q);
            if (o == Order::kUnknown)
                return GridResult::kAmbiguous;
            if (o == Order::kBefore)
                break;
            std::swap(close[j - 1], close[j]);
        }
    double t0 = kMaxReal;
    for (TriangulationNode* s : close) {
        const double t = rayParameter(s, s->next);
        const bool farApart = std::fabs(t - t0) > gEpsAbs;
        if ((farApart && t > 0.0 && t < t0) ||
            (!farApart && leftOf(s, gRay.ou, gRay.ov) > gEpsAbs)) {
            gRay.hit = s;
            t0 = t;
        }
    }
    return GridResult::kFound;
}

// The target through the grid, once the hit side's ends are considered: a corner taken later
// is seen at a smaller angle from the ray, so it lies in the triangle that the rays at the best
// end's angle on both sides of the ray cut off against the hit side's line.
GridResult findTargetThroughGrid(TriangulationNode* q) {
    if (gRay.e <= 1e-6)
        return GridResult::kAmbiguous;
    const double along = gRay.e - 1e-9, across = gRay.d + 1e-9;
    const double ru = gRay.alongU ? (gRay.positive ? 1.0 : -1.0) : 0.0;
    const double rv = gRay.alongU ? 0.0 : (gRay.positive ? 1.0 : -1.0);
    const TriangulationNode* h = gRay.hit;
    Interval2d region(Point2d(gRay.ou, gRay.ov));
    for (double sign : {1.0, -1.0}) {
        // The wedge ray's direction: along the ray and across it (to the ray's left or right).
        const double wu = along * ru - sign * across * rv;
        const double wv = along * rv + sign * across * ru;
        const double denominator = cross(wu, wv, h->du, h->dv);
        if (std::fabs(denominator) <= 1e-12)
            return GridResult::kAmbiguous;
        const double k = cross(h->u - gRay.ou, h->v - gRay.ov, h->du, h->dv) / denominator;
        if (!(k > 0.0) || k > 1e12)
            return GridResult::kAmbiguous;
        region += Point2d(gRay.ou + k * wu, gRay.ov + k * wv);
    }
    region.enlarge(1e-7 +
                   1e-6 * (region.upper.x - region.lower.x + region.upper.y - region.lower.y));
    const unsigned stamp = ++gTriangulation.stamp;
    std::vector<TriangulationNode*> seen = {gRay.hit, gRay.hit->next};
    gTriangulation.grid->pointsIn(region, [&](TriangulationNode* n) {
        if (n->stamp == stamp)
            return;
        n->stamp = stamp;
        if (n->ring != q->ring || n == q || n == q->prev)
            return;
        considerCandidate(n);
        seen.push_back(n);
    });

    // Close rivals of the winner: the ring order would decide between them.
    const TriangulationNode* w = gRay.target;
    for (const TriangulationNode* n : seen) {
        if (n == w || !isAcceptableCandidate(n))
            continue;
        double e, d;
        rayOffsets(n, e, d);
        if (d <= gEpsAbs) {
            if (e <= 0.0)
                continue;
            if (gRay.d != 0.0 || std::fabs(distanceFromCorner(n) - distanceFromCorner(w)) <=
                                     1e-12 * (1.0 + distanceFromCorner(w)))
                return GridResult::kAmbiguous;
            continue;
        }
        const double o = d + std::fabs(e);
        if (std::fabs((d * gRay.e - gRay.d * e) / o) <= 1e-9)
            return GridResult::kAmbiguous;
    }
    return GridResult::kFound;
}

// The occurrence through the vertex's node list when only one qualifies.
GridResult pickOccurrenceThroughGrid(TriangulationNode*& target) {
    TriangulationNode* found = nullptr;
    for (TriangulationNode* n : gTriangulation.occurrences[target->edge->mpVertex]) {
        if (n->ring != target->ring || !holdsDirectionBack(n))
            continue;
        if (found)
            return GridResult::kAmbiguous;
        found = n;
    }
    target = found;
    return GridResult::kFound;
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
    if (gTriangulation.gridWanted && !gTriangulation.grid)
        buildSearchGrid();
    const bool gridded = gTriangulation.grid != nullptr;

    GridResult result = GridResult::kAmbiguous;
    if (gridded)
        result = findHitThroughGrid(q);
    if (result == GridResult::kFail)
        return false;
    if (result == GridResult::kAmbiguous) {
        const Vertex* qv = q->edge->mpVertex;
        double best = kMaxReal;
        gRay.hit = nullptr;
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
    }
    if (!gRay.hit || leftOf(gRay.hit, gRay.ou, gRay.ov) <= -gEpsAbs)
        return false;

    gRay.e = -1.0;
    gRay.d = 0.0;
    considerCandidate(gRay.hit);
    considerCandidate(gRay.hit->next);
    if (!gRay.target)
        return false;
    TriangulationNode* const endBest = gRay.target;
    const double endE = gRay.e, endD = gRay.d;
    result = gridded ? findTargetThroughGrid(q) : GridResult::kAmbiguous;
    if (result == GridResult::kAmbiguous) {
        gRay.target = endBest;
        gRay.e = endE;
        gRay.d = endD;
        for (TriangulationNode* n = q->next; n != q->prev; n = n->next)
            considerCandidate(n);
    }
    TriangulationNode* t = gRay.target;
    if (t->edge->mpVertex->mFlags & kRingRepeatedMark) {
        result = gridded ? pickOccurrenceThroughGrid(t) : GridResult::kAmbiguous;
        if (result == GridResult::kAmbiguous)
            t = pickVertexOccurrence(gRay.target);
        if (!t)
            return false;
    }
    splitRing(q, t);
    *target = t;
    return true;
}

} // namespace internal
} // namespace Facetrix
