// The fresh machine's shell folders and their registry values.
#include "shell_folders.h"

#include "atomic_file.h"
#include "hive.h"
#include "machine_view.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform::internal {

namespace fs = std::filesystem;

namespace {

using Folders = std::vector<std::pair<std::string, std::string>>; // value name, location

// Takes the first windir entry, in any letter case, that names a folder below C:\. The size test
// turns away a bare "C:\", which holds no folder name. A windir of "D:\WIN" is passed over, so the
// family's default folder is used.
std::string windowsFolder(const Machine::Settings& settings, bool windows95) {
    for (const auto& [name, value] : settings.environment)
        if (Text::equalNoCase(name, "windir") && value.size() > 3 &&
            value.compare(0, 3, "C:\\") == 0)
            return value;
    return windows95 ? "C:\\WINDOWS" : "C:\\WINNT";
}

// The host folder of a "C:\..." path of the machine in `where`.
fs::path hostFolder(const fs::path& where, const std::string& location) {
    fs::path host = driveFolder(where, 'C');
    // Drops the three characters of "C:\", so a location must be at least that long.
    std::string rest = location.substr(3);
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        // Empty parts from doubled or trailing backslashes are skipped. "C:\WINNT\Profiles" adds
        // "WINNT", then "Profiles".
        if (end > start)
            host /= rest.substr(start, end - start);
        start = end + 1;
    }
    return host;
}

void writeHive(const fs::path& where, const std::string& rootName, const Folders& folders) {
    HiveKey root;
    HiveKey* key = &root;
    std::string path = kShellFoldersKey;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        bool created = false;
        // Each step goes one level down from the root, so after the last part key stands at the
        // shell folders' key, even when there are no values to put into it.
        key = &key->obtainKey(path.substr(start, end - start), created);
        start = end + 1;
    }
    for (const auto& [name, location] : folders) {
        std::vector<BYTE> data(location.begin(), location.end());
        // The data of a REG_SZ value includes its terminating null, which the string's characters
        // lack.
        data.push_back(0);
        key->values.push_back(HiveValue{name, Registry::REG_SZ, std::move(data)});
    }
    fs::path file = where / "registry" / (rootName + ".hive");
    if (!writeFileAtomically(file, formatHive(root, rootName)))
        throw MachineError("cannot write " + file.string());
}

} // namespace

void seedShellFolders(const fs::path& where, const Machine::Settings& settings) {
    if (!settings.hasDrive('C'))
        return;
    bool windows95 = settings.platform == Machine::kWindows95Family;
    std::string windows = windowsFolder(settings, windows95);
    std::string common = windows + "\\Profiles\\All Users";
    std::string own = windows95 ? windows : windows + "\\Profiles\\" + settings.user;
    Folders machine;
    if (!windows95)
        machine = {{"Common Desktop", common + "\\Desktop"},
                   {"Common Programs", common + "\\Start Menu\\Programs"},
                   {"Common Start Menu", common + "\\Start Menu"}};
    Folders user{{"Desktop", own + "\\Desktop"},
                 {"Programs", own + "\\Start Menu\\Programs"},
                 {"Start Menu", own + "\\Start Menu"}};
    for (const Folders* list : {&machine, &user})
        for (const auto& entry : *list)
            fs::create_directories(hostFolder(where, entry.second));
    for (const auto& [name, value] : settings.environment)
        if (Text::equalNoCase(name, "TEMP") && value.size() > 3 && value.compare(0, 3, "C:\\") == 0)
            fs::create_directories(hostFolder(where, value));
    writeHive(where, "HKEY_LOCAL_MACHINE", machine);
    writeHive(where, "HKEY_CURRENT_USER", user);
}

} // namespace Platform::internal
