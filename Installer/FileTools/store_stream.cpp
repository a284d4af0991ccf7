// Store streams and the store's value encodings (little-endian).
#include "store_stream.h"

#include "platform/error.h"
#include "platform/file_numbers.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace VeskInstallerFileTools {

namespace Numbers = Platform::FileNumbers;

namespace {
// Moves bytes between a store and its callers, through an open file number or a vector in memory,
// and turns them into the store's values. The value functions reach a stream only by its virtual
// methods, so they work alike on both kinds. For a file, the position kept by the file number is
// the one that counts: small reads are answered from a buffer, then the position is moved on by
// seeking. Writing and bulk copying drop that buffer first.
constexpr std::int32_t kBadFileNumber = 52;
constexpr std::size_t kSmallRead = 4096;      // reads up to this size are served ahead
constexpr std::uint64_t kReadAhead = 1 << 16; // bytes taken per read ahead
} // namespace

// The number is checked once, here; onStore turns the error raised for a closed number into a
// False result.
FileNumberStream::FileNumberStream(const Automation::Variant& fileNumber) {
    number_ = fileNumber.toLong();
    if (!Numbers::isOpen(number_))
        throw Automation::Error(kBadFileNumber, "", "Bad file name or number");
}

bool FileNumberStream::read(void* buffer, std::size_t n) {
    // The length travels as a DWORD, so a larger one is refused rather than cut to its low 32
    // bits.
    if (n > std::numeric_limits<Platform::DWORD>::max())
        return false;
    std::uint64_t at = 0;
    // A larger read, or one whose position cannot be learnt, goes straight to the file. The buffer
    // may stay as it is, because the next small read finds its place in it by position.
    if (n <= kSmallRead && Numbers::position(number_, at) == Platform::ERROR_SUCCESS)
        return readAhead(buffer, n, at);
    return Numbers::read(number_, buffer, static_cast<Platform::DWORD>(n)) ==
           Platform::ERROR_SUCCESS;
}

bool FileNumberStream::readAhead(void* buffer, std::size_t n, std::uint64_t at) {
    // With 65536 bytes held from offset 0, a 4-byte read at 65534 would end at 65538, so the
    // buffer is filled again from 65534.
    if (at < aheadAt_ || at + n > aheadAt_ + ahead_.size()) {
        ahead_.clear();
        std::uint64_t size = 0;
        if (Numbers::length(number_, size) != Platform::ERROR_SUCCESS || size < at)
            return false;
        // Near the end of the file the buffer shrinks to what is left: at offset 4 of a 10-byte
        // file it takes 6 bytes.
        ahead_.resize(static_cast<std::size_t>(std::min(kReadAhead, size - at)));
        aheadAt_ = at;
        bool got = ahead_.empty() || Numbers::read(number_, ahead_.data(),
                                                   static_cast<Platform::DWORD>(ahead_.size())) ==
                                         Platform::ERROR_SUCCESS;
        // Bytes of a failed read must not answer a later one.
        if (!got)
            ahead_.clear();
        // Filling the buffer moved the file's position past all of it. It is put back even when
        // the read failed, before the failure is reported.
        if (Numbers::seek(number_, at) != Platform::ERROR_SUCCESS || !got)
            return false;
    }
    if (at + n > aheadAt_ + ahead_.size())
        return false; // fewer bytes remain: the position stays
    if (n)
        std::memcpy(buffer, ahead_.data() + (at - aheadAt_), n);
    return Numbers::seek(number_, at + n) == Platform::ERROR_SUCCESS;
}

bool FileNumberStream::write(const void* data, std::size_t n) {
    // The write may change bytes that the buffer holds, and a later small read would then return
    // the old ones.
    ahead_.clear();
    if (n > std::numeric_limits<Platform::DWORD>::max())
        return false;
    return Numbers::write(number_, data, static_cast<Platform::DWORD>(n)) ==
           Platform::ERROR_SUCCESS;
}

std::uint64_t FileNumberStream::remaining() {
    std::uint64_t at = 0, size = 0;
    // A position beyond the end counts as nothing left; the unsigned subtraction would otherwise
    // wrap to a huge number.
    if (Numbers::position(number_, at) != Platform::ERROR_SUCCESS ||
        Numbers::length(number_, size) != Platform::ERROR_SUCCESS || size < at)
        return 0;
    return size - at;
}

