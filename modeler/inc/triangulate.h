// triangulate.h - the kinds of triangulated output a face or body delivers.
#ifndef FACETRIX_TRIANGULATE_H
#define FACETRIX_TRIANGULATE_H
#include "callback.h"
#include "darray.h"

namespace Facetrix {

// eTriangles: triangles only; eTrianglesAndQuads: also convex quads where two triangles of a
// face sharing a diagonal form one; eTriStrips: triangle strips, only through a body's
// triangle cache.
enum TriangulationType { eTriangles = 0, eTrianglesAndQuads = 1, eTriStrips = 2 };

// Collects a face's triangles as the edges of their sides, three entries per triangle: for
// each side in corner order the face's own edge along it, or a new diagonal edge (no face, no
// loop, no partner) on the corner's start vertex, which is also pushed on that vertex's
// loose-edge list (Vertex::mpAux, linked through Edge::mpAux). Body::triangulateFace uses it.
class Callback : public OutputTriangleCallback {
  public:
    // Room for 3 n entries.
    explicit Callback(int n);
    Callback(const Callback& other);
    Callback& operator=(const Callback& other);
    // Frees the array only (the edges belong to the body or to whoever links them).
    ~Callback();
    // Takes the first three corners whatever count is; a side is the face's edge exactly
    // when edges[k]->next() is edges[k + 1].
    void outputTriangle(Edge** edges, int count) override;
    // Does nothing.
    void outputTriStrip(Edge** edges, int count, int parity) override;

    Darray mEdges;
};

} // namespace Facetrix
#endif
