// Body: life cycle, moving copy, lists, counts and caches.
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/body_cache.h"
#include "topology/topology_internal.h"

namespace Facetrix {

namespace internal {
// Manages what a body owns: four singly linked lists, the circular edge loop hanging from each
// face, and a triangle cache. Copying or assigning hands the content over and empties the source,
// so that one body alone frees it through init(1). The bounding box and the triangle cache are
// derived data: interval() fills the box on demand, and modified() discards both after a change.
void dropTriangleCache(Body* body) {
    if (body && body->mpTriangleCache) {
        delete body->mpTriangleCache;
        body->mpTriangleCache = nullptr;
    }
}
} // namespace internal

Body::Body()
    : mpFaceList(nullptr), mpSurfaceList(nullptr), mpCurveList(nullptr), mpVertexList(nullptr),
      mpNext(nullptr), mInterval(), mpTriangleCache(nullptr) {}

Body::~Body() {
    init(1);
}

// Takes over the lists instead of duplicating them. The source is emptied even though it is passed
// as const; Body::copy makes a real duplicate.
Body::Body(const Body& other)
    : Entity(other), mpFaceList(other.mpFaceList), mpSurfaceList(other.mpSurfaceList),
      mpCurveList(other.mpCurveList), mpVertexList(other.mpVertexList), mpNext(nullptr),
      mInterval(other.mInterval), mpTriangleCache(other.mpTriangleCache) {
    // init(0) clears the pointers without deleting, since the entities now belong to this body.
    const_cast<Body&>(other).init(0);
}

Body& Body::operator=(const Body& other) {
    // Without this test, init(1) would free the very lists that are about to be taken over.
    if (&other == this)
        return *this;
    init(1);
    mFlags = other.mFlags;
    mpFaceList = other.mpFaceList;
    mpSurfaceList = other.mpSurfaceList;
    mpCurveList = other.mpCurveList;
    mpVertexList = other.mpVertexList;
    mInterval = other.mInterval;
    mpTriangleCache = other.mpTriangleCache;
    // The link to a next body is not part of the content and is not taken over.
    mpNext = nullptr;
    const_cast<Body&>(other).init(0);
    return *this;
}

// With a nonzero argument deletes all content before resetting the members; with 0 only forgets
// it, for use after another body has taken the pointers.
void Body::init(int freeContent) {
    if (freeContent) {
        for (Vertex* v = mpVertexList; v;) {
            // The link is read before the delete, because the entity holding it is gone
            // afterwards.
            Vertex* n = v->mpNext;
            delete v;
            v = n;
        }
        for (Surface* s = mpSurfaceList; s;) {
            Surface* n = s->mpNext;
            delete s;
            s = n;
        }
        for (Curve* c = mpCurveList; c;) {
            Curve* n = c->mpNext;
            delete c;
            c = n;
        }
        for (Face* f = mpFaceList; f;) {
            Face* n = f->mpNext;
            if (Edge* head = f->mpEdgeLoop) {
                // Break the circle first so that a loop whose links were left half made
                // still ends.
                if (head->mpPrev)
                    head->mpPrev->mpNext = nullptr;
                for (Edge* e = head; e;) {
                    Edge* en = e->mpNext;
                    delete e;
                    e = en;
                }
            }
            delete f;
            f = n;
        }
        delete mpTriangleCache;
    }
    mFlags = 0;
    mpFaceList = nullptr;
    mpSurfaceList = nullptr;
    mpCurveList = nullptr;
    mpVertexList = nullptr;
    mpNext = nullptr;
    mpTriangleCache = nullptr;
    mInterval = Interval3d::kNull;
    if (freeContent)
        modified();
}

// Moves the entities of other behind those of this body and leaves other empty. The result is
// returned by value through the moving copy, so the content ends up in the returned body and this
// one is emptied too.
Body Body::combine(Body& other) {
    auto appendList = [](auto*& head, auto* tail) {
        if (!head) {
            head = tail;
            return;
        }
        // Walks to the end of the receiving list, so the cost grows with this body's size and not
        // with that of the other.
        auto* last = head;
        while (last->mpNext)
            last = last->mpNext;
        last->mpNext = tail;
    };
    appendList(mpFaceList, other.mpFaceList);
    appendList(mpSurfaceList, other.mpSurfaceList);
    appendList(mpCurveList, other.mpCurveList);
    appendList(mpVertexList, other.mpVertexList);
    // Must come before init(0), which would drop the pointer to the cache without freeing it.
    internal::dropTriangleCache(&other);
    other.init(0);
    modified();
    return *this;
}

// Puts the face at the front, so the list runs from the newest to the oldest. Ownership passes to
// the body.
void Body::addFace(Face* f) {
    if (!f)
        return;
    f->mpNext = mpFaceList;
    mpFaceList = f;
}

void Body::addSurface(Surface* s) {
    if (!s)
        return;
    s->mpNext = mpSurfaceList;
    mpSurfaceList = s;
}

void Body::addCurve(Curve* c) {
    if (!c)
        return;
    c->mpNext = mpCurveList;
    mpCurveList = c;
}

void Body::addVertex(Vertex* v) {
    if (!v)
        return;
    v->mpNext = mpVertexList;
    mpVertexList = v;
}

// Only faces count: a body that has vertices but no faces is still null.
int Body::isNull() const {
    return mpFaceList == nullptr ? 1 : 0;
}

int Body::isNegated() const {
    return (mFlags & kNegatedFlag) ? 1 : 0;
}

namespace {
template <class T> int listLength(const T* head) {
    int n = 0;
    for (; head; head = head->mpNext)
        ++n;
    return n;
}
} // namespace

int Body::vertexCount() const {
    return listLength(mpVertexList);
}
int Body::faceCount() const {
    return listLength(mpFaceList);
}
int Body::surfaceCount() const {
    return listLength(mpSurfaceList);
}
int Body::curveCount() const {
    return listLength(mpCurveList);
}

// Adds up the counts of the faces, so an edge shared by two faces is counted once in each. Six
// faces with 4 edges each give 24.
int Body::edgeCount() const {
    int n = 0;
    for (const Face* f = mpFaceList; f; f = f->mpNext)
        if (f->mpEdgeLoop)
            n += f->edgeCount();
    return n;
}

// A loop of n edges splits into n - 2 triangles: six four-sided faces give 6 * 2 = 12.
int Body::triangleCount() const {
    int n = 0;
    for (const Face* f = mpFaceList; f; f = f->mpNext)
        if (f->mpEdgeLoop)
            n += f->edgeCount() - 2;
    return n;
}

// Computes the box from the vertex points on the first call and keeps it until modified() clears
// the valid bit. The returned reference is to the member, so a later recomputation changes what
// the caller sees.
const Interval3d& Body::interval() const {
    if (mFlags & kIntervalValidFlag)
        return mInterval;
    Body* self = const_cast<Body*>(this);
    Interval3d box;
    for (const Vertex* v = mpVertexList; v; v = v->mpNext)
        box += v->mPoint;
    // The margin keeps a flat body's box from having zero thickness.
    box.enlarge(10.0 * gEpsAbs);
    self->mInterval = box;
    self->mFlags |= kIntervalValidFlag;
    return mInterval;
}

void Body::modified() {
    internal::dropTriangleCache(this);
    mFlags &= ~kIntervalValidFlag;
}

void Body::deleteFaceIntervals() const {
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        f->deleteInterval();
        f->deleteProjInterval();
    }
}

