// The setup program's whole road through scripted users: VeskInstaller.Installer called as
// the launcher calls it, the wizard's choices run by the file tools on a real store: a new
// installation at each level, an update after the store changed, a repair, a removal, a
// run that fails, and closing at once.
#include "wizard_test.h"

#include "platform/files.h"

#include <gmock/gmock.h>

namespace {

using namespace installer_test;
using testing::HasSubstr;
using testing::Not;

// Tests hand this path to runSetup as the argument, and pack writes to it again, so a second pack
// replaces the store under the same name.
constexpr const char* kStore = "C:\\dist\\zeb51.bin";
// The file lines need matching bodies in pack. The process-paths mark on zeb.ini has %ZEB% in its
// text replaced by the installation folder. The level=1 mark on zeb.hlp makes the file depend on
// the chosen level: it is installed at level 0 and left out at level 1.
constexpr const char* kManifest = "source C:\\addon\n"
                                  "autoload Korvane Zeb|%ZEB%\\bin\\zeb.kvx|ZEB\n"
                                  "folder \\support\n"
                                  "folder \\bin\n"
                                  "file \\readme.txt\n"
                                  "file \\support\\zeb.ini|process-paths\n"
                                  "file \\support\\zeb.hlp|level=1\n"
                                  "file \\bin\\zeb.kvx\n";

// Walks a machine without an installation through the wizard with the offered choices left alone.
// The last click comes after the run has finished and closes the wizard.
constexpr const char* kNewInstall = "click NextButtonZero\n"
                                    "click NextButtonThree\n"
                                    "click NextButtonFour\n"
                                    "click NextButtonFive\n"
                                    "click InstallButtonSix\n"
                                    "click CancelButton\n";

class SetupRoad : public WizardTest {
  protected:
    // The folder is made before pack writes the store into it, and the first edition is in place
    // when a test body starts.
    void SetUp() override {
        WizardTest::SetUp();
        seedHost(true, Profile::Ready, false);
        makeFolder("C:\\dist");
        pack("first");
    }
    // The edition goes into readme.txt and zeb.kvx alone, so those two files tell which store they
    // came from: pack("second") makes zeb.kvx read "module second".
    void pack(const std::string& edition) {
        packStore(kManifest,
                  {{"\\readme.txt", "Read me, " + edition + "\n"},
                   {"\\support\\zeb.ini", "home=%ZEB%\n"},
                   {"\\support\\zeb.hlp", "help\n"},
                   {"\\bin\\zeb.kvx", "module " + edition + "\n"}},
                  kStore);
    }
    // Asks a newly created registry object on each call, so the answer reflects what the last run
    // left behind. A value that is not recorded comes back as an empty string.
    std::string recorded(const char* value) {
        return create("VeskInstallerFileTools.FileRegistry")->get(value).toString();
    }
};

TEST_F(SetupRoad, NewInstallationAtEachLevel) {
    // An empty level adds no line to the script, which leaves the wizard's own choice standing;
    // that is recorded as 0.
    struct Case {
        const char* level;
        std::int32_t recordedLevel;
        bool helpInstalled;
    } cases[] = {{"", 0, true}, {"click InstallationLevelOption(1)\n", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordedLevel);
        // The second case needs a machine without the first case's installation, otherwise setup
        // would open with its update pages and the script would not fit. The framework's own
        // TearDown then clears up after the last SetUp.
        TearDown();
        SetUp();
        runSetup("VeskInstaller.Installer", kStore,
                 std::string("click NextButtonZero\nclick NextButtonThree\n") + c.level +
                     "click NextButtonFour\ntype IconGroupNameTextBox Zeb Tools\n"
                     "click NextButtonFive\nclick InstallButtonSix\nclick CancelButton\n");
        EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\readme.txt"), "Read me, first\n");
        EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\support\\zeb.ini"), "home=c:\\Korvane Zeb 5.1\n");
        // The help file is the one with a level mark, so it alone tells the two cases apart on
        // disk.
        EXPECT_EQ(exists("C:\\Korvane Zeb 5.1\\support\\zeb.hlp"), c.helpInstalled);
        EXPECT_EQ(recorded("InstallLocation"), "c:\\Korvane Zeb 5.1");
        EXPECT_EQ(recorded("GroupName"), "Zeb Tools");
        EXPECT_EQ(recorded("InstallationLevel"), std::to_string(c.recordedLevel));
        std::string t = transcript();
        EXPECT_THAT(t, HasSubstr("caption ProgressText \"Installing Files ...\""));
        EXPECT_THAT(t, HasSubstr("caption ProgressText \"Installation Complete\""));
        EXPECT_THAT(t, HasSubstr("page InstallWindow(8)\n  label \"Installation of Korvane Zeb "
                                 "has been completed.\"\n"));
        EXPECT_THAT(t, HasSubstr("window \"Korvane Zeb Installation\" closed"));
    }
}

TEST_F(SetupRoad, UpdateAfterTheStoreChangedAndRepair) {
    runSetup("VeskInstaller.Installer", kStore, kNewInstall);
    // Same path and manifest, new bodies: the update has to read the store again to pass.
    pack("second");
    runSetup("VeskInstaller.Installer", kStore,
             "click ProceedButtonNine\nclick NextButtonTwelve\nclick CancelButton\n");
    EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\bin\\zeb.kvx"), "module second\n");
    EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(8)\n"));

    // A repair brings a deleted file back; with files unchecked it leaves it missing.
    for (bool files : {false, true}) {
        SCOPED_TRACE(files);
        // The pass with files unchecked comes first and deletes the file. It is then still missing
        // in the second pass, so the delete is skipped and the repair has to bring it back.
        if (exists("C:\\Korvane Zeb 5.1\\readme.txt")) {
            ASSERT_EQ(Platform::Files::deleteFile("C:\\Korvane Zeb 5.1\\readme.txt"),
                      Platform::ERROR_SUCCESS);
        }
        runSetup("VeskInstaller.Installer", kStore,
                 std::string("click ProceedButtonNine\n") +
                     (files ? "" : "check UpdateFilesCheck off\n") +
                     "click NextButtonTwelve\nclick CancelButton\n");
        EXPECT_EQ(exists("C:\\Korvane Zeb 5.1\\readme.txt"), files);
    }
}

TEST_F(SetupRoad, Removal) {
    runSetup("VeskInstaller.Installer", kStore, kNewInstall);
    // Option 1 must be chosen before Proceed, since the run goes on to the removal pages from
    // there.
    runSetup("VeskInstaller.Installer", kStore,
             "click UpdateRemoveOption(1)\nclick ProceedButtonNine\nclick NextButtonTen\n"
             "click CloseButtonEleven\n");
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1\\readme.txt"));
    EXPECT_EQ(recorded("InstallLocation"), "");
    EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(11)\n  label \"Korvane Zeb has been "
                                        "removed from this machine.\"\n"));
}

