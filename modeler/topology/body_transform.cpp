// Body transforms, negation and colouring, with the face-level negate and paint.
#include <cmath>
#include <initializer_list>
#include <vector>
#include "body.h"
#include "curve.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

using internal::kMarkBit31;

namespace {
// Asks every entity of a surface or curve list to follow t; those that cannot are marked with
// bit 31 and given a replacement of the unspecified kind, pushed at the list front (so the walk
// does not visit it) and kept in their scratch pointer. Returns whether any was replaced.
template <class T, class Make>
bool transformList(T*& head, const Transf3d& t, Transf3d::Type kind, const Vector3d& stretch,
                   Make makeReplacement) {
    bool replaced = false;
    for (T* e = head; e; e = e->mpNext) {
        if (e->transform(t, kind, stretch)) {
            // A mark left from an earlier pass would let the later deletion take an entity that is
            // still in use, so it is cleared here.
            e->setFlagOff(kMarkBit31);
            e->mpAux = nullptr;
        } else {
            e->setFlagOn(kMarkBit31);
            T* r = makeReplacement();
            r->mpNext = head;
            head = r;
            e->mpAux = r;
            replaced = true;
        }
    }
    return replaced;
}
// The numbers of the source frame, then those of the destination frame, must be finite.
void checkFiniteFrames(std::initializer_list<Vector3d> source,
                       std::initializer_list<Vector3d> destination) {
    for (const Vector3d& v : source)
        internal::requireFinite(v, eSourceArgumentsAreColinearOrCoincident);
    for (const Vector3d& v : destination)
        internal::requireFinite(v, eDestinationArgumentsAreColinearOrCoincident);
}
} // namespace

// Moves the geometry in place: vertices first, then surfaces and curves, then the orientation if t
// mirrors. A non-finite t throws before the first vertex moves, and an identity returns with the
// cached box still marked valid.
Body& Body::transform(const Transf3d& t) {
    internal::requireFinite(t, eBadTransform);
    if (t.isIdentity())
        return *this;
    for (Vertex* v = mpVertexList; v; v = v->mpNext)
        v->transform(t);
    for (Face* f = mpFaceList; f; f = f->mpNext)
        f->modified();

    // A factor of 2 on x, y and z alike needs no stretch vector, so the null vector goes along;
    // factors 1, 1 and 2 take the eStretching branch with the vector from t.
    const bool uniform = t.isEqualScalingOrthogonal();
    const Transf3d::Type kind = uniform ? Transf3d::eEqualScalingOrthogonal : Transf3d::eStretching;
    const Vector3d stretchVector = uniform ? Vector3d::kNull : t.stretchVector();
    if (mpSurfaceList && transformList(mpSurfaceList, t, kind, stretchVector,
                                       []() -> Surface* { return new UnspecifiedSurface(); })) {
        // Faces are redirected while the old surfaces still exist, because the link to a
        // replacement is the mpAux of the surface it replaces.
        for (Face* f = mpFaceList; f; f = f->mpNext)
            if (f->mpSurface && (f->mpSurface->mFlags & kMarkBit31))
                f->mpSurface = f->mpSurface->mpAux;
        // Normals kept for a replaced surface follow it to the replacement, so none refers to
        // the deleted one.
        for (Vertex* v = mpVertexList; v; v = v->mpNext)
            for (VertexSurfaceData* d = v->mpVertexSurfaceDataList; d; d = d->mpNext)
                if (d->mpSurface && (d->mpSurface->mFlags & kMarkBit31))
                    d->mpSurface = d->mpSurface->mpAux;
        deleteMarkedSurfaces(kMarkBit31);
    }
    if (mpCurveList && transformList(mpCurveList, t, kind, stretchVector,
                                     []() -> Curve* { return new UnspecifiedCurve(); })) {
        // Each edge use holds its own curve pointer, so all uses are redirected, not one per edge.
        internal::forEachBodyEdge(*this, [](Edge* e) {
            if (e->mpCurve && (e->mpCurve->mFlags & kMarkBit31))
                e->mpCurve = e->mpCurve->mpAux;
        });
        deleteMarkedCurves(kMarkBit31);
    }
    if (t.isMirror()) {
        // A reflection reverses the sense of the loops, and negate() turns them back. It also
        // flips kNegatedFlag, so flipping it here first cancels that and the flag ends as it was
        // before the mirror.
        mFlags ^= kNegatedFlag;
        negate();
    }
    mFlags &= ~kIntervalValidFlag;
    return *this;
}

Body& Body::translate(const Vector3d& v) {
    internal::requireFinite(v, eBadInput);
    return transform(Transf3d::translation(v));
}

