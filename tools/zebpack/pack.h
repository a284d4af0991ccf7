// Building a catalogue through the file tools and saving it as a store file.
#pragma once

#include "manifest.h"

#include <string>

namespace zebpack {

// Builds the catalogue of `manifest` with a VeskInstallerFileTools.FileStore (its Add
// members on the source folder's full paths, MakePathsRelative, then each file entry's
// level, backup mode and flags) and saves it to `store` (a Windows path). False when Save
// reports a failure; automation errors (a missing source file, ...) pass through.
bool pack(const Manifest& manifest, const std::string& store);

} // namespace zebpack
