// triangulate.h - the kinds of triangulated output a face or body delivers.
#ifndef FACETRIX_TRIANGULATE_H
#define FACETRIX_TRIANGULATE_H

namespace Facetrix {

// eTriangles: triangles only; eTrianglesAndQuads: also convex quads where two triangles of a
// face sharing a diagonal form one; eTriStrips: triangle strips, only through a body's
// triangle cache.
enum TriangulationType { eTriangles = 0, eTrianglesAndQuads = 1, eTriStrips = 2 };

} // namespace Facetrix
#endif
