// VeskInstallerFileTools.BinaryFile: one file's contents, as the store's file bodies hold them.
#pragma once

#include "store_stream.h"

#include "platform/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

class BinaryFile : public Automation::Object {
  public:
    BinaryFile();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    void setBytes(std::vector<std::uint8_t> bytes) { bytes_ = std::move(bytes); }

    // Reads the whole named file; errors of opening or reading it reach the caller.
    void Initialise(const std::string& fileName);
    // Reads `amount` bytes from the store: 0 reads nothing and leaves the body as it was;
    // false for a negative amount or one larger than what remains (checked before any
    // allocation).
    bool load(StoreStream& store, std::int32_t amount);
    // Writes every byte (a body without bytes writes nothing); false when the write fails.
    bool save(StoreStream& store) const;
    // Expands the path macros in the body, read as text of the code page.
    void ProcessPaths(bool inUnixFormat);

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace VeskInstallerFileTools
