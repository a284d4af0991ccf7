// File entries.
#include "file_information.h"

#include "useful_functions.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

// Describes one catalogue file through small value objects for its name, size, checksum, level and
// backup mode, plus two flags kept here as raw 16-bit values. The properties pass straight through
// to those parts. An entry is filled either from a file on disk by Initialise or from the store by
// read, which takes the fields in the order save writes them.
FileInformation::FileInformation() : Record("VeskInstallerFileTools.FileInformation") {
    property(
        "BackupAndReplace", [this] { return Variant(backup_->backupAndReplace()); },
        [this](const Variant& v) { backup_->setBackupAndReplace(v); });
    property(
        "BackupOnly", [this] { return Variant(backup_->backupOnly()); },
        [this](const Variant& v) { backup_->setBackupOnly(v); });
    property(
        "CheckSum", [this] { return Variant(sum_->sum()); },
        [this](const Variant& v) { sum_->setSum(v.toLong()); }, VarType::Long);
    property(
        "FileName", [this] { return Variant(name_->name()); },
        [this](const Variant& v) { name_->setName(v.toString()); }, VarType::String);
    property(
        "FileSize", [this] { return Variant(size_->size()); },
        [this](const Variant& v) { size_->setSize(v.toLong()); }, VarType::Long);
    method("Initialise", {byRef("FileName")}, [this](Arguments& a) {
        Initialise(a[0].toString());
        return Variant();
    });
    property(
        "InstallationLevel", [this] { return Variant(level_->level()); },
        [this](const Variant& v) { level_->setLevel(v.toLong()); }, VarType::Long);
    method("MakePathRelative", {byRef("DirName")}, [this](Arguments& a) {
        name_->MakePathRelative(a[0].toString());
        return Variant();
    });
    // The raw bits matter, because Files expands macros only when this value is exactly -1,
    // whereas for UnixFormat anything but 0 counts as set.
    property(
        "ProcessPaths", [this] { return Variant::booleanBits(processPaths_); },
        [this](const Variant& v) { processPaths_ = flagBits(v); });
    readMember();
    property(
        "Replace", [this] { return Variant(backup_->replace()); },
        [this](const Variant& v) { backup_->setReplace(v); });
    saveMember();
    loadMember();
    property(
        "UnixFormat", [this] { return Variant::booleanBits(unixFormat_); },
        [this](const Variant& v) { unixFormat_ = flagBits(v); });
}

void FileInformation::Initialise(const std::string& fileName) {
    name_->setName(fileName);
    // Size and checksum come from the path given here, so making the name relative afterwards does
    // not affect them. The two flags are not reset and keep their earlier values.
    size_->Initialise(fileName);
    sum_->Initialise(fileName);
    level_->setLevel(0);
    backup_->setMode(Backup::kReplace);
}

bool FileInformation::read(StoreStream& s) {
    refused_ = false;
    if (!name_->read(s))
        return false;
    // Tested before anything else is read. On a refusal the rest of the entry stays unread, so the
    // store is left in the middle of it and reading cannot simply go on with the next entry.
    if (!isConfinedName(name_->name())) {
        refused_ = true;
        return false;
    }
    return size_->read(s) && sum_->read(s) && level_->read(s) && readFlag(s, processPaths_) &&
           readFlag(s, unixFormat_) && backup_->read(s);
}

bool FileInformation::save(StoreStream& s) {
    // A field added or moved here needs the same change in read, or every field after it is read
    // from the wrong place.
    return name_->save(s) && size_->save(s) && sum_->save(s) && level_->save(s) &&
           writeFlag(s, processPaths_) && writeFlag(s, unixFormat_) && backup_->save(s);
}

} // namespace VeskInstallerFileTools
