// improve_pass.h - the drawing-improve pass of a hidden-line display in its improve modes: the
// pieces collected as segments on the grid, end points that meet merged into junctions,
// collinear overlaps resolved, near-miss junctions unlinked, and the chained output of
// polylines and arcs. All of it is module state for one display at a time.
#ifndef FACETRIX_DRAW_IMPROVE_PASS_H
#define FACETRIX_DRAW_IMPROVE_PASS_H
#include <vector>
#include "body.h"
#include "callback.h"
#include "draw/box_grid.h"
#include "draw/hidden_segment.h"
#include "transf.h"

namespace Facetrix {

// Vertex marks of the pass: a temporary vertex of the pass, on the pass's vertex list,
// gathered by the near-miss step, merged into another vertex (mpAux names it), at a near-miss
// junction.
const unsigned kTemporaryVertexMark = 1u << 31;
const unsigned kListedVertexMark = 1u << 30;
const unsigned kGatheredVertexMark = 1u << 29;
const unsigned kMergedVertexMark = 1u << 28;
const unsigned kNearMissVertexMark = 1u << 27;
// Segment marks: taken into a chain of the output; removed from the store.
const unsigned kChainedSegmentMark = 1u << 25;
const unsigned kRemovedSegmentMark = 1u << 24;

// The store of the pass: every segment of the running display.
BoxGrid& improveStore();
// The end vertices of the collected segments, each once; the first improveVertexCount() of
// them are the ends of collected pieces, later ones were made by cuts and trims.
std::vector<Vertex*>& improveVertices();
int improveVertexCount();
// The view of the running improve display (for view circles and view points).
const Transf3d& improveView();

// A new temporary vertex at grid point p (its model point a marker), put on the vertex list,
// counted or not.
Vertex* makeTemporaryVertex(const IntPoint3d& p, const Point3d& marker, bool counted);
// Puts a model vertex on the vertex list once (counted).
void listImproveVertex(Vertex* v);

// Empties the store and the vertex list (deleting the temporary vertices) and clears the pass's
// marks on the vertices of the list (nothing for NULL).
void resetImprovePass(Body* list);
// Frees the temporary vertices and empties the vertex list.
void clearImproveVertices();
// Clears the pass's vertex marks on every vertex of the body list.
void clearImproveMarks(Body* list);
// One piece of the sweep: dropped when it spans at most 1 in x and less than 2 in y, else a
// segment in the store. va, vb: the edge's vertices at the piece's ends, or NULL.
void collectHiddenPiece(const IntPoint3d& a, const IntPoint3d& b, Vertex* va, Vertex* vb,
                        int visible, Edge* edge);
// Merges, resolves and outputs the collected segments, then empties the store.
void runImprovePass(HiddenLineDrawingImprove improve, Body* list, const Transf3d& view,
                    OutputPolylineCallback* callback, int viewCoords);

// End vertices within one grid unit in x and y and less than 2 in depth become one junction;
// segments whose two ends become one vertex are dropped.
void mergeJunctions(HiddenSegment* list);
// Distinct end vertices that lie within one unit in x and less than 2 in y of each other end
// chains: every segment leaves its rings there.
void unlinkNearMissJunctions(HiddenSegment* list);

// The pair resolution of the pass: shared ends join rings, collinear segments are cut where
// they change which one is in front, and what a nearer collinear segment covers is removed.
class ImprovePairs : public BoxGridCallback {
  public:
    int handlePair(BoxGrid& grid, HiddenSegment* s, HiddenSegment* o) override;
};

// The point of an end vertex in view coordinates: a temporary vertex's grid point taken back
// through the grid transform, a model vertex's point projected by the view.
Point3d improveViewPoint(const Vertex* v);

// The chains of the store delivered through the callback as polylines, and in
// eImprovePolylinesAndArcs with their stretches on view circles as arcs.
void outputImprovedDrawing(HiddenLineDrawingImprove improve, OutputPolylineCallback* callback,
                           const Transf3d& view, int viewCoords);

// The result of fitArcs for a chain that is one arc or one circle (equal angles).
struct FittedArc {
    int isArc;
    Point3d centre;
    double radius, startAngle, endAngle;
};

// Arc recognition of one chain of count points (segments[j] leaves point j; NULL after the
// last point of an open chain): fills the bulges, or replaces the chain by its runs on
// circles, or reports the chain as one arc or circle.
FittedArc fitArcs(HiddenLineDrawingImprove improve, std::vector<Point3d>& points,
                  std::vector<HiddenSegment*>& segments, std::vector<double>& bulges, int closed);

} // namespace Facetrix
#endif
