// bool_regions.cpp - region building for a cut face whose cuts close on themselves inside it:
// every free-standing loop is joined to the rest of the face by a pair of bridge edges from
// its extreme vertex to the nearest boundary on its right, so each region has one loop.
#include <algorithm>
#include <cmath>
#include <vector>
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

namespace {

// The face's working arrays: the edge list (entry 0 unused), the component starts and the
// candidate edges at one vertex. They grow as needed; each limit code is thrown only when no
// memory is left for the growth.
struct RegionArrays {
    std::vector<Edge*> edges{nullptr};
    int count = 0;
    std::vector<int> starts;
    int components = 0;
    std::vector<Edge*> candidates;

    void add(Edge* e, BoolCode code) {
        appendOrThrow(edges, e, code);
        ++count;
    }
    // Opens a component at the last edge added.
    void openComponent() {
        appendOrThrow(starts, count, eBoolTooManyComponents);
        ++components;
    }
    int end(int c) const { return c + 1 < components ? starts[size_t(c) + 1] - 1 : count; }
    void addCandidate(Edge* e, BoolCode code) { appendOrThrow(candidates, e, code); }
};

void addIfNew(RegionArrays& ra, Edge* e, BoolCode code) {
    if (e && e->isFlagOff(kBoolCollectedMark)) {
        e->setFlagOn(kBoolCollectedMark);
        ra.add(e, code);
    }
}

void collectComponents(Face* f, RegionArrays& ra) {
    forEachLoopEdge(f->mpEdgeLoop, [&ra](Edge* e) {
        e->setFlagOn(kBoolCollectedMark);
        e->mpAux = nullptr;
        ra.add(e, eBoolRegionFullAtLoop);
        if (ra.components == 0)
            ra.openComponent();
    });
    commitLinks(f);
    int i = 1;
    for (;;) {
        for (; i <= ra.count; ++i) {
            Edge* x = ra.edges[i];
            Edge* partner = nullptr;
            for (Edge* p = x->mpPartner; p != x; p = p->mpPartner)
                if (p->mpFace == f) {
                    partner = p;
                    break;
                }
            addIfNew(ra, partner, eBoolRegionFullAtPartner);
            addIfNew(ra, x->mpNext, eBoolRegionFullAtNext);
            addIfNew(ra, x->mpPrev, eBoolRegionFullAtPrevious);
        }
        Edge* seed = nullptr;
        for (Edge* s = newEdgeList(f); s; s = nextNewEdge(s))
            if (s->isFlagOff(kBoolCollectedMark)) {
                seed = s;
                break;
            }
        if (!seed)
            return;
        ra.add(seed, eBoolRegionFullAtLoop);
        ra.openComponent();
        i = ra.count;
    }
}

void planeAxes(const Vector3d& n, int& U, int& V) {
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax >= ay && az <= ax) {
        U = n.x > 0 ? 1 : 2;
        V = n.x > 0 ? 2 : 1;
    } else if (ay >= ax && az <= ay) {
        U = n.y > 0 ? 2 : 0;
        V = n.y > 0 ? 0 : 2;
    } else {
        U = n.z > 0 ? 0 : 1;
        V = n.z > 0 ? 1 : 0;
    }
}

void linkPair(Edge* a, Edge* b) {
    a->mpNext = b;
    b->mpPrev = a;
}

