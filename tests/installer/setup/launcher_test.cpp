// Whole setups through the outside launcher, each in a process of its own with the scripted
// wizard: install, update, repair and remove from the store file on a fresh machine, and
// runs killed at every step that running setup again repairs.
#include "setup_fixture.h"

using namespace setup_test;
using Platform::Registry::HKEY_CURRENT_USER;
using Platform::Registry::HKEY_LOCAL_MACHINE;

namespace {

const std::string kShortcut = "C:\\WINNT\\Profiles\\All Users\\Start Menu\\Programs\\Korvane "
                              "Zeb\\Korvane Zeb Read Me.lnk";
const std::string kApplication =
    "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Applications\\Korvane Zeb";

class LauncherTest : public SetupTest {
  protected:
    // Runs a whole setup of `script` and gives the captions the wizard showed.
    std::vector<std::string> setup(const std::string& script) {
        std::string log;
        EXPECT_TRUE(succeeded(launch(script + "Close\n", 0, &log)));
        std::vector<std::string> captions;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("caption ", 0) == 0)
                captions.push_back(line.substr(8));
        return captions;
    }
    // The captions of the file lines only (those with " - ").
    static std::vector<std::string> fileLines(const std::vector<std::string>& captions) {
        std::vector<std::string> lines;
        for (const std::string& c : captions)
            if (c.find(" - ") != std::string::npos)
                lines.push_back(c);
        return lines;
    }
    std::string installed(const std::string& name) const { return readFile(kInstall + name); }
    std::string userText(const std::string& path, const std::string& name) const {
        Platform::DWORD type = 0;
        std::string data;
        if (!readValue(HKEY_CURRENT_USER, path, name, type, data))
            return "<missing>";
        return data.substr(0, data.find('\0'));
    }
};

using Lines = std::vector<std::string>;

TEST_F(LauncherTest, InstallUpdateRepairAndRemoveFromTheStoreFile) {
    Lines first = setup(installRequest());
    EXPECT_EQ(first.back(), "Installation Complete");
    EXPECT_EQ(installed("\\support\\zeb.ini"), "home=C:\\Korvane Zeb\n");
    EXPECT_TRUE(exists(kShortcut));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kApplication));
    EXPECT_EQ(userText(std::string(kZebProfile) + "\\General Configuration", "MenuFile"),
              "C:\\Korvane Zeb\\support\\zebwin");
    EXPECT_EQ(installer_test::create("VeskInstallerFileTools.FileRegistry")
                  ->get("InstallationSource")
                  .toString(),
              kStore);

    // The user edits three files; the update decides per file from its backup mode.
    writeFile(std::string(kInstall) + "\\readme.txt", "my notes");
    writeFile(std::string(kInstall) + "\\support\\ZebWin.mnu", "my menu");
    writeFile(std::string(kInstall) + "\\support\\user.cfg", "units=imperial");
    EXPECT_EQ(fileLines(setup(installRequest())),
              (Lines{"Updating - readme.txt", "Keeping - support\\zebwin.mnu",
                     "Leaving - support\\zeb.ini", "Skipping - support\\user.cfg",
                     "Leaving - bin\\zeb.kvx"}));
    EXPECT_EQ(installed("\\readme.txt"), "read me\n");
    EXPECT_EQ(installed("\\support\\ZebWin.mnu Backup"), "my menu");
    EXPECT_EQ(installed("\\support\\user.cfg"), "units=imperial");

    // A repair puts back what is missing and leaves the rest.
    std::filesystem::remove(host(std::string(kInstall) + "\\bin\\zeb.kvx"));
    std::filesystem::remove(host(kShortcut));
    Lines repair = fileLines(setup(installRequest()));
    EXPECT_EQ(repair.back(), "Installing - bin\\zeb.kvx");
    EXPECT_EQ(installed("\\bin\\zeb.kvx"), "module");
    EXPECT_TRUE(exists(kShortcut));

    Lines removal = setup(removeRequest());
    EXPECT_EQ(removal.back(), "Remove Complete");
    EXPECT_EQ(fileLines(removal),
              (Lines{"Removing - readme.txt", "Removing - support\\zebwin.mnu",
                     "Removing - support\\zeb.ini", "Keeping - support\\user.cfg",
                     "Removing - bin\\zeb.kvx"}));
    EXPECT_EQ(installed("\\support\\user.cfg"), "units=imperial");
    EXPECT_FALSE(exists(std::string(kInstall) + "\\bin"));
    EXPECT_FALSE(exists(kShortcut));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kApplication));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kZebProfile));
}

