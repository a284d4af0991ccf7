// Windows paths over the machine folder's drives.
#include "platform/files.h"

#include "folder_names.h"
#include "machine_view.h"

#include "platform/machine.h"
#include "platform/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>

namespace Platform::Files {

namespace fs = std::filesystem;

namespace {

// Carries out Windows file operations on folders of the host system. Each path goes through
// parse(), which yields a drive and a clean list of names, and then resolve(), which follows those
// names on disk without passing through symbolic links. The functions test the resolved state
// before they touch anything, and turn errno values into Windows error codes. Read-only is kept in
// the host's permission bits, while hidden, system and archive are letters in an extended
// attribute. File wraps one descriptor and reads and writes at explicit offsets.
constexpr const char* kAttributeName = "user.kz.attributes";
constexpr DWORD kStoredAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// ELOOP is what open() gives for a symbolic link under O_NOFOLLOW, so a link counts as access
// denied. Codes not listed become ERROR_GEN_FAILURE.
DWORD fromErrno(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EACCES:
    case EPERM:
    case ELOOP:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Wildcards are let through only for the name part of a search pattern. Because the colon is
// refused, one is valid only directly after the drive letter, which parse() cuts off first.
bool refusedCharacter(char ch, bool allowWildcards) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20)
        return true;
    if (allowWildcards && (c == '*' || c == '?'))
        return false;
    return std::string_view("<>:\"|?*").find(ch) != std::string_view::npos;
}

// A Windows path taken apart: its drive and the names below the drive root.
struct Parsed {
    char drive = 'C';
    std::vector<std::string> names;
};

// Appends the backslash-separated parts of `text`, empty ones included.
void appendNames(const std::string& text, std::vector<std::string>& names) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\\', start);
        names.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

// Works on the text alone, apart from checking that the drive exists. With the current directory
// "C:\WORK", the path "..\DATA\.\X.TXT" gives drive C and the names DATA and X.TXT.
DWORD parse(std::string_view path, const Machine::Settings& settings, Parsed& out) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.empty())
        return ERROR_PATH_NOT_FOUND;
    // Slashes have already become backslashes, so "//server" is caught here as well.
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\')
        return ERROR_INVALID_NAME; // no network paths on this machine
    const std::string& current = settings.currentDirectory;
    char currentDrive =
        current.size() >= 2 && current[1] == ':'
            ? static_cast<char>(std::toupper(static_cast<unsigned char>(current[0])))
            : 'C';
    std::string rest = p;
    out.drive = currentDrive;
    bool absolute = false;
    if (p.size() >= 2 && p[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(p[0])))
            return ERROR_INVALID_NAME;
        out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        rest = p.substr(2);
        absolute = true; // "X:name" is taken from the drive root
    }
    if (!rest.empty() && rest[0] == '\\')
        absolute = true;
    if (!settings.hasDrive(out.drive))
        return ERROR_PATH_NOT_FOUND;
    std::vector<std::string> raw;
    // A relative path starts with the names of the current directory, whose first two characters
    // are the drive.
    if (!absolute && out.drive == currentDrive) {
        appendNames(current.size() >= 2 ? current.substr(2) : "", raw);
    }
    appendNames(rest, raw);
    out.names.clear();
    for (const std::string& name : raw) {
        // Characters are checked before "." and ".." are applied, so a bad name is refused even if
        // a following ".." would remove it.
        for (char c : name)
            if (refusedCharacter(c, false))
                return ERROR_INVALID_NAME;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (!out.names.empty())
                out.names.pop_back(); // never above the drive root
            continue;
        }
        out.names.push_back(name);
    }
    return ERROR_SUCCESS;
}

// After a successful resolve(), host is filled in even when the last name is missing, but st is
// meaningful only if exists is true.
struct Resolved {
    std::string host;
    bool exists = false;
    bool isRoot = false;
    struct stat st {};
};

