// bool_result_check.cpp - the last check of a Boolean result: closed loops of edges longer than
// the tolerance, each within the tolerance of its face's plane and covered by its triangles, and
// consistent partner rings whose faces do not fold back onto each other (what the validity test
// asks of them). Geometry within a few tolerances of touching can make the cut
// linking build loops that do not close or rings whose uses run the same way; such a result must
// be reported as an error, never returned.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bool_state.h"
#include "topology/page_allocator.h"
#include "topology/topology_internal.h"

namespace Facetrix {
namespace internal {

namespace {

Vertex* endVertex(const Edge* e) {
    return e->next()->vertex();
}

// The uses the check has marked, so that their marks are cleared however the check ends.
struct MarkedUses {
    PagedTable<Edge*> uses;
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

// The area of a loop (half the length of its cross-product sum) and its perimeter.
struct LoopMeasure {
    double area;
    double perimeter;
};

LoopMeasure measureLoop(const Face* f) {
    const Edge* head = f->edgeLoop();
    Vector3d normal(0, 0, 0);
    double perimeter = 0.0;
    forEachLoopEdge(head, [&](const Edge* e) {
        const Point3d& p = e->vertex()->point();
        const Point3d& q = endVertex(e)->point();
        normal += p.toVector3d() * q.toVector3d();
        perimeter += p.dist(q);
    });
    return {0.5 * normal.length(), perimeter};
}

// Loops of at most this many corners are searched for a repeated vertex pair by pair, longer
// ones by sorting.
const size_t kPairwiseCorners = 16;

// True when the loop of f passes through one vertex more than once (vertices is scratch).
bool touchesItself(const Face* f, std::vector<const Vertex*>& vertices) {
    vertices.clear();
    forEachLoopEdge(f->edgeLoop(), [&vertices](const Edge* e) { vertices.push_back(e->vertex()); });
    if (vertices.size() <= kPairwiseCorners) {
        for (size_t i = 1; i < vertices.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (vertices[i] == vertices[j])
                    return true;
        return false;
    }
    std::sort(vertices.begin(), vertices.end(), entityBefore);
    return std::adjacent_find(vertices.begin(), vertices.end()) != vertices.end();
}

// In tolerances: a face whose area is below this many times gEpsAbs times its perimeter is a
// strip about a tolerance or a few wide.
const double kSliverWidth = 10.0;

// True when the loop of f turns back on itself at a corner: the corner after it or the one
// before lies within kSliverWidth tolerances of the other edge at the corner, so the loop runs
// out along a spike a few tolerances wide and back.
bool hasSpike(const Face* f) {
    const double width2 = kSliverWidth * kSliverWidth * gEpsAbsSqrd;
    const Edge* e = f->edgeLoop();
    do {
        const Point3d& p = e->prev()->vertex()->point();
        const Point3d& q = e->vertex()->point();
        const Point3d& r = endVertex(e)->point();
        if (distSqrdToSegment(r, p, q) <= width2 || distSqrdToSegment(p, q, r) <= width2)
            return true;
        e = e->next();
    } while (e != f->edgeLoop());
    return false;
}

// True when a loop of that measure is such a strip: its triangulation is built from corners a
// few tolerances apart across the strip and may not cover it.
bool isSliver(const LoopMeasure& m) {
    return m.area < kSliverWidth * gEpsAbs * m.perimeter;
}

// Adds to sum six times the volume f's loop adds to the body's: the fan triangles of the loop
// about its first corner, as tetrahedra on o, a corner of the body, so that a thin body's volume
// is not lost in the rounding of coordinates far larger than its width.
void addLoopVolume6(const Face* f, const Point3d& o, double& sum) {
    const Edge* head = f->edgeLoop();
    const Vector3d a = head->point() - o;
    for (const Edge* e = head->next(); e->next() != head; e = e->next())
        sum += a % ((e->point() - o) * (e->next()->point() - o));
}

// The checks of f's own loop geometry; a loop that the triangulation may not cover goes to
// doubtful (vertices is scratch).
void checkLoopGeometry(const Face* f, std::vector<const Vertex*>& vertices,
                       std::vector<const Face*>& doubtful) {
    const LoopMeasure measure = measureLoop(f);
    // A loop of no area (within the tolerance squared) is a sliver that no valid body has.
    if (measure.area <= gEpsAbsSqrd)
        throw eBadBodyGeometry;
    // A face keeps the plane of the face it was cut from; where a corner of its final loop
    // (a vertex of the other body taken as lying on it) is off that plane by more than the
    // tolerance, the plane is fitted to the loop anew. A loop that no plane holds within the
    // tolerance was linked across faces of different planes, or bent by vertices the cuts
    // put off it.
    if (!f->isPlanar(gEpsAbs)) {
        f->area();
        if (!f->isPlanar(gEpsAbs))
            throw eBadBodyGeometry;
    }
    // A face too thin for a plane of its own: its normal does not come out of unit length.
    if (std::fabs(f->plane().mNormal.length() - 1.0) >= gEpsNor)
        throw eBadBodyGeometry;
    // A loop that touches itself, with parts about a tolerance wide where two cuts nearly
    // met, a strip a few tolerances wide, or a loop with a spike that wide, can be one that
    // the triangulation cannot cover (the validity test's area check).
    if (touchesItself(f, vertices) || isSliver(measure) || hasSpike(f))
        doubtful.push_back(f);
}

} // namespace

void checkResultTopology(const Body& body) {
    MarkedUses marked;
    std::vector<const Vertex*> vertices;
    std::vector<const Face*> doubtful;
    // One walk checks each loop's links and then its geometry, which reads that loop alone, and
    // sums the volume the loops enclose.
    double volume6 = 0.0;
    for (const Face* f = body.faceList(); f; f = f->next()) {
        checkLoop(f, marked);
        checkLoopGeometry(f, vertices, doubtful);
        addLoopVolume6(f, body.faceList()->edgeLoop()->vertex()->point(), volume6);
    }
    // The triangulation runs once every loop is known sound and marked.
    for (const Face* f : doubtful)
        if (!triangulationCoversFace(body, f))
            throw eBadBodyGeometry;
    // A body of no volume (within the tolerance squared) is a sliver that no valid body is.
    if (body.faceList() && !(volume6 / 6.0 > gEpsAbsSqrd))
        throw eBadBodyGeometry;
    // Each ring is checked from the first of its uses met, and the marks of every use passed
    // are cleared on the way: a ring checked later never holds such a use.
    const long uses = static_cast<long>(marked.uses.size());
    for (const Face* f = body.faceList(); f; f = f->next())
        forEachLoopEdge(f->edgeLoop(), [uses](Edge* e) {
            if (!e->isFlagOn(kBoolCheckSeenMark))
                checkRing(e, uses);
            e->setFlagOff(kBoolCheckInLoopMark | kBoolCheckSeenMark);
        });
    marked.uses.clear();
}

} // namespace internal
} // namespace Facetrix
