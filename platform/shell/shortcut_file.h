// The shortcut file of this machine: a small text file that a person can read.
//   KZ-SHORTCUT 1
//   Target=C:\Program Files\Zeb\zeb.exe
//   Arguments=/profile "Zeb"
//   WorkingDirectory=C:\Program Files\Zeb
//   Icon=C:\Program Files\Zeb\zeb.ico
//   Description=Zeb
// One field a line, in this order, each present even when empty.
// "%", carriage returns, line feeds and other control bytes are written as %HH.
#pragma once

#include <optional>
#include <string>

namespace ShellLinks {

struct Shortcut {
    std::string target;
    std::string arguments;
    std::string workingDirectory;
    std::string icon;
    std::string description;
};

// The file's text for a shortcut.
std::string formatShortcut(const Shortcut& shortcut);
// The shortcut a text holds; nothing for text that is not a shortcut file.
std::optional<Shortcut> parseShortcut(const std::string& text);

// Writes the shortcut to a file of the machine (through a temporary file beside it, so a
// failed write leaves any earlier file whole); false when it cannot be written.
bool writeShortcut(const std::string& linkFile, const Shortcut& shortcut);
// The shortcut in a file of the machine; nothing when it is missing or not a shortcut file.
std::optional<Shortcut> readShortcut(const std::string& linkFile);

} // namespace ShellLinks
