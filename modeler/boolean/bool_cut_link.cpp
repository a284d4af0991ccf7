// bool_cut_link.cpp - splitting every use of an edge at a vertex, linking new cut edges into
// a face's loop structure (as pending links), committing them, and the clockwise-sweep test
// that picks the wedge at a vertex into which a new edge goes.
#include <algorithm>
#include <vector>
#include "bool_state.h"
#include "consts.h"

namespace Facetrix {
namespace internal {

namespace {

const size_t kEntriesAtVertex = 4;
const size_t kPushesOfFace = 16;

std::vector<NewEdgeEntry>* entriesAt(Vertex* v, int make) {
    auto* entries = static_cast<std::vector<NewEdgeEntry>*>(v->mpAux);
    if (!entries && make) {
        gBool.vertexEntries.emplace_back();
        entries = &gBool.vertexEntries.back();
        // Most cut vertices start a few new edges: room for them comes in one allocation.
        entries->reserve(kEntriesAtVertex);
        v->mpAux = entries;
    }
    return entries;
}

} // namespace

void pushNewEdge(Face* f, Edge* e) {
    e->mpAux = f->mpAux;
    f->mpAux = e;
    std::vector<Edge*>& pushes = gBool.facePushes[f];
    if (pushes.empty())
        pushes.reserve(kPushesOfFace);
    entriesAt(e->mpVertex, 1)->push_back(NewEdgeEntry{e, int(pushes.size())});
    pushes.push_back(e);
}

void reindexNewEdge(Edge* e, Vertex* from) {
    std::vector<NewEdgeEntry>* old = entriesAt(from, 0);
    if (!old)
        return;
    for (size_t i = 0; i < old->size(); ++i) {
        if ((*old)[i].edge == e) {
            NewEdgeEntry entry = (*old)[i];
            old->erase(old->begin() + long(i));
            entriesAt(e->mpVertex, 1)->push_back(entry);
            return;
        }
    }
}

int isInsideSweep(const Point3d& a, const Point3d& o, const Point3d& b, const Point3d& c,
                  const Vector3d& n) {
    const Vector3d A = a - o, B = b - o, C = c - o;
    if (A.lengthSqrd() <= gEpsNorSqrd || B.lengthSqrd() <= gEpsNorSqrd ||
        C.lengthSqrd() <= gEpsNorSqrd)
        throw boolError(eBoolSweepArmTooShort);
    const bool x = C % (A * n) > 0.0;
    const bool y = B % (C * n) > 0.0;
    if (x == y)
        return x ? 1 : 0;
    return B % (A * n) < 0.0 ? 1 : 0;
}

void splitEdgeRing(Edge* edge, Vertex* v) {
    std::vector<Edge*>& ring = gBool.splitRing;
    ring.clear();
    forEachRingUse(edge, [&](Edge* u) { ring.push_back(u); });
    Edge* p = nullptr;
    for (Edge* use : ring) {
        use->removePartner();
        Edge* piece = gBool.newEdge(v, use->mpFace);
        piece->mFlags = use->mFlags;
        piece->mColor = use->mColor;
        const int isNew = use->isFlagOn(kBoolNewEdgeMark) != 0;
        Edge* after = use->mpNext;
        piece->mpPrev = use;
        piece->mpNext = after;
        if (after)
            after->mpPrev = piece;
        use->mpNext = piece;
        if (isNew) {
            pushNewEdge(use->mpFace, piece);
        } else {
            piece->mpAux = use->mpAux;
            use->mpAux = nullptr;
            if (Edge* pending = static_cast<Edge*>(piece->mpAux))
                pending->mpPrev = piece;
        }
        if (p) {
            if (p->mpVertex == use->mpVertex) {
                p->addPartner(use);
                p->mpNext->addPartner(piece);
            } else {
                p->addPartner(piece);
                p->mpNext->addPartner(use);
            }
        }
        p = use;
    }
}

namespace {

// Links the cut between in and out. Taking in's successor from anything but out would leave
// that successor without a predecessor and break the face's loops, so it fails instead (the
// cuts at a vertex then disagree with the wedges of its loop edges).
void linkInto(Edge* e, Edge* twin, Edge* in, Edge* out) {
    Edge* successor = in->isFlagOn(kBoolNewEdgeMark) ? in->mpNext : static_cast<Edge*>(in->mpAux);
    // No test input reaches this one: cuts that disagree at a vertex show up first as too few
    // leaving edges in linkCutEdge (the same code there).
    if (successor && successor != out)
        throw boolError(eBoolCutsDisagreeAtVertex);
    e->mpPrev = in;
    twin->mpNext = out;
    if (in->isFlagOn(kBoolNewEdgeMark))
        in->mpNext = e;
    else
        in->mpAux = e;
    if (out->isFlagOn(kBoolNewEdgeMark))
        out->mpPrev = twin;
}

} // namespace

void linkCutEdge(Edge* e, Edge* twin, CrossingRecord* rec, int k, Face* pair[2]) {
    Face* face = pair[k];
    Vertex* V = e->mpVertex;
    const Point3d& vp = V->mPoint;
    const Point3d& W = twin->mpVertex->mPoint;
    const Vector3d& n = face->plane().mNormal;
    e->mpPrev = twin;
    twin->mpNext = e;

    // The earlier cuts at V, taken as the list's pairs (entries 1 and 2, 3 and 4, ... from
    // the front) that hold an edge starting at V, in list order; the index finds them
    // without walking the list.
    int served = 0;
    std::vector<Edge*>* pushes = nullptr;
    auto found = gBool.facePushes.find(face);
    if (found != gBool.facePushes.end())
        pushes = &found->second;
    std::vector<NewEdgeEntry>* entries = entriesAt(V, 0);
    if (pushes && entries) {
        const int total = int(pushes->size());
        std::vector<int>& pairs = gBool.cutPairs;
        pairs.clear();
        for (const NewEdgeEntry& en : *entries) {
            if (en.edge->mpFace != face)
                continue;
            const int position = total - en.seq;
            const int pairIndex = (position + 1) / 2;
            if (2 * pairIndex <= total)
                pairs.push_back(pairIndex);
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        for (int q : pairs) {
            Edge* x = (*pushes)[size_t(total - (2 * q - 1))];
            Edge* y = (*pushes)[size_t(total - 2 * q)];
            Edge* out = x->mpVertex == V ? x : y;
            Edge* in = out == x ? y : x;
            served = 1;
            if (out->mpPrev == in) {
                linkInto(e, twin, in, out);
                return;
            }
            if (isInsideSweep(out->mpPrev->mpVertex->mPoint, vp, in->mpVertex->mPoint, W, n)) {
                linkInto(e, twin, out->mpPrev, out);
                return;
            }
            Edge* c = in->mpNext;
            // No input reaches this: linkCutEdge gives every new edge a successor (twin's next)
            // before the pair is pushed.
            if (!c)
                throw boolError(eBoolCutWithoutSuccessor);
            if (c->isFlagOn(kBoolNewEdgeMark))
                continue;
            if (isInsideSweep(in->mpVertex->mPoint, vp, endPoint(c), W, n)) {
                linkInto(e, twin, in, c);
                return;
            }
        }
    }
    const int count = rec->vertexEdgeCount[k];
    // Where the loop meets V once, the earlier cuts at V divide its wedge there into pieces
    // that each border an earlier cut, and the sweep tests above try them all: a cut inside
    // the face falls into one. None takes it only where it leaves V outside the face, that is
    // where the face pairs placed the cuts at V inconsistently.
    if (served && count < 2)
        throw boolError(eBoolCutsDisagreeAtVertex);
    if (count == 0)
        return;
    Edge* const* leaving = rec->vertexEdges[k].data();
    Edge* out = leaving[0];
    for (int i = 1; i < count; ++i)
        if (isInsideSweep(W, vp, endPoint(out), endPoint(leaving[i]), n))
            out = leaving[i];
    Edge* in = leaving[0]->mpPrev;
    for (int i = 1; i < count; ++i)
        if (isInsideSweep(in->mpVertex->mPoint, vp, W, leaving[i]->mpPrev->mpVertex->mPoint, n))
            in = leaving[i]->mpPrev;
    linkInto(e, twin, in, out);
}

void commitLinks(Face* face) {
    for (Edge* x = newEdgeList(face); x; x = nextNewEdge(x)) {
        x->mpNext->mpPrev = x;
        x->mpPrev->mpNext = x;
    }
}

} // namespace internal
} // namespace Facetrix
