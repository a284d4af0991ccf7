/*
 * Pins the exact texts that error codes and failed assertions produce. errorString is checked for
 * codes with a name and for those written as digits, where the returned pointer stays valid but
 * its text lasts only until the next unnamed code. assertFunction either returns silently or ends
 * the process, so its failing calls run as death tests in a child process.
 */
#include "facetrix.h"
#include "boolean/bool_codes.h"

#include <gtest/gtest.h>

#include <string>

using namespace Facetrix;

TEST(ErrorString, NamesEveryNamedCodeAsSpelled) {
    struct Case {
        int code;
        const char* name;
    };
    // The codes are plain numbers, so a renumbered enumerator fails here as well as a respelled
    // name.
    const Case cases[] = {
        {0, "eOk"},
        {1, "eFail"},
        {46, "eEpsilonMustBePositive"},
        {85, "eNotYetImplemented"},
        {127, "eProfilePolygomNustContainAtLeastOnePoint"},
        {128, "eArcByRadiusNotAllowedForPathPolygons_UseArc3d"},
        {138, "eValueMustBePositive"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(errorString(static_cast<ErrorCode>(c.code)), c.name);
}

TEST(ErrorString, WritesOtherValuesAsDecimalDigitsIntoOneSharedBuffer) {
    // The pointer is kept and its text checked at once, since later calls replace the digits; the
    // address is compared with that of a later call below.
    const char* first = errorString(static_cast<ErrorCode>(139));
    EXPECT_STREQ(first, "139");
    EXPECT_STREQ(errorString(static_cast<ErrorCode>(-1)), "-1");
    // The Boolean engine's own codes have no names of their own.
    const char* again = errorString(internal::boolError(internal::eBoolSweepArmTooShort));
    EXPECT_STREQ(again, "1001");
    EXPECT_EQ(first, again) << "the next unnamed code overwrites the same buffer";
    // The smallest int, written as a difference because 2147483648 does not fit an int. It has no
    // positive counterpart, so its digits cannot be had by simply negating it.
    EXPECT_STREQ(errorString(static_cast<ErrorCode>(-2147483647 - 1)), "-2147483648");
    EXPECT_STREQ(errorString(static_cast<ErrorCode>(-1997)), "-1997");
}

TEST(AssertionTexts, AreTheHeadersFileNamesAndExpressions) {
    EXPECT_STREQ(kDarrayHeaderName, "..\\inc\\darray");
    EXPECT_STREQ(kFaceHeaderName, "..\\inc\\face");
    EXPECT_STREQ(kEdgeHeaderName, "..\\inc\\edge");
    EXPECT_STREQ(kIndexNotNegativeText, "index >= 0");
    EXPECT_STREQ(kFacePlaneValidText, "mpPlane->isValid()");
    EXPECT_STREQ(kFaceProjIntervalText, "mpProjInterval != NULL");
    EXPECT_STREQ(kEdgePrevEdgeText, "prevEdge != NULL");
    EXPECT_STREQ(kEdgeUnlinkedText, "e->next() == NULL && e->prev() == NULL && e->face() == NULL");
    EXPECT_STREQ(kFailText, "FAIL");
}

TEST(AssertFunction, DoesNothingWhenTheConditionHolds) {
    testing::internal::CaptureStderr();
    // Returning at all is part of the check, as a false condition would end the test program.
    assertFunction(1, "f", 7, "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Exit code 999 reaches a Linux parent as its low 8 bits, 231.
TEST(AssertFunctionDeathTest, WritesTheFailureAndExitsWith999) {
    // Without an expression text the message leaves out the quoted part. The patterns are regular
    // expressions anchored at both ends, so extra output fails too.
    EXPECT_EXIT(assertFunction(0, "f", 7, nullptr), testing::ExitedWithCode(999 & 0xFF),
                "^\nAssertion failed in file f, line 7\n\n$");
    EXPECT_EXIT(assertFunction(0, "..\\inc\\darray", 12, "index >= 0"),
                testing::ExitedWithCode(231),
                "^\nAssertion \"index >= 0\" failed in file \\.\\.\\\\inc\\\\darray, line 12\n\n$");
}
