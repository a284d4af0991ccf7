// The file system: Windows paths over the drives of the machine folder.
//
// "C:\Program Files\x", "\x" (on the current drive), "x" (below the current folder) and "X:"
// (a drive root) name entries below drives/<letter>/ of the machine folder. Existing names
// are found without regard to letter case. Nothing resolves outside the machine folder: ".."
// stops at the drive root, a symbolic link is never followed (it shows as an entry of its
// own with FILE_ATTRIBUTE_REPARSE_POINT, and deleting it deletes the link), and a name with
// a character Windows refuses ("<>:\"|?*" or a control character) is refused.
// Attributes: read-only is the absence of write permission and is enforced here (tests run
// as root); hidden, system and archive live in the extended attribute "user.kz.attributes",
// so the machine folder must be on a file system that keeps user extended attributes.
// Every call returns a Windows error code, ERROR_SUCCESS (0) on success.
#pragma once

#include "platform/win_types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Files {

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// The host path that a Windows path names (the entry need not exist, its folder must).
// ERROR_INVALID_NAME for a refused name, ERROR_PATH_NOT_FOUND for a missing drive or
// folder on the way (or a file or symbolic link where a folder should be).
DWORD hostPath(std::string_view path, std::filesystem::path& host);

// Attributes of an existing entry; FILE_ATTRIBUTE_NORMAL alone for a file without others.
DWORD getAttributes(std::string_view path, DWORD& attributes);
// Sets read-only, hidden, system and archive; the directory bit is ignored.
DWORD setAttributes(std::string_view path, DWORD attributes);

// ERROR_ALREADY_EXISTS when anything of that name exists.
DWORD createDirectory(std::string_view path);
// An empty folder only (ERROR_DIR_NOT_EMPTY); ERROR_ACCESS_DENIED for a read-only one or a
// drive root; a symbolic link is removed as a link.
DWORD removeDirectory(std::string_view path);
// A file or symbolic link; ERROR_ACCESS_DENIED for a read-only file or a folder.
DWORD deleteFile(std::string_view path);
// Copies a file's content and attributes (setting archive). ERROR_FILE_EXISTS when
// `failIfExists` and the destination exists; ERROR_ACCESS_DENIED for a read-only destination.
DWORD copyFile(std::string_view source, std::string_view destination, bool failIfExists);

struct FoundEntry {
    std::string name;
    DWORD attributes;
    std::uint64_t size;
};
// The entries of a folder whose names match the last component of `pattern` ("*" and "?",
// letter case ignored, "*.*" matching every name) in name order, "." and ".." included
// below a drive root. Entries that are hidden, system or folders are listed only when
// `attributeMask` holds that attribute. An empty list is a success.
DWORD findFiles(std::string_view pattern, DWORD attributeMask, std::vector<FoundEntry>& found);
// Wildcard match of one name as findFiles matches.
bool matchesWildcard(std::string_view name, std::string_view pattern);

enum class OpenMode {
    Read,         // an existing file, for reading
    ReadWrite,    // created when missing, content kept
    CreateAlways, // created, or emptied when it exists
    CreateNew     // created; ERROR_FILE_EXISTS when anything of that name exists
};

// An open file for positioned byte-wise reads and writes; closed on destruction.
class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // ERROR_FILE_NOT_FOUND for a missing file with Read; ERROR_ACCESS_DENIED for a folder,
    // a symbolic link, or writing to a read-only file.
    DWORD open(std::string_view path, OpenMode mode);
    // Opens a new file without a name in the folder `folder`, for reading and writing; it
    // disappears when closed unless linkAs named it first, so a process that ends half way
    // leaves nothing behind. ERROR_NOT_SUPPORTED where the file system cannot make one.
    DWORD openUnnamed(std::string_view folder);
    // Names the open file made by openUnnamed `path`, which must not exist (ERROR_FILE_EXISTS
    // when anything of that name does): the whole file appears at once under that name.
    DWORD linkAs(std::string_view path);
    // Reads `count` bytes at `offset`, fewer only where the file ends; `done` tells how many
    // (0 at the end).
    DWORD read(std::uint64_t offset, void* buffer, DWORD count, DWORD& done);
    DWORD write(std::uint64_t offset, const void* data, DWORD count);
    // Writes `count` bytes read from `source` at `sourceOffset` here at `offset`, inside the
    // kernel where it can. ERROR_READ_FAULT when `source` ends first or cannot be read (what
    // was written so far stays); otherwise what write gives.
    DWORD copyFrom(File& source, std::uint64_t sourceOffset, std::uint64_t count,
                   std::uint64_t offset);
    DWORD size(std::uint64_t& bytes) const;
    void close();
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    bool writable_ = false;
};

} // namespace Platform::Files
