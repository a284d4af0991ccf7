// utilities.h - small tools for callers that inspect or edit bodies: debug prints, searches
// for faces, vertices and extreme vertices, the order of two profiles, and breaking edges at
// points.
#ifndef FACETRIX_UTILITIES_H
#define FACETRIX_UTILITIES_H
#include "darray.h"
#include "plane.h"
#include "point.h"
#include "vector.h"

namespace Facetrix {

class Body;
class Edge;
class Face;
class Vertex;

// One line on standard output: the edge's address, its start point and its end point.
void printEdge(Edge* e);
// The face's address, then the start point of every loop edge ("No edges" without a loop).
void printFace(Face* f);
// The vertex's address and point, then the normal of each of its vertex surface data.
void printVertex(Vertex* v);

// out lists, in face-list order, the faces whose plane has the given normal (the same
// direction, within squared gEpsNorSqrd) and offset (within gEpsAbs); fills plane caches.
void findFace(Body const& body, Plane const& plane, Darray& out);
// 1 when every loop vertex of second's first face lies at least gEpsAbs on the positive side of
// the plane of first's first face; 0 otherwise (also when either body has no face).
int profilesOrdered(Body const& first, Body const& second);
// The edge use that starts at p: an existing corner's, or, when p lies on an edge within
// gEpsAbs, the half that starts at a new vertex at p after the geometric edge (all its uses)
// is split there. NULL when p lies on no edge. @throw eBadInput for a NaN or infinite
// coordinate, the codes of Edge::split.
Edge* breakEdge(Body& body, Point3d const& p);
// The edge use from p1 to p2 after breaking the body's edges at both points; NULL when either
// point lies on no edge or no edge joins them. @throw eBadInput for a NaN or infinite
// coordinate of either point (before any edge is broken).
Edge* breakEdge(Body& body, Point3d const& p1, Point3d const& p2);
// The vertices lowest (min) and highest (max) along direction; ties keep the earlier vertex in
// list order; both NULL for a body without vertices. @throw eNullVector for a null (or NaN or
// infinite) direction (both outputs are then NULL).
void extremeVertices(Body const& body, Vector3d const& direction, Vertex*& min, Vertex*& max);
// The first vertex in list order within gEpsAbs of p, or NULL.
Vertex* findVertex(Body const& body, Point3d const& p);

} // namespace Facetrix
#endif
