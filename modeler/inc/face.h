// face.h - planar faces bounded by one circular loop of edge uses.
#ifndef FACETRIX_FACE_H
#define FACETRIX_FACE_H
#include <cstdio>
#include "entity.h"
#include "flags.h"
#include "consts.h"
#include "point.h"
#include "interval.h"
#include "transf.h"
#include "plane.h"
#include "circle.h"
#include "triangulate.h"

namespace Facetrix {

class Body;
class Edge;
class Vertex;
class Surface;
class Curve;
class SaveRestoreCallback;
class OutputTriangleCallback;
class PolygonVertexData;

// One planar facet of a body. It may carry the surface it approximates, caches its plane and
// box on demand and holds the projected box of hidden-line display. It owns its caches, not its
// edges (the body frees them).
class Face : public Entity {
  public:
    // No loop, no surface, no caches, default colour; in no body.
    Face();
    // Loop head and surface given (the edges are not told their face); pushed at the front of
    // body's face list when body is given.
    Face(Edge* loop, Surface* s, Body* body);
    // An empty face (no loop) with or without a surface, added to body when given.
    Face(Surface* s, Body* body);
    explicit Face(Body* body);
    // Flag word 0, no caches, and other's loop head (shared), surface, colour and attribute.
    Face(const Face& other);
    // A loop of approx edges on a new CircleCurve of c; type 0 counter-clockwise about c's
    // normal, 1 clockwise, 2 also a twin face with the opposite loop.
    // @throw eCircleIsNotValid (also for NaN or infinite numbers), eApproximationMustBeAtLeastFour
    // (nothing is added to body).
    Face(const Circle3d& c, int type, int approx, Body* body);
    // The face on the given vertices (curves and partners optional; type as above). out, when
    // given, receives the loop's edges in input-vertex order. splitNonPlanar cuts a non-planar
    // face of 4 or more edges into a fan of triangles around the first vertex.
    // @throw eBadInput for a count of 0 or less (nothing is added to body).
    Face(Vertex** vertices, Curve** curves, Edge** partners, int count, int type,
         int splitNonPlanar, Body* body, Edge** out);
    // The same on count new vertices at the points, each added to body. @throw eBadInput also
    // for a NaN or infinite coordinate.
    Face(const Point3d* points, int count, int type, int splitNonPlanar, Body* body, Edge** out);
    // The face of a profile polygon (data optional, see PolygonVertexData) in the plane of the
    // normal (the best plane of the points for a null normal): every arc and fillet is
    // tessellated, each datum gets a new CircleCurve in body (its mpCurve) carried by the edges
    // of its arc, and the new vertices are added to body; type and split as above.
    // @throw eBadPolygon (NULL points, n < 1, a NaN or infinite number in the points or data),
    // eBadNormal (also a NaN or infinite normal), the codes of the profile tessellation (the
    // curves and vertices made so far stay in body).
    Face(Point3d const* const points, PolygonVertexData** const data, int n, Vector3d const& normal,
         int loopType, int split, Body* body);
    // Deletes the caches, not the loop.
    ~Face();

    Edge* edgeLoop() const { return mpEdgeLoop; }
    Surface* surface() const { return mpSurface; }
    Face* next() const { return mpNext; }
    Face* prev() const { return mpPrev; }
    Color color() const { return mColor; }
    void* attrib() const { return mpAttrib; }
    void setEdgeLoop(Edge* e) { mpEdgeLoop = e; }
    void setSurface(Surface* s) { mpSurface = s; }
    void setNext(Face* f) { mpNext = f; }
    void setPrev(Face* f) { mpPrev = f; }
    void setAttrib(void* a) { mpAttrib = a; }

    // Inserts e after `after` (or after the head, or as a one-edge loop); e joins this face
    // and becomes the head. NULL e does nothing.
    void addEdge(Edge* e, Edge* after);
    // Unlinks e (an edge of this face) from the loop and its ring, moving the head on; e's
    // links become NULL and it becomes its own partner. e is not deleted.
    void removeEdge(Edge* e);
    int edgeCount() const;
    // The face colour; with edges non-zero every loop edge too (with partners every use).
    void setColor(Color c, int edges, int partners);

