// bool_state.h - the Boolean engine's working state, its marks and its internal interfaces.
//
// The engine keeps everything it needs between phases in one module-level object (gBool);
// per-entity state lives in the marks below (bits of the flag words above the public flags)
// and in the entities' scratch words. One operation runs at a time.
#ifndef FACETRIX_BOOL_STATE_H
#define FACETRIX_BOOL_STATE_H
#include <algorithm>
#include <deque>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>
#include "body.h"
#include "bool_codes.h"
#include "edge.h"
#include "errors.h"
#include "face.h"
#include "face_pair_search.h"
#include "interference.h"
#include "interval.h"
#include "ray_face.h"
#include "vertex.h"
#include "topology/loop_walks.h"

namespace Facetrix {
namespace internal {

// Face marks.
const unsigned kBoolFirstOperandMark = 0x8000; // the face belongs to the first operand
const unsigned kBoolCutFaceMark = 0x4000;      // an intersection edge lies in the face
const unsigned kBoolSingleLoopMark = 0x2000;   // cleared when a cut closes on itself inside
const unsigned kBoolQueuedMark = 0x1000;       // classified or queued for classification
const unsigned kBoolSeedTestedMark = 0x0800;   // all vertices lie inside the common box
// Edge marks: the four classes of a loop, then the engine's bookkeeping.
const unsigned kBoolInsideMark = 0x8000;
const unsigned kBoolOutsideMark = 0x4000;
const unsigned kBoolOnSameMark = 0x2000;
const unsigned kBoolOnOppositeMark = 0x1000;
const unsigned kBoolClassMarks = 0xF000;
const unsigned kBoolNewEdgeMark = 0x0800;      // made by the engine
const unsigned kBoolIntersectionMark = 0x0400; // on an intersection line, ring joined
const unsigned kBoolDroppedMark = 0x0200;      // in a loop that assembly drops
const unsigned kBoolClassifiedMark = 0x0100;   // the loop of the edge is classified
const unsigned kBoolVisitedMark = 0x0080;      // visited by assembly
const unsigned kBoolCollectedMark = 0x0040;    // collected by region building
const unsigned kBoolCheckInLoopMark = 0x10000; // result check: the use lies on a face loop
const unsigned kBoolCheckSeenMark = 0x20000;   // result check: the use's ring is checked
const unsigned kBoolSetupEdgeMarks = 0x3FF80;  // cleared on every loop edge at setup
// Vertex marks.
const unsigned kBoolKeptVertexMark = 0x8000; // used by a kept face
const unsigned kBoolBelowMark = 0x4000;      // section mode: below the section plane
const unsigned kBoolAboveMark = 0x2000;      // section mode: above the section plane
// Surface and curve mark.
const unsigned kBoolKeptMark = 0x80000000u;

// Entries of the face-pair scratch made at the start; it grows for a larger pair.
const int kScratchSize = 20001;

// Appends x to v; a growth for which no memory is left throws code.
template <class T> void appendOrThrow(std::vector<T>& v, const T& x, BoolCode code) {
    try {
        v.push_back(x);
    } catch (const std::bad_alloc&) {
        throw boolError(code);
    }
}
// Makes v hold at least n entries; a growth for which no memory is left throws code.
template <class T> void growOrThrow(std::vector<T>& v, size_t n, BoolCode code) {
    if (v.size() >= n)
        return;
    try {
        v.resize(std::max(n, 2 * v.size()));
    } catch (const std::bad_alloc&) {
        throw boolError(code);
    }
}

// One point of the intersection line of the face pair under test; k = 0 for the face of the
// first operand, 1 for the face of the second.
struct CrossingRecord {
    Vertex* vertex;
    Point3d point;
    double key;
    int crosses[2];
    int bothCross;
    int bothCover;
    std::vector<Edge*> vertexEdges[2]; // read up to vertexEdgeCount; kept when the record is reused
    int vertexEdgeCount[2];
    Edge* crossedEdges[2][2];
    int crossedEdgeCount[2];
    Edge* alongEdges[2][2];
    int alongEdgeCount[2];
    int winding[2];
    int state[2];
    CrossingRecord* next;

