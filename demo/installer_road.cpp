// The installer's road through the file tools, on a fresh machine folder:
//   installer_road <store file on the host> <machine folder>
// It puts the store on the machine, writes the installation record, installs the store's
// folders and files with their captions, edits installed files and installs again to show
// the per-file decisions and the backup, then removes the installation.
#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/file_numbers.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/registry.h"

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
    ObjectRef folders = lists[2], files = lists[3];
    label->clearShown();
    Variant ok;
    if (installing) {
        folders->call("Install", {Variant(ObjectRef(bar))});
        ok = files->call("Install", {Automation::ref(number), Variant(ObjectRef(label)),
                                     Variant(ObjectRef(bar))});
    } else {
        ok = files->call("Remove", {Automation::ref(number), Variant(ObjectRef(label)),
                                    Variant(ObjectRef(bar))});
        folders->call("Remove", {Variant(ObjectRef(bar))});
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: installer_road <store file> <machine folder>\n";
        return 1;
    }
    try {
        fs::remove_all(argv[2]);
        Platform::Machine::create(argv[2]);
        ::setenv(Platform::Machine::kFolderVariable, fs::absolute(argv[2]).c_str(), 1);
        seedHost();
        Platform::Files::createDirectory("C:\\setup");
        Platform::Files::createDirectory(kInstall);
        fs::copy_file(argv[1], hostOf(kStore));
        std::cout << "store " << kStore << ": " << fs::file_size(hostOf(kStore)) << " bytes\n";

        ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
        record->put("InstallLocation", Variant(kInstall));
        record->put("GroupName", Variant("Korvane Zeb"));
        record->put("InstallationSource", Variant(kStore));
        record->put("InstallationLevel", Variant(std::int32_t(1)));
        std::cout << "installation record: folder " << record->get("InstallLocation").toString()
                  << ", level " << record->get("InstallationLevel").toLong()
                  << " (Partial), store folder "
                  << record->get("InstallationSourceDirectory").toString() << "\n";

        auto label = std::make_shared<Platform::Label>();
        auto bar = std::make_shared<Platform::PictureBox>(3000, 300);

        std::cout << "\n-- first installation --\n";
        run(true, label, bar);
        listInstallFolder();
        std::cout << "  support\\zeb.ini as installed:\n"
                  << contentOf(kInstall + "\\support\\zeb.ini");

        std::cout << "\n-- the user edits readme.txt, ZebWin.mnu and user.cfg; installs again --\n";
        writeText(kInstall + "\\readme.txt", "my notes\n");
        writeText(kInstall + "\\support\\ZebWin.mnu", "***MENUGROUP=ZEB\n[My own menu]\n");
        writeText(kInstall + "\\support\\user.cfg", "units=imperial\n");
        run(true, label, bar);
        std::cout << "  readme.txt now: " << contentOf(kInstall + "\\readme.txt");
        std::cout << "  support\\zebwin.mnu Backup holds the edit:\n"
                  << contentOf(kInstall + "\\support\\ZebWin.mnu Backup");
        std::cout << "  support\\user.cfg kept: " << contentOf(kInstall + "\\support\\user.cfg");

        std::cout << "\n-- removal --\n";
        run(false, label, bar);
        std::cout << "  left behind (edited or not the product's own):\n";
        listInstallFolder();
    } catch (const Automation::Error& e) {
        std::cerr << "installer_road: " << e.description() << " (error " << e.number() << ")\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "installer_road: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