    // The plane of the loop (Newell's method; diagonals for 4 edges), evaluated when missing.
    const Plane& plane() const;
    // The box of the loop enlarged by 10 gEpsAbs, evaluated when missing.
    const Interval3d& interval() const;
    // The projected box; valid only after setProjInterval.
    const IntInterval3d& projInterval() const;
    // Evaluates the plane anew and returns the loop's area.
    double area() const;
    void deletePlane() const;
    void deleteInterval() const;
    // Frees the projected box and clears kFrontFaceFlag.
    void deleteProjInterval() const;
    void setProjInterval(const IntInterval3d& box) const;
    // The loop changed: drops all three caches.
    void modified();

    // 1 when the plane has a unit normal and every loop vertex lies within tol of it.
    int isPlanar(double tol) const;
    // Cuts the face by a new edge pair from f's start to e's start; the part through e stays,
    // the part through f goes to a new face (pushed on body), which is returned.
    Face* split(Edge* e, Edge* f, Body* body);
    // Moves the face to new vertices at t applied to the old ones and joins the old boundary
    // to the new one with a band of four-edge side faces. @throw eBadTransform (an invalid t, or
    // one with a NaN or infinite element).
    void lift(const Transf3d& t, int splitNonPlanar, Body* body);
    // Reverses the loop in place (the head stays), negates a cached plane, drops the projected
    // box.
    void negate();
    // Floods colour c over the faces reachable across smooth edges (unless stopAtSmooth) and
    // bridge edges (unless stopAtBridge), colouring every use of their edges; marks the painted
    // faces with bit 31.
    void paint(const Body& body, Color c, int stopAtSmooth, int stopAtBridge);

    // --- Mass properties and triangulated output ---
    // Perimeter, area and centroid of the region of faces reached from this one across edge
    // uses with kApproxEdgeFlag (when approx < 1) or kBridgeEdgeFlag (when bridge < 1); a
    // negative value crosses every edge. body owns the face. Leaves bit 31 set on the region's
    // faces (cleared on the others) and bit 30 on the crossed uses. A region without area has
    // the null centroid.
    void massProperties(const Body& body, int approx, int bridge, double& perimeter, double& area,
                        Point3d& centroid) const;
    // Splits the loop into triangles (and, with eTrianglesAndQuads, convex quads) and hands
    // each to callback as 3 or 4 of this face's edge uses in loop orientation; a side k is a
    // face side exactly when edges[k]->next() is edges[k + 1] (but for the last side of a strip a
    // few tolerances wide that touches the rest of the loop at one vertex and is cut off there).
    // Holes joined by bridge edges and repeated vertices are handled; badly shaped loops fall
    // back to a fan. Leaves bits 30 and
    // 31 on the loop's vertices. Keeps its working state in module-level variables: not
    // thread-safe, and callback must not triangulate (see Body's class comment).
    // @throw eCallbackObjectPointerIsNull.
    void triangulate(OutputTriangleCallback* callback, TriangulationType type) const;

    // The 16-byte face record: flags, surface number, colour, attribute word.
    void save(SaveRestoreCallback* cb) const;
    // Reads the record; the surface holds the stored number until Body::restore resolves it.
    void restore(SaveRestoreCallback* cb);
    // "Face[%d]: %x" with the scratch word and address, the surface number, a planarity note,
    // then the loop's edges.
    void print(FILE* file) const;

    void* mpAux;
    Edge* mpEdgeLoop;
    Surface* mpSurface;
    Face* mpNext;
    Face* mpPrev;
    mutable Plane* mpPlane;
    mutable Interval3d* mpInterval;
    mutable IntInterval3d* mpProjInterval;
    Color mColor;
    void* mpAttrib;

  private:
    // Fits the plane into the plane cache and returns the loop's area.
    double evaluatePlane() const;
    void evaluateInterval() const;
    // The shared body of the array constructors.
    void buildFaceFromArrays(Vertex** vertices, Curve** curves, Edge** partners, int count,
                             int type, int splitNonPlanar, Body* body, Edge** out);
    Face& operator=(const Face&) = delete;
};

} // namespace Facetrix
#endif
