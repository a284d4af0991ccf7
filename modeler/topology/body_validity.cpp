// The body validity test: counts, the cached box, every face's plane and loop, every edge use's
// links and partner ring, the vertices and their normals, the surfaces, each face's area against
// its triangulation, the body's mass properties and its convex hull.
#include <cmath>
#include <unordered_set>
#include "body.h"
#include "callback.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"
#include "topology/validity_guard.h"

namespace Facetrix {

namespace internal {

namespace {
int gValidityTestRunning = 0;
} // namespace

ValidityTestScope::ValidityTestScope() {
    gValidityTestRunning = 1;
}

ValidityTestScope::~ValidityTestScope() {
    gValidityTestRunning = 0;
}

bool isValidityTestRunning() {
    return gValidityTestRunning != 0;
}

} // namespace internal

namespace {

// Marks the vertices and surfaces that the faces use.
const unsigned kUsedMark = 0x8000u;

// Thrown by a failed check and caught by the test itself, after the body was printed.
struct CheckFailed {};
// Thrown for a loop that cannot be walked; the report would have to walk it, so none is made.
struct LoopUnwalkable {};

class BodyCheck {
  public:
    explicit BodyCheck(const Body& body) : mBody(body) {}
    // Runs every check; returns normally for a consistent body.
    void run();

  private:
    void require(bool ok) const {
        if (!ok) {
            mBody.print(nullptr);
            throw CheckFailed();
        }
    }
    // Collects the faces, loop uses, vertices and surfaces of the lists.
    void collect();
    void checkBox() const;
    void checkFace(const Face* f) const;
    void checkUse(const Face* f, const Edge* e) const;
    void checkRing(const Edge* e) const;
    void checkVertices() const;
    void checkSurfaces() const;
    void checkVolume() const;