// Resolves every folder on the way; the last name may be missing. The host path is built as
// plain text: this runs several times for each file a run installs.
DWORD resolve(std::string_view path, Resolved& out) {
    internal::FolderLookup lookup;
    std::shared_ptr<const internal::MachineView> machine = lookup.machine();
    Parsed parsed;
    if (DWORD bad = parse(path, machine->settings, parsed))
        return bad;
    struct stat st;
    if (!lookup.driveFolder(*machine, parsed.drive, st))
        return ERROR_PATH_NOT_FOUND;
    std::string host = machine->driveFolder(parsed.drive);
    out.isRoot = parsed.names.empty();
    std::string stored;
    for (std::size_t i = 0; i < parsed.names.size(); ++i) {
        bool last = i + 1 == parsed.names.size();
        struct stat entry;
        if (!lookup.find(host, st, parsed.names[i], stored, entry)) {
            if (!last)
                return ERROR_PATH_NOT_FOUND;
            host += '/';
            host += parsed.names[i];
            out.host = std::move(host);
            out.exists = false;
            return ERROR_SUCCESS;
        }
        host += '/';
        host += stored;
        st = entry;
        if (!last && !S_ISDIR(st.st_mode))
            return ERROR_PATH_NOT_FOUND; // a file or a symbolic link is no folder to pass
    }
    out.host = std::move(host);
    out.exists = true;
    out.st = st;
    return ERROR_SUCCESS;
}

// A file without the attribute makes the call return -1, so the loop does not run and the result
// is 0. Letters other than H, S and A are ignored.
DWORD storedAttributes(const std::string& host) {
    char buffer[16];
    ssize_t n = ::lgetxattr(host.c_str(), kAttributeName, buffer, sizeof buffer);
    DWORD attributes = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] == 'H')
            attributes |= FILE_ATTRIBUTE_HIDDEN;
        else if (buffer[i] == 'S')
            attributes |= FILE_ATTRIBUTE_SYSTEM;
        else if (buffer[i] == 'A')
            attributes |= FILE_ATTRIBUTE_ARCHIVE;
    }
    return attributes;
}

DWORD storeAttributes(const std::string& host, DWORD attributes) {
    std::string letters;
    if (attributes & FILE_ATTRIBUTE_HIDDEN)
        letters += 'H';
    if (attributes & FILE_ATTRIBUTE_SYSTEM)
        letters += 'S';
    if (attributes & FILE_ATTRIBUTE_ARCHIVE)
        letters += 'A';
    // Hidden plus archive is stored as "HA". With no letters the attribute is removed, and ENODATA
    // then only means that there was none.
    int rc = letters.empty()
                 ? ::lremovexattr(host.c_str(), kAttributeName)
                 : ::lsetxattr(host.c_str(), kAttributeName, letters.data(), letters.size(), 0);
    if (rc != 0 && !(letters.empty() && errno == ENODATA)) {
        // A file system that cannot keep attributes would fail for every file, so this is thrown
        // instead of being returned as a code for one path.
        if (errno == ENOTSUP)
            throw MachineError("the machine folder's file system keeps no extended attributes");
        return fromErrno(errno);
    }
    return ERROR_SUCCESS;
}

// Read-only means that owner, group and others all lack write permission: 0444 is read-only, 0644
// is not.
bool isReadOnly(const struct stat& st) {
    return (st.st_mode & 0222) == 0;
}

