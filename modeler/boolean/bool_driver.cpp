// bool_driver.cpp - Body::boolOper: every operation as one union of two bodies, either of
// which may first be complemented, then the coplanar merge of the result.
#include "bool_state.h"
#include "topology/topology_internal.h"

namespace Facetrix {
namespace internal {

void beginOperation(Body& a, Body& b) {
    gBool.clearWorkingLists();
    gBool.first = &a;
    gBool.second = &b;
}

void intersectFaces(Body& a, Body& b) {
    gBool.renew();
    beginOperation(a, b);
    setupBoolean();
    sweepFacePairs();
}

namespace {

// The union of a and b into gBool.result; both operands end empty.
Body* unionCore(Body& a, Body& b) {
    gBool.renew();
    gBool.resultMayHoldShortEdge = 1;
    Body* result = gBool.result.get();
    if (a.isNull()) {
        if (a.isNegated()) {
            *result = a;
            b.init(1);
        } else {
            *result = b;
            a.init(1);
        }
        return result;
    }
    if (b.isNull()) {
        if (b.isNegated()) {
            *result = b;
            a.init(1);
        } else {
            *result = a;
            b.init(1);
        }
        return result;
    }
    beginOperation(a, b);
    try {
        if (!gBool.sectionMode)
            snapNearCoincidences(a, b);
        setupBoolean();
        sweepFacePairs();
        classifyFaces();
        assembleResult();
    } catch (ErrorCode) {
        gBool.reclaimAfterFailure();
        throw;
    }
    gBool.clearWorkingLists();
    gBool.first = gBool.second = nullptr;
    gBool.faceList[0] = gBool.faceList[1] = nullptr;
    gBool.unclassifiedRing = nullptr;
    a.init(0);
    b.init(0);
    return result;
}

} // namespace

} // namespace internal

Body Body::boolOper(Body& other, BoolOperType type) {
    using namespace internal;
    gBool.renew();
    const int t = static_cast<int>(type);
    if (&other == this) {
        if (t == eUnion || t == eIntersection)
            return Body(*this);
        if (t == eDifference) {
            init(1);
            return Body();
        }
        throw eBadInput;
    }
    Body& a = *this;
    Body& b = other;
    // Both operands end empty, whatever happens: their triangle caches go now.
    dropTriangleCache(&a);
    dropTriangleCache(&b);
    try {
        if (t == eDifference) {
            a.negate();
        } else if (t == eIntersection) {
            a.negate();
            b.negate();
        }
        Body r(*unionCore(a, b));
        if (t == eDifference || t == eIntersection)
            r.negate();
        a.modified();
        b.modified();
        if (gBool.resultMayHoldShortEdge)
            joinShortEdges(r);
        mergeResultCoplanarEntities(r);
        checkResultTopology(r);
        return r;
    } catch (ErrorCode) {
        a.init(0);
        b.init(0);
        a.modified();
        b.modified();
        throw;
    }
}

} // namespace Facetrix