    // Appends a loop edge at the vertex for face k; no memory left for it throws code.
    void addVertexEdge(int k, Edge* e, BoolCode code) {
        std::vector<Edge*>& list = vertexEdges[k];
        if (size_t(vertexEdgeCount[k]) == list.size())
            appendOrThrow(list, e, code);
        else
            list[size_t(vertexEdgeCount[k])] = e;
        ++vertexEdgeCount[k];
    }
};

// A new edge as the cut index holds it: the edge and its position among the pushes of its
// face's new-edge list (0 for the first push).
struct NewEdgeEntry {
    Edge* edge;
    int seq;
};

// The interference test's own state besides the engine's.
struct InterferenceRun {
    int verdict = eNoInterference;
    int noPairs = 0;
    std::vector<Face*> floodStack;
    std::vector<Face*> ring; // the faces still in question; removed ones carry the mark
    size_t ringCount = 0;
    const Body* bodies[2] = {nullptr, nullptr};
};

// The working state of one Boolean operation, shared by every phase.
struct BoolState {
    std::unique_ptr<Body> result;       // the result under construction
    std::unique_ptr<Face> sentinelFace; // ends the sorted face lists
    Body* first = nullptr;
    Body* second = nullptr;
    Interval3d commonBox;
    Face* faceList[2] = {nullptr, nullptr};
    Face* queueHead = nullptr;
    Face* queueTail = nullptr;
    Face* unclassifiedRing = nullptr;
    int cutFacesInRing = 0; // faces of the ring with kBoolCutFaceMark
    int sectionMode = 0;
    Face* sectionFace = nullptr;
    // The face-pair search the snap pass built, kept where it moved nothing: the operation's
    // own sweep walks it again when its face lists and boxes are the same.
    std::unique_ptr<FacePairSearch> snapSearch;
    // Scratch of the face pair: vertex distances and sides, made once and kept between
    // operations (every face pair writes the entries it reads); it grows for a larger pair.
    std::vector<double> distanceScratch;
    std::vector<int> sideScratch;
    // Makes both hold at least n entries. @throw eBoolFaceTooLarge when no memory is left.
    void reserveScratch(size_t n = size_t(kScratchSize)) {
        growOrThrow(distanceScratch, n, eBoolFaceTooLarge);
        growOrThrow(sideScratch, n, eBoolFaceTooLarge);
    }
    // The crossing list of the face pair: a circular list headed by the sentinel record.
    CrossingRecord crossingList;
    double crossingMin[2] = {0.0, 0.0};
    double crossingMax[2] = {0.0, 0.0};
    std::vector<std::unique_ptr<CrossingRecord>> crossingPool;
    size_t crossingUsed = 0;
    // Every face and edge that the operation holds before assembly, so that an operation
    // that fails can free what the operands no longer reach.
    std::vector<Face*> ownedFaces;
    std::vector<Edge*> ownedEdges;
    // Edges that classification has marked classified, each counted once.
    size_t classifiedEdges = 0;
    int assembling = 0;
    // 0 once assembly has found no edge of the result no longer than the tolerance.
    int resultMayHoldShortEdge = 1;
    // Index of the new-edge lists, so that linking a cut finds the earlier cuts at a vertex
    // without walking the whole list: per face its pushes in order, per vertex (through its
    // scratch word) the new edges that start there.
    std::unordered_map<Face*, std::vector<Edge*>> facePushes;
    std::deque<std::vector<NewEdgeEntry>> vertexEntries;
    // Buffers of single steps, kept so that their storage serves the next call: the uses of a
    // ring being split, the pairs of earlier cuts at a vertex, the loops of a ray-face test.
    std::vector<Edge*> splitRing;
    std::vector<int> cutPairs;
    RayTestLoops rayLoops;
    // The interference test's state (Body::interfere), renewed by every test.
    InterferenceRun interference;

