// The fixture of the setup tests: a fresh machine with a host (release R14, current profile
// "Standard"), the product's store C:\dist\zeb.bin packed from C:\src, a FileStore to run it
// and the setup launcher to start whole setups with the scripted wizard.
#pragma once

#include "machine_test.h"
#include "pack.h"
#include "scripted_window.h"

#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/message_box.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sstream>
#include <vector>

extern char** environ;

namespace setup_test {

using namespace Automation;

constexpr const char* kStore = "C:\\dist\\zeb.bin";
constexpr const char* kSource = "C:\\src";
constexpr const char* kInstall = "C:\\Korvane Zeb";
constexpr const char* kProductKey = "Software\\Kestavon\\Korvane Zeb";
constexpr const char* kProfiles = "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles";
constexpr const char* kZebProfile =
    "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles\\Korvane Zeb Profile";

// The catalogue's files: name, content and manifest settings.
struct ProductFile {
    const char* name;
    const char* content;
    std::int32_t backupMode;
    bool processPaths;
};
inline const std::vector<ProductFile>& productFiles() {
    static const std::vector<ProductFile> files{
        {"\\readme.txt", "read me\n", 0, false},
        {"\\support\\ZebWin.mnu", "***MENUGROUP=ZEB\n", 1, false},
        {"\\support\\zeb.ini", "home=%ZEB%\n", 0, true},
        {"\\support\\user.cfg", "units=metric\n", 2, false},
        {"\\bin\\zeb.kvx", "module", 0, false},
    };
    return files;
}

// What a machine folder holds: every file's content and every folder ("<folder>"), by path
// relative to the machine folder, without the temporary files a killed run may leave.
using Snapshot = std::map<std::string, std::string>;

class SetupTest : public installer_test::MachineTest {
  protected:
    void SetUp() override;

    // A FileStore initialised with the store.
    ObjectRef fileStore() const;
    Snapshot snapshot() const;
    std::string storeBytes() const { return readFile(kStore); }

    // Runs the launcher on the store with the scripted wizard playing `script` (the scripted
    // user, headless, playing `user`: the answers to message boxes); gives the wait status.
    // With `killAt` the run kills itself at that step; `log`, when given, receives the
    // wizard's log (empty when the run was killed).
    int launch(const std::string& script, int killAt = 0, std::string* log = nullptr,
               const std::string& user = "") const;

    // What a launcher run gave: its wait status and its two output streams.
    struct Outcome {
        int status = 0;
        std::string out, errors;
    };
    // Runs the launcher with `args` in this process's environment without the user's choice
    // of face (KZ_WINDOWS, KZ_USER_SCRIPT, KZ_TRANSCRIPT, DISPLAY), with `settings`
    // ("NAME=value") in place of those it has. A run still going after two minutes is killed:
    // it hung.
    Outcome runLauncher(const std::vector<std::string>& args,
                        const std::vector<std::string>& settings = {}) const;

