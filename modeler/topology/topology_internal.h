// topology_internal.h - helpers shared by the boundary-model sources.
#ifndef FACETRIX_TOPOLOGY_INTERNAL_H
#define FACETRIX_TOPOLOGY_INTERNAL_H
#include <cmath>
#include <cstdint>
#include <functional>
#include "body.h"
#include "consts.h"
#include "edge.h"
#include "face.h"
#include "vertex.h"
#include "topology/body_cache.h"
#include "topology/loop_walks.h"

namespace Facetrix {
namespace internal {

// The temporary mark of single operations (transform replacements, painted faces, the last
// edge of a saved loop).
const unsigned kMarkBit31 = 0x80000000u;

// Dot product of the unit normals of the two faces of a manifold edge at or below which the
// faces may fold back onto each other (they meet at less than about 1.4e-5 rad).
const double kOppositeNormals = -0.9999999999;

// 1 when every vertex of the loop through e lies within gEpsAbs of the plane.
inline bool loopLiesOnPlane(const Edge* e, const Plane& plane) {
    return !findLoopEdge(
        e, [&](const Edge* u) { return std::fabs(plane.dist(u->mpVertex->mPoint)) > gEpsAbs; });
}

// 1 when faces f and g, the two faces of a manifold edge, fold back onto each other: their
// normals are opposite within kOppositeNormals and one of them lies on the other's plane
// within gEpsAbs, a fin of no thickness that no valid body has. Faces that meet at such a
// small angle but part by more than the tolerance somewhere bound a thin wedge, which is sound.
inline bool facesFoldOntoEachOther(const Face* f, const Face* g) {
    return f->plane().mNormal % g->plane().mNormal <= kOppositeNormals &&
           (loopLiesOnPlane(f->mpEdgeLoop, g->plane()) ||
            loopLiesOnPlane(g->mpEdgeLoop, f->plane()));
}

// The fixed total order of entities (by address) used to count each geometric edge once.
inline bool entityBefore(const void* a, const void* b) {
    return std::less<const void*>()(a, b);
}

// Calls each(e) for every use of every face loop of the body, face by face.
template <class Each> void forEachBodyEdge(const Body& body, Each each) {
    for (Face* f = body.mpFaceList; f; f = f->mpNext)
        forEachLoopEdge(f->mpEdgeLoop, each);
}

// Links the edge e into a loop between two neighbours (before's successor and after's
// predecessor become e).
inline void linkBetween(Edge* e, Edge* before, Edge* after) {
    before->mpNext = e;
    e->mpPrev = before;
    e->mpNext = after;
    after->mpPrev = e;
}

// The twin face of a type 2 loop, pushed on body (NULL body: none); NULL for other types.
inline Face* makeTwinFace(int type, Body* body) {
    if (type != 2)
        return nullptr;
    Face* twin = new Face();
    if (body)
        body->addFace(twin);
    return twin;
}

// 1 when the face has a perimeter and an area and its triangles (Face::triangulate), each
// measured on the face's plane, add up to its area within a part in 10^4: the triangles of a
// loop that the triangulation cannot cut without overlaps or gaps do not. body owns the face,
// whose own uses alone are read (so a test of every face takes time linear in the body).
// Leaves the marks of Face::triangulate.
int triangulationCoversFace(const Body& body, const Face* f);

// Drops the body's triangle cache (NULL body: nothing).
void dropTriangleCache(Body* body);

// A small number kept in a scratch pointer (the numbering of dumps).
inline void* numberToPointer(long n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}
inline int pointerToNumber(const void* p) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p));
}

} // namespace internal
} // namespace Facetrix
#endif
