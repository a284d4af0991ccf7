// The clean-up after a Boolean operation: merging coplanar faces across bridge edges, removing
// spur edges and vertices between collinear edges, deleting curves that no edge uses.
//
// Each step walks a face's loop and, after every change, would have to walk the loop again
// from its head. Only a few uses near the change can have changed their answer, so every walk
// here goes on from the change instead, re-testing just those uses; the result is the same as
// the walk from the head, at the cost of one pass over the loop.
#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "face.h"
#include "vertex.h"
#include "topology/page_allocator.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace {

const unsigned kAbsorbedFaceMark = 0x80000000u; // the face went into a neighbour
const unsigned kAbsorberFaceMark = 0x40000000u; // the face took in a neighbour
const unsigned kWalkedFaceMark = 0x20000000u;   // the face's own walk is done
const unsigned kDeletedVertexMark = 0x80000000u;
const unsigned kUnusedCurveMarks = 31;

// e's ring is exactly e and one partner.
bool isPair(const Edge* e) {
    const Edge* p = e->mpPartner;
    return p != e && p->mpPartner == e;
}

// F may take in the face behind e: a bridge edge counted once, the only other use of its ring
// in another face of F's surface, facing the same way, and with every corner on F's plane.
// Planes parallel within the angle tolerance can still part by more than gEpsAbs across a
// large face; such a neighbour stays a face of its own, so that every merged face is planar.
bool canAbsorbAcross(const Face* f, const Edge* e) {
    if (!(e->mFlags & kBridgeEdgeFlag) || !isPair(e) || !e->isEulerEdge())
        return false;
    const Face* g = e->mpPartner->mpFace;
    if (!g || g == f || g->mpSurface != f->mpSurface)
        return false;
    const Plane& pf = f->plane();
    const Plane& pg = g->plane();
    // A sliver too thin for a plane of its own (a cut that ran within the tolerance of an
    // edge) merges into the neighbour it lies on, whichever of the two walks.
    if (pf.mNormal.isExactNull() != pg.mNormal.isExactNull())
        return pf.mNormal.isExactNull() ? internal::loopLiesOnPlane(f->mpEdgeLoop, pg)
                                        : internal::loopLiesOnPlane(g->mpEdgeLoop, pf);
    return pg.mNormal % pf.mNormal > 0.0 && internal::loopLiesOnPlane(g->mpEdgeLoop, pf);
}

// The face that goes on after a merge keeps a plane: a sliver's null one gives way to its
// neighbour's.
void keepPlane(Face* survivor, const Face* other) {
    if (survivor->plane().mNormal.isExactNull())
        *survivor->mpPlane = other->plane();
}

// A stretch of the walking face's loop, first to last use, brought in by a face that has had its
// own walk: none of its uses can merge, so the walk passes it in one step.
struct WalkedRun {
    Edge* first;
    Edge* last;
};

// The faces of the merge in list order, each face's place in it and the length of its loop.
// A face's scratch word holds its number in the first two tables (its first place in the list).
struct FaceMerge {
    internal::PagedTable<Face*> slots;
    internal::PagedTable<size_t> slotOfFace;
    internal::PagedTable<size_t> loopSizeOfFace;
    // 1 unless the face's loop is known to have no spur or spike: a loop keeps that while it
    // is unchanged, and only a face that walks, or takes over a walk, gets a new loop.
    internal::PagedTable<char> mayPinchOfFace;
    std::deque<WalkedRun> runs; // the walk's runs, kept between faces to save allocations

    size_t& slotOf(const Face* f) { return slotOfFace[internal::pointerToNumber(f->mpAux)]; }
    size_t& loopSize(const Face* f) { return loopSizeOfFace[internal::pointerToNumber(f->mpAux)]; }
    char& mayPinch(const Face* f) { return mayPinchOfFace[internal::pointerToNumber(f->mpAux)]; }
};

