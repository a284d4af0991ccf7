// The library's module-level helpers: path macros, file presence and removal, the names a
// store may hold and the install folders form (store_names.h), and the replacement of a file
// through a temporary file beside it.
#pragma once

#include "store_names.h"

#include "platform/files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

// The message shown when a store cannot be used.
constexpr const char* kInvalidFormatMessage = "Invalid File Format Detected - Exiting";

// Replaces, in this order, "%ZEB%", "%KORV%", "%0%" and "%1%" to "%5%" by the install
// folder, the host's folder and the install or store folder that the installation level
// gives, all read afresh from the installation record; with `inUnixFormat` the folders
// put in use "/" for "\".
void ExpandPathMacros(std::string& text, bool inUnixFormat);
// Replaces every occurrence of `macro` (letter case ignored) by `value`; text put in is
// never searched again.
void ReplaceAll(std::string& text, const std::string& macro, const std::string& value);
void ToUnixPath(std::string& text);

// True when the attributes of the file or folder can be read.
bool FileExists(const std::string& path);
// Sets the file's attributes to normal and deletes it, ignoring every error.
void RemoveFile(const std::string& path);

// The lower-case form of a text in the ANSI code page (ASCII and Latin-1 letters).
std::string lowerCase(std::string text);

// Creates a temporary file beside `path` under a fresh name of its own, exclusively (an
// entry of that name, a planted link included, is never opened), and leaves it open for
// writing in `file`. Gives its name; raises the automation error of a failed creation,
// reported for `path`.
std::string createTemporary(const std::string& path, Platform::Files::File& file);
// Whether `name` is one of the temporary files that createTemporary makes beside `path`.
bool isTemporaryOf(const std::string& name, const std::string& path);
// Writes `size` bytes to a new temporary file beside `target`; raises the automation error
// of a failed creation or write (removing the temporary file) and gives its path.
std::string writeReplacement(const std::string& target, const void* data, std::size_t size);
// Renames the temporary file over `target` (made writable first when `overReadOnly`); on
// failure removes the temporary file and raises the automation error, leaving `target` as
// it was.
void commitReplacement(const std::string& temporary, const std::string& target, bool overReadOnly);
// Renames the temporary file to `target`, which must not exist; on failure removes the
// temporary file and raises the automation error.
void commitNewFile(const std::string& temporary, const std::string& target);
// The whole content of a file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// Raises the automation error that matches a failed file call on `path`.
[[noreturn]] void raiseFileError(std::uint32_t code, const std::string& path);

} // namespace VeskInstallerFileTools
