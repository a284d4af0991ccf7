// The body report: numbers the entities from 1, then prints the counts, the box, the mass
// properties, the vertices, the surfaces and the faces with their edges.
#include <cstdint>
#include "body.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "vertex.h"
#include "topology/topology_internal.h"

namespace Facetrix {

// Writes a readable report of the body to the given file, or to standard output when it is null.
// All entities to be listed are numbered first, so the printed parts can refer to each other by
// number. Then come the totals, the box and the mass properties, and last each vertex, surface and
// face prints itself.
void Body::print(FILE* file) const {
    if (!file)
        file = stdout;
    long faceNumber = 0, edgeNumber = 0;
    for (Face* f = mpFaceList; f; f = f->mpNext) {
        // Faces and edges carry their number in the scratch pointer, which destroys any value kept
        // there. Edge numbers run on from one face to the next.
        f->mpAux = internal::numberToPointer(++faceNumber);
        internal::forEachLoopEdge(
            f->mpEdgeLoop, [&](Edge* e) { e->mpAux = internal::numberToPointer(++edgeNumber); });
    }
    int number = 0;
    // Overwrites the index words, which save() also uses but counts from 0.
    for (Vertex* v = mpVertexList; v; v = v->mpNext)
        v->mIndex = ++number;
    number = 0;
    for (Surface* s = mpSurfaceList; s; s = s->mpNext)
        s->mIndex = ++number;

    fprintf(file, "\nBody %lx:", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    if (mFlags & kNegatedFlag)
        fprintf(file, "  Negative");
    // A body without faces stops here, before mass properties are asked for, although its vertices
    // and surfaces were already numbered.
    if (!mpFaceList) {
        fprintf(file, "    <The body is null>\n\n");
        return;
    }
    fprintf(file, "\n");
    double area, volume;
    Point3d centroid, moments, products;
    massProperties(area, volume, centroid, moments, products);
    fprintf(file, "\n");
    fprintf(file, "Face    count = %3d\n", faceCount());
    // Counts an edge once for each face that uses it, so it matches the last edge number given
    // above.
    fprintf(file, "Edge    count = %3d\n", edgeCount());
    fprintf(file, "Vertex  count = %3d\n", vertexCount());
    fprintf(file, "Surface count = %3d\n", surfaceCount());
    fprintf(file, "\n");
    // May compute and store the box, so printing can change the body's cached state.
    const Interval3d& box = interval();
    // A box whose lower corner exceeds the upper on any axis holds no points and is reported as
    // null.
    if (box.upper.x >= box.lower.x && box.upper.y >= box.lower.y && box.upper.z >= box.lower.z) {
        fprintf(file, "Interval.lower  = %8.3f  %8.3f  %8.3f\n", box.lower.x, box.lower.y,
                box.lower.z);
        fprintf(file, "Interval.upper  = %8.3f  %8.3f  %8.3f\n", box.upper.x, box.upper.y,
                box.upper.z);
    } else {
        fprintf(file, "Interval.lower  = null\n");
        fprintf(file, "Interval.upper  = null\n");
    }
    fprintf(file, "\n");
    fprintf(file, "Area          = %8.3f\n", area);
    fprintf(file, "Volume        = %8.3f\n", volume);
    fprintf(file, "Centroid      = %8.3f  %8.3f  %8.3f\n", centroid.x, centroid.y, centroid.z);
    fprintf(file, "Moments       = %8.3f  %8.3f  %8.3f\n", moments.x, moments.y, moments.z);
    fprintf(file, "Products      = %8.3f  %8.3f  %8.3f\n", products.x, products.y, products.z);
    fprintf(file, "\n");
    for (const Vertex* v = mpVertexList; v; v = v->mpNext)
        v->print(file);
    fprintf(file, "\n");
    // Without surfaces, the blank line that closes the section is left out as well.
    if (mpSurfaceList) {
        for (const Surface* s = mpSurfaceList; s; s = s->mpNext)
            s->print(file);
        fprintf(file, "\n");
    }
    for (const Face* f = mpFaceList; f; f = f->mpNext)
        f->print(file);
    fprintf(file, "\n");
}

} // namespace Facetrix
