// The process's table of files open by number.
#include "platform/file_numbers.h"

#include <map>
#include <mutex>

namespace Platform::FileNumbers {

namespace {

// Lets callers work with open files through small numbers, each with its own current position.
// Calls on an open number go through withFile(), which finds the entry and runs the operation
// under the table's lock, so the position and the data move together. A number is valid from a
// successful open() until close(); outside that span the operations return ERROR_INVALID_HANDLE.
struct OpenFile {
    Files::File file;
    std::uint64_t position = 0;
};

// The one lock covers the map and every entry in it, and it stays held during reads and writes, so
// operations on different numbers also wait for one another.
struct Table {
    std::map<std::int32_t, OpenFile> files;
    std::mutex lock;
};

Table& table() {
    static Table t;
    return t;
}

// Runs `f` on the open file of that number under the table's lock.
template <class F> DWORD withFile(std::int32_t number, F f) {
    std::lock_guard<std::mutex> hold(table().lock);
    auto it = table().files.find(number);
    if (it == table().files.end())
        return ERROR_INVALID_HANDLE;
    return f(it->second);
}

} // namespace

// Gives the lowest unused number, counting from 1, without reserving it: two calls with no open()
// between them return the same one.
std::int32_t freeFile() {
    std::lock_guard<std::mutex> hold(table().lock);
    std::int32_t number = 1;
    while (table().files.count(number))
        ++number;
    return number;
}

DWORD open(std::int32_t number, std::string_view path, Files::OpenMode mode) {
    if (number <= 0)
        return ERROR_INVALID_HANDLE;
    // The file is opened into a local object before the lock is taken. If the number turns out to
    // be in use, leaving the function closes that file again.
    Files::File file;
    DWORD rc = file.open(path, mode);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::lock_guard<std::mutex> hold(table().lock);
    if (table().files.count(number))
        return ERROR_INVALID_HANDLE;
    // The subscript creates the entry, so a newly opened number starts at position 0.
    table().files[number].file = std::move(file);
    return ERROR_SUCCESS;
}

DWORD close(std::int32_t number) {
    std::lock_guard<std::mutex> hold(table().lock);
    // Erasing the entry destroys its File, and the destructor closes the handle.
    return table().files.erase(number) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

bool isOpen(std::int32_t number) {
    std::lock_guard<std::mutex> hold(table().lock);
    return table().files.count(number) != 0;
}

// Succeeds only when all of count arrives. With 10 bytes left and a count of 16 it returns
// ERROR_HANDLE_EOF, the buffer holds those 10 bytes and the position has not moved.
DWORD read(std::int32_t number, void* buffer, DWORD count) {
    return withFile(number, [&](OpenFile& f) -> DWORD {
        auto* at = static_cast<unsigned char*>(buffer);
        DWORD got = 0;
        while (got < count) {
            DWORD done = 0;
            DWORD rc = f.file.read(f.position + got, at + got, count - got, done);
            if (rc != ERROR_SUCCESS)
                return rc;
            if (done == 0)
                return ERROR_HANDLE_EOF;
            got += done;
        }
        f.position += count;
        return ERROR_SUCCESS;
    });
}

// Starts at the number's own position and advances it only if the whole range was copied.
DWORD copyTo(std::int32_t number, Files::File& target, std::uint64_t offset, std::uint64_t count) {
    return withFile(number, [&](OpenFile& f) -> DWORD {
        DWORD rc = target.copyFrom(f.file, f.position, count, offset);
        if (rc == ERROR_SUCCESS)
            f.position += count;
        return rc;
    });
}

DWORD write(std::int32_t number, const void* data, DWORD count) {
    return withFile(number, [&](OpenFile& f) -> DWORD {
        DWORD rc = f.file.write(f.position, data, count);
        if (rc == ERROR_SUCCESS)
            f.position += count;
        return rc;
    });
}

DWORD position(std::int32_t number, std::uint64_t& where) {
    return withFile(number, [&](OpenFile& f) -> DWORD {
        where = f.position;
        return ERROR_SUCCESS;
    });
}

// Accepts a position past the end of the file; a later read there reports the end.
DWORD seek(std::int32_t number, std::uint64_t where) {
    return withFile(number, [&](OpenFile& f) -> DWORD {
        f.position = where;
        return ERROR_SUCCESS;
    });
}

DWORD length(std::int32_t number, std::uint64_t& bytes) {
    return withFile(number, [&](OpenFile& f) -> DWORD { return f.file.size(bytes); });
}

} // namespace Platform::FileNumbers
