// The checksum check of the store's bodies.
#include "body_check.h"

#include "useful_functions.h"
#include "values.h"

namespace VeskInstallerFileTools {

namespace {

// A temporary file, removed however the check ends.
struct Scratch {
    std::string path;
    ~Scratch() {
        if (!path.empty())
            RemoveFile(path);
    }
};

} // namespace

bool BodyCheck::hasRecordedChecksum(const std::string& path, const FileInformation& entry) {
    return takeChecksum(path, tools_) == entry.checkSum();
}

bool BodyCheck::hasRecordedChecksum(const std::vector<std::uint8_t>& bytes,
                                    const FileInformation& entry, const std::string& besidePath) {
    Scratch scratch{writeReplacement(besidePath, bytes.data(), bytes.size())};
    return hasRecordedChecksum(scratch.path, entry);
}

bool BodyCheck::nextBodyIsSound(StoreStream& store, const FileInformation& entry,
                                const std::string& besidePath) {
    const std::int32_t size = entry.fileSize();
    if (size < 0 || static_cast<std::uint64_t>(size) > store.remaining())
        return false;
    Scratch scratch;
    Platform::DWORD writeError = Platform::ERROR_SUCCESS;
    {
        Platform::Files::File file;
        scratch.path = createTemporary(besidePath, file);
        if (!store.copyTo(file, static_cast<std::uint64_t>(size), writeError)) {
            if (writeError != Platform::ERROR_SUCCESS)
                raiseFileError(writeError, scratch.path);
            return false;
        }
    }
    return hasRecordedChecksum(scratch.path, entry);
}

} // namespace VeskInstallerFileTools
