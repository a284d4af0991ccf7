// Edge: construction, loop and ring links, geometric queries and the dump.
#include "edge.h"
#include <cmath>
#include "body.h"
#include "curve.h"
#include "errors.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

// A new use is a partner ring of one: mpPartner points to the use itself, not to null, and the
// ring walks rely on that to end.
Edge::Edge()
    : mpAux(nullptr), mpVertex(nullptr), mpFace(nullptr), mpNext(nullptr), mpPrev(nullptr),
      mpPartner(this), mpCurve(nullptr), mColor(gDefaultColor) {}

// With a face but no after, the use goes in behind the face's current head and becomes the head
// itself, so building e1, e2, e3 in turn gives the loop e1, e2, e3 with e3 as head. With after
// alone it is linked in but gets no face.
Edge::Edge(Vertex* v, Face* f, Edge* after, Edge* partner, Curve* c)
    : mpAux(nullptr), mpVertex(v), mpFace(nullptr), mpNext(nullptr), mpPrev(nullptr),
      mpPartner(this), mpCurve(c), mColor(gDefaultColor) {
    if (f) {
        if (!after)
            after = f->mpEdgeLoop;
        if (after) {
            addAfter(after);
        } else {
            mpNext = this;
            mpPrev = this;
        }
        mpFace = f;
        f->mpEdgeLoop = this;
    } else if (after) {
        addAfter(after);
    }
    if (partner)
        addPartner(partner);
}

void Edge::addAfter(Edge* e) {
    mpNext = e->mpNext;
    mpPrev = e;
    // The old successor is reached through e->mpNext, so its back link is set before that pointer
    // is overwritten.
    e->mpNext->mpPrev = this;
    e->mpNext = this;
}

// Joins two rings by swapping successors: the ring a, b and the lone c become a, c, b. The same
// swap inside one ring would split it in two, hence the hasPartner test.
void Edge::addPartner(Edge* p) {
    if (!p || hasPartner(p))
        return;
    Edge* mine = mpPartner;
    mpPartner = p->mpPartner;
    p->mpPartner = mine;
}

int Edge::hasPartner(const Edge* p) const {
    if (!p)
        return 0;
    return internal::findRingUse(this, [p](const Edge* m) { return m == p; }) ? 1 : 0;
}

// The ring is linked one way, so the predecessor is found by walking round. A lone use is its own
// predecessor and stays as it is.
void Edge::removePartner() {
    Edge* before = this;
    while (before->mpPartner != this)
        before = before->mpPartner;
    before->mpPartner = mpPartner;
    mpPartner = this;
}

void Edge::setCurve(Curve* c, int all) {
    mpCurve = c;
    if (all)
        for (Edge* m = mpPartner; m != this; m = m->mpPartner)
            m->mpCurve = c;
}

void Edge::setColor(Color c, int all) {
    mColor = c;
    if (all)
        for (Edge* m = mpPartner; m != this; m = m->mpPartner)
            m->mColor = c;
}

void Edge::remove() {
    if (mpFace && mpFace->mpEdgeLoop == this)
        mpFace->mpEdgeLoop = mpNext;
    removePartner();
    if (mpPrev)
        mpPrev->mpNext = mpNext;
    if (mpNext)
        mpNext->mpPrev = mpPrev;
    internal::noteTopologyChange();
}

Point3d Edge::point() const {
    return mpVertex->mPoint;
}

Vector3d Edge::vector() const {
    return mpNext->mpVertex->mPoint - mpVertex->mPoint;
}

Vector3d Edge::unitVector() const {
    return vector().normalize();
}

Line3d Edge::line() const {
    return Line3d(mpVertex->mPoint, vector());
}

Plane Edge::plane() const {
    return mpFace->plane();
}

Surface* Edge::surface() const {
    return mpFace->mpSurface;
}

// The cross product lies in the face's plane, square to the edge: normal +z and direction +x give
// +y, the inner side of a counterclockwise loop.
Vector3d Edge::normal() const {
    if (!mpFace)
        return Vector3d(0.0, 0.0, 0.0);
    return (mpFace->plane().mNormal * vector()).normalize();
}

