// The open store that the Read, Load and Save members share: a byte stream with one
// position, and the store's three kinds of value (Long, Flag, Text) on it.
#pragma once

#include "platform/files.h"
#include "platform/variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

class StoreStream {
  public:
    virtual ~StoreStream() = default;
    // Reads exactly `n` bytes and moves past them; false when fewer remain or on failure.
    virtual bool read(void* buffer, std::size_t n) = 0;
    virtual bool write(const void* data, std::size_t n) = 0;
    // The bytes from the position to the end.
    virtual std::uint64_t remaining() = 0;
    // Whether at least `n` bytes follow the position.
    virtual bool holds(std::uint64_t n) { return n <= remaining(); }
    // Moves past `n` bytes; false when fewer remain.
    virtual bool skip(std::uint64_t n) = 0;
    // Reads `n` bytes, moving past them, into `target` from its start. False when the bytes
    // cannot be read or written; `writeError` then holds the failed write's code, or 0 when
    // the stream could not give them.
    virtual bool copyTo(Platform::Files::File& target, std::uint64_t n,
                        Platform::DWORD& writeError);
};

// A file open by number (the members' FileNumber argument).
class FileNumberStream : public StoreStream {
  public:
    // Error 52 (Bad file name or number) when `fileNumber` names no open file.
    explicit FileNumberStream(const Automation::Variant& fileNumber);
    bool read(void* buffer, std::size_t n) override;
    bool write(const void* data, std::size_t n) override;
    std::uint64_t remaining() override;
    // Answered from the bytes read ahead where they reach far enough, without asking the
    // file's length.
    bool holds(std::uint64_t n) override;
    bool skip(std::uint64_t n) override;
    // Copies from the file to the file inside the kernel where it can.
    bool copyTo(Platform::Files::File& target, std::uint64_t n,
                Platform::DWORD& writeError) override;

  private:
    // Small reads are served from a copy of the bytes at and after the position, read once;
    // the file number's position still moves past exactly what each read takes.
    bool readAhead(void* buffer, std::size_t n, std::uint64_t at);

    std::int32_t number_;
    std::vector<std::uint8_t> ahead_;
    std::uint64_t aheadAt_ = 0; // where in the file ahead_ starts
};

// A store held in memory (for checking stores without a file).
class MemoryStream : public StoreStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool read(void* buffer, std::size_t n) override;
    bool write(const void* data, std::size_t n) override;
    std::uint64_t remaining() override { return bytes_.size() - position_; }
    bool skip(std::uint64_t n) override;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The store's values. Each read is false, consuming what it read, when the store ends early;
// a text's length is checked against the bytes that remain before anything is allocated,
// and a negative length fails.
bool readLong(StoreStream& s, std::int32_t& value);
bool readFlag(StoreStream& s, std::int16_t& bits);
bool readText(StoreStream& s, std::string& text);
bool writeLong(StoreStream& s, std::int32_t value);
bool writeFlag(StoreStream& s, std::int16_t bits);
bool writeText(StoreStream& s, const std::string& text);

// Runs `f` on the stream of a member's FileNumber argument and gives its result as an
// automation Boolean; every failure (a number that names no open file, ...) gives False.
template <class F> Automation::Variant onStore(const Automation::Variant& fileNumber, F f) {
    try {
        FileNumberStream store(fileNumber);
        return Automation::Variant(static_cast<bool>(f(store)));
    } catch (...) {
        return Automation::Variant(false);
    }
}

} // namespace VeskInstallerFileTools
