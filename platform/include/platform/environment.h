// Environment variables of the simulated machine (machine.ini, section [Environment]) and
// their expansion. It stands in for the kernel's ExpandEnvironmentStringsA, including the
// count it reports on each operating-system family.
#pragma once

#include "platform/win_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A machine variable by name, letter case ignored.
std::optional<std::string> machineVariable(std::string_view name);

// Copies `source` to `destination` with every %NAME% of a defined variable replaced by its
// value (undefined names and lone "%" stay as written). Returns the size the result needs:
// on the Windows 95 family its characters plus the terminating NUL, on the Windows NT family
// twice that, as the original counts two-byte characters there. When that exceeds `size`
// (in characters) nothing is copied; 0 for a null source.
DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size);

} // namespace Platform
