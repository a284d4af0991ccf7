// vertex.h - body vertices and the surface normals kept at them.
#ifndef FACETRIX_VERTEX_H
#define FACETRIX_VERTEX_H
#include <cstdio>
#include "entity.h"
#include "flags.h"
#include "vector.h"
#include "point.h"
#include "transf.h"
#include "darray.h"

namespace Facetrix {

class Body;
class Edge;
class Surface;
class SaveRestoreCallback;

// The normal of one curved surface at a vertex, computed on demand.
class VertexSurfaceData : public Entity {
  public:
    // Surface NULL, normal (0, 0, 0).
    VertexSurfaceData();
    // The normal at e's start vertex of the surface of e's face (which must carry one): the
    // exact normal of an analytic surface, or the angle-weighted mean of the face normals
    // around the vertex on an unspecified surface.
    explicit VertexSurfaceData(const Edge* e);
    ~VertexSurfaceData() {}

    Surface* surface() const { return mpSurface; }
    VertexSurfaceData* next() const { return mpNext; }
    const Vector3d& normal() const { return mNormal; }
    void setNext(VertexSurfaceData* d) { mpNext = d; }
    void setSurface(Surface* s) { mpSurface = s; }
    // The normal by t's 3x3 part, not renormalised.
    void transform(const Transf3d& t);
    void print(FILE* file) const;
    // The 32-byte entry record: normal, surface number (index word), 4 reserved bytes.
    void save(SaveRestoreCallback* cb) const;
    // Reads the entry; the surface holds the stored surface number until Body::restore
    // resolves it.
    void restore(SaveRestoreCallback* cb);

    Surface* mpSurface;
    VertexSurfaceData* mpNext;
    Vector3d mNormal;
};

// A point of a body shared by all edge uses that start there.
class Vertex : public Entity {
  public:
    // No normals, next NULL; grid point, index, scratch pointer and position unset.
    Vertex();
    // Position p; pushed at the front of body's vertex list when body is given.
    Vertex(const Point3d& p, Body* body);
    // Deletes the normals.
    ~Vertex();
    // A vertex owns its normals, so it is not copied member for member.
    Vertex(const Vertex&) = delete;
    Vertex& operator=(const Vertex&) = delete;

    const Point3d& point() const { return mPoint; }
    void setPoint(const Point3d& p) { mPoint = p; }
    Vertex* next() const { return mpNext; }
    void setNext(Vertex* v) { mpNext = v; }
    VertexSurfaceData* vertexSurfaceDataList() const { return mpVertexSurfaceDataList; }
    // Replaces the list head without freeing the old list.
    void setVertexSurfaceDataList(VertexSurfaceData* d) { mpVertexSurfaceDataList = d; }
    // The normal entry for the surface of e's face (e starts at this vertex), made on demand and
    // pushed at the front; NULL for a planar face.
    VertexSurfaceData* vertexSurfaceData(const Edge* e);
    void deleteVertexSurfaceData();
    // The vertex moved: its normals are stale and deleted.
    void modified() { deleteVertexSurfaceData(); }
    // Position by the affine part of t, normals by its 3x3 part (not renormalised).
    void transform(const Transf3d& t);
    // "Vertex[%2d]    = %8.3f  %8.3f  %8.3f" with the index word.
    void print(FILE* file) const;
    // The vertex record: position, normals, closing byte.
    void save(SaveRestoreCallback* cb) const;
    // Reads the record into a default-made vertex, appending the normals in stream order.
    void restore(SaveRestoreCallback* cb);

    IntPoint3d mGridPoint;
    int mIndex;
    void* mpAux;
    Point3d mPoint;
    VertexSurfaceData* mpVertexSurfaceDataList;
    Vertex* mpNext;
};

// Fills result (previous content discarded) with every use starting at e's start vertex that is
// reachable from e by turning around that vertex through the partner rings; e comes first.
void getAllConnectedEdgesSharingVertex(const Edge* e, Darray& result);

} // namespace Facetrix
#endif
