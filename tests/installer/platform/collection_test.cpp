// The automation Collection: order, keys, errors, and calls by name.
#include "machine_test.h"

#include "platform/collection.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace Automation;
using installer_test::errorNumberOf;

// Exercises a collection that can be addressed by position, counted from 1, or by an optional key
// whose letter case is ignored. Errors are caught as numbers, and the last test reaches the same
// members by name through an object reference.
TEST(Collection, KeepsInsertionOrderAndFindsKeysWithoutRegardToCase) {
    Collection c;
    c.add("first");
    c.add("second", std::string("Key"));
    c.add(3);
    EXPECT_EQ(c.count(), 3u);
    EXPECT_EQ(c.item(1), Variant("first"));
    EXPECT_EQ(c.item("KEY"), Variant("second"));
    EXPECT_EQ(c.item(3), Variant(3));
    c.remove("key");
    // Removing the keyed item closes the gap, and the number 3 is given as text.
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"first", "3"}));
}

TEST(Collection, DuplicateKeysMissingKeysAndBadIndexesRaise) {
    Collection c;
    c.add("a", std::string("k"));
    EXPECT_EQ(errorNumberOf([&] { c.add("b", std::string("K")); }), ErrorNumber::kDuplicateKey);
    EXPECT_EQ(c.count(), 1u);
    EXPECT_EQ(errorNumberOf([&] { c.item("other"); }), ErrorNumber::kInvalidProcedureCall);
    // With one item, 0 and 2 are the nearest positions outside the range.
    EXPECT_EQ(errorNumberOf([&] { c.item(0); }), ErrorNumber::kSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { c.item(2); }), ErrorNumber::kSubscriptOutOfRange);
}

TEST(Collection, MembersByName) {
    ObjectRef c = Collection::create();
    c->call("add", {"x"});
    c->call("Add", {"y", "KeyY"});
    EXPECT_EQ(c->get("Count"), Variant(2));
    // A text argument is looked up as a key, a number as a position.
    EXPECT_EQ(c->call("Item", {"keyy"}), Variant("y"));
    EXPECT_EQ(c->call("Item", {1}), Variant("x"));
}
