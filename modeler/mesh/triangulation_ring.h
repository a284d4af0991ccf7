// triangulation_ring.h - the working state of one face triangulation: the ring of corner
// nodes in the face's 2D projection, the output of triangles and the pairing into quads.
#ifndef FACETRIX_TRIANGULATION_RING_H
#define FACETRIX_TRIANGULATION_RING_H
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>
#include "callback.h"
#include "interval.h"
#include "triangulate.h"

namespace Facetrix {
class Edge;
class Face;
class Vertex;
namespace internal {

// Corner classes.
const int kConvexCorner = 0;
const int kStraightCorner = 1;
const int kReflexCorner = 2;

// Vertex marks of the ring scan: seen in this loop, and seen more than once.
const unsigned kRingSeenMark = 0x40000000u;
const unsigned kRingRepeatedMark = 0x80000000u;

// One loop corner in a circular doubly linked ring.
struct TriangulationNode {
    Edge* edge; // the loop edge starting at this corner
    TriangulationNode* next;
    TriangulationNode* prev;
    double u, v;    // the projected corner
    double du, dv;  // direction of the side to next (unit unless shorter than gEpsAbs)
    int cls;        // corner class
    Interval2d box; // the side's box, enlarged by 100 gEpsAbs
    int ring;       // the ring's number once a search grid exists (-1: finished or taken out)
    unsigned stamp; // visit mark of the grid searches
};

class SearchGrid;

// The state shared by the operations of one face triangulation (one runs at a time).
struct TriangulationState {
    OutputTriangleCallback* callback = nullptr;
    bool quads = false;
    int i = 0, j = 1;                               // projection coordinates
    Edge* pending[3] = {nullptr, nullptr, nullptr}; // the triangle waiting for a quad partner
    std::deque<TriangulationNode>* nodes = nullptr; // node storage of the current face
    // Large faces: a search grid is made at the first diagonal search (gridWanted), with the
    // nodes of every vertex, the next free ring number and the visit stamp of the searches.
    bool gridWanted = false;
    SearchGrid* grid = nullptr;
    std::unordered_map<const Vertex*, std::vector<TriangulationNode*>> occurrences;
    // Sides running within kShallowSlope of the u axis (shallowU) or of the v axis.
    std::vector<TriangulationNode*> shallowU, shallowV;
    int nextRing = 0;
    unsigned stamp = 0;
};
extern TriangulationState gTriangulation;

// The projection of a vertex's point.
void project(const Edge* e, double& u, double& v);
// A new node for e at (u, v), linked after `after` (a one-node ring when NULL); null box.
TriangulationNode* makeNode(Edge* e, double u, double v, TriangulationNode* after);
// Direction and box from the current next node.
void recompute(TriangulationNode* n);
void classify(TriangulationNode* n);
// Takes n out of its ring (its storage stays with the face's node pool).
void unlink(TriangulationNode* n);

// Builds the ring of the face's loop from its head and returns the head's node.
TriangulationNode* buildNodeRing(const Face* face);
// A loop that touches itself at a vertex may be two loops joined at that point, both running
// the face's way round. Where one of them is a strip a few tolerances wide, which the diagonal
// search cannot tell from a side, the ring is cut there into its lobes, each triangulated on its
// own; the lobe that ends at the shared point then names its last side as a diagonal (its edge
// runs on to the other occurrence of the vertex). A part running the other way (a hole touching
// the boundary, a slit) stays joined, and so do lobes wider than that. Returns the rings.
std::vector<TriangulationNode*> splitAtPinches(TriangulationNode* first);
// A side is shallow to an axis when its slope against it is below kShallowSlope; a side that
// is not ends its line's crossing with a ray along that axis at most kShallowReach gEpsAbs
// beyond its box.
const double kShallowSlope = 1e-3;
const double kShallowReach = 101.0 / kShallowSlope;
// Files a side among the shallow ones where it is.
void noteShallowSide(TriangulationNode* n);
// Faces of at least this many corners search their diagonals through a grid.
const int kGridThreshold = 256;
// How the diagonal search finds the side a ray from a reflex corner hits first.
enum class DiagonalSearch {
    kGridForLargeFaces, // through a search grid in faces of kGridThreshold corners or more
    kWalkTheRing,       // walking the ring in every face (both give the same triangles)
};
// Face::triangulate with the diagonal search chosen; Face::triangulate searches through the grid
// in large faces. @throw as Face::triangulate.
void triangulateFace(const Face* face, OutputTriangleCallback* callback, TriangulationType type,
                     DiagonalSearch search);
// Makes the search grid of the face's live nodes, numbering their rings.
void buildSearchGrid();
// The ring is done with: its nodes leave the grid searches.
void retireRing(TriangulationNode* n);
// Triangulates the ring holding the node; 1 when the fan fallback was used anywhere.
int triangulateRing(TriangulationNode* node);
// Joins the reflex node p and the target t by a diagonal, splitting the ring in two.
void splitRing(TriangulationNode* p, TriangulationNode* t);
// Looks for a diagonal from the reflex node q and splits the ring along it; false (ring
// unchanged) when none is found. Sets *target to the node the diagonal ends at.
bool splitAtReflexCorner(TriangulationNode* q, TriangulationNode** target);

// Hands one triangle on (or pairs it into a quad); all NULL flushes the pending triangle.
void emitTriangle(TriangulationNode* a, TriangulationNode* b, TriangulationNode* c);
// The 2D cross product of two direction pairs.
inline double cross(double au, double av, double bu, double bv) {
    return au * bv - av * bu;
}

} // namespace internal
} // namespace Facetrix
#endif
