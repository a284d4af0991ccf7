// ray_face.h - the ray-against-face test shared by the ray queries and the Boolean engine.
#ifndef FACETRIX_RAY_FACE_H
#define FACETRIX_RAY_FACE_H
#include <cstddef>
#include <vector>
#include "entity.h"
#include "face.h"
#include "interval.h"
#include "line.h"

namespace Facetrix {
namespace internal {

// Marks of the ray-face test on edges (the first is the Boolean engine's new-edge mark).
const unsigned kRayNewEdgeMark = 0x0800;
const unsigned kRayVisitedMark = 0x0020;

// One polygon corner in a face's 2D projection, with the edge that starts there.
struct RayCorner {
    double x, y;
    Edge* edge;
};

// The loops a ray-face test walks, each a run of corners; loopStarts[i] is where loop i begins.
struct RayTestLoops {
    std::vector<RayCorner> corners;
    std::vector<size_t> loopStarts;
};

// Tests the ray against one face: 0 miss, 1 start on a vertex, 2 start on an edge, 3 start
// inside the face, 4 hit at a vertex, 5 hit on an edge, 6 hit inside the face, -1 undecided.
// hit receives the face, the edge whose side was met, or an edge starting at the vertex;
// distance the distance along dir (|dir| = 1 for Euclidean distances). Hits at distance
// best or beyond are misses. With useRegions, a face with pending new edges is tested by
// the loops through its new-edge list instead of its loop.
int testRayAgainstFace(const Line3d& ray, Face* face, const Interval3d& clip, double tol,
                       Entity*& hit, double best, double& distance, int useRegions);

} // namespace internal
} // namespace Facetrix
#endif
