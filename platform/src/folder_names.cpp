// Case-blind name lookup with folder listings, the machine's settings and its drive folders
// kept up to date by inotify.
#include "folder_names.h"

#include "platform/machine.h"
#include "platform/text.h"

#include <dirent.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace Platform::internal {

namespace {

constexpr std::size_t kMostFolders = 4096;
constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// The machine folder and its drives folder, as their paths name them (links on the way
// followed, as the walks follow them): every change of an entry, its content or attributes
// (machine.ini, drives, a drive folder) and of the folder itself. A watch of its own only:
// it never takes over the watch of a kept listing.
constexpr std::uint32_t kMachineWatched = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                          IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_CREATE;
constexpr const char* kSettingsName = "machine.ini";
constexpr const char* kDrivesName = "drives";

// The names of one folder, grouped by their upper-case form; each group in byte order. Its
// subfolders that were looked up are kept with their lstat until a notice names them (one
// comes for every change of their type, identity, permissions or attributes; their times
// and sizes are not kept current).
struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    int watch = -1;
    std::unordered_map<std::string, std::set<std::string>> names;
    std::unordered_map<std::string, struct stat> folders;

    void add(const std::string& name) {
        folders.erase(name);
        names[Text::toUpper(name)].insert(name);
    }
    void remove(const std::string& name) {
        folders.erase(name);
        auto group = names.find(Text::toUpper(name));
        if (group == names.end())
            return;
        group->second.erase(name);
        if (group->second.empty())
            names.erase(group);
    }
};

// Reads every name of the open folder `fd` (taking it over) into `into`.
bool listInto(int fd, Listing& into) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            into.add(name);
    }
    ::closedir(dir);
    return true;
}

// The machine of the last walk, with the watches that tell when what was taken of it changes.
struct KeptMachine {
    std::string where;    // KZ_MACHINE_FOLDER when it was taken
    int folderWatch = -1; // the machine folder: its entries machine.ini and drives
    int drivesWatch = -1; // the drives folder: the drive folders' entries
    bool fresh = false;   // both watched, and no notice since `view` was taken
    std::shared_ptr<const MachineView> view;
    std::unordered_map<char, struct stat> drives; // lstat of drive folders by lower-case letter
};

// The kept listings, keyed by host folder path, and the inotify instance that watches them.
class Listings {
  public:
    // Applies every change notice that has arrived; false when no listing can be kept.
    bool refresh() {
        if (!ready())
            return false;
        drain();
        return true;
    }

    // The machine that KZ_MACHINE_FOLDER names, kept while `kept` and the notices allow.
    std::shared_ptr<const MachineView> machine(bool kept) {
        const char* where = std::getenv(Machine::kFolderVariable);
        if (!kept || !where || !*where)
            return currentMachine();
        if (machine_.fresh && machine_.where == where)
            return machine_.view;
        // The folders are watched afresh, as the paths may name other folders now; the
        // settings are read after, so that no change can fall between the two.
        forgetMachine();
        machine_.where = where;
        machine_.folderWatch = watchOnce(machine_.where, kMachineWatched);
        std::shared_ptr<const MachineView> view = currentMachine();
        machine_.drivesWatch = watchOnce(view->drives, kMachineWatched);
        machine_.view = view;
        machine_.fresh = machine_.folderWatch >= 0 && machine_.drivesWatch >= 0;
        return view;
    }

