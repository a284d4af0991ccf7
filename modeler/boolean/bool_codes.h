// bool_codes.h - the names of the Boolean engine's own error codes.
//
// The engine throws these values as ErrorCode when its working state shows that the operands
// (or the memory left) do not allow the operation; the values are part of the
// interface (callers and stored logs see the numbers), so they never change. body.h lists
// them with their meanings for the library's users.
#ifndef FACETRIX_BOOL_CODES_H
#define FACETRIX_BOOL_CODES_H
#include "errors.h"

namespace Facetrix {
namespace internal {

enum BoolCode : int {
    // Cut linking: an arm of the inside-sweep test is shorter than the tolerance.
    eBoolSweepArmTooShort = 1001,
    // Face-pair intersection: the cover count along the line leaves 0 to 2.
    eBoolCoverOutOfRange = 1002,
    // Face-pair intersection: the cover count does not come back to 0 at the line's end.
    eBoolCoverNotClosed = 1003,
    // Face-pair intersection: no memory left for the loop edges at a split vertex.
    eBoolTooManySplitVertexEdges = 1004,
    // Face-pair intersection: an edge ring joined by the cut already lies on an intersection.
    eBoolRingAlreadyCut = 1005,
    // Face-pair intersection: more than two edges of one face cross the line at one point.
    eBoolTooManyCrossedEdges = 1006,
    // Face-pair intersection: no memory left for one face's loop edges at a crossing vertex.
    eBoolTooManyVertexEdges = 1007,
    // Face-pair intersection: more than two edges of one face run along the line into a point.
    eBoolTooManyEdgesAlongBefore = 1008,
    // Face-pair intersection: more than two edges of one face run along the line from a point.
    eBoolTooManyEdgesAlongAfter = 1009,
    // Face-pair intersection: the winding of one face at a crossing exceeds 2.
    eBoolWindingOutOfRange = 1010,
    // Face-pair intersection: one face crosses the line at a point both in an edge and a vertex.
    eBoolCrossingInEdgeAndVertex = 1011,
    // Cut linking: an earlier cut at the vertex has no successor.
    eBoolCutWithoutSuccessor = 1012,
    // Cut linking: the cuts at a vertex disagree with the wedges of its loop edges.
    eBoolCutsDisagreeAtVertex = 1013,
    // Classification: a loop that no ray, class or intersection edge can classify.
    eBoolLoopNotClassified = 1014,
    // Section: every vertex of a face lies in the section plane.
    eBoolFaceInSectionPlane = 1015,
    // Classification: the edges of one loop carry different classes.
    eBoolLoopClassesDiffer = 1016,
    // Classification: the flood reaches a partner that lies on an intersection.
    eBoolFloodReachesCut = 1017,
    // Classification: a partner already carries another class than its loop's.
    eBoolPartnerClassDiffers = 1018,
    // Classification: a partner of an intersection edge is not on the intersection.
    eBoolCutPartnerNotCut = 1019,
    // Classification: an intersection edge has no use in a face of the other operand.
    eBoolCutWithoutOtherOperand = 1020,
    // Region building: no memory left to grow the component list.
    eBoolTooManyComponents = 1021,
    // Region building: no memory left to grow the edge list while collecting a loop.
    eBoolRegionFullAtLoop = 1022,
    // Region building: no memory left to grow the edge list for a partner in the face.
    eBoolRegionFullAtPartner = 1023,
    // Region building: no memory left to grow the edge list for a next edge.
    eBoolRegionFullAtNext = 1024,
    // Region building: no memory left to grow the edge list for a previous edge.
    eBoolRegionFullAtPrevious = 1025,
    // Region building: kept for its number; not thrown (the edge list grows).
    eBoolRegionFullAfterCollect = 1026,
    // Region building: no memory left for the edges leaving an extreme vertex.
    eBoolTooManyExtremeEdges = 1027,
    // Region building: no memory left for the edges leaving the vertex the ray hits.
    eBoolTooManyHitEdges = 1028,
    // Region building: no earlier boundary lies to the right of a component.
    eBoolNoBoundaryToJoin = 1029,
    // Region building: no memory left to grow the edge list for the bridge edges.
    eBoolRegionFullAtBridge = 1030,
    // Region building: no memory left to grow the edge list for the ray's split edge.
    eBoolRegionFullAtSplit = 1031,
    // Region building: no memory left to grow the edge list for the split partner uses.
    eBoolRegionFullAtSplitPartner = 1032,
    // Assembly: the result has faces but no vertices, or vertices but no faces.
    eBoolResultHalfEmpty = 1033,
    // Interference: an edge ring in a shared segment has no use to compare with.
    eInterNoRingUse = 1034,
    // Interference: more than two edges of one face run along the line into a point.
    eInterTooManyEdgesAlongBefore = 1035,
    // Interference: more than two edges of one face run along the line from a point.
    eInterTooManyEdgesAlongAfter = 1036,
    // Interference: the winding of one face at a crossing exceeds 2.
    eInterWindingOutOfRange = 1037,
    // Face pair (Boolean, section, interference): no memory left to grow its scratch arrays.
    eBoolFaceTooLarge = 1038,
    // Interference: the cover count along the line leaves 0 to 2.
    eInterCoverOutOfRange = 1039,
    // Interference: the cover count does not come back to 0 at the line's end.
    eInterCoverNotClosed = 1040,
};

// The engine's code as the ErrorCode it is thrown as.
inline ErrorCode boolError(BoolCode code) {
    return static_cast<ErrorCode>(code);
}

} // namespace internal
} // namespace Facetrix

#endif
