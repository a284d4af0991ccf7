// Shortcut files: their text form and their reading and writing on the machine.
#include "shortcut_file.h"

#include "platform/files.h"
#include "platform/move_file.h"
#include "platform/text.h"

#include <sstream>
#include <utility>
#include <vector>

namespace ShellLinks {

namespace {

using Platform::DWORD;
namespace Files = Platform::Files;

// Must equal the whole first line of a file; parseShortcut rejects any other text before it looks
// at a field.
constexpr const char* kHeader = "KZ-SHORTCUT 1";

// This one table drives both formatShortcut and parseShortcut, so its names and their order are
// the file format. Renaming, moving or adding an entry makes files already written unreadable.
const std::vector<std::pair<const char*, std::string Shortcut::*>>& fields() {
    static const std::vector<std::pair<const char*, std::string Shortcut::*>> list{
        {"Target", &Shortcut::target},
        {"Arguments", &Shortcut::arguments},
        {"WorkingDirectory", &Shortcut::workingDirectory},
        {"Icon", &Shortcut::icon},
        {"Description", &Shortcut::description},
    };
    return list;
}

// Encoding line feeds keeps a value on its own line, which the line-by-line parser relies on:
// "50%" followed by a line feed becomes "50%25%0A".
std::string escape(const std::string& text) {
    return Platform::Text::percentEncode(text);
}

bool unescape(const std::string& text, std::string& out) {
    return Platform::Text::percentDecode(text, out);
}

} // namespace

std::string formatShortcut(const Shortcut& shortcut) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, field] : fields())
        text += std::string(name) + "=" + escape(shortcut.*field) + "\n";
    return text;
}

std::optional<Shortcut> parseShortcut(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return std::nullopt;
    Shortcut shortcut;
    for (const auto& [name, field] : fields()) {
        // Only the leading name and "=" are cut off, so a value may itself contain "=". Lines
        // after the last field are not looked at.
        std::string prefix = std::string(name) + "=";
        if (!std::getline(in, line) || line.compare(0, prefix.size(), prefix) != 0)
            return std::nullopt;
        if (!unescape(line.substr(prefix.size()), shortcut.*field))
            return std::nullopt;
    }
    return shortcut;
}

bool writeShortcut(const std::string& linkFile, const Shortcut& shortcut) {
    std::string text = formatShortcut(shortcut);
    std::string temporary = linkFile + ".tmp";
    {
        // The inner block ends the file object's life before the temporary file is moved over the
        // link file.
        Files::File file;
        if (file.open(temporary, Files::OpenMode::CreateAlways) != Platform::ERROR_SUCCESS)
            return false;
        if (file.write(0, text.data(), static_cast<DWORD>(text.size())) !=
            Platform::ERROR_SUCCESS) {
            file.close();
            Files::deleteFile(temporary);
            return false;
        }
    }
    if (Files::moveFileEx(temporary, linkFile, Files::MOVEFILE_REPLACE_EXISTING) !=
        Platform::ERROR_SUCCESS) {
        Files::deleteFile(temporary);
        return false;
    }
    return true;
}

std::optional<Shortcut> readShortcut(const std::string& linkFile) {
    Files::File file;
    if (file.open(linkFile, Files::OpenMode::Read) != Platform::ERROR_SUCCESS)
        return std::nullopt;
    std::uint64_t size = 0;
    // The limit bounds the buffer and keeps the later casts to DWORD lossless; a file of exactly
    // 1048576 bytes is still read.
    constexpr std::uint64_t kLargest = 1 << 20; // far beyond any shortcut's text
    if (file.size(size) != Platform::ERROR_SUCCESS || size > kLargest)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    DWORD done = 0;
    // An empty file skips the read and then fails in parseShortcut for want of a header. A read
    // that delivers fewer bytes than the size counts as failure.
    if (size > 0 &&
        (file.read(0, text.data(), static_cast<DWORD>(size), done) != Platform::ERROR_SUCCESS ||
         done != size))
        return std::nullopt;
    return parseShortcut(text);
}

} // namespace ShellLinks