int Edge::isManifold() const {
    return (mpPartner != this && mpPartner->mpPartner == this) ? 1 : 0;
}

namespace {

// -1, 0 or 1 as a comes before, with or after b in the order of x, then y, then z.
int comparePoints(const Point3d& a, const Point3d& b) {
    // Coordinates are compared exactly, because a tolerance could tie a with b and b with c yet
    // put a before c.
    for (int i = 0; i < 3; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The corner k steps along the loop from the start of e (NULL where the loop ends first).
const Vertex* cornerAhead(const Edge* e, int k) {
    for (; e && k > 0; --k)
        e = e->mpNext;
    return e ? e->mpVertex : nullptr;
}

// The order of the uses of one ring, fixed by the body's geometry so that it does not hang on
// where the uses are stored: by start point, then end point, then the corner after the end;
// uses alike in all three (or not on a loop) go by object order.
bool useBefore(const Edge* a, const Edge* b) {
    for (int k = 0; k < 3; ++k) {
        const Vertex* va = cornerAhead(a, k);
        const Vertex* vb = cornerAhead(b, k);
        if (!va || !vb)
            break;
        if (const int c = comparePoints(va->mPoint, vb->mPoint))
            return c < 0;
    }
    return internal::entityBefore(a, b);
}

} // namespace

// Returns 1 for the first use of the ring, so counting such uses counts a shared edge once. Of two
// uses running between (0,0,0) and (1,0,0) in opposite directions, the one starting at (0,0,0) is
// chosen.
int Edge::isEulerEdge() const {
    for (const Edge* m = mpPartner; m != this; m = m->mpPartner)
        if (useBefore(m, this))
            return 0;
    return 1;
}

Edge* Edge::nextSkipBridge() const {
    Edge* e = mpNext;
    // At a bridge the walk crosses to the partner and goes on behind it, which skips the contour
    // the bridge leads to. It stops at this use if nothing else is found.
    while (e != this && (e->mFlags & kBridgeEdgeFlag))
        e = e->mpPartner->mpNext;
    return e;
}

Edge* Edge::prevSkipBridge() const {
    Edge* e = mpPrev;
    while (e != this && (e->mFlags & kBridgeEdgeFlag))
        e = e->mpPartner->mpPrev;
    return e;
}

// The result is pi less the angle between the normals, so coplanar faces give pi. At a cube's edge
// x is 0 and the result pi/2; a notch with the same x has a negative triple product and gives
// 3pi/2. Values of x near -1 and 1 are handled before acos, which has no result once rounding
// takes x beyond them.
double Edge::angleBetweenFaces() const {
    if (!isManifold())
        return 0.0;
    const Vector3d na = mpFace->plane().mNormal;
    const Vector3d nb = mpPartner->mpFace->plane().mNormal;
    const double x = na % nb;
    double a;
    if (x <= gEpsNor - 1.0)
        a = 0.0;
    else if (x >= 1.0 - gEpsNor)
        a = kPi;
    else
        a = std::fmin(std::fmax(kPi - std::acos(x), 0.0), kPi);
    if (na % (nb * vector()) < 0.0)
        return kTwoPi - a;
    return a;
}

int Edge::angleBetweenFacesIsConvex() const {
    // The isManifold test is needed: angleBetweenFaces returns 0 for other edges, which would pass
    // as convex.
    return (isManifold() && angleBetweenFaces() < kPi - gEpsNor) ? 1 : 0;
}

int Edge::angleBetweenFacesIsConcave() const {
    return (isManifold() && angleBetweenFaces() > kPi + gEpsNor) ? 1 : 0;
}

int Edge::angleBetweenFacesIsStraight() const {
    return (isManifold() && std::fabs(angleBetweenFaces() - kPi) < gEpsNor) ? 1 : 0;
}

// Measured counterclockwise about the face normal, from this use's direction to the previous
// one's. With normal +z, previous +x and this +y, t is -1 and the result is 3pi/2. Equal
// directions give 2pi, not 0.
double Edge::angleBetweenEdges() const {
    const Vector3d a = unitVector();
    const Vector3d b = mpPrev->unitVector();
    const double angle = a.angle(b);
    if (std::fabs(angle) < gEpsNor)
        return kTwoPi;
    const double t = (a * b) % mpFace->plane().mNormal;
    return t < gEpsNor ? kTwoPi - angle : angle;
}

Vector3d Edge::vertexNormal() const {
    const VertexSurfaceData* d = mpVertex->vertexSurfaceData(this);
    const Vector3d faceNormal = mpFace->plane().mNormal;
    if (!d)
        return faceNormal;
    if (d->mNormal % faceNormal < 0.0)
        return -d->mNormal;
    return d->mNormal;
}

Circle3d Edge::circle() const {
    // Starts from the use on the face without a surface, so the result can be asked for from
    // either side of the edge.
    const Edge* e = mpFace->mpSurface ? mpPartner : this;
    if (!e->mpFace->mpSurface && e->mpPartner->mpFace && e->mpPartner->mpFace->mpSurface &&
        isManifold())
        return e->mpPartner->mpFace->mpSurface->circle(e->mpFace->plane(),
                                                       Line3d(mpVertex->mPoint, vector()));
    return Circle3d();
}

int Edge::isOnCircle() const {
    if (!isManifold())
        return 0;
    const Surface* sa = mpFace->mpSurface;
    const Surface* sb = mpPartner->mpFace->mpSurface;
    if ((sa == nullptr) == (sb == nullptr))
        return 0;
    const Surface* s = sa ? sa : sb;
    const Plane& pl = sa ? mpPartner->mpFace->plane() : mpFace->plane();
    const RevolutionSurface* rev = nullptr;
    switch (s->type()) {
    case Surface::eUnspecified:
        return 0;
    case Surface::eCylinder:
    case Surface::eCone:
        rev = static_cast<const RevolutionSurface*>(s);
        return pl.mNormal.isParallel(rev->mAxis.mVector);
    case Surface::eSphere:
        return 1;
    case Surface::eTorus:
        rev = static_cast<const RevolutionSurface*>(s);
        if (pl.mNormal.isParallel(rev->mAxis.mVector))
            return 1;
        // Besides planes square to the axis, a plane containing the axis cuts a torus in circles.
        // It contains the axis if its normal is perpendicular to it and the axis point satisfies
        // the plane equation within gEpsAbs.
        if (pl.mNormal.isPerpend(rev->mAxis.mVector) &&
            std::fabs(pl.mNormal % rev->mAxis.mPoint.toVector3d() + pl.mD) < gEpsAbs)
            return 1;
        return 0;
    default:
        throw eBadSurfaceType;
    }
}

int Edge::isOnFullCircle() const {
    if (!isOnCircle())
        return 0;
    const Edge* u = mpFace->mpSurface ? mpPartner : this;
    const Surface* s = u->mpPartner->mpFace->mpSurface;
    // Walks the contour on the face without a surface; one neighbour on a different surface means
    // the circle is not complete. Skipping bridges keeps a hole's contour apart from the outer
    // one.
    for (const Edge* e = u->nextSkipBridge(); e != u; e = e->nextSkipBridge()) {
        if (!e->isManifold() || !e->mpPartner->mpFace || e->mpPartner->mpFace->mpSurface != s)
            return 0;
    }
    return 1;
}

// The printed numbers are read out of mpAux and mIndex, so they must have been stored there
// beforehand. A null vertex or face prints as 0.
void Edge::print(FILE* file) const {
    fprintf(file, "    Edge[%2d]: Vertex=%2d  Partner=%2d  Face=%2d\n",
            internal::pointerToNumber(mpAux), mpVertex ? mpVertex->mIndex : 0,
            internal::pointerToNumber(mpPartner->mpAux),
            mpFace ? internal::pointerToNumber(mpFace->mpAux) : 0);
}

} // namespace Facetrix
