// The manifest of a catalogue: a plain-text file, one entry a line (see README.md).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zebpack {

// A line that does not read as a manifest entry; the message names the line.
class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AutoLoadEntry {
    std::string appName, appPath, command;
};

struct ShortcutEntry {
    std::string title, target, parameters, workingDirectory, iconPath;
    bool onMachine = false, onDesktop = false, inStartMenu = false, inProgramGroup = false;
};

struct FileEntry {
    std::string name; // below the source folder, beginning with "\"
    std::int32_t level = 0;
    std::int32_t backupMode = 0; // 0 replace, 1 back up and replace, 2 leave, 3 back up only
    bool processPaths = false;
    bool unixFormat = false;
};

struct Manifest {
    std::string source; // the source folder, a Windows path of the machine
    std::vector<AutoLoadEntry> autoLoads;
    std::vector<ShortcutEntry> shortcuts;
    std::vector<std::string> folders; // below the source folder, beginning with "\"
    std::vector<FileEntry> files;
};

// Reads a manifest's text; ManifestError for the first line that is not an entry.
Manifest parseManifest(const std::string& text);

} // namespace zebpack
