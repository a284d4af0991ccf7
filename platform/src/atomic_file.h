// Writing a whole file so that readers see either its old or its new content.
#pragma once

#include <filesystem>
#include <string>

namespace Platform::internal {

// Writes `content` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. Returns false (leaving `path` as it was) when any step fails. `probe`, when set,
// runs after half of the content has been written (tests end the process there).
bool writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                         void (*probe)() = nullptr);
// The whole content of a file; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& content);

} // namespace Platform::internal
