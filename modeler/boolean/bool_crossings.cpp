// bool_crossings.cpp - what the Boolean setup, the face-pair intersection and the interference
// test share: the common box, the crossing list, the line's axis and the vertex distances to
// the other plane.
#include <algorithm>
#include <cmath>

#include "bool_state.h"

namespace Facetrix {
namespace internal {

void setCommonBox(const Body& a, const Body& b) {
    const Interval3d& boxA = a.interval();
    const Interval3d& boxB = b.interval();
    for (int i = 0; i < 3; ++i) {
        gBool.commonBox.lower[i] = std::max(boxA.lower[i], boxB.lower[i]);
        gBool.commonBox.upper[i] = std::min(boxA.upper[i], boxB.upper[i]);
    }
}

int isOutsideBox(const Interval3d& box, const Interval3d& common) {
    for (int i = 0; i < 3; ++i)
        if (box.lower[i] > common.upper[i] || box.upper[i] < common.lower[i])
            return 1;
    return 0;
}

// Zeroes every field but the loop edges at the vertex, which are read only up to their count
// and keep their storage for the record's next use.
void clearRecord(CrossingRecord& r) {
    r.vertex = nullptr;
    r.point = Point3d(0.0, 0.0, 0.0);
    r.key = 0.0;
    r.bothCross = r.bothCover = 0;
    for (int k = 0; k < 2; ++k) {
        r.crosses[k] = r.vertexEdgeCount[k] = r.crossedEdgeCount[k] = r.alongEdgeCount[k] = 0;
        r.winding[k] = r.state[k] = 0;
        r.crossedEdges[k][0] = r.crossedEdges[k][1] = nullptr;
        r.alongEdges[k][0] = r.alongEdges[k][1] = nullptr;
    }
    r.next = nullptr;
}

CrossingRecord* newCrossingRecord() {
    if (gBool.crossingUsed == gBool.crossingPool.size())
        gBool.crossingPool.emplace_back(new CrossingRecord);
    CrossingRecord* r = gBool.crossingPool[gBool.crossingUsed++].get();
    clearRecord(*r);
    return r;
}

void resetCrossingList() {
    CrossingRecord& s = gBool.crossingList;
    clearRecord(s);
    s.key = kMaxReal;
    s.next = &s;
    gBool.crossingUsed = 0;
}

CrossingRecord* findOrInsertCrossing(double key, const Point3d& point, int& isNew) {
    CrossingRecord* prev = &gBool.crossingList;
    CrossingRecord* r = prev->next;
    while (r->key + gEpsAbs < key) {
        prev = r;
        r = r->next;
    }
    isNew = r == &gBool.crossingList || std::fabs(r->key - key) > gEpsAbs;
    if (!isNew)
        return r;
    return insertCrossing(key, point);
}

CrossingRecord* insertCrossing(double key, const Point3d& point) {
    CrossingRecord* prev = &gBool.crossingList;
    CrossingRecord* r = prev->next;
    while (r->key < key) {
        prev = r;
        r = r->next;
    }
    CrossingRecord* n = newCrossingRecord();
    n->point = point;
    n->key = key;
    n->next = r;
    prev->next = n;
    return n;
}

double distSqrdToSegment(const Point3d& p, const Point3d& a, const Point3d& b) {
    const Vector3d ab = b - a;
    const double len2 = ab.lengthSqrd();
    const double t = len2 > 0.0 ? std::min(1.0, std::max(0.0, ((p - a) % ab) / len2)) : 0.0;
    return (a + ab * t).distSqrd(p);
}

void lineAxis(int& axis, int& sign, Face* pair[2]) {
    const Vector3d D = pair[0]->plane().mNormal * pair[1]->plane().mNormal;
    const double ax = std::fabs(D.x), ay = std::fabs(D.y), az = std::fabs(D.z);
    if (ax >= ay && az <= ax)
        axis = 0;
    else if (ay >= ax && az <= ay)
        axis = 1;
    else
        axis = 2;
    sign = D[axis] > 0.0 ? 1 : 0;
}

namespace {

// How far from the line where two planes meet a vertex within gEpsAbs of both may lie and
// still be taken for a point of the line, in tolerances.
const double kLineReach = 10.0;

// The same where the planes meet at less than kSineFloor: there the line's place is set by
// rounding alone, and a vertex kLineReach tolerances from it may lie outside the face it is
// within gEpsAbs of. Taken for a point of that face, the short cut from it would be joined into
// the face by one face pair, into the other operand's face by another, and once more by the
// pair of the two (near_degenerate_test.cpp:
// FacesMeetingAtATenthOfAMicroradianJoinNoSegmentTwice).
const double kRoundedLineReach = 2.0;

// The most edges about one vertex the coincidence test looks at.
const int kFanSize = 32;

// The unit normal of a face: its plane's where it has one, else found from its loop without
// storing it (evaluating the plane here would fix it at another step than the engine does).
// reach gets the largest distance from c to a corner of the face.
Vector3d faceNormal(const Face* f, const Point3d& c, double& reach) {
    Vector3d n(0, 0, 0);
    reach = 0.0;
    forEachLoopEdge(f->mpEdgeLoop, [&](const Edge* e) {
        const Point3d& p = e->mpVertex->mPoint;
        const Point3d& q = e->mpNext->mpVertex->mPoint;
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
        reach = std::max(reach, p.dist(c));
    });
    return f->mpPlane ? f->mpPlane->mNormal : n.normalize();
}

// The faces about the vertex that starts e and the far ends of its edges, found by turning
// about the vertex from face to face; where the turn does not come back to e (an open or
// non-manifold fan), only e's face and its two edges at the vertex. Returns their number.
int fanAroundVertex(Edge* e, const Face** faces, Point3d* ends) {
    const Vertex* v = e->mpVertex;
    int n = 0;
    Edge* u = e;
    do {
        Edge* in = u->mpPrev;
        Edge* q = in->mpPartner;
        while (q != in && q->mpVertex != v)
            q = q->mpPartner;
        if (q == in || n == kFanSize) {
            faces[0] = faces[1] = e->mpFace;
            ends[0] = endPoint(e);
            ends[1] = e->mpPrev->mpVertex->mPoint;
            return 2;
        }
        faces[n] = u->mpFace;
        ends[n++] = endPoint(u);
        u = q;
    } while (u != e);
    return n;
}

// 1 when p lies within gEpsAbs of a vertex or an edge of the face's loop.
int touchesLoop(const Point3d& p, const Face* g) {
    return findLoopEdge(g->mpEdgeLoop, [&p](const Edge* u) {
               return distSqrdToSegment(p, u->mpVertex->mPoint, endPoint(u)) <= gEpsAbsSqrd;
           }) != nullptr;
}

// 1 when the vertex that starts e, at distance d from the plane of face g, lies in that plane.
// Within gEpsAbs of a plane that meets one of the vertex's faces at the small angle t, a point
// may lie gEpsAbs / sin t from the line where the two planes meet; taken for a point of that
// line, it joins edges that are not one segment. So the vertex is in the plane where it also
// lies within kLineReach tolerances of every such line (faces that stay within gEpsAbs of the
// plane count as lying in it), and else only where one of its edges reaches the plane within
// gEpsAbs of it (that crossing is the vertex itself) or where it touches a vertex or an edge
// of g. The answer depends on the vertex and g alone, so every face pair agrees on it.
int isVertexInPlane(Edge* e, double d, const Face* g) {
    const double ad = std::fabs(d);
    if (ad > gEpsAbs)
        return 0;
    const Plane& plane = g->plane();
    const Face* faces[kFanSize];
    Point3d ends[kFanSize];
    const int n = fanAroundVertex(e, faces, ends);
    const Point3d& p = e->mpVertex->mPoint;
    double sine = 1.0;
    for (int i = 0; i < n; ++i) {
        double reach = 0.0;
        const Vector3d normal = faceNormal(faces[i], p, reach);
        const double s = (normal * plane.mNormal).length();
        // A face that stays within gEpsAbs of the plane as far as it reaches lies in it.
        if (!normal.isExactNull() && s * reach > gEpsAbs)
            sine = std::min(sine, s);
    }
    const double reach = sine < kSineFloor ? kRoundedLineReach : kLineReach;
    if (ad <= gEpsAbs * std::min(1.0, std::max(reach * sine, kSineFloor)))
        return 1;
    for (int i = 0; i < n; ++i) {
        const double dq = plane.dist(ends[i]);
        if ((dq > 0.0) == (d > 0.0) && std::fabs(dq) >= ad)
            continue;
        if (ad / std::fabs(d - dq) * ends[i].dist(p) <= gEpsAbs)
            return 1;
    }
    return touchesLoop(p, g);
}

} // namespace

int fillScratch(Face* f, const Face* other, int base, int& count) {
    const Plane& plane = other->plane();
    double* dist = gBool.distanceScratch.data();
    int* side = gBool.sideScratch.data();
    int nonNegative = 0, nonPositive = 0;
    int idx = base;
    Edge* head = f->mpEdgeLoop;
    Edge* e = head;
    do {
        ++idx;
        if (size_t(idx) + 2 > gBool.sideScratch.size()) {
            gBool.reserveScratch(size_t(idx) + 2);
            dist = gBool.distanceScratch.data();
            side = gBool.sideScratch.data();
        }
        const double d = plane.dist(e->mpVertex->mPoint);
        const int s = isVertexInPlane(e, d, other) ? 0 : (d > 0.0 ? 1 : -1);
        dist[idx] = d;
        side[idx] = s;
        nonNegative |= s >= 0;
        nonPositive |= s <= 0;
        e = e->mpNext;
    } while (e != head);
    count = idx - base;
    dist[base] = dist[idx];
    side[base] = side[idx];
    dist[idx + 1] = dist[base + 1];
    side[idx + 1] = side[base + 1];
    return nonNegative && nonPositive;
}

} // namespace internal
} // namespace Facetrix
