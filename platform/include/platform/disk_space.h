// The free space of a drive: GetDiskFreeSpaceA over the machine's settings ([FreeSpace] in
// machine.ini, bytes free per drive letter; a drive without an entry has 1 GB free).
// As on Windows, the path must be a drive's root ("C:\", "\" for the current drive, NULL
// for the current drive); any other path fails with ERROR_DIR_NOT_ROOT, a drive the machine
// lacks with ERROR_PATH_NOT_FOUND. Clusters are 8 sectors of 512 bytes; a count beyond 32
// bits is cut to the largest one. Failures set GetLastError (process.h).
#pragma once

#include "platform/win_types.h"

#include <cstdint>

namespace Platform {

constexpr DWORD ERROR_DIR_NOT_ROOT = 144;
constexpr std::uint64_t kDefaultFreeSpace = 1ull << 30;

BOOL GetDiskFreeSpaceA(const char* rootPathName, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                       DWORD* numberOfFreeClusters, DWORD* totalNumberOfClusters);

} // namespace Platform
