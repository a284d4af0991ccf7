// bool_result_check.cpp - the last check of a Boolean result: closed, nearly planar loops of
// edges longer than the tolerance, and consistent partner rings whose faces do not
// fold back onto each other. Geometry within a few tolerances of touching can make the cut
// linking build loops that do not close or rings whose uses run the same way; such a result must
// be reported as an error, never returned.
#include <cmath>
#include <vector>

#include "bool_state.h"
#include "topology/topology_internal.h"

namespace Facetrix {
namespace internal {

namespace {

Vertex* endVertex(const Edge* e) {
    return e->next()->vertex();
}

// The uses the check has marked, so that their marks are cleared however the check ends.
struct MarkedUses {
    std::vector<Edge*> uses;
    ~MarkedUses() {
        for (Edge* e : uses)
            e->setFlagOff(kBoolCheckInLoopMark | kBoolCheckSeenMark);
    }
};

// Walks the loop of f; every use belongs to exactly one loop, so meeting a use a second time
// before the head comes round means the loop does not close. An edge no longer than gEpsAbs
// joins two vertices at one point, which no valid body has.
void checkLoop(const Face* f, MarkedUses& marked) {
    const Edge* head = f->edgeLoop();
    if (!head)
        throw eBadBodyGeometry;
    const Edge* e = head;
    do {
        if (!e->next() || !e->prev() || e->next()->prev() != e || e->face() != f || !e->vertex())
            throw eBadBodyGeometry;
        // With the links checked above this cannot happen within one loop (prev undoes next);
        // it guards against a face that is listed twice, which the face list cannot hold.
        if (e->isFlagOn(kBoolCheckInLoopMark))
            throw eBadBodyGeometry;
        if (e->vertex()->point().distSqrd(endVertex(e)->point()) <= gEpsAbsSqrd)
            throw eBadBodyGeometry;
        Edge* use = const_cast<Edge*>(e);
        use->setFlagOn(kBoolCheckInLoopMark);
        marked.uses.push_back(use);
        e = e->next();
    } while (e != head);
}

void checkRing(const Edge* e, long limit) {
    Vertex* a = e->vertex();
    Vertex* b = endVertex(e);
    long forward = 0, backward = 0, n = 0;
    const Edge* u = e;
    do {
        if (!u || !u->isFlagOn(kBoolCheckInLoopMark))
            throw eBadBodyGeometry;
        if (u->vertex() == a && endVertex(u) == b)
            ++forward;
        else if (u->vertex() == b && endVertex(u) == a)
            ++backward;
        else
            throw eBadBodyGeometry;
        const_cast<Edge*>(u)->setFlagOn(kBoolCheckSeenMark);
        if (++n > limit)
            throw eBadBodyGeometry;
        u = u->partner();
    } while (u != e);
    if (forward != backward)
        throw eBadBodyGeometry;
    // The two faces of a manifold edge must not fold back onto each other.
    if (e->partner()->partner() == e && facesFoldOntoEachOther(e->face(), e->partner()->face()))
        throw eBadBodyGeometry;
}

// A loop whose corners stray from the loop's own plane by more than a hundred tolerances was
// linked across faces of different planes; a loop of no area (within the tolerance squared)
// is a sliver that no valid body has.
void checkLoopPlanar(const Face* f) {
    const Edge* head = f->edgeLoop();
    Vector3d normal(0, 0, 0);
    const Edge* e = head;
    do {
        normal += e->point().toVector3d() * e->next()->point().toVector3d();
        e = e->next();
    } while (e != head);
    const double len = normal.length();
    if (0.5 * len <= gEpsAbsSqrd)
        throw eBadBodyGeometry;
    normal *= 1.0 / len;
    const double d = -(normal % head->point().toVector3d());
    const double tol = 100.0 * gEpsAbs;
    e = head;
    do {
        if (std::fabs(normal % e->point().toVector3d() + d) > tol)
            throw eBadBodyGeometry;
        e = e->next();
    } while (e != head);
}

} // namespace

void checkResultTopology(const Body& body) {
    MarkedUses marked;
    for (const Face* f = body.faceList(); f; f = f->next())
        checkLoop(f, marked);
    for (const Face* f = body.faceList(); f; f = f->next()) {
        checkLoopPlanar(f);
        // A face too thin for a plane of its own: its normal does not come out of unit length.
        if (std::fabs(f->plane().mNormal.length() - 1.0) >= gEpsNor)
            throw eBadBodyGeometry;
    }
    const long uses = static_cast<long>(marked.uses.size());
    for (const Face* f = body.faceList(); f; f = f->next()) {
        const Edge* e = f->edgeLoop();
        do {
            if (!e->isFlagOn(kBoolCheckSeenMark))
                checkRing(e, uses);
            e = e->next();
        } while (e != f->edgeLoop());
    }
}

} // namespace internal
} // namespace Facetrix
