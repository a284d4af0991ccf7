// The shell-link stand-in's shortcut files.
#include "machine_test.h"

#include "platform/creation.h"

using namespace Automation;
using installer_test::create;

namespace {
// Drives the ShellInterface object through calls by name and checks both sides of a link: the
// exact text stored on the machine and the fields read back from it. The fixture adds nothing of
// its own, so each test starts on the machine that MachineTest lays out.
class ShortcutFiles : public installer_test::MachineTest {};
} // namespace

TEST_F(ShortcutFiles, ControlBytesAndPercentSignsSurviveTheRoundTrip) {
    ObjectRef shell = create("VeskInstallerComponents.ShellInterface");
    Variant link = "C:\\odd.lnk", description = "two\nlines";
    EXPECT_TRUE(
        shell->call("CreateShortcut", {"C:\\a%b.exe", "x\r\ny\t100%", ref(link), ref(description)})
            .toBool());
    // Percent, CR, LF and tab are stored as %25, %0D, %0A and %09, so each field stays on one
    // line. Fields without a value keep their line.
    EXPECT_EQ(readFile("C:\\odd.lnk"), "KZ-SHORTCUT 1\n"
                                       "Target=C:\\a%25b.exe\n"
                                       "Arguments=x%0D%0Ay%09100%25\n"
                                       "WorkingDirectory=\n"
                                       "Icon=\n"
                                       "Description=two%0Alines\n");
    EXPECT_EQ(shell->call("GetShortcutPath", {ref(link)}), Variant("C:\\a%b.exe"));
    EXPECT_EQ(shell->call("GetShortcutArguments", {ref(link)}), Variant("x\r\ny\t100%"));
}

TEST_F(ShortcutFiles, FilesThatAreNoShortcutsReadAsEmptyText) {
    ObjectRef shell = create("VeskInstallerComponents.ShellInterface");
    writeFile("C:\\bad1.lnk", "not a shortcut");
    // The first line is right here, but %G1 is no hex escape, and that alone must make the target
    // read as empty.
    writeFile("C:\\bad2.lnk", "KZ-SHORTCUT 1\nTarget=C:\\x%G1\nArguments=\n");
    for (const char* file : {"C:\\bad1.lnk", "C:\\bad2.lnk", "C:\\missing.lnk"}) {
        Variant link = file;
        EXPECT_EQ(shell->call("GetShortcutPath", {ref(link)}), Variant("")) << file;
    }
}

TEST_F(ShortcutFiles, ALinkInAMissingFolderIsNotWrittenAndLeavesNothing) {
    ObjectRef shell = create("VeskInstallerComponents.ShellInterface");
    Variant link = "C:\\Nowhere\\a.lnk", description = "a";
    EXPECT_FALSE(
        shell->call("CreateShortcut", {"C:\\a.exe", "", ref(link), ref(description)}).toBool());
    // The folder itself is checked, as a failed link must not leave a newly made parent behind.
    EXPECT_FALSE(exists("C:\\Nowhere"));
}