// A link reports the reparse attribute alone. FILE_ATTRIBUTE_NORMAL stands for having no other
// attribute, so it does not appear in combination.
DWORD attributesOf(const std::string& host, const struct stat& st) {
    if (S_ISLNK(st.st_mode))
        return FILE_ATTRIBUTE_REPARSE_POINT;
    DWORD attributes = storedAttributes(host);
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (isReadOnly(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD applyAttributes(const std::string& host, const struct stat& st, DWORD attributes) {
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears all three write bits, but clearing it gives back only the owner's:
    // 0664 becomes 0444 and then 0644.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
    if (::chmod(host.c_str(), mode) != 0)
        return fromErrno(errno);
    // The mask drops bits that have no letter: read-only was handled by the mode above, and
    // directory follows from the file type.
    return storeAttributes(host, attributes & kStoredAttributes);
}

// Matches the whole name, ignoring case. At a star it tries the rest of the pattern at each
// remaining position, so "*.TXT" still finds the end of "A.B.TXT" after failing at the first dot.
bool wildcard(const char* n, const char* p) {
    for (; *p; ++p) {
        if (*p == '*') {
            // A run of stars means the same as one; joining them avoids a level of recursion for
            // each.
            while (p[1] == '*')
                ++p;
            if (!p[1])
                return true;
            for (const char* s = n; *s; ++s)
                if (wildcard(s, p + 1))
                    return true;
            return wildcard(n + std::char_traits<char>::length(n), p + 1);
        }
        // The name ended before the pattern. A question mark needs a character too, so "A?" does
        // not match "A".
        if (!*n)
            return false;
        if (*p != '?' && Text::toUpper(*p) != Text::toUpper(*n))
            return false;
        ++n;
    }
    return !*n;
}

} // namespace

// Also succeeds for a path whose last name does not exist yet, so a result says nothing about
// existence.
DWORD hostPath(std::string_view path, fs::path& host) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    host = r.host;
    return ERROR_SUCCESS;
}

DWORD getAttributes(std::string_view path, DWORD& attributes) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (!r.exists)
        return ERROR_FILE_NOT_FOUND;
    attributes = attributesOf(r.host, r.st);
    return ERROR_SUCCESS;
}

DWORD setAttributes(std::string_view path, DWORD attributes) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (!r.exists)
        return ERROR_FILE_NOT_FOUND;
    // chmod() follows symbolic links, so a change through a link would land on its target. The
    // drive folder itself may not be changed either.
    if (S_ISLNK(r.st.st_mode) || r.isRoot)
        return ERROR_ACCESS_DENIED;
    return applyAttributes(r.host, r.st, attributes);
}

// Makes one level only: a missing parent already fails in resolve(). An existing file of that name
// also counts as ERROR_ALREADY_EXISTS.
DWORD createDirectory(std::string_view path) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (r.exists)
        return ERROR_ALREADY_EXISTS;
    return ::mkdir(r.host.c_str(), 0755) == 0 ? ERROR_SUCCESS : fromErrno(errno);
}

DWORD removeDirectory(std::string_view path) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (!r.exists)
        return ERROR_FILE_NOT_FOUND;
    // Must come before the directory test, since lstat() describes the link and not its target.
    // Only the link goes; what it points to stays.
    if (S_ISLNK(r.st.st_mode))
        return ::unlink(r.host.c_str()) == 0 ? ERROR_SUCCESS : fromErrno(errno);
    if (!S_ISDIR(r.st.st_mode))
        return ERROR_DIRECTORY;
    if (r.isRoot || isReadOnly(r.st))
        return ERROR_ACCESS_DENIED;
    // rmdir() refuses a folder that still has entries, which reaches the caller as
    // ERROR_DIR_NOT_EMPTY.
    return ::rmdir(r.host.c_str()) == 0 ? ERROR_SUCCESS : fromErrno(errno);
}

DWORD deleteFile(std::string_view path) {
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (!r.exists)
        return ERROR_FILE_NOT_FOUND;
    // The read-only test applies to files only; a link is removed without regard to its mode bits,
    // and its target is untouched.
    if (S_ISDIR(r.st.st_mode) || (!S_ISLNK(r.st.st_mode) && isReadOnly(r.st)))
        return ERROR_ACCESS_DENIED;
    return ::unlink(r.host.c_str()) == 0 ? ERROR_SUCCESS : fromErrno(errno);
}

