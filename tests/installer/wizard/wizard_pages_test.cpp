// The setup wizard's window through scripted users: every page, transition and message,
// the host checks, the free-space check and the folder checks. The test plays the driver's
// part: it shows the window and yields until the wizard posts a request in its tag.
#include "wizard_test.h"

#include "installation_windows.h"
#include "setup_module.h"

#include "platform/messages.h"

#include <gmock/gmock.h>

namespace {

using namespace installer_test;
using testing::HasSubstr;
using testing::Not;
using VeskInstaller::InstallationWindows;

class WizardPages : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        seedHost(true, Profile::Ready, false);
    }

    // Shows the window and yields until a request is posted; gives the request word.
    static std::string runUntilRequest(InstallationWindows& w) {
        w.show();
        while (w.tag().empty())
            Platform::yieldToMessageLoop();
        return w.tag();
    }
    std::string runUntilRequest() { return runUntilRequest(window_); }
    bool pageShown(int page) const { return window_.InstallWindow(page).visible(); }
    int shownPage() const {
        int shown = -1;
        for (int page = 0; page < VeskInstaller::kPageCount; ++page)
            if (pageShown(page)) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = page;
            }
        return shown;
    }

    InstallationWindows window_;
};

constexpr const char* kToFolderPage = "click NextButtonZero\n";
// Goes from the folder page to the request with the defaults left in place. It holds no answer, so
// it fits only runs in which no message box appears.
constexpr const char* kNewInstallAfterFolder = "click NextButtonThree\n"
                                               "click NextButtonFour\n"
                                               "click NextButtonFive\n"
                                               "click InstallButtonSix\n";

TEST_F(WizardPages, NewInstallationWalksEveryPageAndPostsTheChoices) {
    makeFolder("C:\\Apps");
    auto& user =
        play(std::string(kToFolderPage) + "click NextButtonThree\n"
                                          "click BackButtonFour\n"
                                          "type InstallationDirectoryTextBox C:\\Apps\\Zeb\\\\\n"
                                          "click NextButtonThree\n"
                                          "click InstallationLevelOption(1)\n"
                                          "click NextButtonFour\n"
                                          "click BackButtonFive\n"
                                          "click NextButtonFour\n"
                                          "type IconGroupNameTextBox My Group\n"
                                          "click NextButtonFive\n"
                                          "click BackButtonSix\n"
                                          "click NextButtonFive\n"
                                          "click InstallButtonSix\n");
    EXPECT_EQ(runUntilRequest(), "Install");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shownPage(), VeskInstaller::kProgressPage);
    EXPECT_EQ(window_.mInstallDirectory.toString(), "C:\\Apps\\Zeb");
    EXPECT_EQ(window_.mInstallationLevel, 1);
    EXPECT_EQ(window_.mIconGroupName.toString(), "My Group");
    EXPECT_TRUE(window_.mInstallFiles && window_.mInstallProfile && window_.mInstallIcons &&
                window_.mInstallAutoLoader);
    EXPECT_TRUE(exists("C:\\Apps\\Zeb")) << "one missing level is made";
    // The host check passed without starting the host: it was not running.
    EXPECT_FALSE(hostRunning());

    std::string t = transcript();
    EXPECT_THAT(t, HasSubstr("window \"Korvane Zeb Installation\" shown\npage InstallWindow(0)\n"
                             "  label \"Welcome to Korvane Zeb 5.1. \"\n"));
    EXPECT_THAT(t, HasSubstr("  button BackButtonZero \"< Back\" [disabled]\n"
                             "  button NextButtonZero \"Next >\"\n"
                             "  button CloseButton \"Close\"\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(1)\n"));
    EXPECT_THAT(t, HasSubstr("  button CloseButtonOne \"Close\" [disabled]\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(3)\n  label \"Setup requires information about "
                             "where you wish to install Korvane Zeb\"\n  frame \"Installation "
                             "Directory\"\n  text InstallationDirectoryTextBox \"c:\\Korvane Zeb "
                             "5.1\"\n  folders FolderBox \"C:\\\"\n  drives DriveBox \"c:\"\n"
                             "  label FreeSpaceLabel(0) \"Free Space: 1024 Mb\"\n"));
    EXPECT_THAT(t, HasSubstr("  option InstallationLevelOption(0) \"Complete\" [selected]\n"));
    EXPECT_THAT(t, HasSubstr("  text IconGroupNameTextBox \"Korvane Zeb 5.1\"\n"));
    EXPECT_THAT(t, HasSubstr("  button InstallButtonSix \"Install >\"\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(7)\n  label ProgressText \"Current Progress\"\n"));
    EXPECT_THAT(t, Not(HasSubstr("message")));
}