    const Body& mBody;
    std::unordered_set<const Face*> mFaces;
    std::unordered_set<const Edge*> mUses;
    std::unordered_set<const Vertex*> mVertices;
    std::unordered_set<const Surface*> mSurfaces;
};

void BodyCheck::collect() {
    for (const Face* f = mBody.mpFaceList; f; f = f->mpNext) {
        mFaces.insert(f);
        const Edge* head = f->mpEdgeLoop;
        if (!head)
            continue;
        // A loop that runs into a null link or a use seen before never returns to its head.
        const Edge* e = head;
        do {
            if (!mUses.insert(e).second || !e->mpVertex || !e->mpNext)
                throw LoopUnwalkable();
            e = e->mpNext;
        } while (e != head);
    }
    for (const Vertex* v = mBody.mpVertexList; v; v = v->mpNext)
        mVertices.insert(v);
    for (const Surface* s = mBody.mpSurfaceList; s; s = s->mpNext)
        mSurfaces.insert(s);
}

void BodyCheck::checkBox() const {
    if (!(mBody.mFlags & kIntervalValidFlag))
        return;
    const Interval3d cached = mBody.mInterval;
    const_cast<Body&>(mBody).mFlags &= ~kIntervalValidFlag;
    const Interval3d& fresh = mBody.interval();
    require(cached.lower.distSqrd(fresh.lower) <= gEpsAbsSqrd &&
            cached.upper.distSqrd(fresh.upper) <= gEpsAbsSqrd);
}

void BodyCheck::checkRing(const Edge* e) const {
    require(e->mpPartner != e);
    const Vertex* v = e->mpVertex;
    const unsigned kinds = kApproxEdgeFlag | kBridgeEdgeFlag;
    int same = 1, opposite = 0;
    size_t steps = 0;
    for (const Edge* p = e->mpPartner; p != e; p = p->mpPartner) {
        // Every ring member is a use of some loop, so a ring longer than that never closes.
        require(++steps <= mUses.size() && mUses.count(p) && mFaces.count(p->mpFace));
        if (p->mpVertex == v)
            ++same;
        else if (p->mpNext->mpVertex == v)
            ++opposite;
        else
            require(false);
        require((p->mFlags & kinds) == (e->mFlags & kinds));
        if (e->mFlags & kBridgeEdgeFlag)
            require(p->mpFace->plane().isEqual(e->mpFace->plane()));
    }
    if (e->mpPartner->mpPartner == e)
        require(!internal::facesFoldOntoEachOther(e->mpFace, e->mpPartner->mpFace));
    require(same == opposite);
}

void BodyCheck::checkUse(const Face* f, const Edge* e) const {
    require(e->mpFace == f);
    require(e->mpPrev && e->mpNext->mpPrev == e && e->mpPrev->mpNext == e);
    Vertex* v = e->mpVertex;
    require(mVertices.count(v) != 0);
    require(v->mPoint.distSqrd(e->mpNext->mpVertex->mPoint) > gEpsAbsSqrd);
    v->setFlagOn(kUsedMark);
    checkRing(e);
}

void BodyCheck::checkFace(const Face* f) const {
    require(f->mpEdgeLoop != nullptr);
    require(std::fabs(f->plane().mNormal.length() - 1.0) < gEpsNor);
    require(f->isPlanar(gEpsAbs) != 0);
    if (Surface* s = f->mpSurface) {
        require(mSurfaces.count(s) != 0);
        s->setFlagOn(kUsedMark);
    }
    int uses = 0;
    internal::forEachLoopEdge(f->mpEdgeLoop, [&](Edge* e) {
        checkUse(f, e);
        ++uses;
    });
    require(uses >= 3);
    require(internal::triangulationCoversFace(mBody, f) != 0);
}

void BodyCheck::checkVertices() const {
    for (const Vertex* v = mBody.mpVertexList; v; v = v->mpNext) {
        require(v->isFlagOn(kUsedMark) != 0);
        for (const VertexSurfaceData* d = v->mpVertexSurfaceDataList; d; d = d->mpNext)
            require(mSurfaces.count(d->mpSurface) && d->mNormal.lengthSqrd() > gEpsNorSqrd);
    }
}

void BodyCheck::checkSurfaces() const {
    for (const Surface* s = mBody.mpSurfaceList; s; s = s->mpNext)
        require(s->isFlagOn(kUsedMark) != 0);
}

void BodyCheck::checkVolume() const {
    double area, volume;
    Point3d centroid, moments, products;
    mBody.massProperties(area, volume, centroid, moments, products);
    require(area > gEpsAbsSqrd && volume > gEpsAbsSqrd);
}

void BodyCheck::run() {
    collect();
    if (mFaces.empty() && mVertices.empty() && mSurfaces.empty())
        return;
    require(mFaces.size() >= 4 && mUses.size() >= 12 && mVertices.size() >= 4);
    checkBox();
    mBody.setVertexFlags(eOff, kUsedMark);
    mBody.setSurfaceFlags(eOff, kUsedMark);
    for (const Face* f = mBody.mpFaceList; f; f = f->mpNext)
        checkFace(f);
    checkVertices();
    checkSurfaces();
    checkVolume();
    // A body whose points span no volume has no hull; the hull's error ends the test.
    require(mBody.convexHull().faceCount() >= 1);
}

} // namespace

namespace internal {

namespace {

// The area of the triangles of one face, each projected on the face's plane (whose normal is
// gAreaNormal). Projected, a triangle that overlaps another or lies outside the loop still adds
// its whole area; a corner within the tolerance of the plane but off its neighbours' line adds
// nothing, though it tilts its triangles out of the plane, on a sliver by far more than the
// area's share the check allows.
double gAreaSum = 0.0;
Vector3d gAreaNormal;

class TriangleAreaCallback final : public OutputTriangleCallback {
  public:
    void outputTriangle(Edge** edges, int) override {
        const Point3d& p0 = edges[0]->mpVertex->mPoint;
        const Point3d& p1 = edges[1]->mpVertex->mPoint;
        const Point3d& p2 = edges[2]->mpVertex->mPoint;
        gAreaSum += 0.5 * std::fabs(((p1 - p0) * (p2 - p0)) % gAreaNormal);
    }
    void outputTriStrip(Edge**, int, int) override {}
};

} // namespace

int triangulationCoversFace(const Body&, const Face* f) {
    // The perimeter and area of the face alone, as Face::massProperties gives them with both
    // flood arguments 1, without its walk over every face of the body.
    double perimeter = 0.0;
    forEachLoopEdge(f->mpEdgeLoop, [&](const Edge* e) {
        perimeter += e->mpNext->mpVertex->mPoint.dist(e->mpVertex->mPoint);
    });
    const double area = f->area();
    if (!(perimeter > gEpsAbs && area > gEpsAbsSqrd))
        return 0;
    TriangleAreaCallback callback;
    gAreaSum = 0.0;
    gAreaNormal = f->plane().mNormal;
    f->triangulate(&callback, eTriangles);
    return std::fabs(gAreaSum / area - 1.0) < 1e-4;
}

} // namespace internal

int Body::isValid() const {
    if (internal::isValidityTestRunning())
        return 1;
    internal::ValidityTestScope guard;
    try {
        BodyCheck(*this).run();
    } catch (const CheckFailed&) {
        return 0;
    } catch (const LoopUnwalkable&) {
        return 0;
    } catch (ErrorCode) {
        return 0;
    }
    return 1;
}

} // namespace Facetrix
