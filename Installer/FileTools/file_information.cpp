// File entries.
#include "file_information.h"

#include "useful_functions.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

FileInformation::FileInformation() : Record("VeskInstallerFileTools.FileInformation") {
    property(
        "BackupAndReplace", [this] { return Variant(backup_.backupAndReplace()); },
        [this](const Variant& v) { backup_.setBackupAndReplace(v); });
    property(
        "BackupOnly", [this] { return Variant(backup_.backupOnly()); },
        [this](const Variant& v) { backup_.setBackupOnly(v); });
    property(
        "CheckSum", [this] { return Variant(sum_); },
        [this](const Variant& v) { sum_ = v.toLong(); }, VarType::Long);
    property(
        "FileName", [this] { return Variant(name_); },
        [this](const Variant& v) { name_ = v.toString(); }, VarType::String);
    property(
        "FileSize", [this] { return Variant(size_); },
        [this](const Variant& v) { size_ = v.toLong(); }, VarType::Long);
    sharedMethod("Initialise", fileNameParameter(), [this](Arguments& a) {
        Initialise(a[0].toString());
        return Variant();
    });
    property(
        "InstallationLevel", [this] { return Variant(level_); },
        [this](const Variant& v) { level_ = v.toLong(); }, VarType::Long);
    sharedMethod("MakePathRelative", dirNameParameter(), [this](Arguments& a) {
        MakePathRelative(a[0].toString());
        return Variant();
    });
    property(
        "ProcessPaths", [this] { return Variant::booleanBits(processPaths_); },
        [this](const Variant& v) { processPaths_ = flagBits(v); });
    readMember();
    property(
        "Replace", [this] { return Variant(backup_.replace()); },
        [this](const Variant& v) { backup_.setReplace(v); });
    saveMember();
    loadMember();
    property(
        "UnixFormat", [this] { return Variant::booleanBits(unixFormat_); },
        [this](const Variant& v) { unixFormat_ = flagBits(v); });
}

void FileInformation::Initialise(const std::string& fileName) {
    name_ = fileName;
    size_ = lengthAsLong(fileName);
    Automation::ObjectRef tools;
    sum_ = takeChecksum(fileName, tools);
    level_ = 0;
    backup_.setMode(BackupMode::kReplace);
}

bool FileInformation::read(StoreStream& s) {
    refused_ = false;
    if (!readText(s, name_))
        return false;
    if (!isConfinedName(name_)) {
        refused_ = true;
        return false;
    }
    return readSize(s, size_) && readLong(s, sum_) && readLong(s, level_) &&
           readFlag(s, processPaths_) && readFlag(s, unixFormat_) && backup_.read(s);
}

bool FileInformation::save(StoreStream& s) {
    return writeText(s, name_) && writeLong(s, size_) && writeLong(s, sum_) &&
           writeLong(s, level_) && writeFlag(s, processPaths_) && writeFlag(s, unixFormat_) &&
           backup_.save(s);
}

} // namespace VeskInstallerFileTools