void Body::deleteFaceIntervalsAndPlanes() const {
    for (const Face* f = mpFaceList; f; f = f->mpNext) {
        f->deleteInterval();
        f->deleteProjInterval();
        f->deletePlane();
    }
}

// The returned normals are thrown away; the calls are made for what they leave behind. Faces
// without a surface are skipped.
void Body::evaluateVertexSurfaceData() const {
    for (const Face* f = mpFaceList; f; f = f->mpNext)
        if (f->mpSurface)
            internal::forEachLoopEdge(f->mpEdgeLoop, [](Edge* e) { (void)e->vertexNormal(); });
}

void Body::deleteVertexSurfaceData() const {
    for (Vertex* v = mpVertexList; v; v = v->mpNext)
        v->deleteVertexSurfaceData();
}

void Body::setHiddenLineParams(HiddenLinesDisplay mode, int showApprox, int showBridge) {
    // The two mode bits exclude each other: each mode sets at most one and clears the other. An
    // unknown mode leaves both as they were.
    switch (mode) {
    case eRemoveHiddenLines:
        mFlags &= ~(kShowHiddenLinesFlag | kWireframeFlag);
        break;
    case eShowHiddenLines:
        mFlags = (mFlags | kShowHiddenLinesFlag) & ~kWireframeFlag;
        break;
    case eWireframe:
        mFlags = (mFlags | kWireframeFlag) & ~kShowHiddenLinesFlag;
        break;
    default:
        break;
    }
    if (showApprox)
        mFlags |= kShowApproxEdgesFlag;
    else
        mFlags &= ~kShowApproxEdgesFlag;
    if (showBridge)
        mFlags |= kShowBridgeEdgesFlag;
    else
        mFlags &= ~kShowBridgeEdgesFlag;
}

} // namespace Facetrix