// Joins the last component k to the nearest boundary to the right of its extreme vertex.
void joinComponent(Face* f, RegionArrays& ra, int k, int U, int V) {
    const Vector3d& n = f->plane().mNormal;
    // The extreme vertex Q of component k and the edges leaving it.
    Vertex* Q = nullptr;
    double bestU = kMinReal;
    ra.candidates.clear();
    for (int i = ra.starts[size_t(k)]; i <= ra.end(k); ++i) {
        Edge* e = ra.edges[i];
        double u = e->mpVertex->mPoint[U];
        if (!Q || u > bestU + gEpsAbs) {
            Q = e->mpVertex;
            bestU = u;
            ra.candidates.clear();
        }
        if (e->mpVertex == Q)
            ra.addCandidate(e, eBoolTooManyExtremeEdges);
    }
    const Point3d& q = Q->mPoint;
    Point3d qRight = q;
    qRight[U] += 1.0;
    Edge* out = ra.candidates[0];
    for (size_t i = 1; i < ra.candidates.size(); ++i)
        if (isInsideSweep(qRight, q, endPoint(out), endPoint(ra.candidates[i]), n))
            out = ra.candidates[i];
    Edge* in = out->mpPrev;

    // The ray from Q along +U through the earlier components.
    const double qu = q[U], qv = q[V];
    double nearest = kMaxReal;
    Edge* hitEdge = nullptr;
    Vertex* hitVertex = nullptr;
    Point3d hitPoint;
    int hitComponent = -1;
    ra.candidates.clear();
    for (int c = 0; c < k; ++c) {
        for (int i = ra.starts[size_t(c)]; i <= ra.end(c); ++i) {
            Edge* e = ra.edges[i];
            const Point3d& A = e->mpVertex->mPoint;
            const Point3d B = endPoint(e);
            const int onLine = std::fabs(A[V] - qv) <= gEpsAbs;
            if (!((A[V] <= qv - gEpsAbs && B[V] > qv + gEpsAbs) || onLine))
                continue;
            if (!(A[U] > qu || B[U] > qu))
                continue;
            Point3d h = A;
            if (!onLine)
                h = A + (B - A) * ((qv - A[V]) / (B[V] - A[V]));
            const double hu = h[U];
            if (hu > qu && hu < nearest - gEpsAbs) {
                nearest = hu;
                hitEdge = e;
                hitVertex = onLine ? e->mpVertex : nullptr;
                hitPoint = h;
                hitComponent = c;
                ra.candidates.clear();
                if (hitVertex)
                    ra.addCandidate(e, eBoolTooManyHitEdges);
            } else if (hitVertex && onLine && e->mpVertex == hitVertex) {
                ra.addCandidate(e, eBoolTooManyHitEdges);
            }
        }
    }
    // Component k lies inside the face (its cuts close on themselves within both faces of
    // their pair), so the ray from its rightmost vertex leaves the face through the outer loop,
    // which runs upward across the ray where the face lies to its left: only a cut loop that
    // left its face misses every boundary.
    if (!hitEdge)
        throw boolError(eBoolNoBoundaryToJoin);

    Vertex* H = hitVertex;
    Edge* out2;
    Edge* in2;
    if (!H) {
        H = new Vertex(hitPoint, gBool.first);
        std::vector<Edge*> usesInFace;
        for (Edge* p = hitEdge->mpPartner; p != hitEdge; p = p->mpPartner)
            if (p->mpFace == f)
                usesInFace.push_back(p);
        splitEdgeRing(hitEdge, H);
        out2 = hitEdge->mpNext;
        in2 = hitEdge;
        ra.add(out2, eBoolRegionFullAtSplit);
        for (Edge* p : usesInFace)
            ra.add(p->mpNext, eBoolRegionFullAtSplitPartner);
    } else {
        const Point3d& hp = H->mPoint;
        out2 = ra.candidates[0];
        for (size_t i = 1; i < ra.candidates.size(); ++i)
            if (isInsideSweep(q, hp, endPoint(out2), endPoint(ra.candidates[i]), n))
                out2 = ra.candidates[i];
        in2 = ra.candidates[0]->mpPrev;
        for (size_t i = 1; i < ra.candidates.size(); ++i) {
            Edge* pr = ra.candidates[i]->mpPrev;
            if (isInsideSweep(in2->mpVertex->mPoint, hp, q, pr->mpVertex->mPoint, n))
                in2 = pr;
        }
    }

    Edge* eA = gBool.newEdge(Q, f);
    Edge* eB = gBool.newEdge(H, f);
    eB->addPartner(eA);
    eA->mFlags = eB->mFlags = kBoolNewEdgeMark | kBridgeEdgeFlag;
    pushNewEdge(f, eB);
    pushNewEdge(f, eA);
    ra.add(eA, eBoolRegionFullAtBridge);
    ra.add(eB, eBoolRegionFullAtBridge);
    linkPair(in, eA);
    linkPair(eA, out2);
    linkPair(in2, eB);
    linkPair(eB, out);

    // Component k (the last one) moves behind the hit component.
    const int blockStart = ra.starts[size_t(k)];
    const int blockLength = ra.count - blockStart + 1;
    const int target = ra.end(hitComponent) + 1;
    std::rotate(ra.edges.begin() + target, ra.edges.begin() + blockStart,
                ra.edges.begin() + ra.count + 1);
    for (int c = hitComponent + 1; c < k; ++c)
        ra.starts[size_t(c)] += blockLength;
    ra.components = k;
}

} // namespace

void buildRegions(Face* f) {
    RegionArrays ra;
    collectComponents(f, ra);
    if (ra.components == 1)
        return;
    int U, V;
    planeAxes(f->plane().mNormal, U, V);
    for (int k = ra.components - 1; k >= 1; --k)
        joinComponent(f, ra, k, U, V);
}

} // namespace internal
} // namespace Facetrix
