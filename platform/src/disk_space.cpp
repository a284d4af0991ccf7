// Free space per drive from the machine's settings.
#include "platform/disk_space.h"

#include "platform/machine.h"
#include "platform/process.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

namespace Platform {

namespace {

// Answers free-space queries from the machine's settings instead of a real disk. The drive is
// taken from the root path or the current directory, checked against the settings, and its bytes
// are converted to clusters of a fixed size.
constexpr DWORD kBytesPerSector = 512;
constexpr DWORD kSectorsPerCluster = 8;

BOOL fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Rounds down to whole clusters of 4096 bytes, so 10000 bytes give 2, and caps the count at what a
// DWORD can hold.
DWORD clusters(std::uint64_t bytes) {
    return static_cast<DWORD>(std::min<std::uint64_t>(
        bytes / (kBytesPerSector * kSectorsPerCluster), std::numeric_limits<DWORD>::max()));
}

} // namespace

BOOL GetDiskFreeSpaceA(const char* rootPathName, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                       DWORD* numberOfFreeClusters, DWORD* totalNumberOfClusters) {
    Machine::Settings settings = Machine::settings();
    std::string root = rootPathName ? rootPathName : "\\";
    char drive = settings.currentDirectory.empty() ? 'C' : settings.currentDirectory[0];
    // Only the full root form such as "C:\" names a drive; "C:" and "C:\DATA" fail with
    // ERROR_DIR_NOT_ROOT.
    if (root.size() == 3 && std::isalpha(static_cast<unsigned char>(root[0])) && root[1] == ':' &&
        (root[2] == '\\' || root[2] == '/'))
        drive = root[0];
    else if (root != "\\" && root != "/")
        return fail(ERROR_DIR_NOT_ROOT);
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    if (!settings.hasDrive(drive))
        return fail(ERROR_PATH_NOT_FOUND);
    std::uint64_t free = kDefaultFreeSpace;
    for (const auto& [letter, bytes] : settings.freeSpace)
        if (std::toupper(static_cast<unsigned char>(letter)) == drive)
            free = bytes;
    if (sectorsPerCluster)
        *sectorsPerCluster = kSectorsPerCluster;
    if (bytesPerSector)
        *bytesPerSector = kBytesPerSector;
    if (numberOfFreeClusters)
        *numberOfFreeClusters = clusters(free);
    // The settings give no total, so one is made up from four times the default, raised where
    // needed so that it is not below the free count.
    if (totalNumberOfClusters)
        *totalNumberOfClusters = std::max(clusters(free), clusters(4 * kDefaultFreeSpace));
    return 1;
}

} // namespace Platform
