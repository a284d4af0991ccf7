// Variant kinds and the coercions the installer relies on.
#include "machine_test.h"

#include "platform/error.h"
#include "platform/variant.h"

#include <gtest/gtest.h>

using Automation::Error;
using Automation::Variant;
using Automation::VarType;
using installer_test::errorNumberOf;
namespace Number = Automation::ErrorNumber;

// Checks how a Variant picks its kind from the C++ value it is built from, and how it then
// converts to text, numbers, booleans and other kinds. Conversions that succeed are compared with
// expected values, in two tests through tables of cases. Those that fail run inside errorNumberOf,
// whose result is compared with the expected run-time error number. No test depends on state left
// by another.
TEST(Variant, ConstructorsPickTheKind) {
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant::null().type(), VarType::Null);
    EXPECT_EQ(Variant(std::int16_t(3)).type(), VarType::Integer);
    EXPECT_EQ(Variant(3).type(), VarType::Long);
    EXPECT_EQ(Variant(3.5).type(), VarType::Double);
    EXPECT_EQ(Variant("x").type(), VarType::String);
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(Automation::ObjectRef()).type(), VarType::Object);
    EXPECT_EQ(Variant::bytes({1, 2}).type(), VarType::ByteArray);
}

// The string with an embedded NUL is built with an explicit length, since a plain literal would
// end at the NUL. It must come through conversion whole.
TEST(Variant, TextConversions) {
    struct Case {
        Variant value;
        std::string text;
    } cases[] = {
        {Variant(), ""},
        {Variant(std::int16_t(-7)), "-7"},
        {Variant(2147483647), "2147483647"},
        {Variant(3.51), "3.51"},
        {Variant(4.0), "4"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(std::string("a\0b", 3)), std::string("a\0b", 3)},
        {Variant::bytes({'h', 'i'}), "hi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toString(), c.text);
}

// Ties go to the even neighbour: "2.5" gives 2, 3.5 gives 4 and -2.5 gives -2. Four hexadecimal
// digits are read as a signed 16-bit value, so "&HFFFF" is -1 and not 65535.
TEST(Variant, NumberConversionsRoundHalfToEven) {
    struct Case {
        Variant value;
        std::int32_t asLong;
    } cases[] = {
        {Variant(), 0},        {Variant(" 42 "), 42},   {Variant("-17"), -17},
        {Variant("2.5"), 2},   {Variant(3.5), 4},       {Variant(-2.5), -2},
        {Variant("&H10"), 16}, {Variant("&HFFFF"), -1}, {Variant("1e3"), 1000},
        {Variant(true), -1},   {Variant(false), 0},     {Variant(std::int16_t(-3)), -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toLong(), c.asLong) << c.value.toString();
}

TEST(Variant, FailedConversionsRaiseTheRunTimeErrors) {
    // Null is not Empty: an Empty Variant converts to 0, while Null raises.
    EXPECT_EQ(errorNumberOf([] { Variant::null().toString(); }), Number::kInvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([] { Variant::null().toLong(); }), Number::kInvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([] { Variant("abc").toLong(); }), Number::kTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Variant("").toLong(); }), Number::kTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Variant("1.2.3").toDouble(); }), Number::kTypeMismatch);
    // 40000 is above the 16-bit limit of 32767, and 3e10 below is above the 32-bit limit of
    // 2147483647.
    EXPECT_EQ(errorNumberOf([] { Variant(40000).toInteger(); }), Number::kOverflow);
    EXPECT_EQ(errorNumberOf([] { Variant(3e10).toLong(); }), Number::kOverflow);
    EXPECT_EQ(errorNumberOf([] { Variant(Automation::ObjectRef()).toLong(); }),
              Number::kTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Variant(1).toObject(); }), Number::kObjectRequired);
}

TEST(Variant, BooleanKeepsItsRawBits) {
    Variant odd = Variant::booleanBits(1);
    EXPECT_EQ(odd.type(), VarType::Boolean);
    EXPECT_EQ(odd.rawBoolean(), 1);
    EXPECT_TRUE(odd.toBool());
    EXPECT_EQ(odd.toLong(), 1);
    EXPECT_EQ(odd.toString(), "True");
    EXPECT_EQ(Variant(true).rawBoolean(), -1);
    // Equality looks at the raw bits, so 1 and -1 differ although both convert to true. Comparing
    // with Variant(true) is therefore no test of truth.
    EXPECT_NE(odd, Variant(true));
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("0").toBool());
}

TEST(Variant, CoercedGivesTheTargetKind) {
    EXPECT_EQ(Variant(" 12").coerced(VarType::Long), Variant(12));
    EXPECT_EQ(Variant(7).coerced(VarType::String), Variant("7"));
    EXPECT_EQ(Variant(7).coerced(VarType::Integer), Variant(std::int16_t(7)));
    // The target kind Variant accepts a value as it is, even Null, which raises when converted to
    // text or a Long.
    EXPECT_EQ(Variant::null().coerced(VarType::Variant), Variant::null());
}
