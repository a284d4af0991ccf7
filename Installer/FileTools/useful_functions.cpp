// Path macros, file helpers and name checks.
#include "useful_functions.h"

#include "file_registry.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/move_file.h"
#include "platform/text.h"

#include <unistd.h>

#include <cstdio>
#include <random>

namespace VeskInstallerFileTools {

using Automation::Variant;
namespace Files = Platform::Files;

// Expands path macros from the installation record and gives the other file tools their helpers
// for names, files and errors. A file is replaced in two steps: writeReplacement fills a temporary
// file beside the target, then commitReplacement or commitNewFile renames it into place, so the
// target's content is not touched while data is being written. When a write or rename fails, the
// temporary file is removed before raiseFileError turns the code into an automation error.
// FileExists and readWholeFile report failure by their result instead.
void ExpandPathMacros(std::string& text, bool inUnixFormat) {
    Automation::ObjectRef profiles =
        Automation::createObject("VeskInstallerSystem.KorvaneProfiles");
    FileRegistry record;
    std::string installFolder = record.InstallLocation().toString();
    std::string storeFolder = record.InstallationSourceDirectory().toString();
    std::int32_t level = record.InstallationLevel();
    Variant hostFolder = "";
    profiles->call("GetKorvaneLocation", {Automation::ref(hostFolder)});
    std::string korvane = hostFolder.toString();
    // Only the folders put in are converted; a "\" already in the text stays.
    if (inUnixFormat) {
        ToUnixPath(installFolder);
        ToUnixPath(korvane);
        ToUnixPath(storeFolder);
    }
    // Each call searches the whole text again, so a macro inside a folder put in earlier is still
    // expanded by a later call. The order therefore matters.
    ReplaceAll(text, "%ZEB%", installFolder);
    ReplaceAll(text, "%KORV%", korvane);
    ReplaceAll(text, "%0%", installFolder);
    for (int i = 1; i <= 5; ++i) {
        // At level 3, "%1%" and "%2%" give the install folder and "%3%" to "%5%" the store folder.
        // At level 0 or below all five give the install folder.
        bool fromStore = level > 0 && i >= level;
        ReplaceAll(text, "%" + std::to_string(i) + "%", fromStore ? storeFolder : installFolder);
    }
}

void ReplaceAll(std::string& text, const std::string& macro, const std::string& value) {
    if (macro.empty())
        return;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = Platform::Text::findNoCase(text, macro, from);
        if (at == std::string::npos)
            return;
        text.replace(at, macro.size(), value);
        // Going on behind the inserted value keeps a value that contains its own macro from being
        // expanded without end.
        from = at + value.size();
    }
}

void ToUnixPath(std::string& text) {
    for (char& c : text)
        if (c == '\\')
            c = '/';
}

bool FileExists(const std::string& path) {
    Platform::DWORD attributes = 0;
    return Files::getAttributes(path, attributes) == Platform::ERROR_SUCCESS;
}

void RemoveFile(const std::string& path) {
    // Windows refuses to delete a read-only file, so the attribute is cleared first.
    Files::setAttributes(path, Files::FILE_ATTRIBUTE_NORMAL);
    Files::deleteFile(path);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        // Capitals lie 0x20 below their small letters: 0xC9 becomes 0xE9. 0xD7 is the
        // multiplication sign, and adding 0x20 would turn it into the division sign.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
    }
    return text;
}

namespace {

// Shared by createTemporary and isTemporaryOf, which must agree on it for temporary files to be
// recognised.
constexpr const char* kTemporaryMark = ".kz-new-";

std::string freshSuffix() {
    // Seeded once per process, with the process id mixed into the upper half of the seed.
    static std::mt19937_64 generator(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())
                                                                  << 32);
    // Sixteen hexadecimal digits and the terminator. The zero padding keeps the length fixed,
    // which isTemporaryOf relies on.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

} // namespace

std::string createTemporary(const std::string& path, Files::File& file) {
    Platform::DWORD rc = Platform::ERROR_FILE_EXISTS;
    // Only a name already taken is tried again, with up to 16 names; any other error ends the loop
    // at once and is raised.
    for (int attempt = 0; attempt < 16 && rc == Platform::ERROR_FILE_EXISTS; ++attempt) {
        std::string temporary = path + kTemporaryMark + freshSuffix();
        rc = file.open(temporary, Files::OpenMode::CreateNew);
        if (rc == Platform::ERROR_SUCCESS)
            return temporary;
    }
    raiseFileError(rc, path);
}

