// hidden_line_state.h - what a hidden-line display leaves behind for picking and the
// drawing-improve pass: the grid transform, the scratch marks it writes into the flag words,
// the point-in-face test on the grid and the view circles of planar faces seen face-on.
//
// After Body::hideDisplay every vertex of its list holds its grid point (Vertex::mGridPoint),
// every face facing the viewer kFrontFaceFlag and its projected box (Face::projInterval), the
// others neither; kDisplayedEdgeFlag and kDisplayedVertexFlag mark what was output. None of it
// is valid for a body changed since.
#ifndef FACETRIX_DRAW_HIDDEN_LINE_STATE_H
#define FACETRIX_DRAW_HIDDEN_LINE_STATE_H
#include "body.h"
#include "callback.h"
#include "circle.h"
#include "point.h"
#include "transf.h"
#include "vector.h"

namespace Facetrix {

class Edge;
class Face;

// The grid of the last display: view coordinate = grid * gGridScale + gGridOrigin per axis.
// Both are zero until the first display that gets past its projection; a display of a list
// without vertices leaves them as they were.
extern Vector3d gGridScale;
extern Point3d gGridOrigin;
// Forgets the grid of the last display (both zero, as when the module is loaded), so that
// picking throws ePickingNotPossible until the next display.
void forgetDisplayGrid();

// The grid spans -kGridHalfRange .. kGridHalfRange on every axis (2^30 - 10 units in all).
const int kGridHalfRange = 536870907;

// Scratch marks of the display, left set afterwards. On faces: copies of the owning body's
// kShowHiddenLinesFlag, kShowBridgeEdgesFlag and kShowApproxEdgesFlag, and the face-on mark of
// markFacesSeenFaceOn. On edge uses: not yet visited by the running display.
const unsigned kFaceShowsHiddenMark = 1u << 28;
const unsigned kFaceShowsBridgeMark = 1u << 29;
const unsigned kFaceShowsApproxMark = 1u << 30;
const unsigned kFaceSeenFaceOnMark = 1u << 31;
const unsigned kEdgeNotVisitedMark = 1u << 31;

// v rounded to the nearest int, halves away from zero.
inline int roundHalfAway(double v) {
    return int(v < 0 ? v - 0.5 : v + 0.5);
}

// The view point of a grid point of the last display.
inline Point3d gridToView(const IntPoint3d& g) {
    return Point3d(g.x * gGridScale.x + gGridOrigin.x, g.y * gGridScale.y + gGridOrigin.y,
                   g.z * gGridScale.z + gGridOrigin.z);
}

// The grid point of a view point on the grid of the last display (rounded); the grid scale
// must be non-zero on every axis, which it is after any display.
inline IntPoint3d viewToGrid(const Point3d& v) {
    return IntPoint3d(roundHalfAway((v.x - gGridOrigin.x) / gGridScale.x),
                      roundHalfAway((v.y - gGridOrigin.y) / gGridScale.y),
                      roundHalfAway((v.z - gGridOrigin.z) / gGridScale.z));
}

// Where the grid point lies against the projected loop of a face that carries its projected
// box, and how deep the face is there: 1 on a loop vertex, 2 on a loop side, 3 inside, when the
// face lies nearer than the point by more than 1000 grid units; -1, -2, -3 in the same places
// at the same depth (within 1000); 0 outside or behind. With depth given, a positive result
// also stores the face's depth at the point (rounded); with depth NULL a face wholly nearer
// than the point gives its positive result without working the depth out.
int testGridPointAgainstFace(int x, int y, int z, const Face* face, int* depth);

// Sets kFaceSeenFaceOnMark on every planar face (no surface) of the list whose normal is
// parallel to the view direction, either sense, and clears it on every other face.
void markFacesSeenFaceOn(Body* list, const Transf3d& view);

// The circle of the model that the edge lies on, as the view shows it, when the planar face
// beside it is seen face-on (its centre mapped by the view's affine part); the null circle
// otherwise. An edge of a curved face is looked at from its partner's side.
Circle3d edgeViewCircle(Edge* edge, const Transf3d& view);

} // namespace Facetrix
#endif