    // The lstat of a drive folder of `machine`, kept while the machine is.
    bool driveFolder(const MachineView& machine, char letter, struct stat& st) {
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        const bool keep = machine_.fresh && machine_.view.get() == &machine;
        if (keep) {
            auto known = machine_.drives.find(key);
            if (known != machine_.drives.end()) {
                st = known->second;
                return true;
            }
        }
        if (::lstat(machine.driveFolder(letter).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        if (keep)
            machine_.drives[key] = st;
        return true;
    }

    // The listing of `folder` as it is after the last refresh, or nullptr when it cannot be
    // kept.
    const Listing* current(const std::string& folder, const struct stat& folderStat) {
        auto it = folders_.find(folder);
        if (it != folders_.end() && it->second.dev == folderStat.st_dev &&
            it->second.ino == folderStat.st_ino)
            return &it->second;
        if (it != folders_.end())
            drop(it);
        if (folders_.size() >= kMostFolders)
            dropAll();
        return fill(folder, folderStat);
    }

    // Keeps the lstat of the subfolder `name` of the kept listing of `folder`.
    void keepFolder(const std::string& folder, const std::string& name, const struct stat& st) {
        auto it = folders_.find(folder);
        if (it != folders_.end() && S_ISDIR(st.st_mode))
            it->second.folders[name] = st;
    }

    // Forgets the listing of `folder` (it did not match what the folder holds).
    void forget(const std::string& folder) {
        auto it = folders_.find(folder);
        if (it != folders_.end())
            drop(it);
    }

    std::mutex lock;

  private:
    // An inotify instance of this process: a forked child shares its parent's notices, so it
    // starts one of its own.
    bool ready() {
        if (notices_ >= 0 && !forked_)
            return true;
        if (notices_ >= 0)
            ::close(notices_);
        folders_.clear();
        byWatch_.clear();
        machine_ = KeptMachine();
        if (!atFork_)
            atFork_ = ::pthread_atfork(nullptr, nullptr, [] { forked_ = true; }) == 0;
        forked_ = false;
        notices_ = atFork_ ? ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
        return notices_ >= 0;
    }

    // Applies every change notice that has arrived.
    void drain() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(notices_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + e->len;
                apply(*e);
            }
            // A read that left room for the largest notice took every notice there was; one
            // that arrives after it comes after the walk began, like one after an empty read.
            if (sizeof buffer - static_cast<std::size_t>(n) >= sizeof(inotify_event) + NAME_MAX + 1)
                return;
        }
    }

    void apply(const inotify_event& e) {
        if (e.mask & IN_Q_OVERFLOW) {
            dropAll();
            machine_.fresh = false;
            return;
        }
        if (e.wd == machine_.folderWatch || e.wd == machine_.drivesWatch) {
            applyToMachine(e);
            return;
        }
        auto owner = byWatch_.find(e.wd);
        if (owner == byWatch_.end())
            return;
        auto it = folders_.find(owner->second);
        if (e.mask & IN_IGNORED) { // the watch is gone (folder removed or unmounted)
            byWatch_.erase(owner);
            if (it != folders_.end()) {
                it->second.watch = -1;
                folders_.erase(it);
            }
            return;
        }
        if (it == folders_.end())
            return;
        if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
            drop(it);
            return;
        }
        if (e.len == 0)
            return;
        std::string name(e.name);
        if (e.mask & (IN_CREATE | IN_MOVED_TO))
            it->second.add(name);
        else if (e.mask & (IN_DELETE | IN_MOVED_FROM))
            it->second.remove(name);
        else if (e.mask & IN_ATTRIB)
            it->second.folders.erase(name);
    }

    // A notice of the machine folder or its drives folder: what it names is taken afresh.
    void applyToMachine(const inotify_event& e) {
        const bool ofFolder = e.wd == machine_.folderWatch;
        if (e.mask & IN_IGNORED) { // the watch is gone: set again by the next walk
            (ofFolder ? machine_.folderWatch : machine_.drivesWatch) = -1;
            machine_.fresh = false;
            return;
        }
        if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF) || e.len == 0) {
            machine_.fresh = false;
            return;
        }
        const std::string name(e.name);
        if (ofFolder && (name == kSettingsName || name == kDrivesName))
            machine_.fresh = false;
        else if (!ofFolder && name.size() == 1)
            machine_.drives.erase(name[0]);
    }

    // A watch of `folder` with `mask` that no other watch shares; -1 when there is none.
    int watchOnce(const std::string& folder, std::uint32_t mask) {
        int watch = ::inotify_add_watch(notices_, folder.c_str(), mask);
        return watch >= 0 && byWatch_.count(watch) == 0 ? watch : -1;
    }

    void forgetMachine() {
        for (int watch : {machine_.folderWatch, machine_.drivesWatch})
            if (watch >= 0)
                ::inotify_rm_watch(notices_, watch);
        machine_ = KeptMachine();
    }

    // Watches `folder` first and lists it after, so no change can fall between the two.
    const Listing* fill(const std::string& folder, const struct stat& folderStat) {
        int watch = ::inotify_add_watch(notices_, folder.c_str(), kWatched);
        if (watch < 0)
            return nullptr;
        if (watch == machine_.folderWatch || watch == machine_.drivesWatch) {
            forgetMachine(); // the listing's mask replaced the machine's: watch neither
            return nullptr;
        }
        if (byWatch_.count(watch)) // the same folder under another path: not kept twice
            return nullptr;
        Listing listing;
        listing.dev = folderStat.st_dev;
        listing.ino = folderStat.st_ino;
        listing.watch = watch;
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened;
        bool same = fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == folderStat.st_dev &&
                    opened.st_ino == folderStat.st_ino;
        if (!same && fd >= 0)
            ::close(fd);
        if (!same || !listInto(fd, listing)) {
            ::inotify_rm_watch(notices_, watch);
            return nullptr;
        }
        byWatch_[watch] = folder;
        return &(folders_[folder] = std::move(listing));
    }

    void drop(std::unordered_map<std::string, Listing>::iterator it) {
        if (it->second.watch >= 0) {
            ::inotify_rm_watch(notices_, it->second.watch);
            byWatch_.erase(it->second.watch);
        }
        folders_.erase(it);
    }

    void dropAll() {
        while (!folders_.empty())
            drop(folders_.begin());
    }

    int notices_ = -1;
    bool atFork_ = false;
    static inline std::atomic<bool> forked_{false};
    std::unordered_map<std::string, Listing> folders_;
    std::unordered_map<int, std::string> byWatch_;
    KeptMachine machine_;
};

