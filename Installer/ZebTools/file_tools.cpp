// Checksums through the outside library and tree deletion.
#include "file_tools.h"

#include "main_code.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/libraries.h"

namespace ZebTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

namespace {

using CheckSumEntry = std::int32_t (*)(const char*);

// The pointer is stored only after a successful load and lookup, so later calls skip both, while a
// call that threw leaves it null and the next one tries again.
CheckSumEntry checkSumEntry() {
    static CheckSumEntry entry = nullptr;
    if (!entry) {
        void* library = Platform::Libraries::load("checksum");
        if (!library)
            throw Automation::Error(Automation::ErrorNumber::kFileNotFound, "",
                                    "File not found: checksum");
        entry =
            reinterpret_cast<CheckSumEntry>(Platform::Libraries::entry(library, "DllGetCheckSum"));
        if (!entry)
            throw Automation::Error(Automation::ErrorNumber::kEntryPointNotFound, "",
                                    "Can't find DLL entry point DllGetCheckSum in checksum");
    }
    return entry;
}

} // namespace

FileTools::FileTools() : Object("ZebTools.FileTools") {
    // Each handler reads its arguments by position, so the indices must follow the order of the
    // parameter list. The captured pointer ties the handlers to this object.
    method("DelTree", {byRef("DirectoryName", VarType::String)},
           [this](Arguments& a) { return Variant(DelTree(a[0].toString())); });
    method("GetChecksum", {byRef("Filename", VarType::String)},
           [this](Arguments& a) { return Variant(GetChecksum(a[0].toString())); });
}

bool FileTools::DelTree(const std::string& directoryName) {
    Platform::DWORD attributes = 0;
    // Reading the attributes comes first: a path that can't be read gives false before anything is
    // deleted.
    if (Platform::Files::getAttributes(directoryName, attributes) != Platform::ERROR_SUCCESS)
        return false;
    // The value is a set of flags, so the directory bit is masked out rather than compared; a
    // hidden folder carries both bits.
    if (attributes & Platform::Files::FILE_ATTRIBUTE_DIRECTORY)
        return DeleteFolderTree(directoryName);
    return Platform::Files::deleteFile(directoryName) == Platform::ERROR_SUCCESS;
}

std::int32_t FileTools::GetChecksum(const std::string& filename) {
    // Both errors thrown by the lookup pass straight to the caller.
    return checkSumEntry()(filename.c_str());
}

} // namespace ZebTools
