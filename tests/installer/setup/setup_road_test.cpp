// The setup program's whole road through scripted users: VeskInstaller.Installer called as
// the launcher calls it, the wizard's choices run by the file tools on a real store: a new
// installation at each level, an update after the store changed, a repair, a removal, a
// store that cannot be installed, a run that fails, and closing at once.
#include "wizard_test.h"

#include "platform/files.h"

#include <gmock/gmock.h>

namespace {

using namespace installer_test;
using testing::HasSubstr;
using testing::Not;

// The store's file name differs from that of the shared fixture, and the damaged-store test
// expects this exact path inside the "cannot open" message, so the two strings must change
// together.
constexpr const char* kStore = "C:\\dist\\zeb51.bin";
constexpr const char* kManifest = "source C:\\addon\n"
                                  "autoload Korvane Zeb|%ZEB%\\bin\\zeb.kvx|ZEB\n"
                                  "folder \\support\n"
                                  "folder \\bin\n"
                                  "file \\readme.txt\n"
                                  "file \\support\\zeb.ini|process-paths\n"
                                  "file \\support\\zeb.hlp|level=1\n"
                                  "file \\bin\\zeb.kvx\n";

// Plays a whole first installation with the defaults. It fits only a machine without the product:
// once installed, setup starts at the page with ProceedButtonNine, so later runs need other
// scripts.
constexpr const char* kNewInstall = "click NextButtonZero\n"
                                    "click NextButtonThree\n"
                                    "click NextButtonFour\n"
                                    "click NextButtonFive\n"
                                    "click InstallButtonSix\n"
                                    "click CancelButton\n";

// Gives each test a seeded host and a freshly packed first edition, so a test only has to write
// its script and look at files, registry values and the transcript.
class SetupRoad : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        seedHost(true, Profile::Ready, false);
        makeFolder("C:\\dist");
        pack("first");
    }
    // The edition goes into readme.txt and zeb.kvx only, so packing "second" over "first" changes
    // those two bodies and leaves zeb.ini and zeb.hlp alike. The byte counts in kBodyBytes hold
    // for "first": "module second\n" would be 14 bytes, not 13.
    void pack(const std::string& edition) {
        packStore(kManifest,
                  {{"\\readme.txt", "Read me, " + edition + "\n"},
                   {"\\support\\zeb.ini", "home=%ZEB%\n"},
                   {"\\support\\zeb.hlp", "help\n"},
                   {"\\bin\\zeb.kvx", "module " + edition + "\n"}},
                  kStore);
    }
    // Reads through a new FileRegistry on each call, so the answer comes from what the run left
    // behind. A value that is not recorded is expected to read as an empty string, which the
    // removal and failure tests rely on.
    std::string recorded(const char* value) {
        return create("VeskInstallerFileTools.FileRegistry")->get(value).toString();
    }
};

