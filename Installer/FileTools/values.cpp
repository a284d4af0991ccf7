// The value classes.
#include "values.h"

#include "useful_functions.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"

#include <limits>

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

namespace {
// Offers the single values of a store record as automation objects. Each constructor registers
// properties and methods whose lambdas work on the object's own fields, while the read and save
// overrides move the same fields to and from a stream. Rules that other records need too are free
// functions or, for the backup mode, a base class, and the value classes call these rather than
// repeat them. Methods without a result return an empty Variant.
Variant none() {
    return Variant();
}
} // namespace

std::uint64_t fileLength(const std::string& fileName) {
    Platform::Files::File file;
    std::uint64_t bytes = 0;
    // A file that cannot be opened and one whose length cannot be had raise the same error.
    if (file.open(fileName, Platform::Files::OpenMode::Read) != Platform::ERROR_SUCCESS ||
        file.size(bytes) != Platform::ERROR_SUCCESS)
        throw Automation::Error(Automation::ErrorNumber::kFileNotFound, "",
                                "File not found: " + fileName);
    return bytes;
}

FileName::FileName() : Record("VeskInstallerFileTools.FileName") {
    property(
        "FileName", [this] { return Variant(name_); },
        [this](const Variant& v) { name_ = v.toString(); }, VarType::String);
    // Stores the name as given; the file itself is not looked at.
    sharedMethod("Initialise", fileNameParameter(), [this](Arguments& a) {
        name_ = a[0].toString();
        return none();
    });
    sharedMethod("MakePathRelative", dirNameParameter(), [this](Arguments& a) {
        MakePathRelative(a[0].toString());
        return none();
    });
    readMember();
    saveMember();
    loadMember();
}

std::string relativeName(const std::string& name, const std::string& dirName) {
    // "C:\Src\bin\a.dll" with the folder "C:\Src" gives "\bin\a.dll", keeping the leading "\" that
    // isConfinedName asks for. A folder as long as the name or longer gives an empty text, which
    // also keeps substr from starting past the end.
    return dirName.size() < name.size() ? name.substr(dirName.size()) : std::string();
}

FileSize::FileSize() : Record("VeskInstallerFileTools.FileSize") {
    property(
        "FileSize", [this] { return Variant(size_); },
        [this](const Variant& v) { size_ = v.toLong(); }, VarType::Long);
    sharedMethod("Initialise", fileNameParameter(), [this](Arguments& a) {
        Initialise(a[0].toString());
        return none();
    });
    readMember();
    saveMember();
    loadMember();
}

std::int32_t lengthAsLong(const std::string& fileName) {
    std::uint64_t bytes = fileLength(fileName);
    // 2147483647 bytes still fit. One byte more raises Overflow instead of wrapping to a negative
    // length, which readSize would refuse.
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw Automation::Error(Automation::ErrorNumber::kOverflow);
    return static_cast<std::int32_t>(bytes);
}

void FileSize::Initialise(const std::string& fileName) {
    // An error is raised before the assignment, so the old size stays when the file cannot be
    // measured.
    size_ = lengthAsLong(fileName);
}

bool readSize(StoreStream& s, std::int32_t& size) {
    std::int32_t stored = 0;
    if (!readLong(s, stored))
        return false;
    // A negative length is put into `size` as well, so callers must go by the result and not by
    // the value.
    size = stored;
    return stored >= 0;
}

bool FileSize::read(StoreStream& s) {
    return readSize(s, size_);
}

CheckSum::CheckSum() : Record("VeskInstallerFileTools.CheckSum") {
    property(
        "CheckSum", [this] { return Variant(sum_); },
        [this](const Variant& v) { sum_ = v.toLong(); }, VarType::Long);
    loadMember();
    readMember();
    saveMember();
    sharedMethod("Initialise", fileNameParameter(), [this](Arguments& a) {
        Initialise(a[0].toString());
        return none();
    });
}

void CheckSum::Initialise(const std::string& fileName) {
    // Starts empty, so each call creates its own tools object. Code that handles many files can
    // keep one reference and pass it to takeChecksum itself.
    Automation::ObjectRef tools;
    sum_ = takeChecksum(fileName, tools);
}

