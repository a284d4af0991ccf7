// triangulation_ring.h - the working state of one face triangulation: the ring of corner
// nodes in the face's 2D projection, the output of triangles and the pairing into quads.
#ifndef FACETRIX_TRIANGULATION_RING_H
#define FACETRIX_TRIANGULATION_RING_H
#include <deque>
#include "callback.h"
#include "interval.h"

namespace Facetrix {
class Edge;
class Face;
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
};

// The state shared by the operations of one face triangulation (one runs at a time).
struct TriangulationState {
    OutputTriangleCallback* callback = nullptr;
    bool quads = false;
    int i = 0, j = 1;                               // projection coordinates
    Edge* pending[3] = {nullptr, nullptr, nullptr}; // the triangle waiting for a quad partner
    std::deque<TriangulationNode>* nodes = nullptr; // node storage of the current face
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
