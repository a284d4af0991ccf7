// The library's module-level procedure: deleting a folder tree.
#pragma once

#include <string>

namespace ZebTools {

// Deletes the folder with everything below it, hidden and system entries included; false at
// the first entry that cannot be deleted (a read-only file, ...), leaving what went before
// deleted. A symbolic link below the folder is deleted as a link and never walked into.
bool DeleteFolderTree(const std::string& path);

} // namespace ZebTools
