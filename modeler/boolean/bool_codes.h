// bool_codes.h - the Boolean engine's own error codes: value, name and meaning.
//
// The engine throws these values as ErrorCode when its working state shows that the operands
// (or the memory left) do not allow the operation; the values are part of the
// interface (callers and stored logs see the numbers), so they never change. The table below
// is their one source: the enum and the list of meanings derive from it, and body.h shows the
// same values and meanings beside Body::boolOper for the library's users (a test holds that
// list equal to this table).
#ifndef FACETRIX_BOOL_CODES_H
#define FACETRIX_BOOL_CODES_H
#include "errors.h"

// X(name, value, meaning) for every code, in order of value.
#define FACETRIX_BOOL_CODES(X)                                                                     \
    X(eBoolSweepArmTooShort, 1001,                                                                 \
      "Cut linking: an arm of the inside-sweep test is shorter than the tolerance.")               \
    X(eBoolCoverOutOfRange, 1002, "Face pair: the cover count along the line leaves 0 to 2.")      \
    X(eBoolCoverNotClosed, 1003,                                                                   \
      "Face pair: the cover count does not come back to 0 at the line's end.")                     \
    X(eBoolTooManySplitVertexEdges, 1004,                                                          \
      "Face pair: no memory left for the loop edges at a split vertex.")                           \
    X(eBoolRingAlreadyCut, 1005,                                                                   \
      "Face pair: an edge ring joined by the cut already lies on an intersection.")                \
    X(eBoolTooManyCrossedEdges, 1006,                                                              \
      "Face pair: more than two edges of one face cross the line at one point.")                   \
    X(eBoolTooManyVertexEdges, 1007,                                                               \
      "Face pair: no memory left for one face's loop edges at a crossing vertex.")                 \
    X(eBoolTooManyEdgesAlongBefore, 1008,                                                          \
      "Face pair: more than two edges of one face run along the line into a point.")               \
    X(eBoolTooManyEdgesAlongAfter, 1009,                                                           \
      "Face pair: more than two edges of one face run along the line from a point.")               \
    X(eBoolWindingOutOfRange, 1010, "Face pair: the winding of one face at a crossing exceeds 2.") \
    X(eBoolCrossingInEdgeAndVertex, 1011,                                                          \
      "Face pair: one face crosses the line at a point both in an edge and a vertex.")             \
    X(eBoolCutWithoutSuccessor, 1012,                                                              \
      "Cut linking: an earlier cut at the vertex has no successor.")                               \
    X(eBoolCutsDisagreeAtVertex, 1013,                                                             \
      "Cut linking: the cuts at a vertex disagree with the wedges of its loop edges.")             \
    X(eBoolLoopNotClassified, 1014,                                                                \
      "Classification: a loop that no ray, class or intersection edge can classify.")              \
    X(eBoolFaceInSectionPlane, 1015, "Section: every vertex of a face lies in the section plane.") \
    X(eBoolLoopClassesDiffer, 1016,                                                                \
      "Classification: the edges of one loop carry different classes.")                            \
    X(eBoolFloodReachesCut, 1017,                                                                  \
      "Classification: the flood reaches a partner that lies on an intersection.")                 \
    X(eBoolPartnerClassDiffers, 1018,                                                              \
      "Classification: a partner already carries another class than its loop's.")                  \
    X(eBoolCutPartnerNotCut, 1019,                                                                 \
      "Classification: a partner of an intersection edge is not on the intersection.")             \
    X(eBoolCutWithoutOtherOperand, 1020,                                                           \
      "Classification: an intersection edge has no use in a face of the other operand.")           \
    X(eBoolTooManyComponents, 1021, "Region building: no memory left to grow the component list.") \
    X(eBoolRegionFullAtLoop, 1022,                                                                 \
      "Region building: no memory left to grow the edge list while collecting a loop.")            \
    X(eBoolRegionFullAtPartner, 1023,                                                              \
      "Region building: no memory left to grow the edge list for a partner in the face.")          \
    X(eBoolRegionFullAtNext, 1024,                                                                 \
      "Region building: no memory left to grow the edge list for a next edge.")                    \
    X(eBoolRegionFullAtPrevious, 1025,                                                             \
      "Region building: no memory left to grow the edge list for a previous edge.")                \
    X(eBoolRegionFullAfterCollect, 1026,                                                           \
      "Region building: kept for its number; not thrown (the edge list grows).")                   \
    X(eBoolTooManyExtremeEdges, 1027,                                                              \
      "Region building: no memory left for the edges leaving an extreme vertex.")                  \
    X(eBoolTooManyHitEdges, 1028,                                                                  \
      "Region building: no memory left for the edges leaving the vertex the ray hits.")            \
    X(eBoolNoBoundaryToJoin, 1029,                                                                 \
      "Region building: no earlier boundary lies to the right of a component.")                    \
    X(eBoolRegionFullAtBridge, 1030,                                                               \
      "Region building: no memory left to grow the edge list for the bridge edges.")               \
    X(eBoolRegionFullAtSplit, 1031,                                                                \
      "Region building: no memory left to grow the edge list for the ray's split edge.")           \
    X(eBoolRegionFullAtSplitPartner, 1032,                                                         \
      "Region building: no memory left to grow the edge list for the split partner uses.")         \
    X(eBoolResultHalfEmpty, 1033,                                                                  \
      "Assembly: the result has faces but no vertices, or vertices but no faces.")                 \
    X(eInterNoRingUse, 1034,                                                                       \
      "Interference: an edge ring in a shared segment has no use to compare with.")                \
    X(eInterTooManyEdgesAlongBefore, 1035,                                                         \
      "Interference: more than two edges of one face run along the line into a point.")            \
    X(eInterTooManyEdgesAlongAfter, 1036,                                                          \
      "Interference: more than two edges of one face run along the line from a point.")            \
    X(eInterWindingOutOfRange, 1037,                                                               \
      "Interference: the winding of one face at a crossing exceeds 2.")                            \
    X(eBoolFaceTooLarge, 1038,                                                                     \
      "Face pair (Boolean, section, interference): no memory left to grow its scratch.")           \
    X(eInterCoverOutOfRange, 1039, "Interference: the cover count along the line leaves 0 to 2.")  \
    X(eInterCoverNotClosed, 1040,                                                                  \
      "Interference: the cover count does not come back to 0 at the line's end.")