// Checks both ends completely before opening the destination, because CreateAlways cuts an
// existing file to zero length. A failure during the copy leaves the part written so far.
DWORD copyFile(std::string_view source, std::string_view destination, bool failIfExists) {
    Resolved from, to;
    if (DWORD bad = resolve(source, from))
        return bad;
    if (!from.exists)
        return ERROR_FILE_NOT_FOUND;
    if (!S_ISREG(from.st.st_mode))
        return ERROR_ACCESS_DENIED;
    if (DWORD bad = resolve(destination, to))
        return bad;
    if (to.exists) {
        if (failIfExists)
            return ERROR_FILE_EXISTS;
        if (!S_ISREG(to.st.st_mode) || isReadOnly(to.st))
            return ERROR_ACCESS_DENIED;
        // Two paths can lead to one file. Opening it as the destination would empty the source
        // before the first read.
        if (to.st.st_dev == from.st.st_dev && to.st.st_ino == from.st.st_ino)
            return ERROR_SHARING_VIOLATION;
    }
    File in, out;
    if (DWORD bad = in.open(source, OpenMode::Read))
        return bad;
    if (DWORD bad = out.open(destination, OpenMode::CreateAlways))
        return bad;
    std::vector<char> buffer(1 << 16);
    // The loop ends on a read of zero bytes: a file of 100000 bytes takes reads of 65536 and 34464
    // and then an empty one.
    for (std::uint64_t offset = 0;;) {
        DWORD done = 0;
        if (DWORD bad = in.read(offset, buffer.data(), static_cast<DWORD>(buffer.size()), done))
            return bad;
        if (done == 0)
            break;
        if (DWORD bad = out.write(offset, buffer.data(), done))
            return bad;
        offset += done;
    }
    out.close();
    // The status is read again because to.st is not filled in when the destination was missing at
    // the start.
    struct stat st;
    if (::lstat(to.host.c_str(), &st) != 0)
        return fromErrno(errno);
    // The copy takes over the source's attributes, read-only included, and gains the archive
    // attribute.
    DWORD attributes = attributesOf(from.host, from.st) | FILE_ATTRIBUTE_ARCHIVE;
    return applyAttributes(to.host, st, attributes);
}

// "READ*.*" fails on "README" at first for want of a dot; with the last two characters removed,
// "READ*" matches it.
bool matchesWildcard(std::string_view name, std::string_view pattern) {
    std::string n(name), p(pattern);
    if (wildcard(n.c_str(), p.c_str()))
        return true;
    // "name.*" also matches "name" without an extension, as "*.*" matches every name.
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos)
        return wildcard(n.c_str(), p.substr(0, p.size() - 2).c_str());
    return false;
}

