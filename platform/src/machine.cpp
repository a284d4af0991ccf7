// The machine folder and its settings file.
#include "platform/machine.h"

#include "atomic_file.h"
#include "machine_view.h"
#include "shell_folders.h"

#include "platform/text.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <sstream>

namespace Platform::Machine {

namespace fs = std::filesystem;

namespace {

// Keeps a simulated machine as a folder with machine.ini, a registry folder and one folder per
// drive. Settings are written by formatSettings() and read back by parseSettings(), so a new
// setting needs a line in both. Reads go through currentMachine(), which parses the file again
// only when its stat data no longer proves it unchanged; saveSettings() replaces the file, and the
// next read notices.
fs::path settingsPath(const fs::path& machine) {
    return machine / "machine.ini";
}

std::string formatSettings(const Settings& s) {
    std::ostringstream out;
    out << "; A simulated Windows machine for the installer's platform stand-ins.\n"
        << "[System]\n"
        << "Platform=" << s.platform << "\n"
        << "Version=" << s.version << "\n"
        << "User=" << s.user << "\n"
        << "CurrentDirectory=" << s.currentDirectory << "\n"
        << "Drives=" << s.drives << "\n"
        << "[Environment]\n";
    for (const auto& [name, value] : s.environment)
        out << name << "=" << value << "\n";
    out << "[FreeSpace]\n";
    for (const auto& [drive, bytes] : s.freeSpace)
        out << drive << "=" << bytes << "\n";
    out << "[Korvane]\n"
        << "Running=" << (s.hostRunning ? 1 : 0) << "\n";
    out << "[ProgMan]\n"
        << "Running=" << (s.progManRunning ? 1 : 0) << "\n";
    return out.str();
}

Settings parseSettings(const std::string& text) {
    Settings s;
    // Drops whatever environment a default Settings brings, so the result holds the file's entries
    // alone.
    s.environment.clear();
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        // Accepts files with CRLF line ends, as getline() leaves the '\r' in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            throw MachineError("machine.ini: line without '=': " + line);
        // The first '=' splits the line, so a value may hold more of them: "OPT=a=b" gives the key
        // "OPT" and the value "a=b".
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (section == "System") {
            if (key == "Platform")
                s.platform = std::atoi(value.c_str());
            else if (key == "Version")
                s.version = value;
            else if (key == "User")
                s.user = value;
            else if (key == "CurrentDirectory")
                s.currentDirectory = value;
            else if (key == "Drives")
                s.drives = value;
        } else if (section == "Environment") {
            s.environment.emplace_back(key, value);
        } else if (section == "FreeSpace" && key.size() == 1) {
            // Only one-letter keys count as drives; longer ones are skipped. strtoull() gives 0
            // for text that does not start with a number.
            s.freeSpace.emplace_back(key[0], std::strtoull(value.c_str(), nullptr, 10));
        } else if (section == "Korvane" && key == "Running") {
            s.hostRunning = value == "1";
        } else if (section == "ProgMan" && key == "Running") {
            s.progManRunning = std::atoi(value.c_str()) != 0;
        }
    }
    return s;
}

// The last snapshot read, with what machine.ini looked like when it was read.
struct CachedView {
    // The folder variable's value at the time of reading; a different value drops the snapshot.
    std::string where;
    std::string settingsFile; // machine.ini of `where`
    struct stat st {};
    // Whether an equal `st` is enough to prove that the file has not changed since.
    bool trusted = false;
    std::shared_ptr<const internal::MachineView> view;
};

// Device and inode reveal a file replaced by a rename, even one of equal size; the change time
// also reveals a write whose modification time was set back.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Whether `changed` lies strictly before `now`: a later write then gets a change time of
// at least `now`, so it cannot leave the same times behind.
bool before(const struct timespec& changed, const struct timespec& now) {
    // Equal times give false: a change at 10 s 4 ns is before 10 s 5 ns, but not before 10 s 4 ns.
    return changed.tv_sec < now.tv_sec ||
           (changed.tv_sec == now.tv_sec && changed.tv_nsec < now.tv_nsec);
}

} // namespace

fs::path folder() {
    const char* where = std::getenv(kFolderVariable);
    if (!where || !*where)
        throw MachineError(std::string(kFolderVariable) + " is not set");
    fs::path machine(where);
    if (!fs::exists(settingsPath(machine)))
        throw MachineError("not a machine folder: " + machine.string());
    return machine;
}

void create(const fs::path& where, const Settings& settings) {
    // machine.ini follows the folders, so a new folder whose setup stops earlier is not yet
    // accepted by folder(). The shell folders are seeded once the settings exist.
    fs::create_directories(where / "registry");
    for (char letter : settings.drives)
        fs::create_directories(internal::driveFolder(where, letter));
    if (!internal::writeFileAtomically(settingsPath(where), formatSettings(settings)))
        throw MachineError("cannot write " + settingsPath(where).string());
    internal::seedShellFolders(where, settings);
}

bool Settings::hasDrive(char letter) const {
    // Looks for the letter in the drive list regardless of case: 'c' is found in "CD".
    return Text::findNoCase(drives, std::string_view(&letter, 1)) != std::string::npos;
}

Settings settings() {
    return internal::currentMachine()->settings;
}

void saveSettings(const Settings& settings) {
    // The whole file is replaced, so the caller should start from settings() and change what it
    // needs.
    if (!internal::writeFileAtomically(settingsPath(folder()), formatSettings(settings)))
        throw MachineError("cannot write machine.ini");
}

fs::path drivePath(char letter) {
    return internal::driveFolder(folder(), letter);
}

fs::path registryFolder() {
    return folder() / "registry";
}

} // namespace Platform::Machine

namespace Platform::internal {

using namespace Machine;

std::shared_ptr<const MachineView> currentMachine() {
    static std::mutex lock;
    static CachedView cached;
    namespace fs = std::filesystem;
    const char* where = std::getenv(kFolderVariable);
    if (!where || !*where)
        throw MachineError(std::string(kFolderVariable) + " is not set");
    std::lock_guard<std::mutex> hold(lock);
    if (cached.where != where) {
        // A fresh CachedView has no view, which forces a read for the new folder.
        cached = CachedView();
        cached.where = where;
        cached.settingsFile = settingsPath(where).string();
    }
    // The order matters: clock, then stat, then text. A file changed in the clock's current tick
    // has a change time not before `now`, so its snapshot is used for this call but parsed again
    // on the next.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat st;
    if (::stat(cached.settingsFile.c_str(), &st) != 0)
        throw MachineError("not a machine folder: " + cached.where);
    if (cached.view && cached.trusted && sameFile(cached.st, st))
        return cached.view;
    std::string text;
    if (!readWholeFile(cached.settingsFile, text))
        throw MachineError("cannot read machine.ini");
    // A new object is built each time, since callers may still hold the old snapshot. The cache is
    // touched only after parsing succeeds, so an exception leaves its old parts matching each
    // other.
    auto view = std::make_shared<MachineView>();
    view->folder = fs::path(where);
    view->settings = parseSettings(text);
    view->drives = (view->folder / "drives").string() + '/';
    // A write after the stat above changes what the next call's stat sees.
    cached.trusted = before(st.st_ctim, now);
    cached.st = st;
    cached.view = view;
    return view;
}

std::filesystem::path driveFolder(const std::filesystem::path& machine, char letter) {
    // Drive folders have lower-case names: 'C' gives drives/c.
    return machine / "drives" / std::string(1, static_cast<char>(std::tolower(letter)));
}

} // namespace Platform::internal