    // Frees the previous result and sentinel and makes new empty ones.
    void renew();
    // Frees what a failed union core leaves behind and empties both operands.
    void reclaimAfterFailure();
    // A new engine edge starting at v, in face f's loop structure only by its pointers.
    Edge* newEdge(Vertex* v, Face* f);
    // Forgets the registries and the cut index (the end of every union core).
    void clearWorkingLists();
};

extern BoolState gBool;

// Settles the operands' near coincidences before any face pair is intersected: every vertex of
// b within 1.5 gEpsAbs of a vertex, an edge or (inside its loop) a face of a moves onto it, a
// face of b whose corners all lie that near a face plane of a (or an edge of b that runs along
// a face of a that near its plane) moves into the plane; then the same for a's vertices against
// b. So every later test finds these features coincident. A move that would leave an edge
// shorter than a few tolerances, bend a face beyond rounding (beyond half a tolerance where it
// goes onto a vertex and the face lies nearly parallel to no face of the other operand) or turn
// a face that lies nearly parallel to a face of the other operand is not made. First, two edges
// of a and b that pass within gEpsAbs of each other, not nearly parallel and with no vertex near,
// are split at their nearest points, so that every face pair meets the crossing as two vertices.
void snapNearCoincidences(Body& a, Body& b);
// How near two features of different operands must be to be taken for one, in tolerances:
// the snap pass makes such features coincide, so any two farther apart are two.
const double kSnapReach = 1.5;

// Makes a and b the operands of the operation gBool holds, with empty working lists.
void beginOperation(Body& a, Body& b);
// The face intersection of a and b alone, as a fresh operation without the snap pass: setup and
// the sweep leave the cuts in the faces' new-edge lists. gBool.reclaimAfterFailure() ends it.
void intersectFaces(Body& a, Body& b);

// Face intersection (setup, sweep, face pairs).
void setupBoolean();
void sweepFacePairs();
void intersectFacePair(Face* pair[2]);
// Pushes face on the front of the classified queue with the class ORed into its loop head.
void classifyNow(Face* face, unsigned cls);

// Edge splitting and cut linking.
void splitEdgeRing(Edge* edge, Vertex* v);
void linkCutEdge(Edge* e, Edge* twin, CrossingRecord* rec, int k, Face* pair[2]);
void commitLinks(Face* face);
int isInsideSweep(const Point3d& a, const Point3d& o, const Point3d& b, const Point3d& c,
                  const Vector3d& n);
// The face's new-edge list, through the scratch words.
inline Edge* newEdgeList(const Face* f) {
    return static_cast<Edge*>(f->mpAux);
}
inline Edge* nextNewEdge(const Edge* e) {
    return static_cast<Edge*>(e->mpAux);
}
// Pushes e on the front of f's new-edge list and enters it in the cut index.
void pushNewEdge(Face* f, Edge* e);
// e's start vertex changed from `from` to its present vertex: moves its index entry.
void reindexNewEdge(Edge* e, Vertex* from);
inline Point3d endPoint(const Edge* e) {
    return e->mpNext->mpVertex->mPoint;
}

// Classification.
void classifyFaces();
// @throw eBoolLoopNotClassified when one of the edges lies on no classified loop (the
// classification passes every edge the operation holds, gBool.ownedEdges).
void checkEveryEdgeClassified(const std::vector<Edge*>& edges);
void enqueueFace(Face* face);
// 1 when the next pointers from e lead back to e.
int isOnLoop(const Edge* e);
// Classifies the loop of start (by a class on its edges, else by the neighbour planes at its
// first intersection edge) and floods the class across its ordinary edges.
// @throw eBoolLoopNotClassified for a loop with neither and for a start that is not on a loop,
// eBoolLoopClassesDiffer to eBoolCutWithoutOtherOperand for inconsistent classes and rings.
void floodLoop(Edge* start);

// Regions, assembly and bridge marking.
void buildRegions(Face* face);
// Builds gBool.result from the classified loops, marks its bridge edges (intersection edges
// between faces of parallel planes) and sets resultMayHoldShortEdge.
void assembleResult();
void deleteFaceWithEdges(Face* face);

// The common box of the operands: the larger lower and the smaller upper bound on each axis
// (inverted, not the null box, where the boxes do not overlap).
void setCommonBox(const Body& a, const Body& b);
// 1 when box lies wholly beyond the common box on some axis (touching counts as inside).
int isOutsideBox(const Interval3d& box, const Interval3d& common);

// The crossing list of one face pair, shared by the face-pair intersection and the
// interference test: a fresh zeroed record from the pool, the empty list, and a scope that
// releases the pair's records (the pool keeps their storage for the next pair).
CrossingRecord* newCrossingRecord();
void resetCrossingList();
// The record of the crossing list whose key lies within gEpsAbs of key, or (isNew set) a new
// record holding point and key, linked in key order.
CrossingRecord* findOrInsertCrossing(double key, const Point3d& point, int& isNew);
// A new record holding point and key, linked in key order even beside a record within gEpsAbs.
CrossingRecord* insertCrossing(double key, const Point3d& point);
struct CrossingListScope {
    ~CrossingListScope() {
        gBool.crossingList.next = &gBool.crossingList;
        gBool.crossingUsed = 0;
    }
};
// The sine below which a vertex's tolerance shrinks no further: a point computed to lie in a
// plane keeps a rounding error of about gEpsAbs * kSineFloor, and where two planes meet at a
// smaller angle the place of their line is set by rounding alone.
const double kSineFloor = 1e-6;
// The squared distance from p to the segment from a to b.
double distSqrdToSegment(const Point3d& p, const Point3d& a, const Point3d& b);
// The dominant axis of the intersection line of the pair's planes and whether the line runs
// its positive way.
void lineAxis(int& axis, int& sign, Face* pair[2]);
// Fills the scratch entries of face f against the plane of face other: its copy of the last
// vertex at base, its vertices from base + 1, its copy of the first after them; count gets the
// number of vertices. A vertex lies in the plane (side 0) within gEpsAbs of it where it is also
// within ten gEpsAbs of the lines where the plane meets its faces, where one of its edges reaches
// the plane within gEpsAbs of it, or where it touches other's loop; the decision depends on
// the vertex and other alone, so all face pairs of one operation agree on it.
// Returns 0 when the face lies wholly on one side of the plane.
// @throw eBoolFaceTooLarge when the face does not fit the scratch arrays.
int fillScratch(Face* f, const Face* other, int base, int& count);

// Joins the two vertices of every edge of the result no longer than gEpsAbs into one, dropping
// both uses of the edge: where a face of one operand crosses two edges of the other that run
// within the tolerance of each other (near the tip of a thin wedge), the face pairs split each
// edge at its own crossing, and the cut between the two crossings is that short. Only an edge
// with exactly two uses, each in a loop of more than three corners, is joined.
void joinShortEdges(Body& body);

// The coplanar merge of a result (next step of the Boolean road).
void mergeResultCoplanarEntities(Body& body);

// Checks that the finished result is a consistent boundary model: every face loop is closed,
// linked both ways and planar within 100 gEpsAbs, and every partner ring is circular, joins the
// same two vertices and runs as many uses one way as the other.
// @throw eBadBodyGeometry when it is not, so that a result broken by near-tolerance
// geometry is reported instead of being handed out as a success.
void checkResultTopology(const Body& body);

} // namespace internal
} // namespace Facetrix
#endif