TEST_F(SetupRoad, FailedRunIsNeverReportedAsCompleted) {
    // A store cut short: the run finds it cannot hold every body and installs nothing.
    std::string whole = readFile(kStore);
    // Dropping the last 8 bytes leaves the start of the store intact, so the wizard still opens
    // and the fault shows up when the run starts.
    writeFile(kStore, whole.substr(0, whole.size() - 8));
    // Two messages appear one after the other, the format error and then the notice that setup did
    // not complete, and each needs its own answer.
    runSetup("VeskInstaller.Installer", kStore,
             "click NextButtonZero\nclick NextButtonThree\nclick NextButtonFour\n"
             "click NextButtonFive\nclick InstallButtonSix\nanswer OK\nanswer OK\n");
    std::string t = transcript();
    EXPECT_THAT(t, HasSubstr("\"Invalid File Format Detected - Exiting\" -> OK"));
    EXPECT_THAT(t, HasSubstr("message \"Korvane Zeb Installation\" \"The installation of Korvane "
                             "Zeb did not complete. Please run setup again.\" -> OK"));
    // Page 8 is the one that announces success, so neither it nor the closing progress caption may
    // appear.
    EXPECT_THAT(t, Not(HasSubstr("page InstallWindow(8)")));
    EXPECT_THAT(t, Not(HasSubstr("Installation Complete")));
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1\\readme.txt"));
}

TEST_F(SetupRoad, ClosingOnTheFirstPageRunsNothing) {
    runSetup("VeskInstaller.Installer", kStore, "click CloseButton\n");
    EXPECT_EQ(recorded("InstallLocation"), "");
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1"));
    EXPECT_THAT(transcript(), Not(HasSubstr("InstallWindow(7)")));
}

} // namespace
