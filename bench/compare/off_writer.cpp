/*
 * Writes a body as indexed triangles: vertices get their list position in mIndex, triangulation
 * collects corners as those numbers, and the file is written last.
 */
#include "off_writer.h"
#include <cstdio>
#include <vector>

using namespace Facetrix;

namespace compare {

namespace {
class TriangleCollector : public OutputTriangleCallback {
  public:
    std::vector<int> corners;
    void outputTriangle(Edge** edges, int count) override {
        // Fans out from the first corner: four edges give corners 0 1 2 and 0 2 3.
        for (int i = 2; i < count; ++i) {
            corners.push_back(edges[0]->vertex()->mIndex);
            corners.push_back(edges[i - 1]->vertex()->mIndex);
            corners.push_back(edges[i]->vertex()->mIndex);
        }
    }
    void outputTriStrip(Edge**, int, int) override {}
};
} // namespace

bool writeOff(const Body& body, const std::string& path) {
    int n = 0;
    // Must come before triangulation, whose callback reads mIndex; earlier values there are
    // overwritten, although body is const.
    for (Vertex* v = body.vertexList(); v; v = v->next())
        v->mIndex = n++;
    TriangleCollector triangles;
    for (Face* f = body.faceList(); f; f = f->next())
        f->triangulate(&triangles, eTriangles);
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "OFF\n%d %zu 0\n", n, triangles.corners.size() / 3);
    for (Vertex* v = body.vertexList(); v; v = v->next())
        std::fprintf(out, "%.17g %.17g %.17g\n", v->point().x, v->point().y, v->point().z);
    for (size_t i = 0; i < triangles.corners.size(); i += 3)
        std::fprintf(out, "3 %d %d %d\n", triangles.corners[i], triangles.corners[i + 1],
                     triangles.corners[i + 2]);
    // Closing flushes buffered output, so a failure at that point also returns false.
    return std::fclose(out) == 0;
}

} // namespace compare
