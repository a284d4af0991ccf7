// Body::interfere: whether two bodies share volume, only touch, or are apart, by a read-only
// run of the engine's face-pair machinery (common box, sort, sweep, crossings along each
// pair's intersection line) and, when no pair decides, by containment of the remaining faces.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "bool_state.h"
#include "consts.h"
#include "face_pair_search.h"

namespace Facetrix {

namespace internal {
namespace {

const unsigned kOutsideCommonBoxMark = 0x1000; // face outside the common box or flooded

Face* sortedNext(const Face* f) {
    return static_cast<Face*>(f->mpAux);
}

// Marks every face of the body, floods those outside the common box later, and links the
// others through their scratch words in order of box lower x. Returns the list head.
Face* setupOperand(const Body& body, int isFirst) {
    struct Record {
        double key;
        Face* face;
    };
    std::vector<Record> records;
    for (Face* f = body.faceList(); f; f = f->mpNext) {
        if (isFirst)
            f->setFlagOn(kBoolFirstOperandMark);
        else
            f->setFlagOff(kBoolFirstOperandMark);
        const Interval3d& box = f->interval();
        if (isOutsideBox(box, gBool.commonBox)) {
            f->setFlagOn(kOutsideCommonBoxMark);
            gBool.interference.floodStack.push_back(f);
        } else {
            f->setFlagOff(kOutsideCommonBoxMark);
            records.push_back(Record{box.lower.x, f});
        }
    }
    if (records.empty())
        gBool.interference.noPairs = 1;
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return a.key < b.key; });
    Face* head = gBool.sentinelFace.get();
    for (size_t i = records.size(); i-- > 0;) {
        records[i].face->mpAux = head;
        head = records[i].face;
    }
    return head;
}

void interfereSetup(const Body& a, const Body& b) {
    gBool.renew();
    gBool.interference = InterferenceRun();
    gBool.interference.bodies[0] = &a;
    gBool.interference.bodies[1] = &b;
    setCommonBox(a, b);
    gBool.sentinelFace->mpAux = nullptr;
    gBool.faceList[0] = setupOperand(a, 1);
    gBool.faceList[1] = setupOperand(b, 0);
}

// Enters one meeting of face k's loop with the line: an interior crossing of edge at param,
// or (param 0) its start vertex; inSide and outSide are the sides before and after.
void recordContact(Edge* edge, double param, int inSide, int outSide, int k, int axis, int sign) {
    const Point3d& s = edge->mpVertex->mPoint;
    const Point3d end = endPoint(edge);
    const Point3d point = param != 0.0 ? s + (end - s) * param : s;
    const double key = point[axis];
    gBool.crossingMin[k] = std::min(gBool.crossingMin[k], key);
    gBool.crossingMax[k] = std::max(gBool.crossingMax[k], key);

    int isNew = 0;
    CrossingRecord* r = findOrInsertCrossing(key, point, isNew);
    if (!isNew && param == 0.0) {
        r->point = point;
        r->key = key;
    }
    r->crosses[k] = 1;
    const int isB = k == 1;
    if (inSide != 0) {
        r->winding[k] += ((isB == sign) == (inSide > 0)) ? 1 : -1;
    } else if (edge->mpPrev->mpVertex->mPoint[axis] > key) {
        // Reached only by a loop that runs along the line into one point on three edges (a loop
        // passing that point three times); no body the modeler builds has one, and no test
        // builds one by hand.
        if (r->alongEdgeCount[k] == 2)
            throw boolError(eInterTooManyEdgesAlongBefore);
        r->alongEdges[k][r->alongEdgeCount[k]++] = edge->mpPrev;
    }
    if (outSide != 0) {
        r->winding[k] += (((1 - isB) == sign) == (outSide > 0)) ? 1 : -1;
    } else if (end[axis] > key) {
        // As above, for three edges running along the line out of one point.
        if (r->alongEdgeCount[k] == 2)
            throw boolError(eInterTooManyEdgesAlongAfter);
        r->alongEdges[k][r->alongEdgeCount[k]++] = edge;
    }
    // A simple loop crosses the line at one point at most twice in one sense; only a loop that
    // crosses itself there reaches this, and no test builds one.
    if (std::abs(r->winding[k]) > 2)
        throw boolError(eInterWindingOutOfRange);
}

// Where both faces cover a segment of their line: 1 when they really overlap there, so that
// the bodies share volume, and not only touch along the boundary. ea and eb are the faces'
// edges along the segment, NULL where a face covers it with its interior.
int confirmOverlap(Face* fa, Face* fb, Edge* ea, Edge* eb) {
    if (!ea && !eb)
        return 1;
    if (!ea || !eb) {
        Edge* e = ea ? ea : eb;
        Face* f1 = ea ? fa : fb;
        Face* f2 = ea ? fb : fa;
        const Vector3d d = e->unitVector();
        return ((f1->plane().mNormal * d) % f2->plane().mNormal < -gEpsNor) ? 1 : 0;
    }
    for (int i = 0; i < 2; ++i) {
        Edge* e0 = i == 0 ? ea : eb;
        Edge* e1 = i == 0 ? eb : ea;
        const Vector3d en = e0->normal();
        Edge* best = nullptr;
        double bestValue = 0.0;
        Edge* r = e1;
        do {
            const double value = (r->unitVector() * en) % r->mpFace->plane().mNormal;
            if (!best || value > bestValue) {
                best = r;
                bestValue = value;
            }
            r = r->mpPartner;
        } while (r != e1);
        // No input reaches this: the walk starts at e1 itself, so best is set on the first step.
        if (!best)
            throw boolError(eInterNoRingUse);
        const Vector3d nBest = best->mpFace->plane().mNormal;
        if (bestValue > 1.0 - gEpsNor) {
            if (nBest % e0->mpFace->plane().mNormal > 0.0)
                return 1;
        } else if (en % nBest < 0.0) {
            return 1;
        }
    }
    return 0;
}

void interfereFacePair(Face* a, Face* b) {
    Face* pair[2] = {a, b};
    const Plane& pa = a->plane();
    const Plane& pb = b->plane();
    if (pa.mNormal.isParallel(pb.mNormal))
        return;
    const int mA = a->edgeCount();
    int count = 0;
    if (!fillScratch(a, b, 1, count))
        return;
    if (!fillScratch(b, a, mA + 3, count))
        return;
    int axis, sign;
    lineAxis(axis, sign, pair);
    resetCrossingList();
    CrossingListScope scope;
    const Interval3d& boxB = b->interval();
    gBool.crossingMin[1] = boxB.lower[axis];
    gBool.crossingMax[1] = boxB.upper[axis];
    const double* dist = gBool.distanceScratch.data();
    const int* side = gBool.sideScratch.data();
    for (int k = 0; k < 2; ++k) {
        gBool.crossingMin[k] = kMaxReal;
        gBool.crossingMax[k] = kMinReal;
        int idx = k == 0 ? 2 : mA + 4;
        Edge* head = pair[k]->mpEdgeLoop;
        Edge* e = head;
        do {
            const int h = side[idx], o = side[idx + 1];
            if (h == 0)
                recordContact(e, 0.0, side[idx - 1], o, k, axis, sign);
            else if (o != 0 && o != h)
                recordContact(e, dist[idx] / (dist[idx] - dist[idx + 1]), h, o, k, axis, sign);
            ++idx;
            e = e->mpNext;
        } while (e != head);
        if (gBool.crossingMax[1] + gEpsAbs < gBool.crossingMin[0] ||
            gBool.crossingMax[0] + gEpsAbs < gBool.crossingMin[1])
            return;
    }

    CrossingRecord* sentinel = &gBool.crossingList;
    CrossingRecord* prev = sentinel;
    Edge* along[2] = {nullptr, nullptr};
    for (CrossingRecord* r = sentinel->next; r != sentinel; prev = r, r = r->next) {
        for (int k = 0; k < 2; ++k) {
            r->state[k] = prev->state[k] + r->winding[k];
            // The windings of a loop that does not cross itself keep the cover count in 0 to 2;
            // only a self-crossing loop reaches this, and no test builds one.
            if (r->state[k] < 0 || r->state[k] > 2)
                throw boolError(eInterCoverOutOfRange);
            if (r->alongEdgeCount[k] > 0)
                along[k] = r->alongEdges[k][0];
            if (r->state[k] > 0)
                r->crosses[k] = 1;
        }
        const int bothInside = r->state[0] > 0 && r->state[1] > 0;
        if ((r->crosses[0] && r->crosses[1]) || bothInside)
            gBool.interference.verdict = eTouching;
        if (bothInside && confirmOverlap(a, b, r->state[0] == 1 ? along[0] : nullptr,
                                         r->state[1] == 1 ? along[1] : nullptr)) {
            gBool.interference.verdict = eInterfering;
            return;
        }
        // A closed loop enters and leaves the line's cover as often: only a loop that is not
        // closed reaches this, and the operands' loops always are.
        if (r->next == sentinel && (r->state[0] != 0 || r->state[1] != 0))
            throw boolError(eInterCoverNotClosed);
    }
}

// The engine's sweep over the two sorted lists, stopping at the first overlap found.
void interfereSweep() {
    if (gBool.interference.noPairs)
        return;
    gBool.reserveScratch();
    Face* sentinel = gBool.sentinelFace.get();
    FacePairSearch search(collectFaces(gBool.faceList[0], sentinel, sortedNext),
                          collectFaces(gBool.faceList[1], sentinel, sortedNext));
    search.forEachPair([](Face* fa, Face* fb) {
        interfereFacePair(fa, fb);
        return gBool.interference.verdict != eInterfering;
    });
    if (gBool.interference.verdict != eInterfering)
        gBool.faceList[1] = linkFaces(search.sweptOrderOfSecond(), sentinel,
                                      [](Face* f, Face* after) { f->mpAux = after; });
}

void removeFromRing(Face* f) {
    f->setFlagOn(kOutsideCommonBoxMark);
    gBool.interference.floodStack.push_back(f);
    --gBool.interference.ringCount;
}

// Every face reachable across edges from a face outside the other body leaves the ring: with
// no crossing found, its whole shell lies outside the other body too.
void flood() {
    while (!gBool.interference.floodStack.empty()) {
        Face* f = gBool.interference.floodStack.back();
        gBool.interference.floodStack.pop_back();
        forEachLoopEdge(f->mpEdgeLoop, [](Edge* e) {
            for (Edge* u = e->mpPartner; u != e; u = u->mpPartner)
                if (u->mpFace && !u->mpFace->isFlagOn(kOutsideCommonBoxMark))
                    removeFromRing(u->mpFace);
        });
    }
}

const Body& otherBody(const Face* f) {
    return *gBool.interference.bodies[f->isFlagOn(kBoolFirstOperandMark) ? 1 : 0];
}

void interfereContainment() {
    Face* sentinel = gBool.sentinelFace.get();
    gBool.interference.ring.clear();
    for (int k = 0; k < 2; ++k)
        for (Face* f = gBool.faceList[k]; f && f != sentinel; f = sortedNext(f))
            gBool.interference.ring.push_back(f);
    gBool.interference.ringCount = gBool.interference.ring.size();
    flood();
    for (Face* f : gBool.interference.ring) {
        if (f->isFlagOn(kOutsideCommonBoxMark))
            continue;
        const Interval3d& box = otherBody(f).interval();
        const bool leavesBox = findLoopEdge(f->mpEdgeLoop, [&box](const Edge* e) {
            const Point3d& p = e->mpVertex->mPoint;
            return p.x < box.lower.x || p.y < box.lower.y || p.z < box.lower.z ||
                   p.x > box.upper.x || p.y > box.upper.y || p.z > box.upper.z;
        });
        if (leavesBox) {
            removeFromRing(f);
            flood();
        }
    }
    for (Face* f : gBool.interference.ring) {
        if (gBool.interference.ringCount == 0)
            return;
        if (f->isFlagOn(kOutsideCommonBoxMark))
            continue;
        const Body& other = otherBody(f);
        Edge* e = f->mpEdgeLoop;
        do {
            const Point3d p = e->mpVertex->mPoint + (endPoint(e) - e->mpVertex->mPoint) * 0.475377;
            const PointInBodyLocation where = other.contains(p);
            if (where == eInside) {
                gBool.interference.verdict = eInterfering;
                return;
            }
            if (where == eOutside) {
                removeFromRing(f);
                flood();
                break;
            }
            e = e->mpNext;
        } while (e != f->mpEdgeLoop);
    }
}

} // namespace
} // namespace internal

BodyInterferenceType Body::interfere(const Body& other) const {
    using namespace internal;
    if (isNegated() || other.isNegated())
        throw eInputBodiesMustNotBeNegated;
    gBool.renew();
    if (isNull() || other.isNull())
        return eNoInterference;
    if (&other == this)
        return eInterfering;
    const Interval3d& a = interval();
    const Interval3d& b = other.interval();
    for (int i = 0; i < 3; ++i)
        if (a.lower[i] > b.upper[i] || a.upper[i] < b.lower[i])
            return eNoInterference;
    interfereSetup(*this, other);
    interfereSweep();
    if (gBool.interference.verdict != eInterfering)
        interfereContainment();
    const BodyInterferenceType verdict =
        static_cast<BodyInterferenceType>(gBool.interference.verdict);
    gBool.interference = InterferenceRun();
    return verdict;
}

} // namespace Facetrix
