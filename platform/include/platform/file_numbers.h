// Open files by number, as the language run-time keeps them for its Open, Get, Put and
// Close statements: a file opened for binary access under a number has one position that
// every read and write through that number starts at and moves past. The numbers are
// shared by the whole process, so a file opened by one deliverable can be read through
// its number by another.
#pragma once

#include "platform/files.h"
#include "platform/win_types.h"

#include <cstdint>
#include <string_view>

namespace Platform::FileNumbers {

// The lowest number (from 1) that no open file uses.
std::int32_t freeFile();

// Opens `path` for binary access under `number`, positioned at the start.
// ERROR_INVALID_HANDLE when the number is already in use or not positive; otherwise what
// opening the file gives.
DWORD open(std::int32_t number, std::string_view path, Files::OpenMode mode);
// ERROR_INVALID_HANDLE when nothing is open under that number.
DWORD close(std::int32_t number);
bool isOpen(std::int32_t number);

// Reads exactly `count` bytes at the position and moves past them; ERROR_HANDLE_EOF when
// fewer remain (the position then stays where it was).
DWORD read(std::int32_t number, void* buffer, DWORD count);
// Writes `count` bytes read at the position to `target` at `offset` and moves past them;
// otherwise what Files::File::copyFrom gives (ERROR_READ_FAULT when fewer remain), and the
// position stays.
DWORD copyTo(std::int32_t number, Files::File& target, std::uint64_t offset, std::uint64_t count);
// Writes `count` bytes at the position and moves past them.
DWORD write(std::int32_t number, const void* data, DWORD count);
// The position, counted in bytes from the start (0).
DWORD position(std::int32_t number, std::uint64_t& where);
DWORD seek(std::int32_t number, std::uint64_t where);
DWORD length(std::int32_t number, std::uint64_t& bytes);

constexpr DWORD ERROR_HANDLE_EOF = 38;

} // namespace Platform::FileNumbers
