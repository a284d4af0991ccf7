// The check that a body of the store is the file its catalogue entry was made from: the
// checksum of a file holding exactly the body, taken by the common tools as every checksum
// of the catalogue is, against the CheckSum the entry records. The outside checksum library
// reads only named files, so a body not yet in a file of its own is checked in a temporary
// file that is removed again.
#pragma once

#include "file_information.h"
#include "store_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

// The checks of one run or one store check; all its checksums are taken through one instance
// of the common tools, made at the first check.
class BodyCheck {
  public:
    // Whether the file `path` has the checksum that `entry` records.
    bool hasRecordedChecksum(const std::string& path, const FileInformation& entry);
    // Whether `bytes` have the checksum that `entry` records, checked in a temporary file
    // beside `besidePath`. Raises the file error of a temporary file that cannot be made or
    // written.
    bool hasRecordedChecksum(const std::vector<std::uint8_t>& bytes, const FileInformation& entry,
                             const std::string& besidePath);
    // Whether the store's next entry.fileSize() bytes are there and have the checksum that
    // `entry` records; moves past them. Checked in a temporary file beside `besidePath`;
    // raises the file error of a temporary file that cannot be made or written.
    bool nextBodyIsSound(StoreStream& store, const FileInformation& entry,
                         const std::string& besidePath);

  private:
    Automation::ObjectRef tools_;
};

} // namespace VeskInstallerFileTools