    // The labels and bars the direct runs draw on.
    std::shared_ptr<Platform::Label> label_ = std::make_shared<Platform::Label>();
    std::shared_ptr<Platform::PictureBox> bar_ = std::make_shared<Platform::PictureBox>(1000, 20);
};

// The script lines of the scripted wizard.
std::string installRequest(bool files = true, bool profile = true, bool icons = true,
                           bool autoLoader = true, const std::string& folder = kInstall,
                           std::int32_t level = 0);
std::string removeRequest(const std::string& folder = kInstall);

// Whether a wait status tells of a process ended by SIGKILL; of one that exited with 0.
bool killed(int status);
bool succeeded(int status);

inline void SetupTest::SetUp() {
    MachineTest::SetUp();
    seedText(Platform::Registry::HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0", "CurVer",
             "R14");
    seedText(Platform::Registry::HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0\\R14",
             "KorvLocation", "C:\\Program Files\\Korvane");
    seedText(Platform::Registry::HKEY_CURRENT_USER, kProfiles, "", "Standard");
    seedText(Platform::Registry::HKEY_CURRENT_USER, std::string(kProfiles) + "\\Standard\\General",
             "KORV", "C:\\Program Files\\Korvane\\Support");
    seedText(Platform::Registry::HKEY_CURRENT_USER,
             std::string(kProfiles) + "\\Standard\\General Configuration", "MenuFile",
             "C:\\Program Files\\Korvane\\korv");
    makeFolder("C:\\dist");
    zebpack::Manifest manifest;
    manifest.source = kSource;
    manifest.autoLoads.push_back({"Korvane Zeb", "%ZEB%\\bin\\zeb.kvx", "ZEB"});
    manifest.shortcuts.push_back(
        {"Korvane Zeb Read Me", "%ZEB%\\readme.txt", "", "%ZEB%", "", true, false, false, true});
    manifest.folders = {"\\support", "\\bin"};
    for (const std::string& f : manifest.folders)
        makeFolder(kSource + f);
    for (const ProductFile& f : productFiles()) {
        writeFile(kSource + std::string(f.name), f.content);
        manifest.files.push_back({f.name, 0, f.backupMode, f.processPaths, false});
    }
    ASSERT_TRUE(zebpack::pack(manifest, kStore));
    Platform::clearShownMessages();
}

inline ObjectRef SetupTest::fileStore() const {
    ObjectRef store = installer_test::create("VeskInstallerFileTools.FileStore");
    store->call("Initialise", {Variant(kStore)});
    return store;
}

inline Snapshot SetupTest::snapshot() const {
    Snapshot shot;
    for (const auto& e : std::filesystem::recursive_directory_iterator(machine())) {
        std::string name = e.path().filename().string();
        if (name.find(".kz-new-") != std::string::npos ||
            name.find(".hive.tmp") != std::string::npos ||
            (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0))
            continue;
        std::string rel = std::filesystem::relative(e.path(), machine()).string();
        if (e.is_directory()) {
            shot[rel] = "<folder>";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            shot[rel] = text.str();
        }
    }
    return shot;
}

inline int SetupTest::launch(const std::string& script, int killAt, std::string* log,
                             const std::string& user) const {
    const std::filesystem::path scriptFile = machine() / "wizard-script.txt";
    const std::filesystem::path logFile = machine() / "wizard-log.txt";
    const std::filesystem::path userFile = machine() / "user-script.txt";
    std::ofstream(scriptFile) << script;
    std::ofstream(userFile) << user;
    std::filesystem::remove(logFile);
    std::vector<std::string> variables;
    // The user's own choice of face is left out: the scripted user always plays.
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("KZ_WINDOWS=", 0) != 0 && v.rfind("KZ_USER_SCRIPT=", 0) != 0 &&
            v.rfind("KZ_TRANSCRIPT=", 0) != 0)
            variables.push_back(v);
    }
    variables.push_back(std::string(Automation::kClassesVariable) +
                        "=VeskInstaller.InstallationWindows=ScriptedWizard");
    variables.push_back("KZ_WIZARD_SCRIPT=" + scriptFile.string());
    variables.push_back("KZ_WIZARD_LOG=" + logFile.string());
    variables.push_back("KZ_USER_SCRIPT=" + userFile.string());
    if (killAt > 0)
        variables.push_back("KZ_KILL_AT_STEP=" + std::to_string(killAt));
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = SETUP_LAUNCHER_PROGRAM;
    std::string store = kStore;
    char* argv[] = {program.data(), store.data(), nullptr};
    pid_t child = ::fork();
    if (child == 0) {
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::error_code ec;
    std::filesystem::remove(scriptFile, ec);
    std::filesystem::remove(userFile, ec);
    if (log) {
        std::ifstream in(logFile);
        std::ostringstream text;
        text << in.rdbuf();
        *log = text.str();
    }
    std::filesystem::remove(logFile, ec);
    return status;
}

inline SetupTest::Outcome SetupTest::runLauncher(const std::vector<std::string>& args,
                                                 const std::vector<std::string>& settings) const {
    const std::filesystem::path outFile = machine() / "launcher-out.txt";
    const std::filesystem::path errorFile = machine() / "launcher-errors.txt";
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const std::string name = v.substr(0, v.find('=') + 1);
        bool left = false;
        for (const char* face : {"KZ_WINDOWS=", "KZ_USER_SCRIPT=", "KZ_TRANSCRIPT=", "DISPLAY="})
            left = left || name == face;
        for (const std::string& setting : settings)
            left = left || setting.rfind(name, 0) == 0;
        if (!left)
            variables.push_back(v);
    }
    variables.insert(variables.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{SETUP_LAUNCHER_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        std::freopen(outFile.c_str(), "w", stdout);
        std::freopen(errorFile.c_str(), "w", stderr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Outcome outcome;
    for (int waited = 0; ::waitpid(child, &outcome.status, WNOHANG) == 0; ++waited) {
        if (waited == 12000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &outcome.status, 0);
            ADD_FAILURE() << "the launcher hung";
            break;
        }
        ::usleep(10000);
    }
    auto take = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return text.str();
    };
    outcome.out = take(outFile);
    outcome.errors = take(errorFile);
    return outcome;
}

inline std::string installRequest(bool files, bool profile, bool icons, bool autoLoader,
                                  const std::string& folder, std::int32_t level) {
    auto flag = [](bool b) { return b ? "1" : "0"; };
    return "Install|" + folder + "|Korvane Zeb|" + std::to_string(level) + "|" + flag(files) + "|" +
           flag(profile) + "|" + flag(icons) + "|" + flag(autoLoader) + "\n";
}

inline std::string removeRequest(const std::string& folder) {
    return "Remove|" + folder + "|Korvane Zeb|0\n";
}

inline bool killed(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

inline bool succeeded(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace setup_test
