// Whole-file writes by temporary file, flush and rename.
#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace Platform::internal {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    // write may take only part of the data, so each pass moves on by what was taken. An
    // interrupted call is retried; a result of zero ends in failure rather than looping forever.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                         void (*probe)()) {
    std::filesystem::path temp = path;
    // The temporary file lies in the target's folder, so the rename stays within one folder; the
    // process id keeps two processes' files apart.
    temp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // With 5 bytes of content, the probe runs after 2 are written and 3 remain.
    std::size_t half = content.size() / 2;
    bool ok = writeAll(fd, content.data(), half);
    if (ok && probe)
        probe();
    ok = ok && writeAll(fd, content.data() + half, content.size() - half);
    // Flushed before the rename, so the final name does not reach the disk ahead of the content.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readWholeFile(const std::filesystem::path& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test and gives empty content.
    if (in.bad())
        return false;
    content = text.str();
    return true;
}

} // namespace Platform::internal