DWORD findFiles(std::string_view pattern, DWORD attributeMask, std::vector<FoundEntry>& found) {
    found.clear();
    std::string p(pattern);
    std::replace(p.begin(), p.end(), '/', '\\');
    // "C:\A\*.TXT" splits into "C:\A\" and "*.TXT". "C:*.TXT" searches the drive root, since
    // parse() takes "C:" as the root, and a bare "*.TXT" searches the current directory.
    std::size_t split = p.rfind('\\');
    std::string folderPart, namePart;
    if (split != std::string::npos) {
        folderPart = p.substr(0, split + 1);
        namePart = p.substr(split + 1);
    } else if (p.size() >= 2 && p[1] == ':') {
        folderPart = p.substr(0, 2);
        namePart = p.substr(2);
    } else {
        folderPart = ".";
        namePart = p;
    }
    for (char c : namePart)
        if (refusedCharacter(c, true))
            return ERROR_INVALID_NAME;
    // A pattern that ends in a backslash names a folder but nothing to look for in it.
    if (namePart.empty())
        return ERROR_FILE_NOT_FOUND;
    Resolved folder;
    if (DWORD bad = resolve(folderPart, folder))
        return bad;
    if (!folder.exists || !S_ISDIR(folder.st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    // The mask adds to the result and does not narrow it: entries with one of these attributes
    // appear only if the mask has it too, while plain, read-only and archive files are listed for
    // any mask.
    const DWORD selective =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    std::vector<FoundEntry> entries;
    // A drive root has no "." and ".." entries; in other folders they pass the same filter as real
    // names, so a mask without the directory bit hides them.
    if (!folder.isRoot) {
        entries.push_back({".", FILE_ATTRIBUTE_DIRECTORY, 0});
        entries.push_back({"..", FILE_ATTRIBUTE_DIRECTORY, 0});
    }
    DIR* dir = ::opendir(folder.host.c_str());
    if (!dir)
        return fromErrno(errno);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    // readdir() promises no order, so sorting makes results repeatable.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Text::lessNoCase(a, b); });
    for (const std::string& name : names) {
        std::string host = folder.host + '/' + name;
        struct stat st;
        // A name that has disappeared since the folder was read is left out; the search goes on.
        if (::lstat(host.c_str(), &st) != 0)
            continue;
        entries.push_back({name, attributesOf(host, st),
                           S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0});
    }
    for (FoundEntry& e : entries)
        if ((e.attributes & selective & ~attributeMask) == 0 && matchesWildcard(e.name, namePart))
            found.push_back(std::move(e));
    // No match is still a success, so callers have to look at whether found is empty.
    return ERROR_SUCCESS;
}

File::~File() {
    close();
}

// The source gives up its descriptor; otherwise both destructors would close the same one.
File::File(File&& other) noexcept : fd_(other.fd_), writable_(other.writable_) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close its descriptor and lose it.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        writable_ = other.writable_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// Gives a file just made the archive attribute alone; on failure closes it.
DWORD markNew(int fd) {
    if (::fsetxattr(fd, kAttributeName, "A", 1, 0) == 0)
        return ERROR_SUCCESS;
    // errno is saved first because close() may overwrite it. After a failure the descriptor is
    // gone and the caller must not use or close it.
    int error = errno;
    ::close(fd);
    if (error == ENOTSUP)
        throw MachineError("the machine folder's file system keeps no extended attributes");
    return fromErrno(error);
}

} // namespace

// Closes what was open before, and sets the fields only at the very end, so after a failure the
// object is simply closed.
DWORD File::open(std::string_view path, OpenMode mode) {
    close();
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    // Tested before the file type, so with CreateNew an existing folder reports ERROR_FILE_EXISTS
    // and not access denied.
    if (r.exists && mode == OpenMode::CreateNew)
        return ERROR_FILE_EXISTS;
    if (r.exists && !S_ISREG(r.st.st_mode))
        return ERROR_ACCESS_DENIED;
    if (!r.exists && mode == OpenMode::Read)
        return ERROR_FILE_NOT_FOUND;
    if (r.exists && mode != OpenMode::Read && isReadOnly(r.st))
        return ERROR_ACCESS_DENIED;
    // The path can change between resolve() and open(). O_NOFOLLOW refuses a link that has taken
    // the file's place, and O_EXCL makes CreateNew fail if a file has appeared meanwhile.
    int flags = O_NOFOLLOW | O_CLOEXEC;
    if (mode == OpenMode::Read)
        flags |= O_RDONLY;
    else
        flags |= O_RDWR | O_CREAT | (mode == OpenMode::CreateAlways ? O_TRUNC : 0) |
                 (mode == OpenMode::CreateNew ? O_EXCL : 0);
    int fd = ::open(r.host.c_str(), flags, 0644);
    if (fd < 0)
        return mode == OpenMode::CreateNew && errno == EEXIST ? ERROR_FILE_EXISTS
                                                              : fromErrno(errno);
    // An existing file keeps its stored attributes, even when its content is cut off.
    if (!r.exists) {
        if (DWORD bad = markNew(fd))
            return bad;
    }
    fd_ = fd;
    writable_ = mode != OpenMode::Read;
    return ERROR_SUCCESS;
}

// Creates a file that has no name yet in the given folder. The order is openUnnamed(), write(),
// linkAs(): until the last step no path leads to the data, and closing earlier discards it.
DWORD File::openUnnamed(std::string_view folder) {
    close();
    Resolved r;
    if (DWORD bad = resolve(folder, r))
        return bad;
    if (!r.exists || !S_ISDIR(r.st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    if (isReadOnly(r.st))
        return ERROR_ACCESS_DENIED;
    int fd = ::open(r.host.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    // These two codes mean that the file system or kernel cannot make unnamed files, so callers
    // can tell this from a real failure and choose another way.
    if (fd < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? ERROR_NOT_SUPPORTED : fromErrno(errno);
    if (DWORD bad = markNew(fd))
        return bad;
    fd_ = fd;
    writable_ = true;
    return ERROR_SUCCESS;
}

DWORD File::linkAs(std::string_view path) {
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    Resolved r;
    if (DWORD bad = resolve(path, r))
        return bad;
    if (r.exists)
        return ERROR_FILE_EXISTS;
    // Linking the open file itself needs the right to search for files by handle; without it
    // (ENOENT) the link goes through the file's entry in /proc, and that is remembered.
    static std::atomic<bool> byHandleRefused{false};
    if (!byHandleRefused.load(std::memory_order_relaxed)) {
        if (::linkat(fd_, "", AT_FDCWD, r.host.c_str(), AT_EMPTY_PATH) == 0)
            return ERROR_SUCCESS;
        if (errno != ENOENT)
            return errno == EEXIST ? ERROR_FILE_EXISTS : fromErrno(errno);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, r.host.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return errno == EEXIST ? ERROR_FILE_EXISTS : fromErrno(errno);
    byHandleRefused.store(true, std::memory_order_relaxed);
    return ERROR_SUCCESS;
}

// Repeats short and interrupted reads until count is reached or the file ends. Reaching the end is
// a success with done below count, so callers must check done.
DWORD File::read(std::uint64_t offset, void* buffer, DWORD count, DWORD& done) {
    done = 0;
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ERROR_READ_FAULT;
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
    }
    return ERROR_SUCCESS;
}

// Success means that all of count was written. On an error some bytes may already be in the file,
// and the caller is not told how many.
DWORD File::write(std::uint64_t offset, const void* data, DWORD count) {
    if (fd_ < 0 || !writable_)
        return ERROR_INVALID_HANDLE;
    const auto* in = static_cast<const char*>(data);
    DWORD done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(fd_, in + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
        done += static_cast<DWORD>(n);
    }
    return ERROR_SUCCESS;
}

// Copies exactly count bytes, first inside the kernel and, where that is not possible, through a
// buffer. Both loops advance the same offsets and count, so the second takes up where the first
// stopped.
DWORD File::copyFrom(File& source, std::uint64_t sourceOffset, std::uint64_t count,
                     std::uint64_t offset) {
    if (fd_ < 0 || !writable_ || source.fd_ < 0)
        return ERROR_INVALID_HANDLE;
    while (count > 0) {
        auto from = static_cast<off_t>(sourceOffset);
        auto to = static_cast<off_t>(offset);
        // The kernel advances from and to, which are local copies; the real offsets move below by
        // the number of bytes it reports. One request is limited to 1 GiB.
        ssize_t n = ::copy_file_range(
            source.fd_, &from, fd_, &to,
            static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30)), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            break; // not between these two files: through a buffer below
        if (n < 0)
            return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
        // The source ended before count was reached. This is an error, since a short copy would
        // otherwise pass for a whole one.
        if (n == 0)
            return ERROR_READ_FAULT;
        sourceOffset += static_cast<std::uint64_t>(n);
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::uint64_t>(n);
    }
    // Allocated only if bytes remain, with at most 1 MiB: 2.5 MiB left take at least three passes.
    // A remaining count of zero skips the loop.
    std::vector<char> buffer(count > 0 ? std::min<std::uint64_t>(count, 1 << 20) : 0);
    while (count > 0) {
        DWORD done = 0;
        auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(count, buffer.size()));
        if (source.read(sourceOffset, buffer.data(), chunk, done) || done == 0)
            return ERROR_READ_FAULT;
        if (DWORD bad = write(offset, buffer.data(), done))
            return bad;
        sourceOffset += done;
        offset += done;
        count -= done;
    }
    return ERROR_SUCCESS;
}

// Asks the descriptor and not a path, so it also works for a file that has no name yet.
DWORD File::size(std::uint64_t& bytes) const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return ERROR_INVALID_HANDLE;
    bytes = static_cast<std::uint64_t>(st.st_size);
    return ERROR_SUCCESS;
}

// Resetting the descriptor makes a second call do nothing, which open() and the destructor rely
// on.
void File::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    writable_ = false;
}

} // namespace Platform::Files
