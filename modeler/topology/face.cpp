// Face: construction, loop editing, the plane and box caches, planarity and the dump.
#include "face.h"
#include <cmath>
#include <cstdint>
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "surface.h"
#include "vertex.h"
#include "topology/entity_pool.h"
#include "topology/topology_internal.h"

namespace Facetrix {

Face::Face()
    : mpAux(nullptr), mpEdgeLoop(nullptr), mpSurface(nullptr), mpNext(nullptr), mpPrev(nullptr),
      mpPlane(nullptr), mpInterval(nullptr), mpProjInterval(nullptr), mColor(gDefaultColor),
      mpAttrib(nullptr) {}

Face::Face(Edge* loop, Surface* s, Body* body) : Face() {
    mpEdgeLoop = loop;
    mpSurface = s;
    if (body)
        body->addFace(this);
}

Face::Face(Surface* s, Body* body) : Face() {
    mpSurface = s;
    if (body)
        body->addFace(this);
}

Face::Face(Body* body) : Face() {
    if (body)
        body->addFace(this);
}

Face::Face(const Face& other) : Face() {
    mpEdgeLoop = other.mpEdgeLoop;
    mpSurface = other.mpSurface;
    mColor = other.mColor;
    mpAttrib = other.mpAttrib;
}

Face::Face(const Circle3d& c, int type, int approx, Body* body) : Face() {
    // Checked before the twin is made, so a rejected circle leaves nothing in the body.
    if (!internal::isFinite(c) || !c.isValid())
        throw eCircleIsNotValid;
    if (approx <= 3)
        throw eApproximationMustBeAtLeastFour;
    Face* twin = internal::makeTwinFace(type, body);
    makeEdgeLoop(c, type, approx, this, twin, body);
    if (body)
        body->addFace(this);
}

Face::Face(Vertex** vertices, Curve** curves, Edge** partners, int count, int type,
           int splitNonPlanar, Body* body, Edge** out)
    : Face() {
    buildFaceFromArrays(vertices, curves, partners, count, type, splitNonPlanar, body, out);
}

Face::Face(const Point3d* points, int count, int type, int splitNonPlanar, Body* body, Edge** out)
    : Face() {
    if (count <= 0 || !internal::isFinite(points, count))
        throw eBadInput;
    std::vector<Vertex*> vertices(count);
    for (int i = 0; i < count; ++i)
        vertices[i] = new Vertex(points[i], body);
    buildFaceFromArrays(vertices.data(), nullptr, nullptr, count, type, splitNonPlanar, body, out);
}

Face::~Face() {
    internal::poolDelete(mpPlane);
    internal::poolDelete(mpInterval);
    internal::poolDelete(mpProjInterval);
}

void Face::addEdge(Edge* e, Edge* after) {
    if (!e)
        return;
    if (!after)
        after = mpEdgeLoop;
    if (after) {
        e->addAfter(after);
    } else {
        e->mpNext = e;
        e->mpPrev = e;
    }
    e->mpFace = this;
    mpEdgeLoop = e;
    internal::noteTopologyChange();
}

void Face::removeEdge(Edge* e) {
    if (!e || e->mpFace != this || !mpEdgeLoop)
        return;
    if (mpEdgeLoop == e)
        mpEdgeLoop = e->mpNext != e ? e->mpNext : nullptr;
    e->removePartner();
    e->mpPrev->mpNext = e->mpNext;
    e->mpNext->mpPrev = e->mpPrev;
    e->mpNext = nullptr;
    e->mpPrev = nullptr;
    e->mpFace = nullptr;
    internal::noteTopologyChange();
}

int Face::edgeCount() const {
    int n = 0;
    internal::forEachLoopEdge(mpEdgeLoop, [&](Edge*) { ++n; });
    return n;
}

void Face::setColor(Color c, int edges, int partners) {
    mColor = c;
    if (edges)
        internal::forEachLoopEdge(mpEdgeLoop, [&](Edge* e) { e->setColor(c, partners); });
}

namespace {

// The loop's area vector (Newell's sum) gives every corner a weight that grows with the loop's
// extent around it, so on a small or thin face a corner far less than the tolerance off the true
// plane tilts the normal enough to put the far corners outside the tolerance of a plane that all
// of them are within. This fits the plane anew by least squares: in a frame of the first plane
// the corners' offsets are small, so the fitted tilt and the offsets it leaves are exact to the
// last digits of the offsets, not of the coordinates. Only a fit that holds every corner within
// gEpsAbs is taken: a face that no plane holds keeps its area vector's plane, as before. Returns
// the first plane also where the corners lie on a line (no tilt can be fitted).
Plane refitPlane(const Edge* head, const Plane& first) {
    const Vector3d& n = first.mNormal;
    Vector3d c(0.0, 0.0, 0.0);
    int count = 0;
    internal::forEachLoopEdge(head, [&](const Edge* e) {
        c += e->mpVertex->mPoint.toVector3d();
        ++count;
    });
    c /= double(count);
    // The first axis runs towards the corner farthest from the centroid, so that on a thin
    // face the sums below do not cancel (an axis across the face's length would mix its two
    // extents in sxy).
    Vector3d far(0.0, 0.0, 0.0);
    internal::forEachLoopEdge(head, [&](const Edge* e) {
        const Vector3d r = e->mpVertex->mPoint.toVector3d() - c;
        if (r.lengthSqrd() > far.lengthSqrd())
            far = r;
    });
    Vector3d u = far - n * (far % n);
    const double reach = u.length();
    if (!(reach > 0.0))
        return first;
    u *= 1.0 / reach;
    const Vector3d v = n * u;
    double sxx = 0.0, sxy = 0.0, syy = 0.0, sxz = 0.0, syz = 0.0, sz = 0.0;
    internal::forEachLoopEdge(head, [&](const Edge* e) {
        const Vector3d r = e->mpVertex->mPoint.toVector3d() - c;
        const double x = r % u, y = r % v, z = r % n;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        sxz += x * z;
        syz += y * z;
        sz += z;
    });
    const double det = sxx * syy - sxy * sxy;
    if (!(det > 1e-12 * sxx * syy))
        return first;
    // The offsets z = a x + b y + h fitted, with x and y summing to zero about the centroid.
    const double a = (sxz * syy - syz * sxy) / det;
    const double b = (syz * sxx - sxz * sxy) / det;
    const double h = sz / count;
    Vector3d normal = n - u * a - v * b;
    normal *= 1.0 / normal.length();
    const Plane fitted(normal, -(normal % (c + n * h)));
    return internal::loopLiesOnPlane(head, fitted) ? fitted : first;
}

// 1 when a loop whose area vector has the length len (twice its area) at or below kEpsZero is
// still wider than the tolerance across its longest edge: a small face such as the end of a
// needle a few hundred tolerances across, whose plane is as well defined as a large face's.
// A sliver thinner than the tolerance stays without a plane.
bool isWiderThanTolerance(const Edge* head, double len) {
    double longest = 0.0;
    internal::forEachLoopEdge(head, [&longest](const Edge* e) {
        longest = std::fmax(longest, e->mpVertex->mPoint.dist(e->mpNext->mpVertex->mPoint));
    });
    return len > 0.0 && len > gEpsAbs * longest;
}

} // namespace

double Face::evaluatePlane() const {
    Vector3d n(0.0, 0.0, 0.0);
    Vector3d c(0.0, 0.0, 0.0);
    const Edge* head = mpEdgeLoop;
    if (head) {
        const Edge* e1 = head->mpNext;
        const Edge* e2 = e1->mpNext;
        const Edge* e3 = e2->mpNext;
        const Point3d& p0 = head->mpVertex->mPoint;
        const Point3d& p1 = e1->mpVertex->mPoint;
        const Point3d& p2 = e2->mpVertex->mPoint;
        const Point3d& p3 = e3->mpVertex->mPoint;
        if (e3->mpNext == head) {
            n = (p2 - p0) * (p3 - p1);
            c = (p0.toVector3d() + p1.toVector3d() + p2.toVector3d() + p3.toVector3d()) / 4.0;
        } else if (e3 == head) {
            n = (p1 - p0) * (p2 - p0);
            c = (p0.toVector3d() + p1.toVector3d() + p2.toVector3d()) / 3.0;
        } else {
            int count = 0;
            internal::forEachLoopEdge(head, [&](const Edge* e) {
                const Point3d& p = e->mpVertex->mPoint;
                const Point3d& pn = e->mpNext->mpVertex->mPoint;
                const Point3d& pp = e->mpPrev->mpVertex->mPoint;
                n.x += p.y * (pn.z - pp.z);
                n.y += p.z * (pn.x - pp.x);
                n.z += p.x * (pn.y - pp.y);
                c += p.toVector3d();
                ++count;
            });
            c /= double(count);
        }
    }
    double d = -(n % c);
    const double len = n.length();
    double area = 0.0;
    Plane plane;
    if (len > kEpsZero || (head && isWiderThanTolerance(head, len))) {
        plane = Plane(n / len, d / len);
        area = len / 2.0;
        // A triangle's plane holds its corners; a longer loop's may be badly conditioned.
        if (head && head->mpNext->mpNext->mpNext != head && !internal::loopLiesOnPlane(head, plane))
            plane = refitPlane(head, plane);
    }
    if (mpPlane)
        *mpPlane = plane;
    else
        mpPlane = internal::poolNew<Plane>(plane);
    return area;
}

void Face::evaluateInterval() const {
    Interval3d box;
    if (mpEdgeLoop) {
        internal::forEachLoopEdge(mpEdgeLoop, [&](Edge* e) { box += e->mpVertex->mPoint; });
        box.enlarge(10.0 * gEpsAbs);
    }
    if (mpInterval)
        *mpInterval = box;
    else
        mpInterval = internal::poolNew<Interval3d>(box);
}

const Plane& Face::plane() const {
    if (!mpPlane)
        evaluatePlane();
    return *mpPlane;
}

const Interval3d& Face::interval() const {
    if (!mpInterval)
        evaluateInterval();
    return *mpInterval;
}

const IntInterval3d& Face::projInterval() const {
    return *mpProjInterval;
}

double Face::area() const {
    return evaluatePlane();
}

void Face::deletePlane() const {
    internal::poolDelete(mpPlane);
    mpPlane = nullptr;
}

void Face::deleteInterval() const {
    internal::poolDelete(mpInterval);
    mpInterval = nullptr;
}

void Face::deleteProjInterval() const {
    internal::poolDelete(mpProjInterval);
    mpProjInterval = nullptr;
    const_cast<Face*>(this)->mFlags &= ~kFrontFaceFlag;
}

void Face::setProjInterval(const IntInterval3d& box) const {
    if (mpProjInterval)
        *mpProjInterval = box;
    else
        mpProjInterval = internal::poolNew<IntInterval3d>(box);
}

void Face::modified() {
    deletePlane();
    deleteInterval();
    deleteProjInterval();
}

int Face::isPlanar(double tol) const {
    const Plane& pl = plane();
    if (std::fabs(pl.mNormal.length() - 1.0) >= gEpsNor)
        return 0;
    // Both sides of the plane count: a vertex below it by more than tol is off it too.
    return !internal::findLoopEdge(
        mpEdgeLoop, [&](const Edge* e) { return std::fabs(pl.dist(e->mpVertex->mPoint)) > tol; });
}

void Face::print(FILE* file) const {
    fprintf(file, "Face[%d]: %lx", internal::pointerToNumber(mpAux),
            static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    if (mpSurface)
        fprintf(file, "  surface=%d", mpSurface->mIndex);
    if (mpEdgeLoop && !isPlanar(gEpsAbs))
        fprintf(file, "  not planar!");
    fprintf(file, "\n");
    internal::forEachLoopEdge(mpEdgeLoop, [&](Edge* e) { e->print(file); });
}

} // namespace Facetrix
