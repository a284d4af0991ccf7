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
    const std::string& fileName() const { return name_->name(); }
    std::int32_t fileSize() const { return size_->size(); }
    std::int32_t checkSum() const { return sum_->sum(); }
    std::int32_t installationLevel() const { return level_->level(); }
    const Backup& backup() const { return *backup_; }
    // The flags' raw 16 bits as stored (True is -1).
    std::int16_t processPaths() const { return processPaths_; }
    std::int16_t unixFormat() const { return unixFormat_; }
    std::shared_ptr<FileName> name() const { return name_; }

    // False for a name that would leave the install folder, and for a negative length.
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override;
    bool refusedName() const override { return refused_; }

  private:
    std::shared_ptr<FileName> name_ = std::make_shared<FileName>();
    std::shared_ptr<FileSize> size_ = std::make_shared<FileSize>();
    std::shared_ptr<CheckSum> sum_ = std::make_shared<CheckSum>();
    std::shared_ptr<InstallLevel> level_ = std::make_shared<InstallLevel>();
    std::shared_ptr<Backup> backup_ = std::make_shared<Backup>();
    std::int16_t processPaths_ = 0;
    std::int16_t unixFormat_ = 0;
    bool refused_ = false;
};

} // namespace VeskInstallerFileTools