Body& Body::rotate(const Line3d& axis, double angle) {
    // Squared length is held against the squared tolerance: the axis need not be a unit vector,
    // just long enough to give a direction.
    if (!internal::isFinite(axis) || axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    internal::requireFinite(angle, eBadInput);
    return transform(Transf3d::rotation(axis, angle));
}

Body& Body::scale(const Point3d& p, double factor) {
    return scale(p, Vector3d(factor, factor, factor));
}

Body& Body::scale(const Point3d& p, const Vector3d& factors) {
    // Factors at or below gEpsNor are refused, so scaling can neither flatten nor reflect the
    // body. The finite test is needed as well, because a NaN makes every <= comparison false.
    if (!internal::isFinite(factors) || factors.x <= gEpsNor || factors.y <= gEpsNor ||
        factors.z <= gEpsNor)
        throw eScaleFactorMustBePositive;
    internal::requireFinite(p, eBadInput);
    return transform(Transf3d::scaling(p, factors));
}

Body& Body::stretch(const Line3d& axis) {
    if (!internal::isFinite(axis) || axis.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadAxis;
    return transform(Transf3d::stretching(axis));
}

Body& Body::mirror(const Plane& plane) {
    // The normal is not normalised here: a plane with normal (0, 0, 2) throws.
    if (!internal::isFinite(plane) || std::fabs(plane.mNormal.length() - 1.0) >= gEpsNor)
        throw eBadPlane;
    return transform(Transf3d::mirroring(plane));
}

Body& Body::align(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& q1,
                  const Point3d& q2, const Point3d& q3) {
    checkFiniteFrames({p1.toVector3d(), p2.toVector3d(), p3.toVector3d()},
                      {q1.toVector3d(), q2.toVector3d(), q3.toVector3d()});
    return transform(Transf3d::align(p1, p2, p3, q1, q2, q3));
}

Body& Body::align(const Point3d& o1, const Vector3d& x1, const Vector3d& xy1, const Point3d& o2,
                  const Vector3d& x2, const Vector3d& xy2) {
    checkFiniteFrames({o1.toVector3d(), x1, xy1}, {o2.toVector3d(), x2, xy2});
    return transform(Transf3d::align(o1, x1, xy1, o2, x2, xy2));
}

Body& Body::align(const Point3d& p, const Vector3d& u, const Point3d& q, const Vector3d& w) {
    checkFiniteFrames({p.toVector3d(), u}, {q.toVector3d(), w});
    return transform(Transf3d::align(p, u, q, w));
}

Body& Body::negate() {
    mFlags ^= kNegatedFlag;
    for (Face* f = mpFaceList; f; f = f->mpNext)
        f->negate();
    internal::dropTriangleCache(this);
    return *this;
}

void Body::setColor(Color c) {
    for (Face* f = mpFaceList; f; f = f->mpNext)
        f->setColor(c, 1, 0);
}

// Turns the face over, plane and loop together, so that the loop still runs in the matching sense
// about the normal. A use keeps its segment, and with it its partners and curve. In a loop A, B, C
// with starts a, b, c, use A ran from a to b; afterwards it runs from b to a, followed by C (a to
// c) and B (c to b).
void Face::negate() {
    if (mpPlane) {
        mpPlane->mNormal = -mpPlane->mNormal;
        mpPlane->mD = -mpPlane->mD;
    }
    if (Edge* head = mpEdgeLoop) {
        // Every use takes its successor's start vertex: the walk reaches each successor after
        // its use, so only the head's old start (for the last use) is kept aside.
        Vertex* headStart = head->mpVertex;
        Edge* e = head;
        do {
            Edge* next = e->mpNext;
            e->mpVertex = next == head ? headStart : next->mpVertex;
            e->mpNext = e->mpPrev;
            e->mpPrev = next;
            e = next;
        } while (e != head);
    }
    deleteProjInterval();
    internal::noteTopologyChange();
}

// Flood fill over an explicit work list, so a large body does not deepen the call stack. It
// crosses approximation edges unless stopAtSmooth is set and bridge edges unless stopAtBridge is
// set; other edges end it. Bit 31 stays set on the faces it reached.
void Face::paint(const Body& body, Color c, int stopAtSmooth, int stopAtBridge) {
    body.setFaceFlags(eOff, kMarkBit31);
    std::vector<Face*> work{this};
    mFlags |= kMarkBit31;
    while (!work.empty()) {
        Face* f = work.back();
        work.pop_back();
        f->mColor = c;
        internal::forEachLoopEdge(f->mpEdgeLoop, [&](Edge* e) {
            e->mColor = c;
            for (Edge* m = e->mpPartner; m != e; m = m->mpPartner) {
                // The partner use is coloured even where the fill stops, so all uses of a border
                // edge agree.
                m->mColor = c;
                Face* mf = m->mpFace;
                if (mf && !(mf->mFlags & kMarkBit31) &&
                    ((!stopAtSmooth && (m->mFlags & kApproxEdgeFlag)) ||
                     (!stopAtBridge && (m->mFlags & kBridgeEdgeFlag)))) {
                    // Marking at the push, not at the pop, keeps a face reachable over several
                    // edges from entering the list twice.
                    mf->mFlags |= kMarkBit31;
                    work.push_back(mf);
                }
            }
        });
    }
}

} // namespace Facetrix