Listings& listings() {
    static auto* kept = new Listings; // outlives every static that may still look up names
    return *kept;
}

// The least name of `folder` equal to `name` without regard to case, by listing it.
bool listedName(const std::string& folder, const std::string& name, std::string& stored) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        if (Text::equalNoCase(e->d_name, name) && (!found || stored > e->d_name)) {
            stored = e->d_name;
            found = true;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

FolderLookup::FolderLookup() : hold_(listings().lock), kept_(listings().refresh()) {}

FolderLookup::~FolderLookup() = default;

std::shared_ptr<const MachineView> FolderLookup::machine() {
    return listings().machine(kept_);
}

bool FolderLookup::driveFolder(const MachineView& machine, char letter, struct stat& st) {
    return listings().driveFolder(machine, letter, st);
}

bool FolderLookup::find(const std::string& folder, const struct stat& folderStat,
                        const std::string& name, std::string& stored, struct stat& st) {
    Listings& kept = listings();
    const Listing* listing = kept_ ? kept.current(folder, folderStat) : nullptr;
    std::string candidate = name;
    if (listing) {
        auto group = listing->names.find(Text::toUpper(name));
        if (group == listing->names.end())
            return false;
        if (!group->second.count(name))
            candidate = *group->second.begin();
        auto known = listing->folders.find(candidate);
        if (known != listing->folders.end()) {
            stored = std::move(candidate);
            st = known->second;
            return true;
        }
    }
    if (::lstat((folder + '/' + candidate).c_str(), &st) == 0) {
        if (listing)
            kept.keepFolder(folder, candidate, st);
        stored = std::move(candidate);
        return true;
    }
    if (listing)
        kept.forget(folder); // out of step after all: list afresh below
    if (candidate != name && ::lstat((folder + '/' + name).c_str(), &st) == 0) {
        stored = name;
        return true;
    }
    return listedName(folder, name, stored) && ::lstat((folder + '/' + stored).c_str(), &st) == 0;
}

} // namespace Platform::internal