namespace Facetrix {
namespace internal {

// Turns one table row into one enumerator and drops the meaning: the row for 1001 becomes
// eBoolSweepArmTooShort = 1001 followed by a comma. The comma left after the last row is legal in
// an enumerator list, so the table needs no special last entry. The macro lives only for the next
// line and is undefined right after it, which keeps this helper name out of every file that
// includes the header.
#define FACETRIX_BOOL_CODE_ENUMERATOR(name, value, meaning) name = value,
// Each enumerator takes its number from its row rather than from its position, so a row added or
// moved cannot shift the others. The compiler rejects a repeated name but accepts a repeated
// value, which would make two codes indistinguishable once thrown; a new row therefore needs a
// number no other row has, the highest taken being 1040. The enum is unscoped, which lets code in
// this namespace write eBoolCutsDisagreeAtVertex without a prefix, and the fixed int type keeps
// its size independent of the values listed.
enum BoolCode : int { FACETRIX_BOOL_CODES(FACETRIX_BOOL_CODE_ENUMERATOR) };
#undef FACETRIX_BOOL_CODE_ENUMERATOR

// One row of the table.
struct BoolCodeRow {
    // The row macro fills these members by position, so their order must match its braces.
    // Exchanging name and meaning would still compile, as both are const char*, and would silently
    // swap the two texts. The enumerator converts to its number where an int is wanted, for
    // example 1013 for eBoolCutsDisagreeAtVertex.
    BoolCode value;
    // The enumerator's own spelling, made by the preprocessor, so it follows a rename without
    // further edits; whatever compares or stores this text sees the change too. In the table it
    // points to a string literal, which is never null, lives as long as the program and must not
    // be freed.
    const char* name;
    // Also a string literal in the table. The words before the colon name the stage that fails,
    // and they matter: 1008 and 1035 have the same sentence after the colon and differ in their
    // text only by Face pair against Interference.
    const char* meaning;
};

// Uses name twice: bare, it is the enumerator declared above, and with # it is the same word as a
// string. The value argument is left unused because the enumerator already carries it, so number
// and text cannot drift apart. The row for 1029 becomes eBoolNoBoundaryToJoin, its quoted name and
// its meaning in one pair of braces.
#define FACETRIX_BOOL_CODE_ROW(name, value, meaning) {name, #name, meaning},
// The array length comes from the number of rows, so a new code needs no count changed here. Rows
// keep the order of the macro list, and as the numbers run from 1001 to 1040 without a gap, code
// 1001 is at index 0 and 1040 at index 39; code that indexes by value - 1001 depends on that
// staying so, while a search by value does not. Being inline and constexpr, the table is one
// object shared by all including files and is ready before any dynamic initialization runs.
inline constexpr BoolCodeRow kBoolCodeTable[] = {FACETRIX_BOOL_CODES(FACETRIX_BOOL_CODE_ROW)};
#undef FACETRIX_BOOL_CODE_ROW

// The engine's code as the ErrorCode it is thrown as.
inline ErrorCode boolError(BoolCode code) {
    // Only converts; the caller does the throwing, as isInsideSweep does with throw
    // boolError(eBoolSweepArmTooShort). The conversion matters because handlers match on the
    // thrown type: throwing the bare enumerator would throw a BoolCode, which a handler for
    // ErrorCode does not catch. Taking a BoolCode rather than an int makes the compiler refuse a
    // plain number here.
    return static_cast<ErrorCode>(code);
}

} // namespace internal
} // namespace Facetrix

#endif
