// The manifest of a catalogue: a plain-text file, one entry a line (see README.md).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zebpack {

// A manifest that does not describe one catalogue unambiguously: a line that is not an entry,
// or one that the file tools would refuse in a store, or no source folder.
class ManifestError : public std::runtime_error {
  public:
    // `line` 0 stands for the manifest as a whole.
    ManifestError(int line, const std::string& reason);
    // The line at fault, from 1; 0 for the manifest as a whole.
    int line() const { return line_; }
    // What is wrong with it, in printable text.
    const std::string& reason() const { return reason_; }

  private:
    int line_;
    std::string reason_;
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
    std::string source; // the source folder, a full Windows path of the machine
    int sourceLine = 0; // the line that names it
    std::vector<AutoLoadEntry> autoLoads;
    std::vector<ShortcutEntry> shortcuts;
    std::vector<std::string> folders; // below the source folder, beginning with "\"
    std::vector<FileEntry> files;
};

// Reads a manifest's text; ManifestError for the first line that is not text (any control
// byte but a tab or a closing carriage return), else for the first that is not an entry or
// holds what a store may not (a name leaving its folder, a level below 0, a second source
// folder, a folder or file listed twice, a shortcut title leaving its shell folder), or for
// a manifest without a source folder.
Manifest parseManifest(const std::string& text);

} // namespace zebpack
