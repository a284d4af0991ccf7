// bool_crossings.cpp - what the Boolean setup, the face-pair intersection and the interference
// test share: the common box, the crossing list, the line's axis and the vertex distances to
// the other plane.
#include <algorithm>
#include <cmath>
#include <cstring>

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

CrossingRecord* newCrossingRecord() {
    if (gBool.crossingUsed == gBool.crossingPool.size())
        gBool.crossingPool.emplace_back(new CrossingRecord);
    CrossingRecord* r = gBool.crossingPool[gBool.crossingUsed++].get();
    std::memset(static_cast<void*>(r), 0, sizeof(CrossingRecord));
    return r;
}

void resetCrossingList() {
    CrossingRecord& s = gBool.crossingList;
    std::memset(static_cast<void*>(&s), 0, sizeof(CrossingRecord));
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
    CrossingRecord* n = newCrossingRecord();
    n->point = point;
    n->key = key;
    n->next = r;
    prev->next = n;
    return n;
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

int fillScratch(Face* f, const Plane& plane, int base, int& count) {
    double* dist = gBool.distanceScratch.data();
    int* side = gBool.sideScratch.data();
    int nonNegative = 0, nonPositive = 0;
    int idx = base;
    Edge* head = f->mpEdgeLoop;
    Edge* e = head;
    do {
        ++idx;
        if (idx >= kScratchSize - 1)
            throw boolError(eBoolFaceTooLarge);
        const double d = plane.dist(e->mpVertex->mPoint);
        const int s = d > gEpsAbs ? 1 : (d < -gEpsAbs ? -1 : 0);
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
