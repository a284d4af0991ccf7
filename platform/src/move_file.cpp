// Renaming files.
#include "platform/move_file.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace Platform::Files {

// Renames a file after turning both names into host paths and checking both ends; folders are
// refused.
DWORD moveFileEx(std::string_view source, std::string_view destination, DWORD flags) {
    std::filesystem::path from, to;
    if (DWORD bad = hostPath(source, from))
        return bad;
    if (DWORD bad = hostPath(destination, to))
        return bad;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return ERROR_FILE_NOT_FOUND;
    if (S_ISDIR(st.st_mode))
        return ERROR_ACCESS_DENIED;
    // lstat() looks at a link itself, so a dangling link still counts as an existing destination.
    if (::lstat(to.c_str(), &st) == 0) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return ERROR_ALREADY_EXISTS;
        // Read-only is the absence of write permission on this machine.
        if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))
            return ERROR_ACCESS_DENIED;
    }
    // rename() replaces an existing destination in one step but does not copy between file
    // systems, hence the separate error for EXDEV.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return errno == EXDEV ? ERROR_NOT_SAME_DEVICE : ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

} // namespace Platform::Files
