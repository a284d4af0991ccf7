// VeskInstallerFileTools.FileInformation: one file entry of the catalogue (name relative to
// the install folder, length, checksum as authored, own installation level, the flags
// ProcessPaths and UnixFormat, and the backup mode).
#pragma once

#include "values.h"

namespace VeskInstallerFileTools {

class FileInformation : public Record {
  public:
    FileInformation();

    // From an existing file: its path as the name, its length and checksum, level 0, mode 0.
    void Initialise(const std::string& fileName);
    const std::string& fileName() const { return name_; }
    std::int32_t fileSize() const { return size_; }
    std::int32_t checkSum() const { return sum_; }
    std::int32_t installationLevel() const { return level_; }
    const BackupMode& backup() const { return backup_; }
    // The flags' raw 16 bits as stored (True is -1).
    std::int16_t processPaths() const { return processPaths_; }
    std::int16_t unixFormat() const { return unixFormat_; }
    // Drops the first as many characters of the name as `dirName` has.
    void MakePathRelative(const std::string& dirName) { name_ = relativeName(name_, dirName); }

    // False for a name that would leave the install folder, and for a negative length.
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override;
    bool refusedName() const override { return refused_; }

  private:
    // The values held directly rather than as records of their own: a catalogue holds
    // thousands of entries, and each record is a whole automation object.
    std::string name_;
    std::int32_t size_ = 0;
    std::int32_t sum_ = 0;
    std::int32_t level_ = 0;
    BackupMode backup_;
    std::int16_t processPaths_ = 0;
    std::int16_t unixFormat_ = 0;
    bool refused_ = false;
};

} // namespace VeskInstallerFileTools
