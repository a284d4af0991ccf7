// The one-entity debug prints of edges, faces and vertices on standard output. Addresses are
// written as signed decimal numbers of the pointer's own width.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "utilities.h"
#include "vertex.h"

namespace Facetrix {

namespace {
std::intptr_t address(const void* p) {
    return reinterpret_cast<std::intptr_t>(p);
}
} // namespace

void printEdge(Edge* e) {
    const Point3d s = e->point();
    const Point3d t = e->next()->point();
    std::printf(" Edge(e=%" PRIdPTR "): %.6f %.6f %.6f    %.6f %.6f %.6f\n", address(e), s.x, s.y,
                s.z, t.x, t.y, t.z);
}

void printFace(Face* f) {
    std::printf(" Face(f=%" PRIdPTR "):\n", address(f));
    Edge* head = f->edgeLoop();
    if (!head) {
        std::printf("  No edges\n");
        return;
    }
    internal::forEachLoopEdge(head, [](const Edge* e) {
        const Point3d p = e->point();
        std::printf("  %.6f %.6f %.6f\n", p.x, p.y, p.z);
    });
}

void printVertex(Vertex* v) {
    const Point3d& p = v->point();
    std::printf("  Vertex(v=%" PRIdPTR "): %.6f %.6f %.6f\n", address(v), p.x, p.y, p.z);
    for (VertexSurfaceData* d = v->vertexSurfaceDataList(); d; d = d->next()) {
        const Vector3d& n = d->normal();
        std::printf("                Normal = %.6f %.6f %.6f\n", n.x, n.y, n.z);
    }
}

} // namespace Facetrix
