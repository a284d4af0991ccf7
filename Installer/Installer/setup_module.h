// The setup program's module-level procedures: the checks the wizard makes before it posts
// a request, and placing its window.
#pragma once

#include "platform/controls.h"
#include "platform/variant.h"

#include <cstdint>
#include <string>

namespace VeskInstaller {

// Whether the installation record names an install folder (through a new FileRegistry).
bool IsAlreadyInstalled();
// Whether the host's registry state lets setup go on, starting and quitting the host once
// when this user never ran it. Shows the registry message itself; `window` is brought to
// the front while the host appears. Passes over every error after the profile read.
bool ValidateKorvaneInstallation(Forms::Form& window);
// The free space of the drive of `path` in MB in `freeMb` (0 when no drive answers); always
// true.
bool GetFreeDiskSpace(std::string path, std::int32_t& freeMb);
// True when `path` exists or one folder of that name could be made.
bool EnsureDirectoryExists(const std::string& path);
// Whether `folder` may be an install folder: a path from a drive of the machine ("X:\...")
// that names a folder below the drive's root, not the root itself.
bool IsInstallFolder(const std::string& folder);
// Checks the store file before the first page is shown (the file tools' FileStore.Check): a
// store that cannot be opened, or cannot be installed whole with every body as it was made,
// is told in a message box titled `title` and raises its error, so that setup makes nothing:
// Error 321 (Invalid file format) for a store that fails the check, the open's own error
// (53, File not found) for one that cannot be opened.
void CheckStoreFile(const Automation::Variant& storeFilePath, const std::string& title);
// Places the window in the middle of the screen and repaints it.
void CentreForm(Forms::Form& form);

} // namespace VeskInstaller
