// hidden_segment.h - one piece of a hidden-line drawing on the grid, as the drawing-improve pass
// holds it: its edge and visibility, its two end vertices, the rings of segments that meet at
// each end, and the operations that cut, trim, join and compare segments.
#ifndef FACETRIX_DRAW_HIDDEN_SEGMENT_H
#define FACETRIX_DRAW_HIDDEN_SEGMENT_H
#include "circle.h"
#include "draw/box_grid.h"
#include "point.h"

namespace Facetrix {

class Edge;
class Vertex;

// A piece of an edge between two end vertices: vertices of the model where the piece ends at
// an end of its edge, temporary vertices of the pass elsewhere (only their grid points count).
// Its box is the x and y range of its ends' grid points.
class HiddenSegment : public GridItem {
  public:
    // No edge, hidden, no ends; both rings the segment alone.
    HiddenSegment();
    // The piece from grid point a to b of the use's edge; va, vb are the edge's vertices at
    // those ends or NULL, for which temporary vertices are made. Ends go on the pass's vertex
    // list (counted).
    HiddenSegment(const IntPoint3d& a, const IntPoint3d& b, Vertex* va, Vertex* vb, int visible,
                  Edge* edge);

    // The depth of the segment's line at p, interpolated along the box's longer side and
    // clamped into the depth range of the ends.
    double depthAt(const IntPoint2d& p) const;
    // p's x and y clamped into the box, with the segment's depth at p (rounded).
    IntPoint3d pointAt(const IntPoint3d& p) const;
    // The next segment in the ring around end vertex v.
    HiddenSegment* ringNext(const Vertex* v) const;
    // Takes the segment out of the ring around v (it is then alone there).
    void leaveRing(const Vertex* v);
    // Splices o's ring into this one's at their shared end; 0 when they share no end.
    int joinRings(HiddenSegment* o);
    // Makes v (or, when NULL, a new temporary vertex at p) end i, out of the ring it was in,
    // and computes the box and direction again; returns the new end.
    Vertex* replaceEnd(int i, const IntPoint3d& p, Vertex* v);
    // Cuts out the part between a and b: this segment ends at a, a new one from b takes over
    // the old end 1 and its ring, and both are filed in the grid. Returns the new segment.
    HiddenSegment* cutOut(BoxGrid& grid, IntPoint3d a, IntPoint3d b);
    // Out of the grid and both rings, then freed with the grid's other segments.
    void removeFrom(BoxGrid& grid);
    // 1 when o lies on this segment's line and their boxes overlap by 2 units or more.
    int overlaps(const HiddenSegment* o) const;
    // 1 when the collinear segments change which of them is in front along their common part;
    // out[0] is that place on this segment, out[1] on o.
    int depthCrossing(const HiddenSegment* o, int collinear, IntPoint3d out[2]) const;
    // The segment that continues a chain of this one's visibility and colour at end v: the one
    // such segment of the ring around v, NULL when there is none or more than one.
    HiddenSegment* chainNext(const Vertex* v) const;
    // The circle of the model the segment is drawn on, in view coordinates, when its edge lies
    // on a circle of a face seen face-on and both ends lie on it; the null circle otherwise.
    Circle3d viewCircle() const;
    // 0 or 1: which end v is.
    int endIndex(const Vertex* v) const { return mEnds[0] == v ? 0 : 1; }
    // The ends' grid points.
    const IntPoint3d& gridEnd(int i) const;
    // The box and direction from the ends' grid points.
    void computeShape();

    Edge* mpEdge;
    int mVisible;
    Vertex* mEnds[2];
    HiddenSegment* mRings[2];
    // Unit direction from end 0 to end 1 on the grid, (0, 0) for ends closer than 1e-12.
    double mDx, mDy;
};

} // namespace Facetrix
#endif