bool isTemporaryOf(const std::string& name, const std::string& path) {
    const std::string prefix = path + kTemporaryMark;
    // For "a.dll" the name must have 5 + 8 + 16 = 29 characters. The last sixteen are counted but
    // not examined, and letter case matters.
    return name.size() == prefix.size() + 16 && name.compare(0, prefix.size(), prefix) == 0;
}

void raiseFileError(std::uint32_t code, const std::string& path) {
    // Stands for every code not told apart below.
    std::int32_t number = 75; // Path/File access error
    std::string what = "Path/File access error";
    if (code == Platform::ERROR_PATH_NOT_FOUND) {
        number = 76;
        what = "Path not found";
    } else if (code == Platform::ERROR_ACCESS_DENIED || code == Platform::ERROR_SHARING_VIOLATION) {
        number = 70;
        what = "Permission denied";
    } else if (code == Platform::ERROR_DISK_FULL) {
        number = 61;
        what = "Disk full";
    } else if (code == Platform::ERROR_WRITE_FAULT) {
        number = 57;
        what = "Device I/O error";
    }
    throw Automation::Error(number, "", what + ": " + path);
}

std::string writeReplacement(const std::string& target, const void* data, std::size_t size) {
    Files::File file;
    std::string temporary = createTemporary(target, file);
    Platform::DWORD rc = Platform::ERROR_SUCCESS;
    const auto* bytes = static_cast<const char*>(data);
    for (std::size_t done = 0; done < size && rc == Platform::ERROR_SUCCESS;) {
        // Pieces of at most 1 GiB fit the DWORD length. With size 0 nothing is written and the
        // temporary file stays empty.
        std::size_t chunk = std::min<std::size_t>(size - done, 1u << 30);
        rc = file.write(done, bytes + done, static_cast<Platform::DWORD>(chunk));
        done += chunk;
    }
    // Closed before the file is deleted or handed on for renaming, since an open handle could
    // block either.
    file.close();
    if (rc != Platform::ERROR_SUCCESS) {
        RemoveFile(temporary);
        raiseFileError(rc, target);
    }
    return temporary;
}

void commitReplacement(const std::string& temporary, const std::string& target, bool overReadOnly) {
    Platform::DWORD rc = Files::moveFileEx(temporary, target, Files::MOVEFILE_REPLACE_EXISTING);
    // The target's attributes are touched only after a refused rename, and the rename is then
    // tried once more. Without `overReadOnly` the refusal is raised as error 70.
    if (rc == Platform::ERROR_ACCESS_DENIED && overReadOnly) {
        Files::setAttributes(target, Files::FILE_ATTRIBUTE_NORMAL);
        rc = Files::moveFileEx(temporary, target, Files::MOVEFILE_REPLACE_EXISTING);
    }
    if (rc != Platform::ERROR_SUCCESS) {
        RemoveFile(temporary);
        raiseFileError(rc, target);
    }
}

} // namespace VeskInstallerFileTools

namespace VeskInstallerFileTools {

void commitNewFile(const std::string& temporary, const std::string& target) {
    // Without the replace flag the rename fails when the target exists, so a file that appeared in
    // the meantime is not overwritten.
    Platform::DWORD rc = Files::moveFileEx(temporary, target, 0);
    if (rc != Platform::ERROR_SUCCESS) {
        RemoveFile(temporary);
        raiseFileError(rc, target);
    }
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    Files::File file;
    std::uint64_t size = 0;
    if (file.open(path, Files::OpenMode::Read) != Platform::ERROR_SUCCESS ||
        file.size(size) != Platform::ERROR_SUCCESS)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::uint64_t done = 0;
    while (done < size) {
        Platform::DWORD got = 0;
        auto chunk = static_cast<Platform::DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
        // Reading nothing before the expected size is reached, as when the file has become
        // shorter, counts as failure; otherwise the loop would not end. `bytes` may then be partly
        // filled.
        if (file.read(done, bytes.data() + done, chunk, got) != Platform::ERROR_SUCCESS || got == 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace VeskInstallerFileTools
