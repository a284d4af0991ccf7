// Loading shared libraries by name. It stands in for loading a library by its name from the
// system's search path: here every library is looked for, as lib<name>.so, in one library
// folder, by default the folder that holds the platform library itself.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Libraries {

// The loaded library of that name (loaded at most once and kept for the process's life), or
// nullptr when it cannot be found or loaded.
void* load(std::string_view name);
// The address of an exported entry of a loaded library, or nullptr.
void* entry(void* library, const char* name);

std::string folder();
// Points the look-up at another folder (for tests); libraries already loaded stay loaded.
void setFolder(std::string folder);

} // namespace Platform::Libraries
