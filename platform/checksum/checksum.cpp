// The outside checksum library "checksum": one export, DllGetCheckSum, the checksum of a
// file's content. The algorithm is CRC-32 (the IEEE 802.3 polynomial, reflected, initial
// value and final mask all ones), so the same content always gives the same value.
#include "platform/files.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Eight tables for eight bytes at a time ("slicing by eight"): table k gives the CRC of a
// byte followed by k zero bytes, so one step folds eight bytes with eight look-ups and gives
// the same value as the byte-wise loop.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

Tables makeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

std::uint32_t update(const Tables& t, std::uint32_t crc, const unsigned char* p, std::size_t n) {
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint32_t lo = crc ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                        std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; ++p, --n)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace

// The CRC-32 of the file named by `fileName` (a Windows path of the machine, ANSI text) as a
// 32-bit integer; 0 when the file cannot be read, which is also the value of an empty file.
extern "C" __attribute__((visibility("default"))) std::int32_t
DllGetCheckSum(const char* fileName) {
    static const Tables tables = makeTables();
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
        crc = update(tables, crc, buffer.data(), done);
        offset += done;
    }
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}