TEST_F(WizardPages, NtNotesFollowThePlatform) {
    // As nothing here switches back from Windows 95, the other platform must be tried first.
    for (bool windows95 : {false, true}) {
        SCOPED_TRACE(windows95);
        if (windows95)
            useWindows95();
        // A new window for each round, so the notes are set up for the platform now in force and
        // not carried over from the round before.
        InstallationWindows fresh;
        play("click CloseButton\n");
        EXPECT_EQ(runUntilRequest(fresh), "Close");
        for (const char* note : {"NTAdminWarningOne", "NTAdminWarningTwo", "NTAdminWarningThree",
                                 "NTAdminWarningFour"})
            EXPECT_EQ(fresh.control(note).visible(), !windows95) << note;
        // The note's text must be in the transcript exactly when its labels are visible, so the
        // check covers what the user reads and not just the controls' state.
        EXPECT_EQ(transcript().find("Note : Setup has detected") != std::string::npos, !windows95);
        fresh.unload();
    }
}

TEST_F(WizardPages, WindowIsCentredOnTheScreen) {
    play("click CloseButton\n");
    runUntilRequest();
    Forms::Face& screen = Forms::face();
    EXPECT_EQ(window_.left(), screen.screenWidth() / 2 - 7590 / 2);
    EXPECT_EQ(window_.top(), screen.screenHeight() / 2 - 5070 / 2);
    EXPECT_EQ(window_.InstallWindow(12).left(), 0);
}

TEST_F(WizardPages, FreeSpaceCheckAsksOnlyWhenTheLevelNeedsMore) {
    struct Case {
        const char* name;
        const char* level;
        const char* answer;
        // Says whether the free-space question must appear. It has to agree with the answer step,
        // since a box without an answer, or an answer without a box, fails the script.
        bool asks;
        // Also picks the close button at the end of the script: only the visible page's button can
        // be clicked, so a wrong transition fails there too.
        int pageAfter;
    } cases[] = {
        {"complete, Yes goes back to the folder", "", "answer Yes\n", true, 3},
        {"complete, No goes on", "", "answer No\n", true, 5},
        {"partial needs 60", "click InstallationLevelOption(1)\n", "", false, 5},
    };
    // 70 MB lies between the two needs: it is too little for the complete level but enough for the
    // partial one, which needs 60.
    useFreeSpace(70);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallationWindows fresh;
        auto& user = play(std::string(kToFolderPage) + "click NextButtonThree\n" + c.level +
                          "click NextButtonFour\n" + c.answer + "click CloseButton" +
                          (c.pageAfter == 3 ? "Three" : "Five") + "\n");
        runUntilRequest(fresh);
        EXPECT_TRUE(user.finished());
        // Clicking a close button posts the request but leaves the page up, so the page reached
        // can still be read here.
        EXPECT_EQ(fresh.InstallWindow(c.pageAfter).visible(), true);
        EXPECT_EQ(transcript().find("message \"Setup\" \"Setup has detected that there may not "
                                    "enough free disk space to install correctly. Click Yes to "
                                    "change the Drive/Directory or No to continue\"") !=
                      std::string::npos,
                  c.asks);
        EXPECT_THAT(transcript(), HasSubstr("Free Space: 70 Mb"));
        fresh.unload();
    }
}

