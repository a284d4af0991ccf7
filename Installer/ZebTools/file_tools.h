// ZebTools.FileTools: the checksum of a file and the deletion of a file or folder tree.
#pragma once

#include "platform/object.h"

#include <string>

namespace ZebTools {

class FileTools : public Automation::Object {
  public:
    FileTools();

    // Deletes a file, or a folder with everything below it; false on any failure,
    // including a path that does not exist.
    bool DelTree(const std::string& directoryName);
    // The checksum that the library "checksum" gives for the file (loaded by name at the
    // first call). Error 53 when the library is missing, 453 when it lacks DllGetCheckSum.
    std::int32_t GetChecksum(const std::string& filename);
};

} // namespace ZebTools
