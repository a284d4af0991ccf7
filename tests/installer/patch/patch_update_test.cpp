// The maintenance-update program through scripted users: VeskPatch.Installer called as the
// launcher calls it, with and without an installation record, at the record's level, and
// closed at once; the creatable VeskPatch.Install in its own member order.
#include "wizard_test.h"

#include "platform/error.h"

#include <gmock/gmock.h>

namespace {

using namespace installer_test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Packs a two-file update store for each test, then lets a script of clicks and answers drive the
// update program against it. The outcome is read from three places: the transcript of windows and
// messages, the recorded installation values and the files on the machine. A test that wants an
// existing installation has to seed the record before runSetup, since the program looks for it
// during the run.
constexpr const char* kUpdateStore = "C:\\updates\\zeb51sp1.bin";
constexpr const char* kFolder = "C:\\Program Files\\Korvane Zeb";
// The two files cover two rules: zeb.ini has its path marks filled in, and zeb.hlp is left out
// when the installation is recorded at level 1.
constexpr const char* kManifest = "source C:\\update\n"
                                  "folder \\support\n"
                                  "file \\support\\zeb.ini|process-paths\n"
                                  "file \\support\\zeb.hlp|level=1\n";

class PatchUpdate : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        makeFolder("C:\\updates");
        packStore(kManifest,
                  {{"\\support\\zeb.ini", "store=%1%\n"}, {"\\support\\zeb.hlp", "help 2\n"}},
                  kUpdateStore);
    }
    // Makes a new registry object for each reading, so no state of the setup run is reused. A
    // value that was never recorded comes back as an empty string.
    std::string recorded(const char* value) {
        return create("VeskInstallerFileTools.FileRegistry")->get(value).toString();
    }
};

TEST_F(PatchUpdate, UpdatesTheRecordedInstallationAtItsLevel) {
    seedRecord(kFolder, "Zeb Group", 1);
    // Makes the installation folder but not \support, which the update has to create itself.
    makeFolder(kFolder);
    runSetup("VeskPatch.Installer", kUpdateStore, "click NextButtonZero\nclick CancelButton\n");
    EXPECT_EQ(readFile(std::string(kFolder) + "\\support\\zeb.ini"), "store=C:\\updates\n")
        << "%1% is the update store's folder";
    EXPECT_FALSE(exists(std::string(kFolder) + "\\support\\zeb.hlp")) << "a level 1 file";
    EXPECT_EQ(recorded("InstallLocation"), kFolder);
    EXPECT_EQ(recorded("GroupName"), "Zeb Group");
    EXPECT_EQ(recorded("InstallationLevel"), "1");
    // The source is the one recorded value that changes; location, group and level keep what was
    // seeded.
    EXPECT_EQ(recorded("InstallationSource"), kUpdateStore);
    std::string t = transcript();
    // One long substring ties the lines together, so their order and indentation count as well as
    // their words.
    EXPECT_THAT(t, HasSubstr("window \"Korvane Zeb 5.1 Maintenance Update\" shown\n"
                             "page InstallWindow(0)\n"
                             "  label VersionLabel \"Korvane Zeb 5.1 Maintenance Update\"\n"
                             "  label \"This program will update your existing Korvane Zeb 5.1. "
                             "Click Update to apply the maintenance update or Close to exit "
                             "setup.\"\n"));
    EXPECT_THAT(t, HasSubstr("  button NextButtonZero \"Update >\"\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(1)\n  label ProgressText \"Current Progress\"\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(2)\n  label \"The maintenance update of Korvane "
                             "Zeb 5.1 has been completed.\"\n  label \"Click Close to finish setup "
                             "and return to Windows.\"\n"));
}

TEST_F(PatchUpdate, WithoutAnInstallationRecordItSaysSoAndRunsNothing) {
    runSetup("VeskPatch.Installer", kUpdateStore, "click NextButtonZero\nanswer OK\n");
    EXPECT_THAT(transcript(), HasSubstr("message \"\" \"Setup was unable to locate Korvane Zeb "
                                        "5.1. Please make sure that Korvane Zeb is correctly "
                                        "installed and run setup again.\" -> OK\n"));
    EXPECT_EQ(recorded("InstallLocation"), "");
    // InstallWindow(1) is the progress page; without it no update was started.
    EXPECT_THAT(transcript(), Not(HasSubstr("InstallWindow(1)")));
}

TEST_F(PatchUpdate, CloseOnTheFirstPageLeavesTheInstallationAlone) {
    // The recorded source differs from kUpdateStore, so a run that rewrote the record would show.
    seedRecord(kFolder, "Zeb Group", 0, "C:\\dist\\zeb51.bin");
    runSetup("VeskPatch.Installer", kUpdateStore, "click CloseButton\n");
    EXPECT_EQ(recorded("InstallationSource"), "C:\\dist\\zeb51.bin");
    EXPECT_FALSE(exists(std::string(kFolder) + "\\support"));
}

TEST_F(PatchUpdate, NtNotesFollowThePlatform) {
    // The platform has to be chosen before the run, which then must not mention the NT warning.
    useWindows95();
    runSetup("VeskPatch.Installer", kUpdateStore, "click CloseButton\n");
    EXPECT_THAT(transcript(), Not(HasSubstr("NTAdminWarning")));
}

TEST_F(PatchUpdate, UpdateStoreThatCannotBeInstalledIsToldBeforeTheFirstPage) {
    seedRecord(kFolder, "Zeb Group", 0);
    std::string whole = readFile(kUpdateStore);
    // Dropping the last four bytes leaves a store that exists and begins correctly but is
    // incomplete.
    writeFile(kUpdateStore, whole.substr(0, whole.size() - 4));
    // The last argument is the error the run is expected to end with, after the message has been
    // answered.
    runSetup("VeskPatch.Installer", kUpdateStore, "answer OK\n",
             Automation::ErrorNumber::kInvalidFileFormat);
    EXPECT_THAT(transcript(), HasSubstr("message \"\" \"Invalid File Format Detected - "
                                        "Exiting\" -> OK"));
    // The open bracket without a number matches every page, so not even the first may appear.
    EXPECT_THAT(transcript(), Not(HasSubstr("InstallWindow(")));
    EXPECT_FALSE(exists(std::string(kFolder) + "\\support"));
}

TEST_F(PatchUpdate, CreatableInstallWrapperOrdersItsMembers) {
    // ElementsAre checks count and order, so adding, renaming or moving a member fails here.
    EXPECT_THAT(create("VeskPatch.Install")->memberNames(),
                ElementsAre("Initialise", "Install", "Read", "Remove"));
}

} // namespace