// g goes on as f: it takes f's place in the list, colour, attribute, flags, surface and plane
// (keeping its own where f has none).
void takeOver(Face* g, Face* f, FaceMerge& m) {
    g->mColor = f->mColor;
    g->mpAttrib = f->mpAttrib;
    g->mFlags = f->mFlags;
    g->mpSurface = f->mpSurface;
    if (!f->plane().mNormal.isExactNull())
        std::swap(g->mpPlane, f->mpPlane);
    g->deleteInterval();
    g->deleteProjInterval();
    const size_t i = m.slotOf(f), j = m.slotOf(g);
    m.slots[i] = g;
    m.slots[j] = f;
    m.slotOf(g) = i;
    m.slotOf(f) = j;
    m.mayPinch(g) = 1;
}

// Takes every face that can be merged into the face in slot i, merging each time across the
// first use from the loop's head that can merge: exactly the walk that starts again at the head
// after every merge. A use that cannot merge never can later (its neighbour face stays or
// becomes part of the walking face, of the same surface and orientation), so the uses from the
// head up to the walk's cursor are all known to stay, and so are the uses of a face that has
// had its own walk. After a merge the walk goes on with the first use the absorbed face brought
// in, or, when that face has had its own walk, with the use after the merged edge.
//
// A merge at the head makes the loop's last use the new head, with the absorbed face's uses
// after it: the walk tests that head next and then meets, in order, every run of walked uses
// that such merges put behind the head. Those runs are kept (the newest first in the walk's
// way, at the back) and passed in one step, so no use is tested twice however many merges in a
// row land on the head; a run that the head moved into loses its last use, the head itself.
//
// When the absorbed face has the longer loop, the walking face's uses move into it instead and
// it goes on in the walking face's place, so no loop is relabelled more than its share.
void absorbNeighbours(FaceMerge& m, size_t i) {
    Face* f = m.slots[i];
    Edge* e = f->mpEdgeLoop;
    std::deque<WalkedRun>& runs =
        m.runs; // walked runs ahead of the cursor, the nearest at the back
    runs.clear();
    while (e) {
        if (!runs.empty() && e == runs.back().first) {
            e = runs.back().last->mpNext;
            runs.pop_back();
        } else if (canAbsorbAcross(f, e)) {
            Edge* before = e->mpPrev;
            Edge* after = e->mpNext;
            Edge* p = e->mpPartner;
            Face* g = p->mpFace;
            // The merge removes both uses of the pair: their start vertices lose a corner.
            e->mpVertex->mIndex -= 1;
            p->mpVertex->mIndex -= 1;
            const bool atHead = e == f->mpEdgeLoop;
            const bool lone = before == e;
            const bool walked = (g->mFlags & kWalkedFaceMark) != 0;
            Edge* first = p->mpNext != p ? p->mpNext : nullptr; // the uses g brings in
            Edge* last = first ? p->mpPrev : nullptr;
            const size_t size = m.loopSize(f) + m.loopSize(g) - 2;
            f->mFlags |= kAbsorberFaceMark;
            if (m.loopSize(g) > m.loopSize(f)) {
                Edge* head = !atHead ? f->mpEdgeLoop : (!lone ? before : first);
                p->mergeLoopsSharingEdge();
                takeOver(g, f, m);
                g->mpEdgeLoop = head;
                f->mpEdgeLoop = nullptr;
                f->mFlags |= kAbsorbedFaceMark;
                f = g;
            } else {
                f->deleteInterval();
                f->deleteProjInterval();
                g->mFlags |= kAbsorbedFaceMark;
                keepPlane(f, g);
                e->mergeLoopsSharingEdge();
            }
            m.loopSize(f) = size;
            if (!f->mpEdgeLoop)
                break;
            if (lone) {
                // The loop is now g's alone: nothing left to test when g has had its walk.
                if (walked)
                    break;
                e = f->mpEdgeLoop;
                continue;
            }
            if (atHead) {
                // The new head is the loop's last use, which may close a walked run.
                if (!runs.empty() && runs.front().last == before) {
                    if (runs.front().first == before)
                        runs.pop_front();
                    else
                        runs.front().last = before->mpPrev;
                }
                if (walked && first)
                    runs.push_back({first, last});
                e = f->mpEdgeLoop;
                continue;
            }
            e = walked ? after : before->mpNext;
        } else {
            e = e->mpNext;
        }
        if (e == f->mpEdgeLoop)
            break;
    }
    f->mFlags |= kWalkedFaceMark;
}

void removeSpurs(Face* f, size_t& deletedVertices);

