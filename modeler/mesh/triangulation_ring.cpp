// The ring of a face triangulation: building and classifying it, splitting it along
// diagonals, cutting ears off single reflex runs, and the zig-zag of convex rings.
#include <algorithm>
#include <cmath>
#include <vector>
#include "edge.h"
#include "face.h"
#include "vertex.h"
#include "topology/loop_walks.h"
#include "mesh/search_grid.h"
#include "mesh/triangulation_ring.h"

namespace Facetrix {
namespace internal {

TriangulationNode* makeNode(Edge* e, double u, double v, TriangulationNode* after) {
    gTriangulation.nodes->emplace_back();
    TriangulationNode* n = &gTriangulation.nodes->back();
    n->edge = e;
    n->u = u;
    n->v = v;
    n->du = n->dv = 0.0;
    n->cls = kConvexCorner;
    n->ring = 0;
    n->stamp = 0;
    if (gTriangulation.grid) {
        gTriangulation.grid->insertPoint(n);
        gTriangulation.occurrences[e->mpVertex].push_back(n);
    }
    if (after) {
        n->prev = after;
        n->next = after->next;
        after->next->prev = n;
        after->next = n;
    } else {
        n->prev = n->next = n;
    }
    return n;
}

void recompute(TriangulationNode* n) {
    double du = n->next->u - n->u, dv = n->next->v - n->v;
    const double len = std::sqrt(du * du + dv * dv);
    if (len > gEpsAbs)
        du /= len, dv /= len;
    n->du = du;
    n->dv = dv;
    n->box = Interval2d(Point2d(n->u, n->v), Point2d(n->next->u, n->next->v));
    n->box.enlarge(100.0 * gEpsAbs);
    if (gTriangulation.grid) {
        gTriangulation.grid->insertSide(n);
        noteShallowSide(n);
    }
}

void noteShallowSide(TriangulationNode* n) {
    const double du = std::fabs(n->next->u - n->u), dv = std::fabs(n->next->v - n->v);
    // A side within gEpsAbs of parallel meets the ray at its start, inside its box.
    if (dv > gEpsAbs && dv < kShallowSlope * du)
        gTriangulation.shallowU.push_back(n);
    if (du > gEpsAbs && du < kShallowSlope * dv)
        gTriangulation.shallowV.push_back(n);
}

void classify(TriangulationNode* n) {
    const TriangulationNode* p = n->prev;
    if (p->edge->mpVertex == n->next->edge->mpVertex) {
        n->cls = kReflexCorner; // a spike: out along a side and straight back
        return;
    }
    const double c = cross(p->du, p->dv, n->du, n->dv);
    n->cls = c > 1e-10 ? kConvexCorner : c < -1e-10 ? kReflexCorner : kStraightCorner;
}

void unlink(TriangulationNode* n) {
    n->ring = -1;
    n->prev->next = n->next;
    n->next->prev = n->prev;
    n->next = n->prev = n;
}

TriangulationNode* buildNodeRing(const Face* face) {
    Edge* head = face->mpEdgeLoop;
    TriangulationNode* first = nullptr;
    TriangulationNode* last = nullptr;
    forEachLoopEdge(head, [&](Edge* e) {
        double u, v;
        project(e, u, v);
        e->mpVertex->mFlags &= ~(kRingSeenMark | kRingRepeatedMark);
        last = makeNode(e, u, v, last);
        if (!first)
            first = last;
    });
    TriangulationNode* n = first;
    do {
        recompute(n);
        n = n->next;
    } while (n != first);
    do {
        classify(n);
        n = n->next;
    } while (n != first);
    do {
        Vertex* v = n->edge->mpVertex;
        if (v->mFlags & kRingSeenMark)
            v->mFlags |= kRingRepeatedMark;
        v->mFlags |= kRingSeenMark;
        n = n->next;
    } while (n != first);
    return first;
}

namespace {

// Twice the signed area of the ring from n round to n again, about n's point.
double ringArea(const TriangulationNode* n) {
    double sum = 0.0;
    const TriangulationNode* a = n->next;
    while (a->next != n) {
        sum += cross(a->u - n->u, a->v - n->v, a->next->u - n->u, a->next->v - n->v);
        a = a->next;
    }
    return sum;
}

// The part of the ring from `from` up to (not including) `to`, closed at from's point: twice
// its signed area and its perimeter.
struct Lobe {
    double area2 = 0.0, perimeter = 0.0;
};
Lobe lobe(const TriangulationNode* from, const TriangulationNode* to) {
    Lobe l;
    for (const TriangulationNode* a = from; a != to; a = a->next) {
        const TriangulationNode* b = a->next == to ? from : a->next;
        l.perimeter += std::hypot(b->u - a->u, b->v - a->v);
        if (a != from && b != from)
            l.area2 += cross(a->u - from->u, a->v - from->v, b->u - from->u, b->v - from->v);
    }
    return l;
}

// A lobe turning the face's way (sign of way) that is thin: its mean width (twice the area
// over the perimeter) within kThinLobe tolerances.
const double kThinLobe = 10.0;
bool turnsTheWay(const Lobe& l, double way) {
    return l.area2 * way > 0.0;
}
bool isThin(const Lobe& l) {
    return std::fabs(l.area2) < kThinLobe * gEpsAbs * l.perimeter;
}

// True when b lies in a's ring.
bool sameRing(const TriangulationNode* a, const TriangulationNode* b) {
    for (const TriangulationNode* x = a->next; x != a; x = x->next)
        if (x == b)
            return true;
    return false;
}

} // namespace

std::vector<TriangulationNode*> splitAtPinches(TriangulationNode* first) {
    std::vector<TriangulationNode*> repeated;
    TriangulationNode* n = first;
    do {
        if (n->edge->mpVertex->mFlags & kRingRepeatedMark)
            repeated.push_back(n);
        n = n->next;
    } while (n != first);
    if (repeated.empty())
        return std::vector<TriangulationNode*>(1, first);
    const double way = ringArea(first);
    bool split = false;
    for (size_t i = 0; i < repeated.size(); ++i) {
        for (size_t j = i + 1; j < repeated.size(); ++j) {
            TriangulationNode* a = repeated[i];
            TriangulationNode* b = repeated[j];
            if (a->edge->mpVertex != b->edge->mpVertex || !sameRing(a, b))
                continue;
            // The lobes a ... b->prev and b ... a->prev, each closed at the shared point.
            const Lobe fromA = lobe(a, b), fromB = lobe(b, a);
            if (!turnsTheWay(fromA, way) || !turnsTheWay(fromB, way) ||
                !(isThin(fromA) || isThin(fromB)))
                continue;
            TriangulationNode* beforeA = a->prev;
            TriangulationNode* beforeB = b->prev;
            beforeB->next = a;
            a->prev = beforeB;
            beforeA->next = b;
            b->prev = beforeA;
            classify(a);
            classify(b);
            split = true;
        }
    }
    std::vector<TriangulationNode*> rings(1, first);
    if (!split)
        return rings;
    // Every lobe holds an occurrence of the vertex it was cut at: one node of each ring.
    for (TriangulationNode* r : repeated) {
        bool seen = false;
        for (TriangulationNode* d : rings)
            seen = seen || d == r || sameRing(d, r);
        if (!seen)
            rings.push_back(r);
    }
    return rings;
}

namespace {

// After a split the smaller of the two rings (found by walking both in step) gets a new
// number, so that numbering costs O(n log n) over a whole face.
void numberSmallerRing(TriangulationNode* a, TriangulationNode* b) {
    TriangulationNode* x = a->next;
    TriangulationNode* y = b->next;
    while (x != a && y != b) {
        x = x->next;
        y = y->next;
    }
    TriangulationNode* smaller = x == a ? a : b;
    const int number = gTriangulation.nextRing++;
    TriangulationNode* n = smaller;
    do {
        n->ring = number;
        n = n->next;
    } while (n != smaller);
}

} // namespace

void splitRing(TriangulationNode* p, TriangulationNode* t) {
    TriangulationNode* tp = t->prev;
    TriangulationNode* pp = p->prev;
    TriangulationNode* t2 = makeNode(t->edge, t->u, t->v, nullptr);
    TriangulationNode* p2 = makeNode(p->edge, p->u, p->v, nullptr);
    // The rings p ... tp, t2 and t ... pp, p2.
    t2->prev = tp;
    t2->next = p;
    p2->prev = pp;
    p2->next = t;
    tp->next = t2;
    p->prev = t2;
    pp->next = p2;
    t->prev = p2;
    recompute(t2);
    p2->du = -t2->du;
    p2->dv = -t2->dv;
    p2->box = t2->box;
    t2->ring = p2->ring = p->ring;
    if (gTriangulation.grid)
        gTriangulation.grid->insertSide(p2);
    if (t->cls == kReflexCorner) {
        classify(t);
        classify(t2);
    } else {
        t->cls = t2->cls = kConvexCorner;
    }
    classify(p);
    classify(p2);
    if (gTriangulation.grid)
        numberSmallerRing(p, t);
}

void retireRing(TriangulationNode* start) {
    if (!gTriangulation.grid)
        return;
    TriangulationNode* n = start;
    do {
        n->ring = -1;
        n = n->next;
    } while (n != start);
}

void buildSearchGrid() {
    std::deque<TriangulationNode>& nodes = *gTriangulation.nodes;
    Interval2d bounds;
    for (TriangulationNode& n : nodes)
        bounds += Point2d(n.u, n.v);
    gTriangulation.shallowU.clear();
    gTriangulation.shallowV.clear();
    SearchGrid* grid = new SearchGrid(bounds, int(nodes.size()));
    const unsigned stamp = ++gTriangulation.stamp;
    for (TriangulationNode& n : nodes) {
        if (n.stamp == stamp)
            continue;
        if (n.next == &n || n.ring < 0) {
            n.ring = -1;
            continue;
        }
        const int number = gTriangulation.nextRing++;
        TriangulationNode* x = &n;
        do {
            x->ring = number;
            x->stamp = stamp;
            x = x->next;
        } while (x != &n);
    }
    for (TriangulationNode& n : nodes) {
        if (n.ring < 0)
            continue;
        grid->insertPoint(&n);
        grid->insertSide(&n);
        gTriangulation.occurrences[n.edge->mpVertex].push_back(&n);
        noteShallowSide(&n);
    }
    gTriangulation.grid = grid;
}

namespace {

struct Run {
    TriangulationNode* first = nullptr;
    TriangulationNode* last = nullptr;
};

// The maximal run of reflex nodes holding the node, or the first one after it; none when the
// ring has no reflex node or only reflex nodes.
Run findReflexRun(TriangulationNode* node) {
    Run run;
    bool anyReflex = false, anyOther = false;
    TriangulationNode* n = node;
    do {
        (n->cls == kReflexCorner ? anyReflex : anyOther) = true;
        n = n->next;
    } while (n != node && !(anyReflex && anyOther));
    if (!anyReflex || !anyOther)
        return run;
    n = node;
    if (n->cls == kReflexCorner) {
        while (n->prev->cls == kReflexCorner)
            n = n->prev;
    } else {
        while (n->cls != kReflexCorner)
            n = n->next;
    }
    run.first = n;
    while (n->next->cls == kReflexCorner)
        n = n->next;
    run.last = n;
    return run;
}

TriangulationNode* nextReflex(TriangulationNode* n) {
    TriangulationNode* r = n->next;
    while (r != n && r->cls != kReflexCorner)
        r = r->next;
    return r;
}

// A fan from the first reflex node (or start), the fallback for rings no diagonal splits.
void fanRing(TriangulationNode* start) {
    TriangulationNode* p = start;
    do {
        if (p->cls == kReflexCorner)
            break;
        p = p->next;
    } while (p != start);
    if (p->cls != kReflexCorner)
        p = start;
    for (TriangulationNode* n = p->next; n != p->prev; n = n->next)
        emitTriangle(p, n, n->next);
    retireRing(p);
}

void triangulateConvexRing(TriangulationNode* start) {
    TriangulationNode* q = start;
    while (q->cls != kConvexCorner) {
        q = q->next;
        if (q == start)
            return; // only straight corners, or a loop running clockwise
    }
    // Straight corners first: each cuts off the (flat) triangle before it.
    TriangulationNode* r = q->next;
    for (;;) {
        if (r->cls == kStraightCorner && r->prev->prev != r) {
            TriangulationNode* s = r->prev;
            emitTriangle(s->prev, s, r);
            if (s == q)
                q = s->prev;
            unlink(s);
            r->cls = kConvexCorner;
            r->prev->cls = kConvexCorner;
        }
        if (r == q)
            break;
        r = r->next;
    }
    if (q->next == q->prev)
        return; // fewer than three corners left
    // Zig-zag from q: (-1, 0, 1), (-1, 1, 2), (-2, -1, 2), (-2, 2, 3), ...
    TriangulationNode* a = q->prev;
    TriangulationNode* m = q;
    TriangulationNode* b = q->next;
    bool forward = true;
    for (;;) {
        emitTriangle(a, m, b);
        if (forward) {
            m = b;
            b = b->next;
        } else {
            m = a;
            a = a->prev;
        }
        forward = !forward;
        if (b == a)
            break;
    }
    retireRing(q);
}

// Ears are cut at the convex corner before the run until the run is used up.
int clipSingleReflexRun(TriangulationNode* p) {
    TriangulationNode* q = p;
    while (q->prev->cls != kConvexCorner) {
        q = q->prev;
        if (q == p)
            break;
    }
    if (q->prev->cls != kConvexCorner) {
        fanRing(q);
        return 1;
    }
    for (;;) {
        TriangulationNode* s = q->prev;
        if (s->prev == q)
            return 0; // two corners left: nothing more to cut
        emitTriangle(s->prev, s, q);
        unlink(s);
        recompute(q->prev);
        classify(q);
        classify(q->prev);
        if (q->cls != kConvexCorner)
            continue;
        q = q->next;
        if (q->cls == kConvexCorner)
            break;
    }
    triangulateConvexRing(q);
    return 0;
}

bool allStraightBetween(TriangulationNode* from, TriangulationNode* to) {
    for (TriangulationNode* n = from->next; n != to; n = n->next)
        if (n->cls != kStraightCorner)
            return false;
    return true;
}

} // namespace

int triangulateRing(TriangulationNode* node) {
    // Rings split off wait on a stack: the target's ring is finished first, then the reflex
    // corner's ring, exactly as a recursion would, but without deepening the call stack.
    std::vector<TriangulationNode*> pending(1, node);
    int result = 0;
    while (!pending.empty()) {
        TriangulationNode* ring = pending.back();
        pending.pop_back();
        for (;;) {
            const Run a = findReflexRun(ring);
            if (!a.first) {
                triangulateConvexRing(ring);
                break;
            }
            const Run b = findReflexRun(a.last->next);
            if (b.first == a.first) {
                result |= clipSingleReflexRun(a.first);
                break;
            }
            if (nextReflex(b.last) == a.first && a.first == a.last && b.first == b.last) {
                TriangulationNode* p = a.first;
                TriangulationNode* q = b.first;
                if (allStraightBetween(p, q)) {
                    result |= clipSingleReflexRun(p);
                    break;
                }
                if (allStraightBetween(q, p)) {
                    result |= clipSingleReflexRun(q);
                    break;
                }
                splitRing(p, q);
                pending.push_back(q);
                ring = p;
                continue;
            }
            int k = 0;
            for (TriangulationNode* n = a.first; n != a.last; n = n->next)
                ++k;
            TriangulationNode* mid = a.first;
            for (int s = 0; s < k / 2; ++s)
                mid = mid->next;
            TriangulationNode* target = nullptr;
            TriangulationNode* reflex = mid;
            if (!splitAtReflexCorner(mid, &target)) {
                reflex = a.first;
                while (!splitAtReflexCorner(reflex, &target)) {
                    reflex = nextReflex(reflex);
                    if (reflex == a.first) {
                        fanRing(reflex);
                        reflex = nullptr;
                        break;
                    }
                }
                if (!reflex) {
                    result = 1;
                    break;
                }
            }
            pending.push_back(reflex);
            ring = target;
            pending.push_back(ring);
            break;
        }
    }
    return result;
}

} // namespace internal
} // namespace Facetrix