bool FileNumberStream::holds(std::uint64_t n) {
    std::uint64_t at = 0;
    // Written with subtractions so that a huge `n` cannot wrap a sum. With 50 bytes held from
    // offset 100 and the position at 120, up to 30 bytes are confirmed here; more than that asks
    // the file.
    if (Numbers::position(number_, at) == Platform::ERROR_SUCCESS && at >= aheadAt_ &&
        at - aheadAt_ <= ahead_.size() && n <= ahead_.size() - (at - aheadAt_))
        return true;
    return n <= remaining();
}

bool FileNumberStream::skip(std::uint64_t n) {
    std::uint64_t at = 0;
    // Checking `n` against the remaining bytes first keeps the seek from going past the end.
    if (n > remaining() || Numbers::position(number_, at) != Platform::ERROR_SUCCESS)
        return false;
    return Numbers::seek(number_, at + n) == Platform::ERROR_SUCCESS;
}

bool StoreStream::copyTo(Platform::Files::File& target, std::uint64_t n,
                         Platform::DWORD& writeError) {
    writeError = Platform::ERROR_SUCCESS;
    // The buffer is at most 1 MiB, so 2.5 MiB take three rounds. With `n` 0 it is empty, the loop
    // is not entered and the copy succeeds.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(n, 1 << 20)));
    for (std::uint64_t done = 0; done < n;) {
        auto chunk = static_cast<Platform::DWORD>(std::min<std::uint64_t>(n - done, buffer.size()));
        if (!read(buffer.data(), chunk))
            return false;
        writeError = target.write(done, buffer.data(), chunk);
        if (writeError != Platform::ERROR_SUCCESS)
            return false;
        done += chunk;
    }
    return true;
}

bool FileNumberStream::copyTo(Platform::Files::File& target, std::uint64_t n,
                              Platform::DWORD& writeError) {
    ahead_.clear();
    Platform::DWORD rc = Numbers::copyTo(number_, target, 0, n);
    // One code covers both sides of the copy. A read fault or an invalid handle is blamed on the
    // store and leaves `writeError` 0; every other failure is reported as the target's.
    bool storeFault = rc == Platform::ERROR_READ_FAULT || rc == Platform::ERROR_INVALID_HANDLE;
    writeError = storeFault ? Platform::ERROR_SUCCESS : rc;
    return rc == Platform::ERROR_SUCCESS;
}

bool MemoryStream::read(void* buffer, std::size_t n) {
    if (n > remaining())
        return false;
    if (n)
        std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return true;
}

bool MemoryStream::write(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Overwrites from the position and grows only for what goes past the end: 4 bytes written at
    // position 8 of 10 make 12.
    if (position_ + n > bytes_.size())
        bytes_.resize(position_ + n);
    std::copy(p, p + n, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += n;
    return true;
}

bool MemoryStream::skip(std::uint64_t n) {
    if (n > remaining())
        return false;
    position_ += static_cast<std::size_t>(n);
    return true;
}

bool readLong(StoreStream& s, std::int32_t& value) {
    std::uint8_t b[4];
    if (!s.read(b, 4))
        return false;
    // The bytes are widened to unsigned before shifting, so a high top byte cannot shift into a
    // sign bit. 01 02 00 00 gives 513 and FF FF FF FF gives -1.
    value = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                      std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    return true;
}

bool readFlag(StoreStream& s, std::int16_t& bits) {
    std::uint8_t b[2];
    if (!s.read(b, 2))
        return false;
    bits = static_cast<std::int16_t>(std::uint16_t(b[0]) | std::uint16_t(b[1]) << 8);
    return true;
}

bool readText(StoreStream& s, std::string& text) {
    std::int32_t n = 0;
    if (!readLong(s, n) || n < 0 || !s.holds(static_cast<std::uint64_t>(n)))
        return false;
    // Read into a local string, so that `text` keeps its old value when the read fails.
    std::string read(static_cast<std::size_t>(n), '\0');
    if (!s.read(read.data(), read.size()))
        return false;
    text = std::move(read);
    return true;
}

bool writeLong(StoreStream& s, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16),
                         std::uint8_t(u >> 24)};
    return s.write(b, 4);
}

bool writeFlag(StoreStream& s, std::int16_t bits) {
    auto u = static_cast<std::uint16_t>(bits);
    std::uint8_t b[2] = {std::uint8_t(u), std::uint8_t(u >> 8)};
    return s.write(b, 2);
}

bool writeText(StoreStream& s, const std::string& text) {
    // The length is stored as a signed Long, and a larger one would read back as negative and be
    // refused.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    // The length goes first and no terminator follows: "ab" is stored as 02 00 00 00 61 62.
    return writeLong(s, static_cast<std::int32_t>(text.size())) &&
           s.write(text.data(), text.size());
}

} // namespace VeskInstallerFileTools
