// bool_classify.cpp - classification of every loop as inside, outside or on the other operand:
// flooding across ordinary edges, the neighbour-plane test at intersection edges, the
// common-box seed search and, where nothing else reaches, ray casting.
#include <cmath>
#include <cstdlib>
#include "bool_state.h"
#include "consts.h"
#include "ray_face.h"
#include "topology/topology_internal.h"

namespace Facetrix {
namespace internal {

namespace {

Body* otherOperand(const Face* f) {
    return f->isFlagOn(kBoolFirstOperandMark) ? gBool.second : gBool.first;
}

void buildRing() {
    Face* sentinel = gBool.sentinelFace.get();
    Face* first = nullptr;
    Face* last = nullptr;
    Face* firstOfList[2] = {nullptr, nullptr};
    Face* lastOfList[2] = {nullptr, nullptr};
    gBool.cutFacesInRing = 0;
    for (int k = 0; k < 2; ++k) {
        for (Face* f = gBool.faceList[k]; f && f != sentinel;) {
            Face* next = f->mpNext;
            if (f->isFlagOn(kBoolCutFaceMark))
                ++gBool.cutFacesInRing;
            if (!firstOfList[k])
                firstOfList[k] = f;
            lastOfList[k] = f;
            if (!first) {
                first = f;
            } else {
                last->mpNext = f;
                f->mpPrev = last;
            }
            last = f;
            f = next;
        }
    }
    if (!first) {
        gBool.unclassifiedRing = nullptr;
        return;
    }
    last->mpNext = first;
    first->mpPrev = last;
    if (firstOfList[0] && firstOfList[1])
        gBool.unclassifiedRing = firstOfList[0];
    else
        gBool.unclassifiedRing = firstOfList[0] ? lastOfList[0] : lastOfList[1];
}

// Below this sine of their angle two faces count as nearly parallel for the test at a cut.
const double kNearlyParallelSine = 1e-3;

// A cut runs along the line where two planes meet where the cosine of its angle with that line
// is at least this.
const double kAlongTheLine = 0.5;

unsigned neighbourPlaneClass(Edge* e) {
    const Face* F = e->mpFace;
    const Vector3d& nF = F->plane().mNormal;
    const Vector3d E = endPoint(e) - e->mpVertex->mPoint;
    const unsigned ofFirst = F->mFlags & kBoolFirstOperandMark;
    double best = kMinReal;
    Edge* bestUse = nullptr;
    for (Edge* p = e->mpPartner; p != e; p = p->mpPartner) {
        if (p->isFlagOff(kBoolIntersectionMark))
            throw boolError(eBoolCutPartnerNotCut);
        if ((p->mpFace->mFlags & kBoolFirstOperandMark) == ofFirst)
            continue;
        double c = p->mpFace->plane().mNormal % nF;
        if (p->mpVertex != e->mpVertex)
            c = -c;
        if (c > best) {
            best = c;
            bestUse = p;
        }
    }
    if (!bestUse)
        throw boolError(eBoolCutWithoutOtherOperand);
    const Vector3d& nBest = bestUse->mpFace->plane().mNormal;
    // Normals within gEpsNor of each other (a turn of up to 1.4e-5 rad) do not make the loop lie
    // on the other face: a face turned by that much about a line across it parts from the other
    // plane by the angle times its size, and the two really cross along e. Taken for "on", such
    // a loop would pass that class to its neighbours, which are clearly inside or outside. So
    // the loop is on the other face only where all of it lies within gEpsAbs of that plane.
    if (best > 1.0 - gEpsNor && loopLiesOnPlane(e, bestUse->mpFace->plane()))
        return nBest % nF > 0.0 ? kBoolOnSameMark : kBoolOnOppositeMark;
    // Faces at a small angle stay within gEpsAbs of each other over a band gEpsAbs / sin wide,
    // and a cut between two points of that band need not run along the line where the planes
    // meet; it may run nearly across it. The side of the other plane that e's direction gives is
    // then a matter of rounding; the first corner of the loop after e that lies clearly off the
    // plane tells it.
    const Vector3d D = nF * nBest;
    if (D.length() < kNearlyParallelSine &&
        std::fabs(D % E) < kAlongTheLine * D.length() * E.length()) {
        const Plane& plane = bestUse->mpFace->plane();
        for (const Edge* q = e->mpNext->mpNext; q != e; q = q->mpNext) {
            const double d = plane.dist(q->mpVertex->mPoint);
            if (std::fabs(d) > gEpsAbs)
                return d > 0.0 ? kBoolOutsideMark : kBoolInsideMark;
        }
    }
    return (nF * E) % nBest > 0.0 ? kBoolOutsideMark : kBoolInsideMark;
}

void processQueuedFace(Face* f) {
    Edge* list = newEdgeList(f);
    if (!list) {
        floodLoop(f->mpEdgeLoop);
        return;
    }
    if (f->isFlagOn(kBoolSingleLoopMark))
        commitLinks(f);
    else
        buildRegions(f);
    list = newEdgeList(f);
    floodLoop(list);
    for (Edge* x = nextNewEdge(list); x; x = nextNewEdge(x))
        if (x->isFlagOff(kBoolClassifiedMark))
            floodLoop(x);
}

Face* findSeedByCommonBox() {
    Face* ref = gBool.unclassifiedRing;
    Face* f = ref->mpNext;
    while (f->isFlagOn(kBoolSeedTestedMark) && f != ref)
        f = f->mpNext;
    if (f->isFlagOn(kBoolSeedTestedMark))
        return nullptr;
    const Interval3d& box = gBool.commonBox;
    Face* stop = ref->mpNext;
    Face* g = f;
    do {
        Edge* outside = findLoopEdge(g->mpEdgeLoop, [&](const Edge* e) {
            const Point3d& p = e->mpVertex->mPoint;
            for (int i = 0; i < 3; ++i)
                if (p[i] < box.lower[i] || p[i] > box.upper[i])
                    return true;
            return false;
        });
        if (outside) {
            outside->setFlagOn(otherOperand(g)->isNegated() ? kBoolInsideMark : kBoolOutsideMark);
            return g;
        }
        g->setFlagOn(kBoolSeedTestedMark);
        g = g->mpNext;
    } while (g != stop);
    return nullptr;
}

// Ray test of p against the faces of one operand found in the ring and the queue.
int castRay(const Line3d& ray, const Interval3d& clip, const Body* O, double& best, Face*& hit) {
    auto test = [&](Face* face) -> int {
        if (otherOperand(face) == O)
            return 0;
        Entity* entity = nullptr;
        double distance = kMaxReal;
        int r = testRayAgainstFace(ray, face, clip, gEpsAbs, entity, best, distance, 1);
        if (r == 6) {
            best = distance;
            hit = face;
            return 0;
        }
        return r;
    };
    if (Face* ref = gBool.unclassifiedRing) {
        Face* f = ref;
        do {
            if (int r = test(f))
                return r;
            f = f->mpNext;
        } while (f != ref);
    }
    for (Face* f = gBool.queueHead; f; f = f->mpNext)
        if (int r = test(f))
            return r;
    return 0;
}

int classifyPointByRays(const Point3d& p, int ofFirst) {
    const Body* O = ofFirst ? gBool.second : gBool.first;
    const int deflt = O->isNegated() ? 4 : 0;
    if (!(gBool.commonBox && p))
        return deflt;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Line3d ray(p, Vector3d::random());
        const Interval3d clip = O->interval() * ray;
        double best = kMaxReal;
        Face* hit = nullptr;
        int r = castRay(ray, clip, O, best, hit);
        if (r >= 1 && r <= 3)
            return r;
        if (r != 0)
            continue;
        if (!hit)
            return deflt;
        return (hit->plane().mNormal % ray.mVector) > 0.0 ? 4 : 0;
    }
    return -1;
}

// Section mode: the first vertex of the loop off the plane decides the face.
void classifyBySectionPlane(Face* g) {
    if (g == gBool.sectionFace) {
        g->mpEdgeLoop->setFlagOn(kBoolInsideMark);
        return;
    }
    Edge* head = g->mpEdgeLoop;
    for (Edge* e = head->mpNext;; e = e->mpNext) {
        const unsigned both = kBoolAboveMark | kBoolBelowMark;
        if ((e->mpVertex->mFlags & both) != both) {
            e->setFlagOn(e->mpVertex->isFlagOn(kBoolBelowMark) ? kBoolInsideMark
                                                               : kBoolOutsideMark);
            return;
        }
        // A face with every vertex in the section plane lies in it and is decided with the
        // section face before the flood; no test input reaches this (sections by the planes of
        // a box's faces keep or drop the box whole).
        if (e == head)
            throw boolError(eBoolFaceInSectionPlane);
    }
}

// Classifies one face of the ring by a ray from a point of its loop head edge.
Face* classifyByRays() {
    Face* ref = gBool.unclassifiedRing;
    Face* h = ref->mpNext;
    for (;;) {
        Edge* head = h->mpEdgeLoop;
        const Point3d& s = head->mpVertex->mPoint;
        const Point3d p = s + (endPoint(head) - s) * 0.475377;
        int r = classifyPointByRays(p, h->isFlagOn(kBoolFirstOperandMark));
        if (r == 0 || r == 4) {
            head->setFlagOn(r == 0 ? kBoolOutsideMark : kBoolInsideMark);
            return h;
        }
        // Reached only when the rays from every face of the ring keep meeting edges or vertices
        // (20 undecided rays each); no test input does.
        if (h == ref)
            throw boolError(eBoolLoopNotClassified);
        h = h->mpNext;
    }
}

} // namespace

// 1 when the next pointers from s come back to s (two walkers, one twice as fast, meet on a
// cycle that does not hold s).
int isOnLoop(const Edge* s) {
    const Edge* slow = s;
    const Edge* fast = s;
    for (;;) {
        for (int i = 0; i < 2; ++i) {
            fast = fast->mpNext;
            if (!fast)
                return 0;
            if (fast == s)
                return 1;
        }
        slow = slow->mpNext;
        if (slow == fast)
            return 0;
    }
}

void floodLoop(Edge* s) {
    unsigned cls = 0;
    Edge* e = s;
    // A walk that would not come back to s is not on a loop, and nothing can classify it.
    if (!isOnLoop(s))
        throw boolError(eBoolLoopNotClassified);
    do {
        if (e->mpFace != s->mpFace)
            throw boolError(eBoolLoopNotClassified);
        unsigned c = e->mFlags & kBoolClassMarks;
        if (c) {
            if (!cls)
                cls = c;
            else if (c != cls)
                throw boolError(eBoolLoopClassesDiffer);
        }
        e = e->mpNext;
    } while (e != s);
    if (!cls) {
        Edge* cut = nullptr;
        for (e = s->mpNext;; e = e->mpNext) {
            if (e->isFlagOn(kBoolIntersectionMark)) {
                cut = e;
                break;
            }
            if (e == s)
                break;
        }
        // A loop with neither a class nor an intersection edge cannot be classified from
        // what the flood knows; an inconsistent input gives such loops.
        if (!cut)
            throw boolError(eBoolLoopNotClassified);
        cls = neighbourPlaneClass(cut);
    }
    e = s;
    do {
        if (e->isFlagOff(kBoolClassifiedMark))
            ++gBool.classifiedEdges;
        e->setFlagOn(kBoolClassifiedMark | cls);
        if (e->isFlagOff(kBoolIntersectionMark)) {
            for (Edge* p = e->mpPartner; p != e; p = p->mpPartner) {
                if (p->isFlagOn(kBoolIntersectionMark))
                    throw boolError(eBoolFloodReachesCut);
                if ((p->mFlags & kBoolClassMarks) & ~cls)
                    throw boolError(eBoolPartnerClassDiffers);
                p->setFlagOn(cls);
                enqueueFace(p->mpFace);
            }
        }
        e = e->mpNext;
    } while (e != s);
}

void enqueueFace(Face* face) {
    if (face->isFlagOn(kBoolQueuedMark))
        return;
    Face* next = face->mpNext;
    if (next == face) {
        gBool.unclassifiedRing = nullptr;
    } else {
        face->mpPrev->mpNext = next;
        next->mpPrev = face->mpPrev;
        gBool.unclassifiedRing = next;
    }
    if (face->isFlagOn(kBoolCutFaceMark))
        --gBool.cutFacesInRing;
    face->mpNext = nullptr;
    if (gBool.queueTail)
        gBool.queueTail->mpNext = face;
    else
        gBool.queueHead = face;
    gBool.queueTail = face;
    face->setFlagOn(kBoolQueuedMark);
}

// Every edge of the operation lies on a loop that classification reached; an edge that does
// not (a cycle of a cut face that no cut runs through) would be lost by assembly.
void checkEveryEdgeClassified(const std::vector<Edge*>& edges) {
    for (const Edge* e : edges)
        if (e->isFlagOff(kBoolClassifiedMark))
            throw boolError(eBoolLoopNotClassified);
}

void classifyFaces() {
    buildRing();
    Face* f = gBool.queueHead;
    for (;;) {
        while (f) {
            processQueuedFace(f);
            f = f->mpNext;
        }
        Face* ref = gBool.unclassifiedRing;
        if (!ref) {
            // Every loop edge is held by the operation, so as many marked as held means all
            // are; only fewer (an edge that took its mark from the edge it was split from
            // counts as unmarked) needs the walk.
            if (gBool.classifiedEdges != gBool.ownedEdges.size())
                checkEveryEdgeClassified(gBool.ownedEdges);
            return;
        }
        Face* found = nullptr;
        Face* g = ref->mpNext;
        // The count tells when no cut face is left, so the walk is skipped then.
        for (; gBool.cutFacesInRing > 0;) {
            if (g->isFlagOn(kBoolCutFaceMark)) {
                found = g;
                break;
            }
            if (g == ref)
                break;
            g = g->mpNext;
        }
        if (!found) {
            if (gBool.sectionMode) {
                found = ref;
                classifyBySectionPlane(found);
            } else {
                found = findSeedByCommonBox();
                if (!found)
                    found = classifyByRays();
            }
        }
        enqueueFace(found);
        f = found;
    }
}

} // namespace internal
} // namespace Facetrix
