// The shell folders of a fresh machine: the desktop, programs menu and start menu, for all
// users and for the machine's user, recorded where the shell records them.
#pragma once

#include "platform/machine.h"

#include <filesystem>

namespace Platform::internal {

// The registry key that holds the shell folders' locations, below both root keys.
constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Makes the shell folders on drive C of the new machine in `where` and writes both hives
// with their locations: on Windows NT the profile folders of "All Users" (machine-wide,
// "Common Desktop", "Common Programs", "Common Start Menu") and of the user ("Desktop",
// "Programs", "Start Menu"); on the Windows 95 family only the user's, below the Windows
// folder. The folder for temporary files that the machine's TEMP names is made too, when
// it lies on drive C. Nothing is made on a machine without drive C.
void seedShellFolders(const std::filesystem::path& where, const Machine::Settings& settings);

} // namespace Platform::internal