TEST_F(LauncherTest, ExitStatusTellsWhetherTheSetupReturned) {
    // A missing store is told before the wizard asks anything, whatever the user would do.
    const std::string store = storeBytes();
    std::filesystem::remove(host(kStore));
    for (const std::string& script : {installRequest() + "Close\n", std::string("Close\n")}) {
        const int status = launch(script, 0, nullptr, "answer OK\n");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
        EXPECT_FALSE(exists(kInstall));
    }
    writeFile(kStore, store);
    EXPECT_TRUE(succeeded(launch("Close\n")));
}

// A store with one body byte changed: the launcher says so in a message box and on its
// standard error before the first page, makes nothing and ends with 1.
TEST_F(LauncherTest, DamagedStoreIsToldBeforeTheFirstPageAndInstallsNothing) {
    std::string store = storeBytes();
    store[store.size() - 3] = static_cast<char>(store[store.size() - 3] ^ 0x10);
    writeFile(kStore, store);
    const Snapshot before = snapshot();
    const std::filesystem::path user = machine() / "user.txt";
    const std::filesystem::path transcript = machine() / "user.transcript";
    std::ofstream(user) << "answer OK\n";
    const Outcome run = runLauncher(
        {kStore}, {"KZ_USER_SCRIPT=" + user.string(), "KZ_TRANSCRIPT=" + transcript.string()});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors;
    EXPECT_NE(run.errors.find("error 321 (VeskInstaller): Invalid File Format Detected - "
                              "Exiting: C:\\dist\\zeb.bin"),
              std::string::npos)
        << run.errors;
    std::ifstream in(transcript);
    std::ostringstream shown;
    shown << in.rdbuf();
    EXPECT_NE(shown.str().find("\"Invalid File Format Detected - Exiting\" -> OK"),
              std::string::npos)
        << shown.str();
    EXPECT_EQ(shown.str().find("page "), std::string::npos) << shown.str();
    std::filesystem::remove(user);
    std::filesystem::remove(transcript);
    EXPECT_EQ(snapshot(), before);
}

// Kills a run at each of its steps, checks that what it left is whole, runs setup again and
// compares the machine with that of a run that was never killed.
class KilledRunTest : public LauncherTest {
  protected:
    // Runs `before` (whole setups), then `script` killed at step k for every k, then
    // `script` again, and compares with `before` followed by `script` alone.
    void killEveryStep(const std::vector<std::string>& before, const std::string& script) {
        for (const std::string& b : before)
            ASSERT_TRUE(succeeded(launch(b + "Close\n")));
        std::string log;
        ASSERT_TRUE(succeeded(launch(script + "Close\n", 0, &log)));
        const Snapshot clean = snapshot();
        const int steps = std::stoi(log.substr(log.rfind("steps ") + 6));
        ASSERT_GT(steps, 10);
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k) + " of " + std::to_string(steps));
            TearDown();
            SetUp();
            for (const std::string& b : before)
                ASSERT_TRUE(succeeded(launch(b + "Close\n")));
            const std::string store = storeBytes();
            ASSERT_TRUE(killed(launch(script + "Close\n", k)));
            checkWhole(store);
            ASSERT_TRUE(succeeded(launch(script + "Close\n")));
            EXPECT_EQ(snapshot(), clean);
            if (HasFailure())
                return;
        }
    }
    // Every installed file is one whole body, the hives read and the store is unchanged.
    void checkWhole(const std::string& store) {
        EXPECT_EQ(storeBytes(), store);
        for (const ProductFile& f : productFiles()) {
            const std::string target = kInstall + std::string(f.name);
            if (exists(target)) {
                EXPECT_EQ(readFile(target),
                          f.processPaths ? std::string("home=C:\\Korvane Zeb\n") : f.content)
                    << f.name;
            }
        }
        for (auto root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            Platform::Registry::HKEY key = 0;
            EXPECT_EQ(Platform::Registry::RegOpenKeyExA(root, "Software", 0,
                                                        Platform::Registry::KEY_ALL_ACCESS, &key),
                      Platform::ERROR_SUCCESS);
            Platform::Registry::RegCloseKey(key);
        }
    }
};

TEST_F(KilledRunTest, AnInstallKilledAtAnyStepIsRepairedByRunningSetupAgain) {
    killEveryStep({}, installRequest());
}

TEST_F(KilledRunTest, ARemovalKilledAtAnyStepIsCompletedByRunningItAgain) {
    killEveryStep({installRequest()}, removeRequest());
}

} // namespace
