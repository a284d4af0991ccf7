// The simulated machine: one folder that holds a whole Windows machine for the stand-ins.
//   drives/<letter>/   the drives (drives/c is C:)
//   registry/          the registry hives, one readable text file each
//   machine.ini        the platform settings: operating-system family and version, user,
//                      current folder, environment variables, free space per drive,
//                      whether the host application is running,
//                      whether Program Manager runs
//   progman/           Program Manager's groups and the transcript of its DDE commands
// Only the platform reads where the folder is, from the variable KZ_MACHINE_FOLDER.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// The machine folder is missing or unusable: a set-up fault, never an installer result.
class MachineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace Machine {

constexpr const char* kFolderVariable = "KZ_MACHINE_FOLDER";
// Operating-system families, numbered as the system-information control numbers them.
constexpr int kWindows95Family = 1;
constexpr int kWindowsNtFamily = 2;

struct Settings {
    int platform = kWindowsNtFamily;
    std::string version = "4.0"; // "3.51", "4.0", ...
    std::string user = "User";
    std::string currentDirectory = "C:\\";
    std::string drives = "C"; // the drive letters the machine has
    std::vector<std::pair<std::string, std::string>> environment{
        {"SystemRoot", "C:\\WINNT"},
        {"windir", "C:\\WINNT"},
        {"PATH", "C:\\WINNT\\system32;C:\\WINNT"},
        {"TEMP", "C:\\TEMP"},
    };
    std::vector<std::pair<char, std::uint64_t>> freeSpace; // bytes free, per drive letter
    bool hostRunning = false;   // a Korvane host is running (Korvane.Application can attach)
    bool progManRunning = true; // whether Program Manager answers DDE conversations

    // Whether `letter` (either case) is one of the machine's drives.
    bool hasDrive(char letter) const;
};

// The machine folder named by KZ_MACHINE_FOLDER; MachineError when unset or not a machine.
std::filesystem::path folder();
// Lays out a new machine in `where` (created if missing) with `settings`.
void create(const std::filesystem::path& where, const Settings& settings = {});
// The settings, read afresh from machine.ini.
Settings settings();
// Replaces machine.ini atomically.
void saveSettings(const Settings& settings);
// The host folder of a drive (drives/<lower-case letter>); it may not exist.
std::filesystem::path drivePath(char letter);
std::filesystem::path registryFolder();

} // namespace Machine
} // namespace Platform
