// VeskInstallerSystem.StandardFunctions and VeskInstallerSystem.Windows through automation.
#include "machine_test.h"

#include "platform/error.h"

using namespace Automation;
using installer_test::create;

namespace {

class PathHelpers : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        functions_ = create("VeskInstallerSystem.StandardFunctions");
    }
    ObjectRef functions_;
};

} // namespace

TEST_F(PathHelpers, SplitPathByTable) {
    struct Case {
        const char* path;
        const char* folder;
        const char* item;
    } cases[] = {
        {"a\\b\\c", "a\\b", "c"}, {"\\\\c", "", "c"},     {"a\\", "a", ""},         {"", "", ""},
        {"a\\\\b", "a\\", "b"},   {"plain", "", "plain"}, {"\\\\\\x\\y", "x", "y"}, {"\\", "", ""},
    };
    for (const Case& c : cases) {
        Variant folder = "old", item = "old";
        EXPECT_TRUE(functions_->call("SplitPath", {c.path, ref(folder), ref(item)}).isEmpty());
        EXPECT_EQ(folder, Variant(c.folder)) << c.path;
        EXPECT_EQ(item, Variant(c.item)) << c.path;
    }
}

TEST_F(PathHelpers, SplitPathTakesItsPathByValue) {
    Variant path = "\\a\\b", folder, item;
    functions_->call("SplitPath", {ref(path), ref(folder), ref(item)});
    EXPECT_EQ(path, Variant("\\a\\b"));
}

TEST_F(PathHelpers, RemoveLeadingSlashByTable) {
    struct Case {
        const char* path;
        const char* result;
    } cases[] = {
        {"\\\\\\abc", "abc"}, {"abc\\", "abc\\"}, {"\\\\", ""}, {"", ""}, {"a\\b", "a\\b"}};
    for (const Case& c : cases) {
        Variant path = c.path;
        functions_->call("RemoveLeadingSlash", {ref(path)});
        EXPECT_EQ(path, Variant(c.result)) << c.path;
    }
}

TEST_F(PathHelpers, AddPathToPathByTable) {
    struct Case {
        const char* add;
        const char* source;
        const char* result;
    } cases[] = {
        {"C:\\x", "C:\\X;D:\\y", "C:\\X;D:\\y"},
        {"C:\\x", "D:\\y;c:\\X", "D:\\y;c:\\X"},
        {"C:\\x", "D:\\y", "C:\\x;D:\\y"},
        {"C:\\x", "C:\\x2;D:\\y", "C:\\x;C:\\x2;D:\\y"},
        {"C:\\x", "", "C:\\x;"},
        {"C:\\x", "C:\\x", "C:\\x"},
        {"C:\\x", "D:\\y;E:\\C:\\x", "D:\\y;E:\\C:\\x"}, // found inside a longer entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(functions_->call("AddPathToPath", {c.add, c.source}), Variant(c.result))
            << c.add << " + " << c.source;
}

TEST_F(PathHelpers, ExpansionOnBothFamilies) {
    Platform::Machine::Settings s = Platform::Machine::settings();
    // The name is stored in capitals and asked for in small letters, so the lookup must ignore
    // case.
    s.environment = {{"KORVDIR", "C:\\Korvane"}};
    useSettings(s);
    ObjectRef windows = create("VeskInstallerSystem.Windows");
    // The order matters: nothing in the loop switches back from Windows 95, so the other family
    // has to come first.
    for (bool windows95 : {false, true}) {
        if (windows95)
            useWindows95();
        EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {"%korvdir%\\Support"}),
                  Variant("C:\\Korvane\\Support"));
        EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {"no percent"}),
                  Variant("no percent"));
        EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {""}), Variant(""));
        // A number is taken as its text rather than refused; only Null raises, as
        // ExpansionOfNullRaises shows.
        EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {42}), Variant("42"));
    }
}

// One value of 6000 characters fits and comes back whole. Two make 12000, which is too long, and
// the answer is then empty text, not a shortened one or an error.
TEST_F(PathHelpers, ExpansionThatDoesNotFitGivesEmptyText) {
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.environment = {{"BIG", std::string(6000, 'b')}};
    useSettings(s);
    ObjectRef windows = create("VeskInstallerSystem.Windows");
    EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {"%BIG%"}).toString().size(), 6000u);
    EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {"%BIG%%BIG%"}), Variant(""));
    useWindows95();
    EXPECT_EQ(windows->call("ExpandEnvironmentVariables", {"%BIG%%BIG%"}), Variant(""));
}

TEST_F(PathHelpers, ExpansionOfNullRaises) {
    ObjectRef windows = create("VeskInstallerSystem.Windows");
    // Receives the source of the raised error, which must name the library and not the caller.
    std::string source;
    EXPECT_EQ(installer_test::errorNumberOf(
                  [&] { windows->call("ExpandEnvironmentVariables", {Variant::null()}); }, &source),
              ErrorNumber::kInvalidUseOfNull);
    EXPECT_EQ(source, "VeskInstallerSystem");
}
