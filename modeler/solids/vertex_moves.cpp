// Moving chosen vertices of a body to new positions, keeping its topology; faces the move would
// bend can first be cut into triangles.
#include <vector>
#include "body.h"
#include "edge.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "vertex.h"

namespace Facetrix {

namespace {

const int kUnmoved = -1;

// The loop's corners as they will stand after the move.
std::vector<Point3d> movedCorners(const Face* face, const Point3d* points) {
    std::vector<Point3d> corners;
    internal::forEachLoopEdge(face->mpEdgeLoop, [&](const Edge* e) {
        const Vertex* v = e->mpVertex;
        corners.push_back(v->mIndex != kUnmoved ? points[v->mIndex] : v->mPoint);
    });
    return corners;
}

bool isTouched(const Face* face) {
    return internal::findLoopEdge(face->mpEdgeLoop, [](const Edge* e) {
               return e->mpVertex->mIndex != kUnmoved;
           }) != nullptr;
}

} // namespace

void Body::changeVertexCoordinates(int* const indices, Point3d* const points, int n, int planar) {
    if (n > 0 && (!indices || !points))
        throw eBadInput;
    const int vertices = vertexCount();
    for (int i = 0; i < n; ++i)
        if (indices[i] < 0 || indices[i] >= vertices || !internal::isFinite(points[i]))
            throw eBadInput;

    // The indices are matched in ascending order only; one out of order ends the matching.
    int i = 0, j = 0;
    for (Vertex* v = mpVertexList; v; v = v->mpNext, ++j) {
        if (i < n && j == indices[i]) {
            v->mIndex = i++;
            v->modified();
        } else {
            v->mIndex = kUnmoved;
        }
    }

    for (Face* f = mpFaceList; f;) {
        Face* next = f->mpNext;
        if (f->mpEdgeLoop && isTouched(f)) {
            f->modified();
            f->mFlags &= ~kConvexFaceFlag;
            if (planar) {
                // Bent: a corner above the plane fitted to the moved corners. The triangles
                // are chosen on the face as it stands before the move.
                const std::vector<Point3d> corners = movedCorners(f, points);
                const Plane fitted(corners.data(), int(corners.size()));
                for (const Point3d& c : corners) {
                    if (fitted.dist(c) > gEpsAbs) {
                        triangulateFace(f);
                        break;
                    }
                }
            }
        }
        f = next;
    }

    for (Vertex* v = mpVertexList; v; v = v->mpNext)
        if (v->mIndex != kUnmoved)
            v->mPoint = points[v->mIndex];
    modified();
}

} // namespace Facetrix