TEST_F(WizardPages, FoldersThatCannotBeInstallFoldersGoBackWithTheMessage) {
    // Needed for the row that goes into this folder and back out: the path is then the drive root
    // spelled another way, and must be refused as such.
    makeFolder("C:\\Exists");
    struct Case {
        const char* typed;
        // The folder as the message names it. It differs from the typed text only for the root:
        // "C:\" loses its trailing backslash and is shown as "C:".
        const char* shownAs;
        bool noDrive; // no drive answers the free-space question: 0 MB, the wizard asks
    } cases[] = {
        {"C:\\no\\such\\folder", "C:\\no\\such\\folder", false}, // two missing levels
        {"C:\\", "C:", false},                                   // a drive root
        {"C:\\Exists\\..", "C:\\Exists\\..", false},             // the root again
        {"D:\\Zeb", "D:\\Zeb", true},                            // a drive the machine lacks
        {"Zeb", "Zeb", true},                                    // not from a drive
        {"C:\\Ze|b", "C:\\Ze|b", false},                         // a refused name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InstallationWindows fresh;
        // The folder is not checked when the user leaves its page, so the script walks on to the
        // Install button before the refusal comes. Rows with no known drive meet the free-space
        // question on the way and answer No.
        auto& user = play(std::string(kToFolderPage) + "type InstallationDirectoryTextBox " +
                          c.typed + "\n" + "click NextButtonThree\nclick NextButtonFour\n" +
                          (c.noDrive ? "answer No\n" : "") +
                          "click NextButtonFive\nclick InstallButtonSix\nanswer OK\n" +
                          "click CloseButtonThree\n");
        // The request is "Close" and not "Install", so a refused folder never starts the
        // installation. The script's last click works only if the wizard went back to page 3 after
        // the message.
        EXPECT_EQ(runUntilRequest(fresh), "Close");
        EXPECT_TRUE(user.finished());
        EXPECT_THAT(transcript(),
                    HasSubstr("message \"Korvane Zeb Installation\" \"Setup cannot "
                              "create the directory " +
                              std::string(c.shownAs) + ". Please enter a valid directory\" -> OK"));
        fresh.unload();
    }
}

TEST_F(WizardPages, FolderAndDriveListsFillTheFolderText) {
    makeFolder("C:\\Apps");
    auto& user =
        play(std::string(kToFolderPage) + "pick FolderBox C:\\Apps\n" + kNewInstallAfterFolder);
    EXPECT_EQ(runUntilRequest(), "Install");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(window_.mInstallDirectory.toString(), "C:\\Apps");
    EXPECT_EQ(window_.control("InstallationDirectoryTextBox").text(), "C:\\Apps");
}

// The check depends on two things: whether the user has a profile and whether the host is running.
// A missing profile makes the wizard start the host once to get one; a running host without a
// search path leads to the message and a stop.
TEST_F(WizardPages, HostChecks) {
    struct Case {
        const char* name;
        bool installed;
        Profile profile;
        bool running;
        bool passes;
        bool registryMessage;
        // A host that was running before must be left running, and one the wizard started itself
        // must be gone again.
        bool runningAfter;
    } cases[] = {
        {"not running, profile present", true, Profile::Ready, false, true, false, false},
        {"running, profile ready", true, Profile::Ready, true, true, false, true},
        {"running, no search path", true, Profile::WithoutSearchPath, true, false, true, true},
        {"no profile: started and quit once", true, Profile::None, false, true, false, false},
        {"no profile, host missing", false, Profile::None, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a machine without the registry values of the one before, as seedHost
        // only adds. The base SetUp is called by name because this class's own would seed a ready
        // host.
        TearDown();
        WizardTest::SetUp();
        seedHost(c.installed, c.profile, c.running);
        InstallationWindows fresh;
        std::string script = kToFolderPage;
        // Only the case with the message box gets an answer step; in the others the script would
        // wait for a box that never comes.
        if (c.registryMessage)
            script += "answer OK\n";
        script += c.passes ? "click CloseButtonThree\n" : "click CloseButtonTwo\n";
        auto& user = play(script);
        runUntilRequest(fresh);
        EXPECT_TRUE(user.finished());
        // Passing leads to the folder page, 3, and failing to the page that says setup cannot
        // continue, 2.
        EXPECT_TRUE(fresh.InstallWindow(c.passes ? 3 : 2).visible());
        EXPECT_EQ(hostRunning(), c.runningAfter);
        // Comparing the search result with the flag also proves that the other four cases do not
        // show the message.
        EXPECT_EQ(transcript().find("message \"Korvane Zeb Setup\" \"The registry is not up to "
                                    "date due to Korvane running for the first time. Please "
                                    "close Korvane to update the registry and run setup "
                                    "again.\" -> OK") != std::string::npos,
                  c.registryMessage);
        if (!c.passes) {
            EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(2)\n  label \"Setup cannot "
                                                "continue due to inconsistencies being found in "
                                                "your installation of Korvane.\"\n"));
        }
        fresh.unload();
    }
}

