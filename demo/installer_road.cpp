// The installer's road through the outside launcher and the setup program, on a fresh
// machine folder:
//   installer_road <store file on the host> <machine folder>
// It puts the store and a host on the machine and runs whole setups through the launcher,
// the setup wizard's part played by its scripted stand-in: an installation (the record,
// folders and files with their captions, auto-load entries, shortcuts, the host profile),
// edits of installed files and an update that shows the per-file decisions and the backup,
// a repair of a deleted file, then the removal. Then it does the same on a second machine set
// to Windows NT 3.51 (<machine folder>-nt351), where the shortcuts become a Program Manager
// group, and prints what Program Manager was sent.
#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/progman.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using Automation::ObjectRef;
using Automation::Variant;

namespace {

const std::string kStore = "C:\\setup\\zeb51.bin";
const std::string kInstall = "C:\\Korvane Zeb 5.1";

// The host application's release, so that %KORV% has a folder to expand to, and the user's
// current profile, from which the product's own profile is copied.
void seedHost() {
    using namespace Platform::Registry;
    auto set = [](const std::string& path, const std::string& name, const std::string& text,
                  HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = 0;
        RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const Platform::BYTE*>(text.c_str()),
                       static_cast<Platform::DWORD>(text.size() + 1));
        RegCloseKey(key);
    };
    set("Software\\Kestavon\\Korvane\\Q7.0", "CurVer", "R14");
    set("Software\\Kestavon\\Korvane\\Q7.0\\R14", "KorvLocation", "C:\\Program Files\\Korvane");
    const std::string profiles = "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles";
    set(profiles, "", "Standard", HKEY_CURRENT_USER);
    set(profiles + "\\Standard\\General", "KORV", "C:\\Program Files\\Korvane\\Support",
        HKEY_CURRENT_USER);
    set(profiles + "\\Standard\\General Configuration", "MenuFile",
        "C:\\Program Files\\Korvane\\korv", HKEY_CURRENT_USER);
}

fs::path hostOf(const std::string& windowsPath) {
    fs::path host;
    Platform::Files::hostPath(windowsPath, host);
    return host;
}

std::string contentOf(const std::string& windowsPath) {
    std::ifstream in(hostOf(windowsPath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& windowsPath, const std::string& text) {
    std::ofstream(hostOf(windowsPath), std::ios::binary) << text;
}

// One whole setup through the outside launcher, as a user starts it: the launcher creates
// the setup program's Installer and calls Install with the store's path; the setup wizard's
// scripted stand-in posts one request ("Install" with the folder, group, level and all four
// choices, or "Remove") and then "Close", standing in for the user as well (the scripted
// user the launcher needs has no steps of its own). Prints the captions the run showed.
void run(bool installing) {
    const fs::path machine = Platform::Machine::folder();
    const fs::path script = machine / "wizard-script.txt";
    const fs::path log = machine / "wizard-log.txt";
    std::ofstream(script) << (installing ? "Install|" + kInstall + "|Korvane Zeb 5.1|1|1|1|1|1\n"
                                         : "Remove|" + kInstall + "|Korvane Zeb 5.1|1\n")
                          << "Close\n";
    fs::remove(log);
    const std::string launcher =
        (fs::read_symlink("/proc/self/exe").parent_path() / "setup_launcher").string();
    std::string command = "KZ_CLASSES=VeskInstaller.InstallationWindows=ScriptedWizard "
                          "KZ_USER_SCRIPT=/dev/null KZ_WINDOWS= KZ_WIZARD_SCRIPT='" +
                          script.string() + "' KZ_WIZARD_LOG='" + log.string() + "' '" + launcher +
                          "' '" + kStore + "'";
    std::cout << "  setup_launcher " << kStore << "\n";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::vector<std::string> pages;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("caption ", 0) == 0)
            std::cout << "    " << line.substr(8) << "\n";
        else if (line.rfind("event Page", 0) == 0)
            pages.push_back(line.substr(6));
    // "Page 7 hidden" is told as "the wizard hid its page 7".
    for (const std::string& page : pages) {
        const std::size_t space = page.rfind(' ');
        const std::string state = page.substr(space + 1);
        const std::string verb = state == "hidden" ? "hid" : state == "shown" ? "showed" : state;
        std::cout << "    (the wizard " << verb << " its page" << page.substr(4, space - 4)
                  << ")\n";
    }
    std::cout << "  (launcher exit status " << status << ")\n";
    fs::remove(script);
    fs::remove(log);
    if (status != 0)
        throw std::runtime_error("the setup failed");
}

// Every entry below the install folder, with its size.
void listInstallFolder() {
    fs::path root = hostOf(kInstall);
    std::vector<std::string> lines;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        lines.push_back(e.is_directory() ? rel + "/"
                                         : rel + " (" + std::to_string(e.file_size()) + " bytes)");
    }
    std::sort(lines.begin(), lines.end());
    if (lines.empty())
        std::cout << "  (empty)\n";
    for (const std::string& l : lines)
        std::cout << "  " << l << "\n";
}

