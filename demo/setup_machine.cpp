// The setup road's machine helper: setup_machine <command> <machine folder> [arguments]
//   create             lays out a fresh machine whose host application is installed but was
//                      never run by its user (so the wizard starts it once)
//   put <host file> <Windows path>
//                      copies a file onto the machine (the stores the launcher is given)
//   autoload <name>    prints the host path of the module that the host's auto-load
//                      registration of <name> names (its REGPATH key's Loader\Module), as
//                      the host finds it
//   delete <Windows path>
//                      deletes an installed file (to show a repair)
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Platform;
using namespace Platform::Registry;

namespace {

const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";

void setText(const std::string& path, const std::string& name, const std::string& text) {
    HKEY key = 0;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const Platform::BYTE*>(text.c_str()),
                   static_cast<Platform::DWORD>(text.size() + 1));
    RegCloseKey(key);
}

std::string getText(const std::string& path, const char* name) {
    HKEY key = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return "";
    char data[1024] = {};
    Platform::DWORD type = 0, size = sizeof data - 1;
    LONG rc =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<Platform::BYTE*>(data), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(data) : "";
}

int fail(const std::string& why) {
    std::cerr << "setup_machine: " << why << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return fail("usage: setup_machine create|put|autoload|delete <machine folder> ...");
    const std::string& command = args[0];
    if (command == "create")
        Platform::Machine::create(args[1]);
    ::setenv(Platform::Machine::kFolderVariable, args[1].c_str(), 1);
    if (command == "create") {
        setText(kRelease, "CurVer", "R14");
        setText(kRelease + "\\R14", "KorvLocation", "C:\\Program Files\\Korvane");
        Platform::Files::createDirectory("C:\\Program Files\\Korvane");
        Platform::Files::createDirectory("C:\\Program Files\\Korvane\\support");
        return 0;
    }
    fs::path host;
    if (command == "put" && args.size() == 4) {
        std::string folder = args[3].substr(0, args[3].find_last_of('\\'));
        Platform::Files::createDirectory(folder);
        if (Platform::Files::hostPath(args[3], host) != ERROR_SUCCESS)
            return fail("no place for " + args[3]);
        fs::copy_file(args[2], host, fs::copy_options::overwrite_existing);
        return 0;
    }
    if (command == "delete" && args.size() == 3)
        return Platform::Files::deleteFile(args[2]) == ERROR_SUCCESS
                   ? 0
                   : fail("cannot delete " + args[2]);
    if (command == "autoload" && args.size() == 3) {
        std::string version = getText(kRelease, "CurVer");
        // As the host finds it: the application's REGPATH names the key whose Loader holds
        // the module's path.
        std::string regPath =
            getText(kRelease + "\\" + version + "\\Applications\\" + args[2], "REGPATH");
        const std::string root = "\\\\HKEY_LOCAL_MACHINE\\";
        if (regPath.compare(0, root.size(), root) == 0)
            regPath = regPath.substr(root.size());
        std::string module = getText(regPath + "\\Loader", "Module");
        if (module.empty())
            return fail("no auto-load registration of " + args[2]);
        if (Platform::Files::hostPath(module, host) != ERROR_SUCCESS)
            return fail("the registered module " + module + " is not on the machine");
        std::cout << host.string() << "\n";
        return 0;
    }
    return fail("unknown command " + command);
}