// The profile must come from the host that the wizard started, since the machine is made anew and
// seeded with the host but no profile.
TEST_F(WizardPages, StartedHostWritesTheFirstProfile) {
    TearDown();
    WizardTest::SetUp();
    seedHost(true, Profile::None, false);
    play(std::string(kToFolderPage) + "click CloseButtonThree\n");
    runUntilRequest();
    Platform::DWORD type = 0;
    std::string data;
    EXPECT_TRUE(readValue(Platform::Registry::HKEY_CURRENT_USER,
                          "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles", "", type, data));
    // Registry text may carry its closing zero character, so the data is cut there. With none
    // present, find gives npos and the whole text is compared.
    EXPECT_EQ(data.substr(0, data.find('\0')), "<<Unnamed Profile>>");
}

// Adds an installation record to the ready machine, which makes the wizard open on the update or
// remove page instead of the welcome page.
class ExistingInstallation : public WizardPages {
  protected:
    void SetUp() override {
        WizardPages::SetUp();
        // Must follow the base SetUp, which makes the machine the record is written to. Level 1
        // differs from the preselected option 0, so a value read from the record can be told from
        // a default.
        seedRecord("C:\\Program Files\\Korvane Zeb", "Zeb Group", 1);
    }
};

TEST_F(ExistingInstallation, OpensOnTheUpdatePageAndUpdatesWithTheChecks) {
    auto& user = play("click ProceedButtonNine\n"
                      "click BackButtonTwelve\n"
                      "click ProceedButtonNine\n"
                      "check UpdateProfileCheck off\n"
                      "check UpdateAutoLoaderCheck off\n"
                      "click NextButtonTwelve\n");
    EXPECT_EQ(runUntilRequest(), "Install");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shownPage(), VeskInstaller::kProgressPage);
    EXPECT_EQ(window_.mInstallDirectory.toString(), "C:\\Program Files\\Korvane Zeb");
    EXPECT_EQ(window_.mIconGroupName.toString(), "Zeb Group");
    EXPECT_EQ(window_.mInstallationLevel, 1);
    EXPECT_TRUE(window_.mInstallFiles);
    EXPECT_FALSE(window_.mInstallProfile);
    EXPECT_TRUE(window_.mInstallIcons);
    EXPECT_FALSE(window_.mInstallAutoLoader);
    EXPECT_TRUE(exists("C:\\Program Files\\Korvane Zeb")) << "the folder is made again";
    std::string t = transcript();
    EXPECT_THAT(t, HasSubstr("window \"Korvane Zeb Installation\" shown\npage InstallWindow(9)\n"));
    EXPECT_THAT(t, HasSubstr("  option UpdateRemoveOption(0) \"Update / Repair Installation\" "
                             "[selected]\n"));
    EXPECT_THAT(t, HasSubstr("page InstallWindow(12)\n"));
    EXPECT_THAT(t, HasSubstr("  check UpdateFilesCheck \"Installed Files\" [checked]\n"));
    EXPECT_THAT(t, Not(HasSubstr("page InstallWindow(0)")));
}

TEST_F(ExistingInstallation, UpdateStopsWhenTheHostCheckFails) {
    seedHost(false, Profile::None, false);
    TearDown();
    // The new machine has neither host nor profile. The record is seeded again because without it
    // the wizard would open on the welcome page.
    WizardTest::SetUp();
    seedRecord("C:\\Program Files\\Korvane Zeb", "Zeb Group", 0);
    auto& user = play("click ProceedButtonNine\nclick NextButtonTwelve\nclick CloseButtonTwo\n");
    EXPECT_EQ(runUntilRequest(), "Close");
    EXPECT_TRUE(user.finished());
    // The check runs on the update path too, before any request is posted, so the installer never
    // starts its work.
    EXPECT_EQ(shownPage(), VeskInstaller::kCannotContinuePage);
}

TEST_F(ExistingInstallation, RemovalUsesTheRecordWhateverTheChecksSay) {
    auto& user = play("click ProceedButtonNine\n"
                      "check UpdateFilesCheck off\n"
                      "click BackButtonTwelve\n"
                      "click UpdateRemoveOption(1)\n"
                      "click ProceedButtonNine\n"
                      "click BackButtonTen\n"
                      "click ProceedButtonNine\n"
                      "click NextButtonTen\n");
    EXPECT_EQ(runUntilRequest(), "Remove");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shownPage(), VeskInstaller::kProgressPage);
    EXPECT_EQ(window_.mInstallDirectory.toString(), "C:\\Program Files\\Korvane Zeb");
    EXPECT_EQ(window_.mInstallationLevel, 1);
    EXPECT_EQ(window_.mIconGroupName.toString(), "Zeb Group");
    EXPECT_FALSE(window_.mInstallFiles) << "the choices still come from the check boxes";
    EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(10)\n  label \"Setup will now remove "
                                        "Korvane Zeb from this machine. Click Proceed to continue "
                                        "or Close to exit without making an changes.\"\n"));
}

