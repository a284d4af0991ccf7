// The outside checksum library "checksum": one export, DllGetCheckSum, the checksum of a
// file's content. The algorithm is CRC-32 (the IEEE 802.3 polynomial, reflected, initial
// value and final mask all ones), so the same content always gives the same value.
#include "platform/files.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

} // namespace

// The CRC-32 of the file named by `fileName` (a Windows path of the machine, ANSI text) as a
// 32-bit integer; 0 when the file cannot be read, which is also the value of an empty file.
extern "C" __attribute__((visibility("default"))) std::int32_t
DllGetCheckSum(const char* fileName) {
    static const std::array<std::uint32_t, 256> table = makeTable();
    if (!fileName)
        return 0;
    Platform::Files::File file;
    if (file.open(fileName, Platform::Files::OpenMode::Read) != Platform::ERROR_SUCCESS)
        return 0;
    std::vector<unsigned char> buffer(1 << 16);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint64_t offset = 0;;) {
        Platform::DWORD done = 0;
        if (file.read(offset, buffer.data(), static_cast<Platform::DWORD>(buffer.size()), done) !=
            Platform::ERROR_SUCCESS)
            return 0;
        if (done == 0)
            break;
        for (Platform::DWORD i = 0; i < done; ++i)
            crc = table[(crc ^ buffer[i]) & 0xFF] ^ (crc >> 8);
        offset += done;
    }
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}
