// File bodies.
#include "binary_file.h"

#include "useful_functions.h"
#include "values.h"

#include "platform/error.h"
#include "platform/files.h"

#include <limits>

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

// Holds one file body in memory and carries it between the disk, the store and the macro
// expansion. A body comes in from a named file through Initialise or from the store through load,
// may be rewritten by ProcessPaths, and goes out through save. Both ways in fill a local buffer
// and move it into place only when it is complete, so a failure leaves the earlier body as it was.
BinaryFile::BinaryFile() : Object("VeskInstallerFileTools.BinaryFile") {
    method("Initialise", {byRef("FileName")}, [this](Arguments& a) {
        Initialise(a[0].toString());
        return Variant();
    });
    method("Load", {byRef("FileNumber"), byRef("Amount")}, [this](Arguments& a) {
        std::int32_t amount = a[1].toLong();
        return onStore(a[0], [&](StoreStream& s) { return load(s, amount); });
    });
    method("ProcessPaths", {byRef("InUnixFormat", VarType::Boolean)}, [this](Arguments& a) {
        ProcessPaths(a[0].toBool());
        return Variant();
    });
    method("Read", {byRef("FileNumber"), byRef("Amount")},
           [](Arguments&) { return Variant(true); });
    method("Save", {byRef("FileNumber")},
           [this](Arguments& a) { return onStore(a[0], [&](StoreStream& s) { return save(s); }); });
}

void BinaryFile::Initialise(const std::string& fileName) {
    std::uint64_t length = fileLength(fileName);
    // Sizes travel as signed 32-bit numbers, as in load's amount, so a file of 2147483648 bytes is
    // refused before it is opened. The limit also keeps the cast to DWORD below exact.
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw Automation::Error(Automation::ErrorNumber::kOverflow);
    Platform::Files::File file;
    if (Platform::DWORD rc = file.open(fileName, Platform::Files::OpenMode::Read))
        raiseFileError(rc, fileName);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    Platform::DWORD done = 0;
    if (Platform::DWORD rc = file.read(0, bytes.data(), static_cast<Platform::DWORD>(length), done))
        raiseFileError(rc, fileName);
    // The file can shrink after its length was taken. If 100 bytes were expected and 60 arrive,
    // this raises a read fault instead of keeping a body that ends in 40 zero bytes.
    if (done != length)
        raiseFileError(Platform::ERROR_READ_FAULT, fileName);
    bytes_ = std::move(bytes);
}

bool BinaryFile::load(StoreStream& store, std::int32_t amount) {
    if (amount < 0)
        return false;
    if (amount == 0)
        return true;
    if (static_cast<std::uint64_t>(amount) > store.remaining())
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(amount));
    if (!store.read(bytes.data(), bytes.size()))
        return false;
    bytes_ = std::move(bytes);
    return true;
}

bool BinaryFile::save(StoreStream& store) const {
    return bytes_.empty() || store.write(bytes_.data(), bytes_.size());
}

void BinaryFile::ProcessPaths(bool inUnixFormat) {
    std::string text(bytes_.begin(), bytes_.end());
    ExpandPathMacros(text, inUnixFormat);
    // Expansion can change the length, so the body is assigned anew and its size may no longer be
    // the one it was loaded with.
    bytes_.assign(text.begin(), text.end());
}

} // namespace VeskInstallerFileTools
