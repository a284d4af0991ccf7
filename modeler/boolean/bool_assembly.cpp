// bool_assembly.cpp - assembly of the result body from the classified loops, and the marking
// of bridge edges between result faces of parallel planes.
#include <cmath>
#include "bool_state.h"
#include "consts.h"
#include "curve.h"
#include "surface.h"
#include "topology/topology_internal.h"

namespace Facetrix {
namespace internal {

namespace {

int isKept(unsigned edgeFlags, const Face* f) {
    if (edgeFlags & kBoolOutsideMark)
        return 1;
    return (edgeFlags & kBoolOnSameMark) && f->isFlagOn(kBoolFirstOperandMark);
}

// Use e of a result face owner is visited, and its vertex and curve go to the result.
void markUseKept(Edge* e, Face* owner) {
    e->setFlagOn(kBoolVisitedMark);
    e->mpFace = owner;
    e->mpVertex->setFlagOn(kBoolKeptVertexMark);
    if (e->mpCurve)
        e->mpCurve->setFlagOn(kBoolKeptMark);
}

void markLoopKept(Edge* head, Face* owner) {
    forEachLoopEdge(head, [owner](Edge* e) { markUseKept(e, owner); });
}

// A piece nf of the cut face f takes f's plane where the plane fitted to its own loop leaves a
// corner more than gEpsAbs off while f's plane holds them all: a long, narrow piece with one
// corner of the other operand a fraction of the tolerance off f (taken for a point of f) tilts
// the fitted plane by that fraction times its length over its width, and its far corners leave
// the fitted plane by more than the tolerance.
void keepPlaneOfCutFace(Face* nf, const Face* f) {
    if (std::fabs(nf->plane().mNormal.length() - 1.0) < gEpsNor && !nf->isPlanar(gEpsAbs) &&
        loopLiesOnPlane(nf->mpEdgeLoop, f->plane()))
        *nf->mpPlane = f->plane();
}

void assembleCutFace(Face* f, Body* result) {
    f->setFlagOff(kConvexFaceFlag);
    for (Edge* x = newEdgeList(f); x; x = nextNewEdge(x)) {
        if (x->isFlagOn(kBoolVisitedMark))
            continue;
        if (isKept(x->mFlags, f)) {
            Face* nf = new Face(result);
            nf->mFlags = f->mFlags;
            nf->setColor(f->mColor, 0, 0);
            nf->mpAttrib = f->mpAttrib;
            nf->mpSurface = f->mpSurface;
            if (f->mpSurface)
                f->mpSurface->setFlagOn(kBoolKeptMark);
            nf->mpEdgeLoop = x;
            markLoopKept(x, nf);
            keepPlaneOfCutFace(nf, f);
        } else {
            Edge* e = x;
            do {
                Edge* next = e->mpNext;
                e->setFlagOn(kBoolDroppedMark | kBoolVisitedMark);
                e->removePartner();
                if (e->isFlagOff(kBoolNewEdgeMark))
                    delete e;
                e = next;
            } while (e != x);
        }
    }
    for (Edge* x = newEdgeList(f); x;) {
        Edge* next = nextNewEdge(x);
        if (x->isFlagOn(kBoolDroppedMark))
            delete x;
        x = next;
    }
    delete f;
}

// The ring of e after assembly: smoothness and colour agree over all uses; e alone keeps the
// intersection mark so that the ring is settled once.
void settleIntersectionRing(Edge* e) {
    int approx = e->mpPartner != e && e->mpPartner->mpPartner == e;
    int sameColor = 1;
    forEachRingUse(e, [&](const Edge* u) {
        if (u->isFlagOff(kApproxEdgeFlag))
            approx = 0;
        if (u->mColor != u->mpPartner->mColor)
            sameColor = 0;
    });
    forEachRingUse(e, [&](Edge* u) {
        if (!approx)
            u->setFlagOff(kApproxEdgeFlag);
        if (!sameColor)
            u->setColor(gDefaultColor, 0);
        u->setFlagOff(kBridgeEdgeFlag | kBoolIntersectionMark);
    });
    e->setFlagOn(kBoolIntersectionMark);
}

void moveOperandContent(Body* operand, Body* result) {
    for (Vertex* v = operand->mpVertexList; v;) {
        Vertex* next = v->mpNext;
        if (v->isFlagOn(kBoolKeptVertexMark)) {
            VertexSurfaceData* kept = nullptr;
            for (VertexSurfaceData* d = v->mpVertexSurfaceDataList; d;) {
                VertexSurfaceData* dn = d->mpNext;
                if (d->mpSurface && d->mpSurface->isFlagOn(kBoolKeptMark)) {
                    d->mpNext = kept;
                    kept = d;
                } else {
                    delete d;
                }
                d = dn;
            }
            v->mpVertexSurfaceDataList = kept;
            result->addVertex(v);
        } else {
            delete v;
        }
        v = next;
    }
    for (Surface* s = operand->mpSurfaceList; s;) {
        Surface* next = s->mpNext;
        if (s->isFlagOn(kBoolKeptMark))
            result->addSurface(s);
        else
            delete s;
        s = next;
    }
    for (Curve* c = operand->mpCurveList; c;) {
        Curve* next = c->mpNext;
        if (c->isFlagOn(kBoolKeptMark))
            result->addCurve(c);
        else
            delete c;
        c = next;
    }
    operand->mpFaceList = nullptr;
    operand->mpVertexList = nullptr;
    operand->mpSurfaceList = nullptr;
    operand->mpCurveList = nullptr;
}

// Marks the bridge edges of result face f (intersection edges between faces of parallel
// planes) and notes in gBool where f has an edge no longer than the tolerance.
void markBridgeEdges(Face* f) {
    const Vector3d n = f->plane().mNormal;
    forEachLoopEdge(f->mpEdgeLoop, [&n](Edge* e) {
        Edge* p = e->mpPartner;
        if (e->isFlagOn(kBoolIntersectionMark) && p != e && p->mpPartner == e) {
            p->setFlagOff(kBoolIntersectionMark);
            // A face too thin for a plane of its own (null normal) may be a sliver of its
            // neighbour's face: the coplanar merge decides by its corners.
            const Vector3d& np = p->mpFace->plane().mNormal;
            if (np.isParallel(n) || np.isExactNull() || n.isExactNull()) {
                e->setFlagOn(kBridgeEdgeFlag);
                p->setFlagOn(kBridgeEdgeFlag);
                e->setColor(gDefaultColor, 0);
                p->setColor(gDefaultColor, 0);
            }
        }
        if (e->mpVertex->mPoint.distSqrd(e->mpNext->mpVertex->mPoint) <= gEpsAbsSqrd)
            gBool.resultMayHoldShortEdge = 1;
    });
}

} // namespace

void deleteFaceWithEdges(Face* face) {
    if (Edge* head = face->mpEdgeLoop) {
        Edge* e = head;
        do {
            Edge* next = e->mpNext;
            e->removePartner();
            delete e;
            e = next;
        } while (e != head);
    }
    delete face;
}

void assembleResult() {
    Body* result = gBool.result.get();
    result->init(0);
    if (gBool.first->isNegated() || gBool.second->isNegated())
        result->setFlagOn(kNegatedFlag);
    gBool.assembling = 1;
    for (Face* f = gBool.queueHead; f;) {
        Face* next = f->mpNext;
        if (newEdgeList(f)) {
            assembleCutFace(f, result);
        } else if (isKept(f->mpEdgeLoop->mFlags, f)) {
            // Its uses are marked kept in the walk of the result below.
            result->addFace(f);
            if (f->mpSurface)
                f->mpSurface->setFlagOn(kBoolKeptMark);
        } else {
            deleteFaceWithEdges(f);
        }
        f = next;
    }
    gBool.queueHead = gBool.queueTail = nullptr;
    // One walk of the result: each face marks its uses kept (again, for the pieces of cut
    // faces), drops its boxes, settles the rings of its intersection edges, marks its bridge
    // edges and notes an edge no longer than the tolerance. A face's rings are settled before
    // its bridges are marked, and a ring is settled at the first face that meets it, so every
    // face sees the rings it marks in their final state.
    gBool.resultMayHoldShortEdge = 0;
    for (Face* f = result->mpFaceList; f; f = f->mpNext) {
        f->deleteInterval();
        f->deleteProjInterval();
        forEachLoopEdge(f->mpEdgeLoop, [f](Edge* e) {
            markUseKept(e, f);
            if (e->isFlagOn(kBoolIntersectionMark))
                settleIntersectionRing(e);
        });
        markBridgeEdges(f);
    }
    moveOperandContent(gBool.first, result);
    moveOperandContent(gBool.second, result);
    // Guards assembly itself: faces are kept with the vertices they use, so no input reaches
    // this.
    if ((result->mpFaceList != nullptr) != (result->mpVertexList != nullptr))
        throw boolError(eBoolResultHalfEmpty);
}

} // namespace internal
} // namespace Facetrix
