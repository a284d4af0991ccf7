// The setup programs' fixture.
#include "wizard_test.h"

#include "pack.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/window_face.h"

namespace installer_test {

using namespace Platform::Registry;

namespace {
// Both halves of the host's registry state hang below this key: the machine half holds the version
// and location, the user half the profiles. seedHost appends the version subkey itself.
const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";
}

// The plain face goes in first, so no window shown later can reach this test's script. Only then
// is the user dropped and the machine taken down.
void WizardTest::TearDown() {
    Forms::useFace(std::make_shared<Forms::Face>());
    user_.reset();
    MachineTest::TearDown();
}

// The registry parts are only ever added: passing false or None leaves what an earlier call
// seeded. The running flag is written on every call.
void WizardTest::seedHost(bool installed, Profile profile, bool running) {
    if (installed) {
        seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "R14");
        seedText(HKEY_LOCAL_MACHINE, kRelease + "\\R14", "KorvLocation",
                 "C:\\Program Files\\Korvane");
        makeFolder("C:\\Program Files\\Korvane\\support");
    }
    if (profile != Profile::None) {
        std::string profiles = kRelease + "\\R14\\Profiles";
        // The unnamed value names the current profile, and the General key below is written under
        // that same name, so the two must change together.
        seedText(HKEY_CURRENT_USER, profiles, "", "Default");
        if (profile == Profile::Ready)
            seedText(HKEY_CURRENT_USER, profiles + "\\Default\\General", "KORV",
                     "C:\\Program Files\\Korvane\\support");
        else
            seedText(HKEY_CURRENT_USER, profiles + "\\Default\\General", "Other", "");
    }
    // Works on a copy of the current settings, so free space or environment set earlier in the
    // test survive.
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.hostRunning = running;
    useSettings(s);
}

void WizardTest::seedRecord(const std::string& location, const std::string& group, int level,
                            const std::string& source) {
    Automation::ObjectRef record = create("VeskInstallerFileTools.FileRegistry");
    record->put("InstallLocation", location);
    record->put("GroupName", group);
    record->put("InstallationLevel", level);
    record->put("InstallationSource", source);
}

void WizardTest::packStore(const std::string& manifest,
                           const std::vector<std::pair<std::string, std::string>>& files,
                           const std::string& store) {
    zebpack::Manifest m = zebpack::parseManifest(manifest);
    // Each name is joined straight onto the manifest's source folder, so it must begin with a
    // backslash: "C:\addon" and "\readme.txt" give "C:\addon\readme.txt".
    for (const auto& [name, content] : files)
        writeFile(m.source + name, content);
    // A failed ASSERT returns from this function only; the calling test carries on without a
    // store.
    ASSERT_TRUE(zebpack::pack(m, store));
}

void WizardTest::runSetup(const std::string& progId, const std::string& store,
                          const std::string& script, std::int32_t error) {
    Forms::ScriptedUser& user = play(script);
    Automation::ObjectRef setup = create(progId);
    Automation::Variant path(store);
    std::int32_t raised = 0;
    try {
        setup->call("Install", {Automation::ref(path)});
    } catch (const Automation::Error& e) {
        raised = e.number();
        EXPECT_EQ(raised, error) << e.description();
    }
    EXPECT_EQ(raised, error);
    EXPECT_TRUE(user.finished()) << "steps left, from " << user.remaining().front().describe();
}

void WizardTest::useFreeSpace(std::uint64_t mb) {
    Platform::Machine::Settings s = Platform::Machine::settings();
    // Replaces the whole drive list, so C is the only drive left with an entry. 70 MB becomes
    // 73400320 bytes.
    s.freeSpace = {{'C', mb * 1024 * 1024}};
    useSettings(s);
}

bool WizardTest::hostRunning() const {
    return Platform::Machine::settings().hostRunning;
}

// The reference stays good until the next play or TearDown, since user_ is then replaced or reset.
// A second play also starts a new transcript.
Forms::ScriptedUser& WizardTest::play(const std::string& script) {
    user_ = std::make_shared<Forms::ScriptedUser>(Forms::parseScript(script),
                                                  (machine() / "transcript.txt").string());
    Forms::useFace(user_);
    return *user_;
}

std::string WizardTest::transcript() const {
    std::string text;
    if (user_)
        for (const std::string& line : user_->transcript())
            text += line + "\n";
    return text;
}

} // namespace installer_test
