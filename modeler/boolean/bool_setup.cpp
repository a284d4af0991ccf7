// bool_setup.cpp - the engine's setup (marks, common box, face filter and sort) and the walk
// over the face pairs whose boxes overlap.
#include <algorithm>
#include <vector>
#include "bool_state.h"
#include "consts.h"
#include "curve.h"
#include "face_pair_search.h"
#include "surface.h"

namespace Facetrix {
namespace internal {

namespace {

struct FaceSortRecord {
    double key;
    Face* face;
};

// Resets the engine's marks and scratch words on every entity of the operand and records its
// faces and edges as held by the operation; each face, once reset, goes to eachFace (which may
// relink it).
template <class EachFace>
void resetOperand(Body* body, Face* faces, int isFirst, EachFace eachFace) {
    for (Face* f = faces; f;) {
        Face* next = f->mpNext;
        f->setFlagOff(kBoolFirstOperandMark | kBoolCutFaceMark | kBoolQueuedMark |
                      kBoolSeedTestedMark);
        f->setFlagOn(kBoolSingleLoopMark | (isFirst ? kBoolFirstOperandMark : 0));
        f->mpAux = nullptr;
        gBool.ownedFaces.push_back(f);
        forEachLoopEdge(f->mpEdgeLoop, [](Edge* e) {
            e->setFlagOff(kBoolSetupEdgeMarks);
            e->mpAux = nullptr;
            gBool.ownedEdges.push_back(e);
        });
        eachFace(f);
        f = next;
    }
    for (Vertex* v = body->mpVertexList; v; v = v->mpNext) {
        v->setFlagOff(kBoolKeptVertexMark | kBoolBelowMark | kBoolAboveMark);
        v->mpAux = nullptr;
    }
    for (Surface* s = body->mpSurfaceList; s; s = s->mpNext)
        s->setFlagOff(kBoolKeptMark);
    for (Curve* c = body->mpCurveList; c; c = c->mpNext)
        c->setFlagOff(kBoolKeptMark);
}

// Normal mode: classifies a face of operand k outside the common box, or records it for the
// sort by lower x.
void filterFace(int k, Face* f, std::vector<FaceSortRecord>& records) {
    Body* other = k == 0 ? gBool.second : gBool.first;
    const Interval3d& box = f->interval();
    if (isOutsideBox(box, gBool.commonBox))
        classifyNow(f, other->isNegated() ? kBoolInsideMark : kBoolOutsideMark);
    else
        records.push_back(FaceSortRecord{box.lower.x, f});
}

// Normal mode: sorts the recorded faces of operand k by lower x into its list.
void sortFaces(int k, std::vector<FaceSortRecord>& records) {
    std::sort(records.begin(), records.end(),
              [](const FaceSortRecord& a, const FaceSortRecord& b) { return a.key < b.key; });
    Face* sentinel = gBool.sentinelFace.get();
    Face* head = sentinel;
    for (size_t i = records.size(); i-- > 0;) {
        records[i].face->mpNext = head;
        head = records[i].face;
    }
    gBool.faceList[k] = head;
    records.clear();
}

// Section mode: the faces of the cut body that straddle the plane go to its list, the rest is
// classified by the side of their loop head; the slab keeps only its section face.
void filterForSection(Face* facesA, Face* facesB) {
    Body* a = gBool.first;
    Face* sf = gBool.sectionFace;
    const Plane& plane = sf->plane();
    for (Vertex* v = a->mpVertexList; v; v = v->mpNext) {
        double d = plane.dist(v->mPoint);
        if (d > gEpsAbs)
            v->setFlagOn(kBoolAboveMark);
        else if (d < -gEpsAbs)
            v->setFlagOn(kBoolBelowMark);
        else
            v->setFlagOn(kBoolAboveMark | kBoolBelowMark);
    }
    Face* sentinel = gBool.sentinelFace.get();
    gBool.faceList[0] = sentinel;
    for (Face* f = facesA; f;) {
        Face* next = f->mpNext;
        unsigned marks = 0;
        forEachLoopEdge(f->mpEdgeLoop, [&marks](const Edge* e) {
            marks |= e->mpVertex->mFlags & (kBoolAboveMark | kBoolBelowMark);
        });
        if (marks == (kBoolAboveMark | kBoolBelowMark)) {
            f->mpNext = gBool.faceList[0];
            gBool.faceList[0] = f;
        } else {
            classifyNow(f, f->mpEdgeLoop->mpVertex->isFlagOn(kBoolBelowMark) ? kBoolInsideMark
                                                                             : kBoolOutsideMark);
        }
        f = next;
    }
    gBool.faceList[1] = sentinel;
    for (Face* f = facesB; f;) {
        Face* next = f->mpNext;
        if (f == sf) {
            f->mpNext = gBool.faceList[1];
            gBool.faceList[1] = f;
            f->mpEdgeLoop->setFlagOn(kBoolInsideMark);
        } else {
            classifyNow(f, kBoolInsideMark);
        }
        f = next;
    }
}

} // namespace

void classifyNow(Face* face, unsigned cls) {
    face->setFlagOn(kBoolQueuedMark);
    face->mpEdgeLoop->setFlagOn(cls);
    face->mpNext = gBool.queueHead;
    gBool.queueHead = face;
    if (!gBool.queueTail)
        gBool.queueTail = face;
}

void setupBoolean() {
    Body* a = gBool.first;
    Body* b = gBool.second;
    gBool.queueHead = gBool.queueTail = nullptr;
    setCommonBox(*a, *b);
    Face* facesA = a->mpFaceList;
    Face* facesB = b->mpFaceList;
    Face* sentinel = gBool.sentinelFace.get();
    sentinel->mpNext = nullptr;
    a->mpFaceList = sentinel;
    b->mpFaceList = sentinel;
    if (gBool.sectionMode) {
        resetOperand(a, facesA, 1, [](Face*) {});
        resetOperand(b, facesB, 0, [](Face*) {});
        filterForSection(facesA, facesB);
        return;
    }
    // Each face is filtered in the walk that resets it.
    std::vector<FaceSortRecord> records;
    records.reserve(size_t(std::max(a->faceCount(), 0)) + 1);
    resetOperand(a, facesA, 1, [&records](Face* f) { filterFace(0, f, records); });
    sortFaces(0, records);
    resetOperand(b, facesB, 0, [&records](Face* f) { filterFace(1, f, records); });
    sortFaces(1, records);
}

void sweepFacePairs() {
    Face* sentinel = gBool.sentinelFace.get();
    if (gBool.faceList[0] == sentinel || gBool.faceList[1] == sentinel)
        return;
    gBool.reserveScratch();
    Face* pair[2];
    if (gBool.sectionMode) {
        for (Face* fa = gBool.faceList[0]; fa != sentinel; fa = fa->mpNext) {
            pair[0] = fa;
            pair[1] = gBool.sectionFace;
            intersectFacePair(pair);
        }
    } else {
        auto next = [](Face* f) { return f->mpNext; };
        const std::vector<Face*> facesA = collectFaces(gBool.faceList[0], sentinel, next);
        const std::vector<Face*> facesB = collectFaces(gBool.faceList[1], sentinel, next);
        // The snap pass's search serves when it was built over these very faces and boxes.
        std::unique_ptr<FacePairSearch> built = std::move(gBool.snapSearch);
        if (!built || !built->covers(facesA, facesB))
            built = std::make_unique<FacePairSearch>(facesA, facesB);
        FacePairSearch& search = *built;
        search.forEachPair([&](Face* fa, Face* fb) {
            pair[0] = fa;
            pair[1] = fb;
            intersectFacePair(pair);
            return true;
        });
        // Classification walks the second list in the order the sweep leaves it.
        gBool.faceList[1] = linkFaces(search.sweptOrderOfSecond(), sentinel,
                                      [](Face* f, Face* after) { f->mpNext = after; });
    }
}

} // namespace internal
} // namespace Facetrix
