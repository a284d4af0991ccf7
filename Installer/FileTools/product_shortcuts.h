// The removal of the product's shortcuts: from the six shell folders, or on Windows NT 3.51
// the whole Program Manager group. Shortcuts are recorded nowhere, so they are found again
// by their targets.
#pragma once

#include "platform/object.h"

#include <functional>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

// Whether a shortcut is the product's: its target is the install folder `location` or the
// store file `storePath`, or lies below one of them at a component boundary ("C:\Zeb"
// does not own "C:\Zebra\x.exe"); or its target names "korv.exe" and its arguments (asked
// for only then) hold "/p "Korvane Zeb Profile"". A location or store path that is empty
// or a drive root takes no part, so that no other program's shortcuts are taken. Letter
// case is ignored.
bool isProductShortcut(const std::string& target, const std::function<std::string()>& arguments,
                       const std::string& location, const std::string& storePath);

// Deletes the product's shortcuts below one shell folder (a folder-class object), yielding
// before each one, and gives the sub-folders (relative to the shell folder) that held the
// deleted ones, each once, in the order found.
std::vector<std::string> RemoveShortcutsIn(const Automation::ObjectRef& shellFolder,
                                           const std::string& location,
                                           const std::string& storePath);

// On Windows NT 3.51 deletes the Program Manager group of the installation record. Anywhere
// else deletes the product's shortcuts from the machine's and the user's desktop, programs
// and start menu, then each sub-folder that held one and is left empty (with the outer
// levels this leaves empty), yielding after each shell folder. Error 429 when a class
// cannot be created.
void RemoveProductShortcuts(const std::string& location, const std::string& storePath);

} // namespace VeskInstallerFileTools
