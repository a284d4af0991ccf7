// The installer's road through the file tools, on a fresh machine folder:
//   installer_road <store file on the host> <machine folder>
// It puts the store on the machine, writes the installation record, installs the store's
// folders and files with their captions, registers its auto-load entries and makes its
// shortcuts, edits installed files and installs again to show the per-file decisions and
// the backup, then removes the installation. Then it does the same on a second machine set
// to Windows NT 3.51 (<machine folder>-nt351), where the shortcuts become a Program Manager
// group, and prints what Program Manager was sent.
#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/file_numbers.h"
#include "platform/files.h"
#include "product_shortcuts.h"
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

// The host application's release, so that %KORV% has a folder to expand to.
void seedHost() {
    using namespace Platform::Registry;
    auto set = [](const std::string& path, const std::string& name, const std::string& text) {
        HKEY key = 0;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const Platform::BYTE*>(text.c_str()),
                       static_cast<Platform::DWORD>(text.size() + 1));
        RegCloseKey(key);
    };
    set("Software\\Kestavon\\Korvane\\Q7.0", "CurVer", "R14");
    set("Software\\Kestavon\\Korvane\\Q7.0\\R14", "KorvLocation", "C:\\Program Files\\Korvane");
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

// One pass of the file tools over the store: its four sections read in order, then the
// folders and files installed (or the files and folders removed).
void run(bool installing, const std::shared_ptr<Platform::Label>& label,
         const std::shared_ptr<Platform::PictureBox>& bar) {
    std::int32_t n = Platform::FileNumbers::freeFile();
    if (Platform::FileNumbers::open(n, kStore, Platform::Files::OpenMode::Read))
        throw std::runtime_error("cannot open the store");
    Variant number = n;
    std::vector<ObjectRef> lists;
    for (const char* list : {"AutoLoadInfos", "Icons", "Directories", "Files"}) {
        lists.push_back(Automation::createObject(std::string("VeskInstallerFileTools.") + list));
        lists.back()->call("Read", {Automation::ref(number)});
    }
    ObjectRef autoLoad = lists[0], icons = lists[1], folders = lists[2], files = lists[3];
    label->clearShown();
    Variant ok;
    if (installing) {
        folders->call("Install", {Variant(ObjectRef(bar))});
        ok = files->call("Install", {Automation::ref(number), Variant(ObjectRef(label)),
                                     Variant(ObjectRef(bar))});
        autoLoad->call("Install");
        icons->call("Install");
    } else {
        ok = files->call("Remove", {Automation::ref(number), Variant(ObjectRef(label)),
                                    Variant(ObjectRef(bar))});
        folders->call("Remove", {Variant(ObjectRef(bar))});
        autoLoad->call("Remove");
        VeskInstallerFileTools::RemoveProductShortcuts(kInstall, kStore);
    }
    Platform::FileNumbers::close(n);
    for (const std::string& caption : label->shown())
        std::cout << "  " << caption << "\n";
    const auto& shapes = bar->shapes();
    std::cout << "  (progress bar ";
    if (shapes.empty())
        std::cout << "cleared";
    else
        std::cout << shapes.back().x2 << " of " << bar->get("Width").toDouble();
    std::cout << "; Files result " << (ok.toBool() ? "True" : "False") << ")\n";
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
        std::cout << "  " << (t[i].acknowledged ? "ack  " : "nack ") << t[i].command << "\n";
}

// A fresh machine in `folder` with the host, the store and the installation record.
void prepareMachine(const fs::path& folder, const std::string& storeOnHost,
                    const Platform::Machine::Settings& settings) {
    fs::remove_all(folder);
    Platform::Machine::create(folder, settings);
    ::setenv(Platform::Machine::kFolderVariable, fs::absolute(folder).c_str(), 1);
    seedHost();
    Platform::Files::createDirectory("C:\\setup");
    Platform::Files::createDirectory(kInstall);
    fs::copy_file(storeOnHost, hostOf(kStore));
    ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
    record->put("InstallLocation", Variant(kInstall));
    record->put("GroupName", Variant("Korvane Zeb 5.1"));
    record->put("InstallationSource", Variant(kStore));
    record->put("InstallationLevel", Variant(std::int32_t(1)));
}

// The installation and removal on a machine set to Windows NT 3.51.
void windowsNT351Road(const fs::path& folder, const std::string& storeOnHost) {
    Platform::Machine::Settings settings;
    settings.version = "3.51";
    prepareMachine(folder, storeOnHost, settings);
    std::cout << "\n== Windows NT 3.51 (machine " << folder.string() << ") ==\n";
    auto label = std::make_shared<Platform::Label>();
    auto bar = std::make_shared<Platform::PictureBox>(3000, 300);
    std::cout << "\n-- installation --\n";
    run(true, label, bar);
    std::cout << "  Program Manager was sent:\n";
    printTranscript(0);
    std::cout << "  (the item for korv.exe is not sent: its arguments hold double quotes,\n"
                 "   which would end Program Manager's command)\n";
    listProgramManager();
    std::cout << "  shortcut files:\n";
    listShortcuts();
    std::size_t sent = Platform::ProgMan::transcript().size();
    std::cout << "\n-- removal --\n";
    run(false, label, bar);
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

        ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
        std::cout << "installation record: folder " << record->get("InstallLocation").toString()
                  << ", group " << record->get("GroupName").toString() << ", level "
                  << record->get("InstallationLevel").toLong() << " (Partial), store folder "
                  << record->get("InstallationSourceDirectory").toString() << "\n";

        auto label = std::make_shared<Platform::Label>();
        auto bar = std::make_shared<Platform::PictureBox>(3000, 300);

        std::cout << "\n-- first installation --\n";
        run(true, label, bar);
        listInstallFolder();
        std::cout << "  support\\zeb.ini as installed:\n"
                  << contentOf(kInstall + "\\support\\zeb.ini");
        std::cout << "  shortcuts (Windows NT 4):\n";
        listShortcuts();
        std::cout << "  auto-load entries:\n";
        listAutoLoad();

        std::cout << "\n-- the user edits readme.txt, ZebWin.mnu and user.cfg; installs again --\n";
        writeText(kInstall + "\\readme.txt", "my notes\n");
        writeText(kInstall + "\\support\\ZebWin.mnu", "***MENUGROUP=ZEB\n[My own menu]\n");
        writeText(kInstall + "\\support\\user.cfg", "units=imperial\n");
        run(true, label, bar);
        std::cout << "  readme.txt now: " << contentOf(kInstall + "\\readme.txt");
        std::cout << "  support\\zebwin.mnu Backup holds the edit:\n"
                  << contentOf(kInstall + "\\support\\ZebWin.mnu Backup");
        std::cout << "  support\\user.cfg kept: " << contentOf(kInstall + "\\support\\user.cfg");

        std::cout << "\n-- another program's shortcut is made; removal --\n";
        {
            Variant target("C:\\WINNT\\notepad.exe"), arguments(""), path("\\Accessories\\Notepad");
            Automation::createObject("VeskInstallerSystem.UserPrograms")
                ->call("NewShortcut", {Automation::ref(target), Automation::ref(arguments),
                                       Automation::ref(path)});
        }
        run(false, label, bar);
        std::cout << "  left behind (edited or not the product's own):\n";
        listInstallFolder();
        std::cout << "  shortcuts:\n";
        listShortcuts();
        std::cout << "  auto-load entries:\n";
        listAutoLoad();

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
