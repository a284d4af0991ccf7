// Calls by name: letter case, by-value and by-reference arguments, typed parameters,
// properties, dispatch identifiers and error sources.
#include "machine_test.h"

#include "platform/error.h"
#include "platform/object.h"

#include <gtest/gtest.h>

using namespace Automation;
using installer_test::errorNumberOf;

namespace {

// A small class declared the way the deliverables declare theirs.
class Sample : public Object {
  public:
    // Declares one member for each calling rule under test. The handlers get their arguments in
    // declared order and, where a type is declared, already converted to it.
    Sample() : Object("SampleProject.Sample") {
        method("Twice", {byVal("Value")}, [](Arguments& a) {
            Variant result = a[0].toLong() * 2;
            a[0] = "changed"; // a by-value slot is the member's own copy
            return result;
        });
        method("Fill", {byRef("Out")}, [](Arguments& a) {
            a[0] = "filled";
            return Variant();
        });
        // The declared Long applies in both directions: the caller's value is converted on the way
        // in, and the new number goes back to the caller's variable.
        method("Bump", {byRef("Count", VarType::Long)}, [](Arguments& a) {
            a[0] = a[0].toLong() + 1;
            return Variant();
        });
        // Raises the error without naming a source, so whatever source the caller sees was added
        // by the call itself.
        method("Fail", {}, [](Arguments&) -> Variant { throw Error(ErrorNumber::kTypeMismatch); });
        method("Optional", {byVal("First"), optionalByVal("Second")},
               [](Arguments& a) { return Variant(a.given(1)); });
        // Members declared from here on are numbered from 40: Name is 40, Fixed 41 and Store 42.
        nextDispatchId(40);
        property(
            "Name", [this] { return name_; }, [this](const Variant& v) { name_ = v; },
            VarType::String);
        // Has no setter, which makes it read-only.
        property("Fixed", [] { return Variant(5); });
        // The parameter list is shared, but the handler captures this, so each Sample writes its
        // own name_.
        sharedMethod("Store", storeParameters(), [this](Arguments& a) {
            name_ = a[1];
            a[0] = a[1].toLong() + 1;
            return Variant();
        });
    }
    // One list for the Store member of every Sample.
    static const std::vector<Parameter>& storeParameters() {
        // Built at the first call and kept until the program ends, so the returned reference stays
        // valid for every Sample.
        static const std::vector<Parameter> parameters{byRef("Out"), byVal("Value", VarType::Long)};
        return parameters;
    }

  private:
    Variant name_{""};
};

} // namespace

TEST(Object, MembersAreFoundWithoutRegardToCase) {
    Sample s;
    EXPECT_EQ(s.call("TWICE", {21}), Variant(42));
    // The parameter has no declared type, so the text "4" arrives as it is and toLong converts it.
    EXPECT_EQ(s.call("twice", {"4"}), Variant(8));
    EXPECT_EQ(s.idOfName("tWiCe"), s.idOfName("Twice"));
    // Members are listed as declared; in alphabetical order Bump would be first.
    EXPECT_EQ(s.memberNames().front(), "Twice");
}

TEST(Object, ByValueLeavesTheCallersVariableAndByReferenceChangesIt) {
    Sample s;
    Variant value = 5;
    s.call("Twice", {ref(value)});
    // The handler assigned "changed" to its slot, yet even a variable passed with ref keeps its
    // value when the parameter is by value.
    EXPECT_EQ(value, Variant(5));
    Variant out;
    s.call("Fill", {ref(out)});
    EXPECT_EQ(out, Variant("filled"));
    // A value passed directly to a by-reference parameter is a temporary.
    EXPECT_NO_THROW(s.call("Fill", {"ignored"}));
}

TEST(Object, TypedByReferenceParameterHandsTheConvertedValueBack) {
    Sample s;
    // Starts as text: "41" becomes the Long 41, the handler adds 1, and the caller gets the number
    // 42 back.
    Variant count = "41";
    s.call("Bump", {ref(count)});
    EXPECT_EQ(count, Variant(42));
    Variant bad = "x";
    EXPECT_EQ(errorNumberOf([&] { s.call("Bump", {ref(bad)}); }), ErrorNumber::kTypeMismatch);
    // The failed conversion leaves the caller's variable as it was.
    EXPECT_EQ(bad, Variant("x"));
}

TEST(Object, WrongNamesAndCountsRaise) {
    Sample s;
    EXPECT_EQ(errorNumberOf([&] { s.call("Missing"); }), ErrorNumber::kMemberNotFound);
    EXPECT_EQ(errorNumberOf([&] { s.call("Twice"); }), ErrorNumber::kWrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] { s.call("Twice", {1, 2}); }), ErrorNumber::kWrongArgumentCount);
    // An optional argument may be left out, and given(1) tells the handler whether it was passed.
    EXPECT_EQ(s.call("Optional", {1}), Variant(false));
    EXPECT_EQ(s.call("Optional", {1, 2}), Variant(true));
}

TEST(Object, ErrorsCarryTheProjectOfTheCalledObject) {
    Sample s;
    std::string source;
    EXPECT_EQ(errorNumberOf([&] { s.call("Fail"); }, &source), ErrorNumber::kTypeMismatch);
    // The class was named "SampleProject.Sample"; the source is the part before the dot.
    EXPECT_EQ(source, "SampleProject");
}

TEST(Object, PropertiesReadWriteAndRefuseWritesWhenReadOnly) {
    Sample s;
    s.put("name", 12);
    // The property is declared as String, so the number 12 is stored as the text "12".
    EXPECT_EQ(s.get("NAME"), Variant("12"));
    // Calling a property by name without arguments reads it.
    EXPECT_EQ(s.call("Name"), Variant("12"));
    EXPECT_EQ(s.idOfName("Name"), 40);
    EXPECT_EQ(s.idOfName("Fixed"), 41);
    std::vector<Argument> none;
    EXPECT_EQ(s.invoke(41, Invocation::PropertyGet, none), Variant(5));
    // Fixed exists but cannot be written, while Twice is a method and so counts as no member to
    // write to. The two cases have different error numbers.
    EXPECT_EQ(errorNumberOf([&] { s.put("Fixed", 1); }), ErrorNumber::kReadOnlyProperty);
    EXPECT_EQ(errorNumberOf([&] { s.put("Twice", 1); }), ErrorNumber::kMemberNotFound);
}

TEST(Object, MethodsSharingOneParameterListPassArgumentsAsDeclared) {
    Sample first, second;
    EXPECT_EQ(first.idOfName("store"), 42);
    Variant out;
    // The text "41" is converted to the Long 41; Store keeps that as the name and hands 42 back
    // through out.
    first.call("Store", {ref(out), "41"});
    EXPECT_EQ(out, Variant(42));
    EXPECT_EQ(first.get("Name"), Variant(41));  // converted to the declared Long
    EXPECT_EQ(second.get("Name"), Variant("")); // each object's handler is its own
    // A shared list is checked like any other: the missing second argument and the text that is no
    // number are both refused.
    EXPECT_EQ(errorNumberOf([&] { second.call("Store", {ref(out)}); }),
              ErrorNumber::kWrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] {
                  second.call("Store", {ref(out), "x"});
              }),
              ErrorNumber::kTypeMismatch);
}
