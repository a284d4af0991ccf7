// The Program Manager emulator: its command syntax, what it refuses, and its transcript.
#include "machine_test.h"

#include "platform/dde.h"
#include "platform/progman.h"

namespace ProgMan = Platform::ProgMan;

namespace {

using ProgManEmulatorTest = installer_test::MachineTest;

// Names come back in the emulator's own order, so comparing the list also checks the order in
// which groups were made.
std::vector<std::string> groupNames() {
    std::vector<std::string> names;
    for (const ProgMan::Group& g : ProgMan::groups())
        names.push_back(g.name);
    return names;
}

TEST_F(ProgManEmulatorTest, CommandsOfOneStringRunInOrderOneAtATime) {
    // Blanks between commands and around an unquoted argument are dropped, so "( B )" names the
    // group "B". CreateGroup also makes its group current, which is why the item lands in B.
    EXPECT_TRUE(ProgMan::execute("[CreateGroup(A)] [CreateGroup( B )][AddItem(b.exe)]"));
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ProgMan::currentGroup(), "B");
    // ShowGroup finds "A" by "a" and makes it current, so this item goes to the first group.
    // Quotes keep the comma and parentheses inside one argument.
    EXPECT_TRUE(ProgMan::execute("[ShowGroup(a,1)][AddItem(\"x, (y)\",X)]"));
    EXPECT_EQ(ProgMan::groups()[0].items[0].commandLine, "x, (y)");
    EXPECT_EQ(ProgMan::groups()[1].items[0].name, "b.exe");
}

TEST_F(ProgManEmulatorTest, TwoDoubleQuotesInAQuotedArgumentStandForOne) {
    EXPECT_TRUE(ProgMan::execute("[CreateGroup(\"A \"\"B\"\" [C]\")][AddItem(\"\"\"\",\"\")]"));
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"A \"B\" [C]"}));
    EXPECT_EQ(ProgMan::groups()[0].items[0].commandLine, "\"");
    // In the first text the doubled quote is a literal one, so the argument never closes. In the
    // second the third quote closes it and the B after it is stray.
    for (const char* bad : {"[CreateGroup(\"A\"\")]", "[CreateGroup(\"A\"\"\"B)]"})
        EXPECT_FALSE(ProgMan::execute(bad)) << bad;
}

TEST_F(ProgManEmulatorTest, MalformedOrUnknownCommandIsRefusedWholeAndChangesNothing) {
    ASSERT_TRUE(ProgMan::execute("[CreateGroup(A)]"));
    for (const char* bad :
         {"", "CreateGroup(B)", "[CreateGroup(B)", "[CreateGroup(B)][DeleteGroup(A)", "[(B)]",
          "[CreateGroup(\"B)]", "[CreateGroup(B\"x\")]", "[CreateGroup(B))]",
          "[CreateGroup(B)][Format(C)]", "[CreateGroup()]", "[ReplaceItem(A,B)]", "[ShowGroup(A)]",
          "[DeleteGroup(A)]x"})
        EXPECT_FALSE(ProgMan::execute(bad)) << bad;
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"A"}));
    // The thirteen refused texts and the accepted CreateGroup make 14.
    EXPECT_EQ(ProgMan::transcript().size(), 14u);
}

TEST_F(ProgManEmulatorTest, FailingCommandEndsTheStringAndKeepsWhatWentBefore) {
    EXPECT_FALSE(ProgMan::execute("[CreateGroup(A)][DeleteGroup(Missing)][CreateGroup(B)]"));
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"A"}));
    // A is deleted first, so AddItem has no group to go to and fails, yet the deletion stands.
    EXPECT_FALSE(ProgMan::execute("[DeleteGroup(A)][AddItem(x.exe)]"));
    EXPECT_TRUE(ProgMan::groups().empty());
}

TEST_F(ProgManEmulatorTest, TranscriptKeepsEveryTextAsSentWithItsAnswer) {
    ProgMan::execute("[CreateGroup(100% \"Zeb\")]");
    ProgMan::execute("[CreateGroup(Line\nbreak)]");
    std::vector<ProgMan::TranscriptEntry> t = ProgMan::transcript();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].command, "[CreateGroup(100% \"Zeb\")]");
    EXPECT_FALSE(t[0].acknowledged);
    EXPECT_EQ(t[1].command, "[CreateGroup(Line\nbreak)]");
    EXPECT_TRUE(t[1].acknowledged);
}

TEST_F(ProgManEmulatorTest, OnlyARunningProgramManagerAnswersItsServiceAndTopic) {
    EXPECT_NE(Platform::Dde::connect("PROGMAN", "progman"), nullptr);
    EXPECT_EQ(Platform::Dde::connect("ProgMan", "Groups"), nullptr);
    // This conversation is opened while Program Manager still runs, to show that it stops
    // answering afterwards and leaves no transcript entry.
    auto conversation = Platform::Dde::connect("ProgMan", "Progman");
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.progManRunning = false;
    useSettings(s);
    EXPECT_EQ(Platform::Dde::connect("ProgMan", "Progman"), nullptr);
    EXPECT_FALSE(conversation->execute("[CreateGroup(A)]", 100));
    EXPECT_TRUE(ProgMan::transcript().empty());
}

} // namespace
