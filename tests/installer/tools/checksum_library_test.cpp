// The outside checksum library against a plain byte-at-a-time CRC-32 over contents of every
// length round its eight-, 16- and 64-byte steps and its read buffer, and random contents.
#include "machine_test.h"

#include "platform/creation.h"

#include <array>
#include <cstdint>
#include <random>

using namespace Automation;

namespace {

// The reference: CRC-32 (IEEE 802.3, reflected, initial value and final mask all ones).
std::uint32_t plainCrc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

using ChecksumLibraryTest = installer_test::MachineTest;

TEST_F(ChecksumLibraryTest, GivesThePlainCrc32OfEveryLength) {
    std::mt19937 random(7);
    ObjectRef tools = installer_test::create("ZebTools.FileTools");
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 40; ++n)
        lengths.push_back(n);
    // Round the 64- and 16-byte blocks of the carry-less multiplication and the read buffer.
    for (std::size_t n : {63u, 64u, 65u, 79u, 80u, 81u, 127u, 128u, 129u, 143u, 1000u, 4099u,
                          65535u, 65536u, 65537u, 65536u * 3 + 5})
        lengths.push_back(n);
    for (std::size_t n : lengths) {
        std::string content(n, '\0');
        for (char& c : content)
            c = static_cast<char>(random());
        writeFile("C:\\sum.bin", content);
        Variant name("C:\\sum.bin");
        EXPECT_EQ(tools->call("GetChecksum", {ref(name)}),
                  Variant(static_cast<std::int32_t>(plainCrc32(content))))
            << n << " bytes";
    }
}

} // namespace