TEST_F(WizardPages, ModuleFunctions) {
    // Starts at a value that no free space can give, so the first check proves that the function
    // wrote its result.
    std::int32_t mb = -1;
    useFreeSpace(70);
    EXPECT_TRUE(VeskInstaller::GetFreeDiskSpace("c:\\Korvane Zeb 5.1", mb));
    EXPECT_EQ(mb, 70);
    // An unknown drive is not a failure: the call still succeeds and reports 0 MB. That is why the
    // wizard asks its free-space question for such a folder.
    EXPECT_TRUE(VeskInstaller::GetFreeDiskSpace("Q:\\nowhere", mb));
    EXPECT_EQ(mb, 0) << "no drive answers";
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.freeSpace = {{'C', 1024 * 1024 + 512 * 1024}}; // 1.5 MB rounds half to even
    useSettings(s);
    EXPECT_TRUE(VeskInstaller::GetFreeDiskSpace("C:\\", mb));
    EXPECT_EQ(mb, 2);

    // The root with its backslash counts as existing. The wizard still refuses a typed "C:\",
    // since by then the path has become "C:".
    EXPECT_TRUE(VeskInstaller::EnsureDirectoryExists("C:\\"));
    EXPECT_TRUE(VeskInstaller::EnsureDirectoryExists("C:\\One"));
    // At most one level is created. Two is missing, so the path below it is refused instead of
    // being built up step by step.
    EXPECT_FALSE(VeskInstaller::EnsureDirectoryExists("C:\\Two\\Levels"));
    EXPECT_TRUE(exists("C:\\One"));

    // The host is installed on this machine, but that does not count; only the add-on's own record
    // makes the answer true.
    EXPECT_FALSE(VeskInstaller::IsAlreadyInstalled());
    seedRecord("C:\\Zeb", "G", 0);
    EXPECT_TRUE(VeskInstaller::IsAlreadyInstalled());
}

// A script that does not fit the window would leave runUntilRequest waiting for ever, so the
// scripted user throws instead. Each row is one kind of misfit: a button on a hidden page, an
// unknown name, an early end, a step the control does not take, and an answer without a box.
TEST_F(WizardPages, ScriptedUserFailsInsteadOfHanging) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"click NextButtonFour\n", "step 1 (click NextButtonFour) can never be delivered"},
        {"click NoSuchButton\n", "NoSuchButton is on no window shown"},
        {"", "the script ended before the window closed; shown: InstallWindow(0)"},
        {"type NextButtonZero x\n", "NextButtonZero does not take that step"},
        {"click NextButtonZero\nclick NextButtonThree\nanswer OK\n",
         "waits for a message box that is never shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        InstallationWindows fresh;
        play(c.script);
        try {
            runUntilRequest(fresh);
            // Reached only if a request was posted after all, which none of these scripts should
            // manage.
            ADD_FAILURE() << "the script did not fail";
        } catch (const Forms::ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        // The failed script left the window open, so it is unloaded before the next round shows
        // its own.
        fresh.unload();
    }
    // With 1 MB free the question must appear after NextButtonFour, the third step. The fourth
    // step is a click and cannot answer the box, so the script fails there.
    useFreeSpace(1);
    InstallationWindows fresh;
    play(std::string(kToFolderPage) + "click NextButtonThree\nclick NextButtonFour\n"
                                      "click CloseButtonFour\n");
    try {
        runUntilRequest(fresh);
        ADD_FAILURE() << "the script did not fail";
    } catch (const Forms::ScriptError& e) {
        EXPECT_THAT(e.what(), HasSubstr("a message box was shown but the next step 4 (click "
                                        "CloseButtonFour) does not answer it"));
    }
    // An unknown verb or a bad check state is refused while the text is parsed, before any window
    // or user exists.
    EXPECT_THROW(Forms::parseScript("press Here\n"), Forms::ScriptError);
    EXPECT_THROW(Forms::parseScript("check UpdateFilesCheck maybe\n"), Forms::ScriptError);
}

} // namespace