// Merges the faces, removes spurs and deletes the absorbed faces. The walk that numbers the
// faces also clears their marks and counts each vertex's corners in its index word (zeroed by
// the caller); every merge takes off the corners of the two uses it removes.
//
// A face whose loop has no bridge edge is marked walked at once: a merge needs one, and a
// face keeps its own loop until its walk or until it is absorbed, so its walk would find none.
// As a neighbour it counts as walked too, which only spares testing uses that cannot merge.
// Returns the faces kept that took in another, in list order; counts the vertices that spur
// removal marks deleted.
std::vector<Face*> mergeFaces(Body& body, size_t& deletedVertices) {
    FaceMerge m;
    internal::PagedTable<size_t> walkers; // the slots of faces with a bridge edge, in order
    for (Face* f = body.mpFaceList; f; f = f->mpNext) {
        f->mpAux = internal::numberToPointer(long(m.slots.size()));
        m.slotOfFace.push_back(m.slots.size());
        m.slots.push_back(f);
        size_t n = 0;
        unsigned bridges = 0;
        bool pinch = false;
        internal::forEachLoopEdge(f->mpEdgeLoop, [&n, &bridges, &pinch](Edge* e) {
            ++n;
            bridges |= e->mFlags & kBridgeEdgeFlag;
            // A spur or a spike runs out to a vertex and straight back along the loop.
            pinch = pinch || e->mpPrev->mpVertex == e->mpNext->mpVertex;
            e->mpVertex->mIndex += 1;
        });
        m.loopSizeOfFace.push_back(n);
        m.mayPinchOfFace.push_back(bridges || pinch ? 1 : 0);
        f->mFlags &= ~(kAbsorbedFaceMark | kAbsorberFaceMark | kWalkedFaceMark);
        if (bridges)
            walkers.push_back(m.slots.size() - 1);
        else
            f->mFlags |= kWalkedFaceMark;
    }
    // A slot of a face marked walked at once holds it, or a face absorbed later, to the end.
    for (size_t i : walkers)
        if (!(m.slots[i]->mFlags & (kAbsorbedFaceMark | kWalkedFaceMark)))
            absorbNeighbours(m, i);
    // The relinking walk removes the spurs of each face kept, in list order, after every
    // merge is done; a face left with no loop goes too.
    std::vector<Face*> absorbers;
    Face** link = &body.mpFaceList;
    for (Face* f : m.slots) {
        if (!(f->mFlags & kAbsorbedFaceMark) && m.mayPinch(f))
            removeSpurs(f, deletedVertices);
        if (f->mFlags & kAbsorbedFaceMark) {
            delete f;
            continue;
        }
        if (f->mFlags & kAbsorberFaceMark)
            absorbers.push_back(f);
        *link = f;
        link = &f->mpNext;
    }
    *link = nullptr;
    return absorbers;
}

// 1 when the loop turns the same way at every corner and once around: no reflex corner, no
// reversal, no hole joined by bridges.
bool isConvexLoop(const Face* f) {
    const Edge* head = f->mpEdgeLoop;
    if (!head)
        return false;
    const Vector3d n = f->plane().mNormal;
    double turning = 0.0;
    const Edge* e = head;
    do {
        const Vector3d a = e->vector();
        const Vector3d b = e->mpNext->vector();
        const double s = (a * b) % n;
        const double c = a % b;
        if (s < -gEpsNor * std::sqrt(a.lengthSqrd() * b.lengthSqrd()))
            return false;
        turning += std::atan2(s, c);
        e = e->mpNext;
    } while (e != head);
    return std::fabs(turning - kTwoPi) < 1e-6;
}

// 1 when p is a use of e's ring other than e.
bool isInRing(const Edge* e, const Edge* p) {
    for (const Edge* m = e->mpPartner; m != e; m = m->mpPartner)
        if (m == p)
            return true;
    return false;
}

// The turn from b to w about n, in [0, 2 pi).
double turnAngle(const Vector3d& b, const Vector3d& w, const Vector3d& n) {
    const double a = std::atan2((b * w) % n, b % w);
    return a < 0.0 ? a + kTwoPi : a;
}

