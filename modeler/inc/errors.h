// errors.h - the error codes through which the modeler reports failures, their names,
// and the assertion routine of the public headers' inline tests.
#ifndef FACETRIX_ERRORS_H
#define FACETRIX_ERRORS_H

namespace Facetrix {

// Thrown by value by every modeler operation that fails. Besides these codes the Boolean
// engine throws its own values 1001 to 1040 (listed in body.h beside Body::boolOper); the
// enumeration is int-sized so that every int value is a valid code.
enum ErrorCode : int {
    eOk = 0,
    eFail = 1,
    eViewPointLiesInsideScene = 2,
    eBadBodyGeometry = 3,
    eBadSurfaceType = 4,
    eBadCurveType = 5,
    eBadInput = 6,
    eNullVector = 7,
    eNullNormalVector = 8,
    eBadPlane = 9,
    eBadLine = 10,
    eBadAxis = 11,
    eBadTransform = 12,
    ePointLiesInPlane = 13,
    eInputBodiesMustNotBeNegated = 14,
    eRadiusMustBePositive = 15,
    eRadiusMustBeNonNegative = 16,
    eRadiusMustNotBeZero = 17,
    eApproximationMustBeAtLeastFour = 18,
    eScaleFactorMustBePositive = 19,
    eAngleMustNotBeZero = 20,
    eBodyPointerIsNull = 21,
    eFacePointerIsNull = 22,
    eEdgePointerIsNull = 23,
    eVertexPointerIsNull = 24,
    ePolygonPointerIsNull = 25,
    eProfilePolygonPointerIsNull = 26,
    ePathPolygonPointerIsNull = 27,
    eBodyIsNegative = 28,
    eIntervalIsNull = 29,
    eFileNameIsNull = 30,
    eBadFile = 31,
    eIncorrectFile = 32,
    eFilePointerIsNull = 33,
    eFileOpenError = 34,
    eFileReadError = 35,
    eFileWriteError = 36,
    eSaveError = 37,
    eRestoreError = 38,
    eBadDataRestored = 39,
    eFileIsNewerThanCurrentVersionOfModeler = 40,
    eBoxSizesMustNotBeZero = 41,
    eMajorRadiusMustBeGreaterThanMinorRadius = 42,
    eInnerRadiusMustBeSmallerThanOuterRadius = 43,
    eInnerRadiusCanBeZeroOnlyIfOuterRadiusIsZero = 44,
    eViewPointCoincidesWithTargetPoint = 45,
    eEpsilonMustBePositive = 46,
    eCallbackObjectPointerIsNull = 47,
    ePickingNotPossible = 48,
    eAtLeast4NonCoplanarPointsRequired = 49,
    ePointsDoNotDefineConvexPolyhedron = 50,
    eApexMustNotLieInPolygon = 51,
    eExtrusionVectorMustNotBeParallelToPolygon = 52,
    eAxisOfRevolutionMustLieInPolygonPlane = 53,
    eAxisOfRevolutionIntersectsPolygon = 54,
    eBadNormal = 55,
    eBadPolygon = 56,
    ePolygonIsSelfIntersectingOrTouching = 57,
    eBadRelativePolygonPosition = 58,
    eCannotCreateFillet = 59,
    eBadArcCenter = 60,
    eRadiusTooSmall = 61,
    eFilletRadiusMustBePositive = 62,
    eCannotFilletVerticesBelongingToArcs = 63,
    eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted = 64,
    eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution = 65,
    eEntitiesSectionNotFoundInDxfFile = 66,
    ePolylineEntityNotFoundInDxfFile = 67,
    ePolylineMustBeClosed = 68,
    e3dPolylineOrMeshNotAllowed = 69,
    eBadDxfFile = 70,
    ePointsAreColinearOrCoincident = 71,
    eSourceArgumentsAreColinearOrCoincident = 72,
    eDestinationArgumentsAreColinearOrCoincident = 73,
    ePointsAreCoplanar = 74,
    eChamferingDistanceMustBePositive = 75,
    eOnlyManifoldEdgesCanBeFilletedAndChamfered = 76,
    eOnlyStraightAndCircularEdgesCanBeFilletedAndChamfered = 77,
    ePlanarEdgesCannotBeFilletedAndChamfered = 78,
    eAtLeastOneEdgeExpected = 79,
    eFilletRadiusTooLarge = 80,
    eChamferDistanceTooLarge = 81,
    eCannotFilletEdge = 82,
    eCannotMitreEdgesOfDifferentConvexity = 83,
    eTooComplexMixedConvexityCap = 84,
    eNotYetImplemented = 85,
    eCircleIsNotValid = 86,
    eBaseNormalPerpendicularToAxisVector = 87,
    eEndCentersMustHaveEqualDistance = 88,
    eFaceMustNotBelongToABody = 89,
    eFaceHasNoEdges = 90,
    eOneSidedFaceExpected = 91,
    eProfileFacesMustHaveTheSameNumberOfEdges = 92,
    eAtLeastTwoProfilesExpected = 93,
    eBodyProfileMustContainExactlyOneFace = 94,
    eProfileFaceHasNoEdges = 95,
    eBadMorphingMap = 96,
    eEdgesOfFirstProfileCannotBeMarkedApproximating = 97,
    eBaseSizesMustBePositive = 98,
    eTopCircleMustLieAboveBaseRectangle = 99,
    eFilletByRadiusOrArcByBulgeTypeExpected = 100,
    eArcByRadiusTypeExpected = 101,
    eArc3dTypeExpected = 102,
    eCannotCreateTouchingCircle = 103,
    eNonPlanarPolygon = 104,
    eNonPlanarProfileFace = 105,
    eFaceMustHaveAtLeastThreeEdges = 106,
    ePolygonPointsCoincide = 107,
    eBadPath = 108,
    eBadProfileAndPathOrientation = 109,
    eFirstPathPointMustLieInStartProfilePlane = 110,
    eLastPathPointMustLieInEndProfilePlane = 111,
    eWidthTooSmall = 112,
    eHeightTooSmall = 113,
    eEndProfileNotAllowedWhenPathIsClosed = 114,
    eScaleFactorNotAllowedWhenPathIsClosed = 115,
    eTwistAngleNotAllowedWhenPathIsClosed = 116,
    eMorphingMustBeIdentityWhenPathIsClosed = 117,
    eExtrusionBodyLooksSelfIntersecting = 118,
    eMorphingMapRequiresEndProfile = 119,
    eNegativeIndexInMorphingMap = 120,
    eFixedPointMustLieInPolygonPlane = 121,
    eTriStripsMayBeGeneratedOnlyWhenCachingTriangles = 122,
    eStartProfileNormalHasOppositeDirectionThanFirstPathSegment = 123,
    eEndProfileNormalHasOppositeDirectionThanLastPathSegment = 124,
    eStartProfileIsParallelWithFirstPathSegment = 125,
    eEndProfileIsParallelWithLastPathSegment = 126,
    eProfilePolygomNustContainAtLeastOnePoint = 127,
    eArcByRadiusNotAllowedForPathPolygons_UseArc3d = 128,
    eArcByBulgeNotAllowedForPathPolygons_UseArc3d = 129,
    eNumberOfLinearSegmentsMustBeAtLeastOne = 130,
    eZeroBulgeNotAllowed = 131,
    eFixedPointMustLieInStartProfilePlane = 132,
    eBodyCannotBeClosed = 133,
    ePolygonNormalNotPerpendicularToPolygonPlane = 134,
    eSizeMustBePositive = 135,
    ePointerIsNull = 136,
    eToleranceMustBePositive = 137,
    eValueMustBePositive = 138,
};

// The enumerator's name for 0 <= code <= 138 (fixed text, never to be freed); any other
// value as signed decimal digits in one shared buffer that the next such call overwrites (so
// not thread-safe for such values).
const char* errorString(ErrorCode code);

// Does nothing when condition is non-zero. Otherwise writes
// "\nAssertion[ \"expression\"] failed in file <fileName>, line <line>\n\n" to standard
// error (the quoted part only when expression is not null) and ends the process with
// exit code 999.
void assertFunction(int condition, const char* fileName, int line, const char* expression);

// File names and tested expressions that the public headers' inline tests pass to
// assertFunction.
extern const char kDarrayHeaderName[];     // "..\inc\darray"
extern const char kFaceHeaderName[];       // "..\inc\face"
extern const char kEdgeHeaderName[];       // "..\inc\edge"
extern const char kIndexNotNegativeText[]; // "index >= 0"
extern const char kFacePlaneValidText[];   // "mpPlane->isValid()"
extern const char kFaceProjIntervalText[]; // "mpProjInterval != NULL"
extern const char kEdgePrevEdgeText[];     // "prevEdge != NULL"
// "e->next() == NULL && e->prev() == NULL && e->face() == NULL"
extern const char kEdgeUnlinkedText[];
extern const char kFailText[]; // "FAIL"

} // namespace Facetrix

// Inline test of a public header, compiled in only when FACETRIX_HEADER_CHECKS is defined:
// FACETRIX_HEADER_CHECK(index >= 0, kDarrayHeaderName, kIndexNotNegativeText).
#ifdef FACETRIX_HEADER_CHECKS
#define FACETRIX_HEADER_CHECK(cond, file, text)                                                    \
    ::Facetrix::assertFunction((cond) ? 1 : 0, ::Facetrix::file, __LINE__, ::Facetrix::text)
#else
#define FACETRIX_HEADER_CHECK(cond, file, text) ((void)0)
#endif

#endif