// Every shortcut file on drive C, with its target and arguments.
void listShortcuts() {
    fs::path root = hostOf("C:\\");
    std::vector<std::string> lines;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".lnk")
            continue;
        std::string windows = "C:\\" + fs::relative(e.path(), root).string();
        std::replace(windows.begin(), windows.end(), '/', '\\');
        ObjectRef shell = Automation::createObject("VeskInstallerComponents.ShellInterface");
        Variant link(windows);
        lines.push_back(windows + "\n      -> " +
                        shell->call("GetShortcutPath", {Automation::ref(link)}).toString() + " " +
                        shell->call("GetShortcutArguments", {Automation::ref(link)}).toString());
    }
    std::sort(lines.begin(), lines.end());
    if (lines.empty())
        std::cout << "  (no shortcuts)\n";
    for (const std::string& l : lines)
        std::cout << "  " << l << "\n";
}

// Every value below a key of HKEY_LOCAL_MACHINE and its sub-keys, as "key\name = text".
std::size_t listKey(const std::string& path, const std::string& indent = "  ") {
    using namespace Platform::Registry;
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != 0) {
        std::cout << indent << path << " (none)\n";
        return 0;
    }
    std::size_t shown = 0;
    std::vector<std::string> subKeys;
    for (Platform::DWORD i = 0;; ++i) {
        char name[256];
        Platform::BYTE data[1024];
        Platform::DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != 0)
            break;
        std::string text =
            type == REG_DWORD
                ? std::to_string(data[0] | data[1] << 8 | data[2] << 16)
                : std::string(reinterpret_cast<char*>(data), dataSize ? dataSize - 1 : 0);
        std::cout << indent << path << "\\" << name << " = " << text << "\n";
        ++shown;
    }
    for (Platform::DWORD i = 0;; ++i) {
        char name[256];
        Platform::DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != 0)
            break;
        subKeys.push_back(name);
    }
    RegCloseKey(key);
    for (const std::string& sub : subKeys)
        shown += listKey(path + "\\" + sub, indent);
    return shown;
}

void listAutoLoad() {
    if (listKey("Software\\Kestavon\\Korvane\\Q7.0\\R14\\Applications") +
            listKey("Software\\Kestavon\\Korvane Zeb\\Auto Load") ==
        0)
        std::cout << "  (no auto-load entries)\n";
}

// The values of the product's host profile that the run sets.
void listProfile() {
    using namespace Platform::Registry;
    const std::string profile =
        "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles\\Korvane Zeb Profile";
    for (const auto& [section, name] : std::vector<std::pair<std::string, std::string>>{
             {"\\General", "KORV"},
             {"\\General", "NoStartUpDialog"},
             {"\\General Configuration", "MenuFile"}}) {
        HKEY key = 0;
        Platform::BYTE data[1024];
        Platform::DWORD size = sizeof data, type = 0;
        std::string text = "(none)";
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (profile + section).c_str(), 0, KEY_ALL_ACCESS,
                          &key) == 0 &&
            RegQueryValueExA(key, name.c_str(), nullptr, &type, data, &size) == 0)
            text = type == REG_DWORD
                       ? std::to_string(data[0])
                       : std::string(reinterpret_cast<char*>(data), size ? size - 1 : 0);
        RegCloseKey(key);
        std::cout << "  Korvane Zeb Profile" << section << "\\" << name << " = " << text << "\n";
    }
}

void listProgramManager() {
    std::vector<Platform::ProgMan::Group> groups = Platform::ProgMan::groups();
    if (groups.empty())
        std::cout << "  (no Program Manager groups)\n";
    for (const Platform::ProgMan::Group& g : groups) {
        std::cout << "  group " << g.name << "\n";
        for (const Platform::ProgMan::Item& i : g.items)
            std::cout << "    item " << i.name << ": " << i.commandLine << " (icon " << i.iconPath
                      << ", in " << i.defaultFolder << ")\n";
    }
}

void printTranscript(std::size_t from) {
    std::vector<Platform::ProgMan::TranscriptEntry> t = Platform::ProgMan::transcript();
    for (std::size_t i = from; i < t.size(); ++i)
        std::cout << "  " << (t[i].acknowledged ? "done:    " : "refused: ") << t[i].command
                  << "\n";
}

