// Renaming a file within its drive, replacing an existing file of the new name in one step,
// so that readers see either the old file or the new one and never neither.
#pragma once

#include "platform/win_types.h"

#include <string_view>

namespace Platform::Files {

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

// Renames the file `source` to `destination` (both Windows paths of the machine).
// ERROR_FILE_NOT_FOUND for a missing source, ERROR_ALREADY_EXISTS when the destination
// exists and `flags` lacks MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED when either is a
// folder or the destination is read-only, ERROR_NOT_SAME_DEVICE across drives.
DWORD moveFileEx(std::string_view source, std::string_view destination, DWORD flags);

constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;

} // namespace Platform::Files