TEST_F(SetupRoad, NewInstallationAtEachLevel) {
    struct Case {
        const char* level;
        std::int32_t recordedLevel;
        bool helpInstalled;
    } cases[] = {{"", 0, true}, {"click InstallationLevelOption(1)\n", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordedLevel);
        // The fixture has already been set up once, so the machine is replaced before each case.
        // Otherwise the second case would meet the first one's installation and its script would
        // not fit the pages shown.
        TearDown();
        SetUp();
        runSetup("VeskInstaller.Installer", kStore,
                 std::string("click NextButtonZero\nclick NextButtonThree\n") + c.level +
                     "click NextButtonFour\ntype IconGroupNameTextBox Zeb Tools\n"
                     "click NextButtonFive\nclick InstallButtonSix\nclick CancelButton\n");
        EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\readme.txt"), "Read me, first\n");
        // Proves the path processing: the packed text "home=%ZEB%" comes out with the install
        // folder, spelled with the same small drive letter as the recorded InstallLocation.
        EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\support\\zeb.ini"), "home=c:\\Korvane Zeb 5.1\n");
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
    pack("second");
    // ProceedButtonNine is clicked without choosing an option first, so this also checks that
    // updating is the preselected choice.
    runSetup("VeskInstaller.Installer", kStore,
             "click ProceedButtonNine\nclick NextButtonTwelve\nclick CancelButton\n");
    EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\bin\\zeb.kvx"), "module second\n");
    EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(8)\n"));

    // A repair brings a deleted file back; with files unchecked it leaves it missing.
    for (bool files : {false, true}) {
        SCOPED_TRACE(files);
        // The first pass deletes readme.txt and, with the files unchecked, must leave it missing.
        // The second pass then finds nothing to delete and must bring it back, hence the order
        // false, true.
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
    // Option 1 selects removal in place of the preselected update; the wizard then ends on page 11
    // and not on page 8.
    runSetup("VeskInstaller.Installer", kStore,
             "click UpdateRemoveOption(1)\nclick ProceedButtonNine\nclick NextButtonTen\n"
             "click CloseButtonEleven\n");
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1\\readme.txt"));
    EXPECT_EQ(recorded("InstallLocation"), "");
    EXPECT_THAT(transcript(), HasSubstr("page InstallWindow(11)\n  label \"Korvane Zeb has been "
                                        "removed from this machine.\"\n"));
}

// The bodies' bytes at the end of the store: "Read me, first\n", "home=%ZEB%\n", "help\n",
// "module first\n".
constexpr std::size_t kBodyBytes = 15 + 11 + 5 + 13;

// A store that cannot be installed, made from the sound one; the error the setup ends with.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> spoil; // none: the store is removed
    // 53 goes with the message that the file cannot be opened, 321 with the one about an invalid
    // format; the test picks the expected text by this number.
    std::int32_t error;
};

// Works on its own copy, so the caller's bytes stay whole. The position must lie inside the store,
// as it is not checked. Flipping the lowest bit always changes the byte and keeps the length: 'u'
// (0x75) becomes 't' (0x74).
std::string flipped(std::string store, std::size_t at) {
    store[at] = static_cast<char>(store[at] ^ 0x01);
    return store;
}

// Offsets count from the end, where the bodies are. Cutting 8 bytes leaves "modul" of the last
// body, size - 10 hits the 'u' of "module", and size - kBodyBytes hits the 'R' of "Read me".
const Damage kDamages[] = {
    {"Missing", nullptr, 53},
    {"Empty", [](const std::string&) { return std::string(); }, 321},
    {"CutOff", [](const std::string& s) { return s.substr(0, s.size() - 8); }, 321},
    {"Random",
     [](const std::string& s) {
         std::string random(s.size(), '\0');
         // A fixed seed makes the same noise on every run, so a failure can be repeated. The top
         // byte of each state is used because the low bits of such a generator repeat after short
         // periods.
         std::uint32_t x = 12345;
         for (char& c : random)
             c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
         return random;
     },
     321},
    {"OneBitOfTheLastBody", [](const std::string& s) { return flipped(s, s.size() - 10); }, 321},
    {"OneBitOfTheFirstBody", [](const std::string& s) { return flipped(s, s.size() - kBodyBytes); },
     321},
    {"OneByteAfterTheLastBody", [](const std::string& s) { return s + "x"; }, 321},
};

// Test lists show the case by its name.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStoreRoad : public SetupRoad, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreRoad, IsToldBeforeTheFirstPageAndNothingIsMade) {
    // An empty std::function tests as false, which is how the "Missing" case asks for the store to
    // be deleted.
    if (GetParam().spoil)
        writeFile(kStore, GetParam().spoil(readFile(kStore)));
    else
        std::filesystem::remove(host(kStore));
    // One answer is the whole script: the message box must be the only thing setup shows before it
    // ends with the given error.
    runSetup("VeskInstaller.Installer", kStore, "answer OK\n", GetParam().error);
    const std::string t = transcript();
    EXPECT_THAT(t, HasSubstr(GetParam().error == 53
                                 ? "\"Setup cannot open its installation file C:\\dist\\zeb51.bin "
                                   "- Exiting\" -> OK"
                                 : "\"Invalid File Format Detected - Exiting\" -> OK"));
    EXPECT_THAT(t, Not(HasSubstr("page InstallWindow(")));
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1"));
    EXPECT_EQ(recorded("InstallLocation"), "");
    // Checks that a refused store leaves no temporary files behind either.
    EXPECT_TRUE(std::filesystem::is_empty(host("C:\\TEMP")));
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreRoad, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

// A scripted user that spoils the store just before it takes one step: the store was sound
// when setup checked it and is changed before the run copies it.
class SpoilingUser : public Forms::ScriptedUser {
  public:
    SpoilingUser(const std::string& script, std::string transcriptFile, std::string step,
                 std::function<void()> spoil)
        : ScriptedUser(Forms::parseScript(script), std::move(transcriptFile)),
          step_(std::move(step)), spoil_(std::move(spoil)) {}

  protected:
    // The spoiling comes before the base class delivers the step, so the store is already changed
    // when the click starts the run. Only the target is compared, so a script naming it twice
    // would spoil twice.
    void deliver(const Forms::Step& step) override {
        if (step.target == step_)
            spoil_();
        ScriptedUser::deliver(step);
    }

  private:
    std::string step_;
    std::function<void()> spoil_;
};

// A body changed after the check: the byte changed, counted from the store's end, and
// whether the files before that body were installed.
struct LateChange {
    const char* name;
    // Must be between 1 and the store's size, as it is subtracted from the size to give the byte's
    // index.
    std::size_t fromEnd;
    bool firstFilesStay;
};

// Test lists show the case by its name.
void PrintTo(const LateChange& c, std::ostream* os) {
    *os << c.name;
}

class LateChangeRoad : public SetupRoad, public ::testing::WithParamInterface<LateChange> {};

TEST_P(LateChangeRoad, FailedRunIsNeverReportedAsCompleted) {
    const LateChange& c = GetParam();
    // Taken while the store is still sound; the spoiled version is made from these bytes when the
    // step comes. The lambda holds this string and the parameter by reference, so it may run only
    // while this test body does.
    const std::string whole = readFile(kStore);
    auto user = std::make_shared<SpoilingUser>(
        "click NextButtonZero\nclick NextButtonThree\nclick NextButtonFour\n"
        "click NextButtonFive\nclick InstallButtonSix\nanswer OK\nanswer OK\n",
        (machine() / "transcript.txt").string(), "InstallButtonSix",
        [&] { writeFile(kStore, flipped(whole, whole.size() - c.fromEnd)); });
    // The user is installed by hand because the run needs a SpoilingUser. Its two closing answers
    // are for the two messages in turn: the invalid format, then the installation that did not
    // complete.
    Forms::useFace(user);
    Automation::Variant path(kStore);
    create("VeskInstaller.Installer")->call("Install", {Automation::ref(path)});
    EXPECT_TRUE(user->finished());
    std::string t;
    for (const std::string& line : user->transcript())
        t += line + "\n";
    EXPECT_THAT(t, HasSubstr("\"Invalid File Format Detected - Exiting\" -> OK"));
    EXPECT_THAT(t, HasSubstr("message \"Korvane Zeb Installation\" \"The installation of Korvane "
                             "Zeb did not complete. Please run setup again.\" -> OK"));
    EXPECT_THAT(t, Not(HasSubstr("page InstallWindow(8)")));
    EXPECT_THAT(t, Not(HasSubstr("Installation Complete")));
    EXPECT_THAT(t, Not(HasSubstr("Creating Icons")));
    // The module is the last body, so neither change may let it be installed, even when the files
    // before it were.
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1\\bin\\zeb.kvx"));
    EXPECT_EQ(exists("C:\\Korvane Zeb 5.1\\readme.txt"), c.firstFilesStay);
    // With the first body spoiled not even the install folder may remain; with the last one
    // spoiled the folder stays with the earlier files.
    EXPECT_EQ(exists("C:\\Korvane Zeb 5.1"), c.firstFilesStay);
}

INSTANTIATE_TEST_SUITE_P(Bodies, LateChangeRoad,
                         ::testing::Values(LateChange{"FirstBody", kBodyBytes, false},
                                           LateChange{"LastBody", 10, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Closing at the start must leave neither a recorded location nor an install folder.
TEST_F(SetupRoad, ClosingOnTheFirstPageRunsNothing) {
    runSetup("VeskInstaller.Installer", kStore, "click CloseButton\n");
    EXPECT_EQ(recorded("InstallLocation"), "");
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1"));
    EXPECT_THAT(transcript(), Not(HasSubstr("InstallWindow(7)")));
}

} // namespace