// p runs from u to the tip and e straight back: 1 when the tip lies outside the face at u, in
// the wedge between the loop's way on from u and its way into u, where the stretch overlaps no
// area of F. A stretch into F's inside is a slit along an edge that touches F and stays.
bool spikesOutward(const Face* f, const Edge* p, const Edge* e) {
    const Vector3d n = f->plane().mNormal;
    const Vector3d in = p->mpPrev->vector();
    const Vector3d out = e->mpNext->vector();
    const Vector3d tip = p->vector();
    // A corner that itself turns straight back has no inside to tell.
    const double wedge = turnAngle(out, -in, n);
    return wedge > gEpsNor && turnAngle(out, tip, n) > wedge + gEpsNor;
}

// 1 when the uses of e's and p's rings other than e and p are fewer than two, or two whose faces
// fold back onto each other: taking the spike out would leave an edge no valid body has.
bool leavesNoSoundRing(const Edge* e, const Edge* p) {
    std::vector<const Edge*> rest;
    for (const Edge* ring : {e, p})
        for (const Edge* m = ring->mpPartner; m != ring; m = m->mpPartner)
            if (m != e && m != p && std::find(rest.begin(), rest.end(), m) == rest.end())
                rest.push_back(m);
    return rest.size() < 2 ||
           (rest.size() == 2 && internal::facesFoldOntoEachOther(rest[0]->mpFace, rest[1]->mpFace));
}

// Takes e and p, the two uses of a spike, out of their rings; where they were in two rings, the
// rest of both become one ring, so every other face's use keeps its partners along the edge.
void removeSpikeUses(Edge* e, Edge* p) {
    const bool oneRing = isInRing(e, p);
    Edge* x = e->mpPartner;
    Edge* y = p->mpPartner;
    e->removePartner();
    p->removePartner();
    if (!oneRing) {
        Edge* next = x->mpPartner;
        x->mpPartner = y->mpPartner;
        y->mpPartner = next;
    }
}

// Spur removal on F: e starts at a vertex no other corner uses and runs into the face and back
// along its partner. After removing it the walk starts again at the new head, e's successor,
// which is the only use whose answer can have changed.
//
// A spike is removed the same way: F's loop runs along an edge of other faces and straight back
// (p, then e), a stretch of no area whose tip vertex other corners keep; the other faces' uses
// of that edge stay partners. deletedVertices counts the spur vertices marked deleted.
void removeSpurs(Face* f, size_t& deletedVertices) {
    Edge* e = f->mpEdgeLoop;
    if (!e)
        return;
    for (;;) {
        Edge* p = e->mpPartner;
        const bool spur = e->mpVertex->mIndex == 1 && p != e && p->mpPartner == e &&
                          p->mpFace == f && p->mpNext == e;
        const bool spike = !spur && e->mpVertex->mIndex > 1 &&
                           e->mpPrev->mpVertex == e->mpNext->mpVertex && p != e &&
                           e->mpPrev->mpPartner != e->mpPrev && !(isPair(e) && p == e->mpPrev) &&
                           spikesOutward(f, e->mpPrev, e) && !leavesNoSoundRing(e, e->mpPrev);
        if (spur || spike) {
            if (spur) {
                e->mpVertex->mFlags |= kDeletedVertexMark;
                ++deletedVertices;
            } else {
                p = e->mpPrev;
                removeSpikeUses(e, p);
                e->mpVertex->mIndex -= 1;
            }
            p->mpVertex->mIndex -= 1;
            Edge* before = p->mpPrev;
            Edge* after = e->mpNext;
            delete e;
            delete p;
            if (after == p) {
                // The loop was nothing but the spur: the face goes with it.
                f->mpEdgeLoop = nullptr;
                f->mFlags |= kAbsorbedFaceMark;
                return;
            }
            before->mpNext = after;
            after->mpPrev = before;
            f->mpEdgeLoop = after;
            e = after;
            continue;
        }
        e = e->mpNext;
        if (e == f->mpEdgeLoop)
            return;
    }
}

