// The outside checksum library "checksum": one export, DllGetCheckSum, the checksum of a
// file's content. The algorithm is CRC-32 (the IEEE 802.3 polynomial, reflected, initial
// value and final mask all ones), so the same content always gives the same value.
#include "platform/files.h"

#include <array>
#include <cstdint>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KZ_CHECKSUM_CLMUL 1
#endif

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

#ifdef KZ_CHECKSUM_CLMUL
__attribute__((target("pclmul,sse4.1"))) inline __m128i load16(const unsigned char* q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// x carried 128 bits forward by the two constants of k, plus the next 16 bytes.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold16(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// The same CRC by carry-less multiplication, 64 bytes a step where the processor has it: four
// 16-byte lanes are folded forward over the data by multiplying with x^(512 +- 32) mod P, then
// folded into one lane, reduced to 64 and 32 bits and brought back to the CRC by Barrett
// reduction. The constants are those powers of x modulo the reflected polynomial, as the
// reflected bit order needs them; n is a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t
foldByClmul(std::uint32_t crc, const unsigned char* p, std::size_t n) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x1 = _mm_xor_si128(load16(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = load16(p + 16), x3 = load16(p + 32), x4 = load16(p + 48);
    p += 64;
    n -= 64;
    for (; n >= 64; p += 64, n -= 64) {
        x1 = fold16(x1, k1k2, load16(p));
        x2 = fold16(x2, k1k2, load16(p + 16));
        x3 = fold16(x3, k1k2, load16(p + 32));
        x4 = fold16(x4, k1k2, load16(p + 48));
    }
    x1 = fold16(x1, k3k4, x2);
    x1 = fold16(x1, k3k4, x3);
    x1 = fold16(x1, k3k4, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = fold16(x1, k3k4, load16(p));
    // 128 bits to 64, then to 32 (each step appends 32 zero bits to the message).
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k3k4, x1, 0x01));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
    return std::uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool hasClmul() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

// The CRC of n more bytes: by carry-less multiplication for the 16-byte blocks of a long run
// where the processor can, by the tables for the rest.
std::uint32_t updateFast(const Tables& t, std::uint32_t crc, const unsigned char* p,
                         std::size_t n) {
#ifdef KZ_CHECKSUM_CLMUL
    if (n >= 64 && hasClmul()) {
        const std::size_t blocks = n & ~std::size_t(15);
        crc = foldByClmul(crc, p, blocks);
        p += blocks;
        n -= blocks;
    }
#endif
    return update(t, crc, p, n);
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
    // One buffer per thread serves every call, left uninitialised (every byte used is read
    // first): a buffer of this size taken and given back for each file is work for the
    // allocator on every one.
    constexpr std::size_t size = std::size_t(1) << 16;
    thread_local const std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    std::uint32_t crc = 0xFFFFFFFFu;
    // A read fills the buffer unless the file ends, so a short one is the last.
    for (std::uint64_t offset = 0;;) {
        Platform::DWORD done = 0;
        if (file.read(offset, buffer.get(), static_cast<Platform::DWORD>(size), done) !=
            Platform::ERROR_SUCCESS)
            return 0;
        crc = updateFast(tables, crc, buffer.get(), done);
        offset += done;
        if (done < size)
            break;
    }
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}
