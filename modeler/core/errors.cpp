// Error-code names and the assertion routine of the public headers' inline tests.
#include "errors.h"

#include <cstdio>
#include <cstdlib>

namespace Facetrix {

namespace {
// The name of every named code, indexed by its value.
const char* const kErrorNames[] = {
    "eOk",
    "eFail",
    "eViewPointLiesInsideScene",
    "eBadBodyGeometry",
    "eBadSurfaceType",
    "eBadCurveType",
    "eBadInput",
    "eNullVector",
    "eNullNormalVector",
    "eBadPlane",
    "eBadLine",
    "eBadAxis",
    "eBadTransform",
    "ePointLiesInPlane",
    "eInputBodiesMustNotBeNegated",
    "eRadiusMustBePositive",
    "eRadiusMustBeNonNegative",
    "eRadiusMustNotBeZero",
    "eApproximationMustBeAtLeastFour",
    "eScaleFactorMustBePositive",
    "eAngleMustNotBeZero",
    "eBodyPointerIsNull",
    "eFacePointerIsNull",
    "eEdgePointerIsNull",
    "eVertexPointerIsNull",
    "ePolygonPointerIsNull",
    "eProfilePolygonPointerIsNull",
    "ePathPolygonPointerIsNull",
    "eBodyIsNegative",
    "eIntervalIsNull",
    "eFileNameIsNull",
    "eBadFile",
    "eIncorrectFile",
    "eFilePointerIsNull",
    "eFileOpenError",
    "eFileReadError",
    "eFileWriteError",
    "eSaveError",
    "eRestoreError",
    "eBadDataRestored",
    "eFileIsNewerThanCurrentVersionOfModeler",
    "eBoxSizesMustNotBeZero",
    "eMajorRadiusMustBeGreaterThanMinorRadius",
    "eInnerRadiusMustBeSmallerThanOuterRadius",
    "eInnerRadiusCanBeZeroOnlyIfOuterRadiusIsZero",
    "eViewPointCoincidesWithTargetPoint",
    "eEpsilonMustBePositive",
    "eCallbackObjectPointerIsNull",
    "ePickingNotPossible",
    "eAtLeast4NonCoplanarPointsRequired",
    "ePointsDoNotDefineConvexPolyhedron",
    "eApexMustNotLieInPolygon",
    "eExtrusionVectorMustNotBeParallelToPolygon",
    "eAxisOfRevolutionMustLieInPolygonPlane",
    "eAxisOfRevolutionIntersectsPolygon",
    "eBadNormal",
    "eBadPolygon",
    "ePolygonIsSelfIntersectingOrTouching",
    "eBadRelativePolygonPosition",
    "eCannotCreateFillet",
    "eBadArcCenter",
    "eRadiusTooSmall",
    "eFilletRadiusMustBePositive",
    "eCannotFilletVerticesBelongingToArcs",
    "eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted",
    "eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution",
    "eEntitiesSectionNotFoundInDxfFile",
    "ePolylineEntityNotFoundInDxfFile",
    "ePolylineMustBeClosed",
    "e3dPolylineOrMeshNotAllowed",
    "eBadDxfFile",
    "ePointsAreColinearOrCoincident",
    "eSourceArgumentsAreColinearOrCoincident",
    "eDestinationArgumentsAreColinearOrCoincident",
    "ePointsAreCoplanar",
    "eChamferingDistanceMustBePositive",
    "eOnlyManifoldEdgesCanBeFilletedAndChamfered",
    "eOnlyStraightAndCircularEdgesCanBeFilletedAndChamfered",
    "ePlanarEdgesCannotBeFilletedAndChamfered",
    "eAtLeastOneEdgeExpected",
    "eFilletRadiusTooLarge",
    "eChamferDistanceTooLarge",
    "eCannotFilletEdge",
    "eCannotMitreEdgesOfDifferentConvexity",
    "eTooComplexMixedConvexityCap",
    "eNotYetImplemented",
    "eCircleIsNotValid",
    "eBaseNormalPerpendicularToAxisVector",
    "eEndCentersMustHaveEqualDistance",
    "eFaceMustNotBelongToABody",
    "eFaceHasNoEdges",
    "eOneSidedFaceExpected",
    "eProfileFacesMustHaveTheSameNumberOfEdges",
    "eAtLeastTwoProfilesExpected",
    "eBodyProfileMustContainExactlyOneFace",
    "eProfileFaceHasNoEdges",
    "eBadMorphingMap",
    "eEdgesOfFirstProfileCannotBeMarkedApproximating",
    "eBaseSizesMustBePositive",
    "eTopCircleMustLieAboveBaseRectangle",
    "eFilletByRadiusOrArcByBulgeTypeExpected",
    "eArcByRadiusTypeExpected",
    "eArc3dTypeExpected",
    "eCannotCreateTouchingCircle",
    "eNonPlanarPolygon",
    "eNonPlanarProfileFace",
    "eFaceMustHaveAtLeastThreeEdges",
    "ePolygonPointsCoincide",
    "eBadPath",
    "eBadProfileAndPathOrientation",
    "eFirstPathPointMustLieInStartProfilePlane",
    "eLastPathPointMustLieInEndProfilePlane",
    "eWidthTooSmall",
    "eHeightTooSmall",
    "eEndProfileNotAllowedWhenPathIsClosed",
    "eScaleFactorNotAllowedWhenPathIsClosed",
    "eTwistAngleNotAllowedWhenPathIsClosed",
    "eMorphingMustBeIdentityWhenPathIsClosed",
    "eExtrusionBodyLooksSelfIntersecting",
    "eMorphingMapRequiresEndProfile",
    "eNegativeIndexInMorphingMap",
    "eFixedPointMustLieInPolygonPlane",
    "eTriStripsMayBeGeneratedOnlyWhenCachingTriangles",
    "eStartProfileNormalHasOppositeDirectionThanFirstPathSegment",
    "eEndProfileNormalHasOppositeDirectionThanLastPathSegment",
    "eStartProfileIsParallelWithFirstPathSegment",
    "eEndProfileIsParallelWithLastPathSegment",
    "eProfilePolygomNustContainAtLeastOnePoint",
    "eArcByRadiusNotAllowedForPathPolygons_UseArc3d",
    "eArcByBulgeNotAllowedForPathPolygons_UseArc3d",
    "eNumberOfLinearSegmentsMustBeAtLeastOne",
    "eZeroBulgeNotAllowed",
    "eFixedPointMustLieInStartProfilePlane",
    "eBodyCannotBeClosed",
    "ePolygonNormalNotPerpendicularToPolygonPlane",
    "eSizeMustBePositive",
    "ePointerIsNull",
    "eToleranceMustBePositive",
    "eValueMustBePositive",
};
// The array takes its size from its initialisers, so a code added to the enum without a name, or a
// name without a code, stops the build. Only the count is compared: two names in swapped places
// would pass, so a new name must go in at exactly the position of its code.
static_assert(sizeof(kErrorNames) / sizeof(kErrorNames[0]) == eValueMustBePositive + 1,
              "one name per named error code");

// Holds the digits of the last unnamed code asked for.
char gUnnamedCodeText[16];
} // namespace

// A named code yields a string literal that stays valid for the whole run. Any other value is
// printed as digits into the one shared buffer, so that result holds only until the next unnamed
// code is asked for, and a caller that keeps it must copy it first.
const char* errorString(ErrorCode code) {
    int value = static_cast<int>(code);
    // Both ends are tested because the enum can carry values outside the named range, negative
    // ones included; these must not index the table.
    if (value >= eOk && value <= eValueMustBePositive)
        return kErrorNames[value];
    // Sixteen characters are enough for a 32-bit int: the longest text, -2147483648, takes eleven
    // and the terminator one.
    std::snprintf(gUnnamedCodeText, sizeof gUnnamedCodeText, "%d", value);
    return gUnnamedCodeText;
}

// Returns silently when the condition holds. Otherwise it writes one message to stderr and ends
// the process, so code after a failed assertion is never reached.
void assertFunction(int condition, const char* fileName, int line, const char* expression) {
    if (condition)
        return;
    std::fprintf(stderr, "\nAssertion");
    // The expression is optional: without it the message reads "Assertion failed in file ...",
    // with it the text stands in quotes between the two words.
    if (expression)
        std::fprintf(stderr, " \"%s\"", expression);
    // A null file name is replaced by empty text, since passing null for %s is undefined.
    std::fprintf(stderr, " failed in file %s, line %d\n\n", fileName ? fileName : "", line);
    // std::exit runs the atexit handlers and destroys static objects, but does not unwind the
    // stack, so destructors of the callers' local objects don't run. Where the system keeps only
    // the low eight bits of the status, 999 is seen as 231.
    std::exit(999);
}

// Texts in the form that assertFunction takes for its file name. The doubled backslash is a single
// one in memory, so the message shows ..\inc\darray, without an extension.
const char kDarrayHeaderName[] = "..\\inc\\darray";
const char kFaceHeaderName[] = "..\\inc\\face";
const char kEdgeHeaderName[] = "..\\inc\\edge";
// From here on come texts in the form of the expression argument. They are plain strings that
// nothing evaluates, so when a tested condition changes, its text has to be changed by hand to
// keep the message true.
const char kIndexNotNegativeText[] = "index >= 0";
const char kFacePlaneValidText[] = "mpPlane->isValid()";
const char kFaceProjIntervalText[] = "mpProjInterval != NULL";
const char kEdgePrevEdgeText[] = "prevEdge != NULL";
// The text names three conditions joined into one, so a message showing it doesn't tell which of
// them failed.
const char kEdgeUnlinkedText[] = "e->next() == NULL && e->prev() == NULL && e->face() == NULL";
const char kFailText[] = "FAIL";

} // namespace Facetrix
