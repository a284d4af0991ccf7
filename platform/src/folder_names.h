// Finding an entry of a host folder by name without regard to letter case.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace Platform::internal {

// The entry of `folder` (whose own lstat is `folderStat`) whose name equals `name` without
// regard to case: the exact name when it exists, else the least (in byte order) of those that
// differ only in case. Its stored name goes to `stored` and its lstat to `st`; false when no
// entry matches. Symbolic links are reported, never followed.
// Listings of folders are kept between calls and brought up to date from the kernel's change
// notices for those folders, so a missing name costs no listing while the folder is watched;
// without notices every miss lists the folder.
bool findEntry(const std::filesystem::path& folder, const struct stat& folderStat,
               const std::string& name, std::string& stored, struct stat& st);

} // namespace Platform::internal