std::int32_t takeChecksum(const std::string& fileName, Automation::ObjectRef& tools) {
    if (!tools)
        tools = Automation::createObject("ZebTools.FileTools");
    // The argument is passed by reference and so needs a Variant of its own, which also keeps the
    // call away from the caller's string.
    Variant name = fileName;
    return tools->call("GetChecksum", {Automation::ref(name)}).toLong();
}

InstallLevel::InstallLevel() : Record("VeskInstallerFileTools.InstallLevel") {
    method("Initialise", {}, [this](Arguments&) {
        level_ = 0;
        return none();
    });
    loadMember();
    readMember();
    saveMember();
    property(
        "InstallationLevel", [this] { return Variant(level_); },
        [this](const Variant& v) { level_ = v.toLong(); }, VarType::Long);
}

Backup::Backup() : Record("VeskInstallerFileTools.Backup") {
    // The three properties are views of one mode, so setting one can change what the others give:
    // BackupAndReplace set to True makes Replace read True and BackupOnly read False.
    property(
        "BackupAndReplace", [this] { return Variant(backupAndReplace()); },
        [this](const Variant& v) { setBackupAndReplace(v); });
    property(
        "BackupOnly", [this] { return Variant(backupOnly()); },
        [this](const Variant& v) { setBackupOnly(v); });
    loadMember();
    readMember();
    property(
        "Replace", [this] { return Variant(replace()); },
        [this](const Variant& v) { setReplace(v); });
    saveMember();
    method("Initialise", {}, [this](Arguments&) {
        setMode(kReplace);
        return none();
    });
}

void BackupMode::setReplace(const Variant& value) {
    // Setting True also ends a backup mode: mode 1 becomes 0, and the file is then replaced
    // without a backup.
    mode_ = isExactlyTrue(value) ? kReplace : kLeave;
}

void BackupMode::setBackupAndReplace(const Variant& value) {
    // Setting False does not undo an earlier True: mode 1 stays 1 until Replace or BackupOnly is
    // set, or the mode is set or read anew.
    if (isExactlyTrue(value))
        mode_ = kBackupAndReplace;
}

void BackupMode::setBackupOnly(const Variant& value) {
    // Mode 3 makes replace() false, so choosing this view after BackupAndReplace also turns
    // replacing off.
    if (isExactlyTrue(value))
        mode_ = kBackupOnly;
}

Path::Path() : Record("VeskInstallerFileTools.Path") {
    method("Initialise", {byRef("NewPath")}, [this](Arguments& a) {
        raw_ = a[0].toString();
        return none();
    });
    loadMember();
    // Reading and writing are not symmetrical: the text is stored raw but given expanded.
    // Assigning the property its own value would fix the current folders in the text and lose the
    // macros.
    property(
        "Path", [this] { return Variant(expanded()); },
        [this](const Variant& v) { raw_ = v.toString(); }, VarType::String);
    // Has no setter; the raw text is changed through Path, Initialise or a read from the store.
    property("RawPath", [this] { return Variant(raw_); });
    readMember();
    saveMember();
}

std::string Path::expanded() const {
    // Works on a copy, so the macros stay in `raw_` and each call follows the installation record
    // as it is then. Errors met while expanding reach the caller.
    std::string text = raw_;
    ExpandPathMacros(text, false);
    return text;
}

std::function<Variant()> expandedOf(std::shared_ptr<Path> path) {
    // The lambda holds its own shared pointer, so the Path lives as long as the accessor does.
    // Expansion happens at each call, not when the accessor is made.
    return [path] { return Variant(path->expanded()); };
}

std::function<Variant()> rawOf(std::shared_ptr<Path> path) {
    return [path] { return Variant(path->raw()); };
}

std::function<void(const Variant&)> setRawOf(std::shared_ptr<Path> path) {
    // Macros in the value are kept, so a later read through expandedOf still expands them.
    return [path](const Variant& v) { path->setRaw(v.toString()); };
}

} // namespace VeskInstallerFileTools