// e's start vertex lies between e's predecessor and e on one straight line, both sides of the
// two edges agree in colour and curve, and the vertex can go.
bool isRemovableCorner(const Edge* e) {
    const Edge* r = e->mpPrev;
    if (e->mpVertex->mIndex != 2)
        return false;
    const Edge* p = e->mpPartner;
    const Edge* q = p->mpNext;
    if (q->mpFace != p->mpFace || r->mColor != e->mColor || p->mColor != q->mColor ||
        r->mpCurve != e->mpCurve || p->mpCurve != q->mpCurve || !isPair(e) || !isPair(r) ||
        r->mpPartner != q)
        return false;
    const Vector3d dr = e->point() - r->point();
    const Vector3d de = e->vector();
    return dr.isParallel(de) && dr % de > 0.0;
}

long ordinal(const Edge* e) {
    return internal::pointerToNumber(e->mpAux);
}

// Collinear-vertex removal on F. The uses are numbered from the head; the walk keeps a cursor
// and the few uses behind it whose answer a removal may have changed (the use itself, its
// successor, its partner, the partner's successor and the partner of its new predecessor), and
// always tests the lowest-numbered of them next: exactly the use a walk from the head would
// stop at first. deletedVertices counts the vertices it marks deleted.
void removeCollinearVertices(Face* f, size_t& deletedVertices) {
    Edge* head = f->mpEdgeLoop;
    if (!head)
        return;
    long n = 0;
    internal::forEachLoopEdge(head, [&n](Edge* e) {
        e->mpAux = internal::numberToPointer(n++);
        // A removal keeps the curve of the edges it joins: the curve is in use either way.
        if (e->mpCurve)
            e->mpCurve->mFlags &= ~kUnusedCurveMarks;
    });

    std::vector<Edge*> pending;
    Edge* cursor = head;
    bool cursorDone = false;
    for (;;) {
        auto lowest = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (lowest == pending.end() || ordinal(*it) < ordinal(*lowest))
                lowest = it;
        const bool fromPending =
            lowest != pending.end() && (cursorDone || ordinal(*lowest) < ordinal(cursor));
        if (!fromPending && cursorDone)
            return;
        Edge* e = fromPending ? *lowest : cursor;
        if (fromPending)
            pending.erase(lowest);
        if (!isRemovableCorner(e)) {
            if (!fromPending) {
                cursor = cursor->mpNext;
                cursorDone = ordinal(cursor) <= ordinal(e);
            }
            continue;
        }
        Edge* r = e->mpPrev;
        Edge* p = e->mpPartner;
        Edge* q = p->mpNext;
        e->mpVertex->mFlags |= kDeletedVertexMark;
        ++deletedVertices;
        for (Edge* gone : {r, q}) {
            for (auto it = pending.begin(); it != pending.end();)
                it = *it == gone ? pending.erase(it) : it + 1;
            if (gone == cursor && !cursorDone) {
                cursor = cursor->mpNext;
                cursorDone = ordinal(cursor) <= ordinal(gone);
            }
        }
        e->merge();
        const long limit = cursorDone ? n : ordinal(cursor);
        for (Edge* c : {e, e->mpNext, p, p->mpNext, e->mpPrev->mpPartner}) {
            if (c->mpFace != f || ordinal(c) >= limit)
                continue;
            bool known = false;
            for (Edge* x : pending)
                known = known || x == c;
            if (!known)
                pending.push_back(c);
        }
    }
}

} // namespace

void Body::mergeCoplanarEntities() {
    internal::dropTriangleCache(this);
    // Faces and spurs, counting the corners of each vertex on the way.
    for (Vertex* v = mpVertexList; v; v = v->mpNext) {
        v->mIndex = 0;
        v->mFlags &= ~kDeletedVertexMark;
    }
    size_t deletedVertices = 0;
    const std::vector<Face*> absorbers = mergeFaces(*this, deletedVertices);

    // Vertices between collinear edges; the walk marks the curves that edges use.
    setCurveFlags(eOn, kUnusedCurveMarks);
    for (Face* f = mpFaceList; f; f = f->mpNext)
        removeCollinearVertices(f, deletedVertices);
    // The vertex list is walked only when some vertex went.
    if (deletedVertices)
        deleteMarkedVertices(kDeletedVertexMark);

    // A face that took in another is convex only if its new loop still is.
    for (Face* f : absorbers)
        if ((f->mFlags & kConvexFaceFlag) && !isConvexLoop(f))
            f->mFlags &= ~kConvexFaceFlag;

    deleteMarkedCurves(kUnusedCurveMarks);
    modified();
}

} // namespace Facetrix
