// hidden_line_display.h - the steps of one hidden-line display, shared by its source files:
// the run's settings, the projection onto the grid, the face marks, the piece output and the
// two ways of drawing (wireframe only, and with hidden lines removed).
#ifndef FACETRIX_DRAW_HIDDEN_LINE_DISPLAY_H
#define FACETRIX_DRAW_HIDDEN_LINE_DISPLAY_H
#include <cstdint>
#include <vector>
#include "draw/hidden_line_state.h"
#include "edge.h"
#include "face.h"
#include "topology/loop_walks.h"
#include "vertex.h"

namespace Facetrix {

// The settings of the running display.
struct DisplayRun {
    Body* list;
    Transf3d view;
    // The full inverse of the view, which takes view points back to model points.
    Transf3d inverse;
    OutputPolylineCallback* callback;
    int viewCoords;
    // In the improve modes the pieces go to the drawing-improve pass instead of the callback.
    HiddenLineDrawingImprove improve;
};

// Refuses a view or a vertex of the list with a NaN or infinite number: eBadTransform for the
// view, eBadBodyGeometry for a vertex.
void checkFiniteDisplay(const Body* list, const Transf3d& view);

// Projects every vertex of the list, stores the grid transform and writes every vertex's grid
// point; false (nothing changed) for a list without vertices.
// @throw eViewPointLiesInsideScene for a vertex in the eye's plane or behind the eye,
// eBadBodyGeometry for a projected box that is empty on some axis (both before any change).
bool projectListOntoGrid(Body* list, const Transf3d& view);

// Copies each body's display settings onto its faces, marks every use not yet visited, clears
// the displayed flags of the list, and gives kFrontFaceFlag and the projected box to every face
// whose projected loop turns counter-clockwise with an area above its size threshold (the
// others lose both).
void markFaces(Body* list);

// Hands one piece of the use's edge, between grid points a and b, to the callback (va, vb: the
// edge's vertices at those ends, or NULL), then flags the edge and the vertices as displayed.
void outputPiece(const DisplayRun& run, Edge* use, const IntPoint3d& a, const IntPoint3d& b,
                 Vertex* va, Vertex* vb, int visible);

// The sides of a front face's projected loop filed by columns of x, so that a long loop (a face
// with many holes) is tested against a point through the few sides near it. The test gives
// exactly what testGridPointAgainstFace gives; the face must keep its loop and projected box.
class LoopSides {
  public:
    explicit LoopSides(const Face* face);
    int test(int x, int y, int z, int* depth) const;

  private:
    struct Side {
        IntPoint3d p, q;
    };
    int column(int x) const;

    const Face* mFace;
    std::vector<Side> mSides;
    int mLow = 0;
    int64_t mSpan = 1;
    // The number of columns.
    int mCount = 0;
    std::vector<size_t> mStart;
    std::vector<int> mFiled;
};

// Every body of the list wireframe: every displayable edge whole, visible.
void drawWireframe(const DisplayRun& run);

// The sweep: edges cut where they pass behind the outline of front faces, pieces tested
// against the front faces, back-face edges of bodies that show hidden lines.
void drawWithHiddenLinesRemoved(const DisplayRun& run);

// The use's end vertex.
inline Vertex* endVertex(const Edge* use) {
    return use->next()->vertex();
}

inline bool isNotVisited(const Edge* use) {
    return use->isFlagOn(kEdgeNotVisitedMark) != 0;
}

inline void markRingVisited(Edge* use) {
    internal::forEachRingUse(use, [](Edge* e) { e->setFlagOff(kEdgeNotVisitedMark); });
}

// Bridge edges are drawn only for bodies that show them.
inline bool passesBridgeRule(const Edge* use) {
    return !use->isBridge() || use->face()->isFlagOn(kFaceShowsBridgeMark);
}

// Some use of the ring lies on a face whose front-face flag differs from that of use's face.
inline bool isSilhouette(const Edge* use) {
    const unsigned front = use->face()->flags() & kFrontFaceFlag;
    return internal::findRingUse(
        use, [front](const Edge* e) { return (e->face()->flags() & kFrontFaceFlag) != front; });
}

// An approximating edge is drawn where it is a silhouette or where its body shows such edges.
inline bool isDrawnSmoothEdge(const Edge* use, bool silhouette) {
    return silhouette || !use->isApprox() || use->face()->isFlagOn(kFaceShowsApproxMark);
}

} // namespace Facetrix
#endif
