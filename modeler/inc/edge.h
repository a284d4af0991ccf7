// edge.h - edge uses, face loops, partner rings and the Euler operators that build them.
#ifndef FACETRIX_EDGE_H
#define FACETRIX_EDGE_H
#include <cstdio>
#include "entity.h"
#include "flags.h"
#include "consts.h"
#include "vector.h"
#include "point.h"
#include "line.h"
#include "plane.h"
#include "circle.h"

namespace Facetrix {

class Body;
class Face;
class Vertex;
class Surface;
class Curve;
class SaveRestoreCallback;

// One use of a geometric edge by one face. It starts at a vertex and ends at its successor's
// start; the uses of one face form a circular doubly linked loop, and all uses of one geometric
// edge a circular singly linked partner ring (a manifold edge: two uses running opposite ways).
class Edge : public Entity {
  public:
    // No vertex, face or links; its own partner; default colour.
    Edge();
    // Starts at v with curve c. With f: inserted into f's loop after `after` (or after f's head,
    // or as a one-edge loop) and made f's head. Without f but with `after`: inserted after it
    // without touching any face. With partner: joins partner's ring.
    Edge(Vertex* v, Face* f, Edge* after, Edge* partner, Curve* c);
    ~Edge() {}

    Vertex* vertex() const { return mpVertex; }
    Face* face() const { return mpFace; }
    Edge* next() const { return mpNext; }
    Edge* prev() const { return mpPrev; }
    Edge* partner() const { return mpPartner; }
    Curve* curve() const { return mpCurve; }
    Color color() const { return mColor; }
    void setVertex(Vertex* v) { mpVertex = v; }
    void setFace(Face* f) { mpFace = f; }
    void setNext(Edge* e) { mpNext = e; }
    void setPrev(Edge* e) { mpPrev = e; }
    void setPartner(Edge* e) { mpPartner = e; }

    // Links this edge into e's loop right after e; the face pointer is not touched.
    void addAfter(Edge* e);
    // Splices p's ring into this edge's ring; nothing for NULL or a member.
    void addPartner(Edge* p);
    // 1 when p is in this edge's ring (this edge included); 0 for NULL.
    int hasPartner(const Edge* p) const;
    // Takes this edge out of its ring; it becomes its own partner.
    void removePartner();
    // Sets this use's curve, with all non-zero every use of the ring.
    void setCurve(Curve* c, int all);
    void setColor(Color c, int all);
    // Unlinks this use from its loop (moving the face's head on) and from its ring; its own
    // links are left as they were and it is not deleted.
    void remove();

    // The start position.
    Point3d point() const;
    // End position minus start position.
    Vector3d vector() const;
    Vector3d unitVector() const;
    Line3d line() const;
    // A copy of the face's plane.
    Plane plane() const;
    Surface* surface() const;
    // Face normal x vector, normalised: in the face plane, pointing into a counter-clockwise
    // face; null without a face.
    Vector3d normal() const;
    int isApprox() const { return int(mFlags & kApproxEdgeFlag); }
    int isBridge() const { return int(mFlags & kBridgeEdgeFlag); }
    // 1 for a ring of exactly two uses.
    int isManifold() const;
    // 1 for exactly one member of every ring: the first by start point (x, then y, then z),
    // then end point, then the corner after the end, so that the choice follows the geometry.
    int isEulerEdge() const;
    // The next (previous) use of the loop as if bridge-edge pairs were absent.
    Edge* nextSkipBridge() const;
    Edge* prevSkipBridge() const;

    // Interior dihedral angle at a manifold edge (0 to 2 pi; pi/2 at a cube edge); 0 otherwise.
    double angleBetweenFaces() const;
    int angleBetweenFacesIsConvex() const;
    int angleBetweenFacesIsConcave() const;
    int angleBetweenFacesIsStraight() const;
    // Turning angle at the start vertex (3 pi/2 at a square's corner, 2 pi when straight on).
    double angleBetweenEdges() const;
    // The normal at the start vertex for this use's face: the surface normal turned to the
    // face's side, or the face's plane normal for a planar face.
    Vector3d vertexNormal() const;
    // The circle in which the planar face of a manifold edge cuts its curved neighbour's
    // surface near the edge; the null circle otherwise.
    Circle3d circle() const;
    // 1 when the edge lies on such a circle. @throw eBadSurfaceType for an unknown kind.
    int isOnCircle() const;
    // 1 when the whole planar face boundary borders the same curved surface.
    int isOnFullCircle() const;

    // Inserts v into every use of the geometric edge; faces keep their heads.
    // @throw eVertexPointerIsNull.
    void split(Vertex* v);
    // Undoes split at this edge's start vertex (which the caller deletes).
    void merge();
    // Joins the partner's face into this edge's face across a manifold edge; both uses are
    // deleted. The partner's former face is left empty (loop head NULL) for the caller to
    // remove.
    void mergeLoopsSharingEdge();
    // Joins p's loop into this edge's face with a pair of new bridge edges.
    void mergeLoopsAddBridgeEdge(Edge* p);

    // The 16-byte edge record (flags with bit 31 on the last edge of the loop, vertex number,
    // curve number, colour).
    void save(SaveRestoreCallback* cb) const;
    // Reads the record; the vertex and curve hold the stored numbers until Body::restore
    // resolves them.
    void restore(SaveRestoreCallback* cb);
    // "    Edge[%2d]: Vertex=%2d  Partner=%2d  Face=%2d" from the scratch and index words.
    void print(FILE* file) const;

    void* mpAux;
    Vertex* mpVertex;
    Face* mpFace;
    Edge* mpNext;
    Edge* mpPrev;
    Edge* mpPartner;
    Curve* mpCurve;
    Color mColor;
};

// Euler make-edge: makes sure face a has a use from p to q and face b one from q to p, partners
// of each other; returns a's use (NULL when a non-empty loop holds neither vertex).
Edge* me(Face* a, Face* b, Vertex* p, Vertex* q);

// A loop of approx new vertices on a new CircleCurve of c, all added to body. type 0 runs
// counter-clockwise about c's normal, 1 clockwise, 2 also fills twin with the opposite loop.
// Returns the first edge made, which becomes face's head.
// @throw eCircleIsNotValid, eApproximationMustBeAtLeastFour (before anything is made).
Edge* makeEdgeLoop(const Circle3d& c, int type, int approx, Face* face, Face* twin, Body* body);

// A loop on given vertices: edge i starts at vertices[i], carries curves[i] and joins
// partners[i] (each array optional). type as above. Returns the first edge made (NULL for a
// count below 1).
Edge* makeEdgeLoop(Vertex** vertices, Curve** curves, Edge** partners, int count, int type,
                   Face* face, Face* twin);

} // namespace Facetrix
#endif