// A fresh machine in `folder` with the host and the store.
void prepareMachine(const fs::path& folder, const std::string& storeOnHost,
                    const Platform::Machine::Settings& settings) {
    fs::remove_all(folder);
    Platform::Machine::create(folder, settings);
    ::setenv(Platform::Machine::kFolderVariable, fs::absolute(folder).c_str(), 1);
    seedHost();
    Platform::Files::createDirectory("C:\\setup");
    fs::copy_file(storeOnHost, hostOf(kStore));
}

// The installation and removal on a machine set to Windows NT 3.51.
void windowsNT351Road(const fs::path& folder, const std::string& storeOnHost) {
    Platform::Machine::Settings settings;
    settings.version = "3.51";
    prepareMachine(folder, storeOnHost, settings);
    std::cout << "\n== Windows NT 3.51 (machine " << folder.string() << ") ==\n";
    std::cout << "\n-- installation --\n";
    run(true);
    std::cout << "  Program Manager was sent (it refuses to replace an item it does not hold yet;\n"
                 "  the item is then added):\n";
    printTranscript(0);
    std::cout << "  (the command line of korv.exe holds double quotes, so it goes in double\n"
                 "   quotes with its own doubled, and arrives as one argument)\n";
    listProgramManager();
    std::cout << "  shortcut files:\n";
    listShortcuts();
    std::size_t sent = Platform::ProgMan::transcript().size();
    std::cout << "\n-- removal --\n";
    run(false);
    std::cout << "  Program Manager was sent:\n";
    printTranscript(sent);
    listProgramManager();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: installer_road <store file> <machine folder>\n";
        return 1;
    }
    try {
        prepareMachine(argv[2], argv[1], {});
        std::cout << "store " << kStore << ": " << fs::file_size(hostOf(kStore)) << " bytes\n";

        std::cout << "\n-- first installation (Partial) --\n";
        run(true);
        ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
        std::cout << "  installation record: folder " << record->get("InstallLocation").toString()
                  << ", group " << record->get("GroupName").toString() << ", level "
                  << record->get("InstallationLevel").toLong() << ", store "
                  << record->get("InstallationSource").toString() << "\n";
        listInstallFolder();
        std::cout << "  support\\zeb.ini as installed:\n"
                  << contentOf(kInstall + "\\support\\zeb.ini");
        std::cout << "  shortcuts (Windows NT 4):\n";
        listShortcuts();
        std::cout << "  auto-load entries:\n";
        listAutoLoad();
        std::cout << "  the product's host profile:\n";
        listProfile();

        std::cout << "\n-- the user edits readme.txt, ZebWin.mnu and user.cfg; installs again --\n";
        writeText(kInstall + "\\readme.txt", "my notes\n");
        writeText(kInstall + "\\support\\ZebWin.mnu", "***MENUGROUP=ZEB\n[My own menu]\n");
        writeText(kInstall + "\\support\\user.cfg", "units=imperial\n");
        run(true);
        std::cout << "  readme.txt now: " << contentOf(kInstall + "\\readme.txt");
        std::cout << "  support\\zebwin.mnu Backup holds the edit:\n"
                  << contentOf(kInstall + "\\support\\ZebWin.mnu Backup");
        std::cout << "  support\\user.cfg kept: " << contentOf(kInstall + "\\support\\user.cfg");

        std::cout << "\n-- bin\\zeb.kvx is deleted; a repair puts it back --\n";
        fs::remove(hostOf(kInstall + "\\bin\\zeb.kvx"));
        run(true);

        std::cout << "\n-- another program's shortcut is made; removal --\n";
        {
            Variant target("C:\\WINNT\\notepad.exe"), arguments(""), path("\\Accessories\\Notepad");
            Automation::createObject("VeskInstallerSystem.UserPrograms")
                ->call("NewShortcut", {Automation::ref(target), Automation::ref(arguments),
                                       Automation::ref(path)});
        }
        run(false);
        std::cout << "  left behind (edited or not the product's own):\n";
        listInstallFolder();
        std::cout << "  shortcuts:\n";
        listShortcuts();
        std::cout << "  auto-load entries:\n";
        listAutoLoad();
        std::cout << "  installation record (product key): "
                  << (record->get("InstallLocation").toString().empty() ? "gone" : "still there")
                  << "\n";
        std::cout << "  the product's host profile stays:\n";
        listProfile();

        windowsNT351Road(std::string(argv[2]) + "-nt351", argv[1]);
    } catch (const Automation::Error& e) {
        std::cerr << "installer_road: " << e.description() << " (error " << e.number() << ")\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "installer_road: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
