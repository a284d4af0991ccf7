// The launcher as a new user meets it: its command line, its help, and a start where no
// user can answer the wizard, which ends at once with a message instead of waiting.
#include "setup_fixture.h"

using namespace setup_test;

namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> settings;
    int status;
    bool onOutput; // the text is on standard output (else on standard error)
    std::vector<const char*> texts;
};

class LauncherCommandTest : public SetupTest, public ::testing::WithParamInterface<CommandCase> {};

const char* const kUsage = "usage: setup_launcher [--patch] <store file>";

const CommandCase kCommandCases[] = {
    {"NoArguments", {}, {}, 2, false, {kUsage}},
    {"Help", {"--help"}, {}, 0, true, {kUsage, "KZ_USER_SCRIPT", "Exit status"}},
    {"PatchWithoutStore", {"--patch"}, {}, 2, false, {kUsage}},
    {"UnknownOption", {"--bogus", kStore}, {}, 2, false, {kUsage}},
    {"TwoStores", {kStore, kStore}, {}, 2, false, {kUsage}},
    {"NoMachineFolder", {kStore}, {"KZ_MACHINE_FOLDER="}, 2, false, {"KZ_MACHINE_FOLDER"}},
    {"NoDisplayAndNoScript", {kStore}, {}, 2, false, {"DISPLAY", "KZ_USER_SCRIPT"}},
    {"PatchWithNoDisplayAndNoScript", {"--patch", kStore}, {}, 2, false, {"KZ_USER_SCRIPT"}},
    {"RealWindowsAskedForWithoutDisplay", {kStore}, {"KZ_WINDOWS=1"}, 2, false, {"DISPLAY"}},
    {"ScriptThatCannotBeRead",
     {kStore},
     {"KZ_USER_SCRIPT=/nonexistent/script"},
     3,
     false,
     {"/nonexistent/script"}},
};

TEST_P(LauncherCommandTest, EndsAtOnceWithItsStatusAndTellsWhy) {
    const CommandCase& c = GetParam();
    const Snapshot before = snapshot();
    const Outcome run = runLauncher(c.args, c.settings);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << run.errors;
    for (const char* text : c.texts)
        EXPECT_NE((c.onOutput ? run.out : run.errors).find(text), std::string::npos)
            << text << " in:\n"
            << run.out << run.errors;
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
