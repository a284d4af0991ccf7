// The value classes that a store record is made of: FileName, FileSize, CheckSum,
// InstallLevel, Backup and Path. Each reads and writes its one value at the store's position.
#pragma once

#include "record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VeskInstallerFileTools {

// The rules of the record values, shared by the value classes below and by the records that
// hold such values directly.

// `name` without its first as many characters as `dirName` has, whatever they are.
std::string relativeName(const std::string& name, const std::string& dirName);
// Reads a file length (a Long) into `size`; false when it cannot be read or is negative.
bool readSize(StoreStream& s, std::int32_t& size);
// The length of the named file as a Long; Error 53 when it cannot be read, 6 when it does
// not fit.
std::int32_t lengthAsLong(const std::string& fileName);

// A file's backup mode (a Long) and its three Boolean views.
class BackupMode {
  public:
    static constexpr std::int32_t kReplace = 0;
    static constexpr std::int32_t kBackupAndReplace = 1;
    static constexpr std::int32_t kLeave = 2;
    static constexpr std::int32_t kBackupOnly = 3;

    std::int32_t mode() const { return mode_; }
    void setMode(std::int32_t mode) { mode_ = mode; }
    bool replace() const { return mode_ == kReplace || mode_ == kBackupAndReplace; }
    bool backupAndReplace() const { return mode_ == kBackupAndReplace; }
    bool backupOnly() const { return mode_ == kBackupOnly; }
    // Exactly True sets mode 0, anything else mode 2.
    void setReplace(const Automation::Variant& value);
    // Exactly True sets mode 1; anything else leaves the mode.
    void setBackupAndReplace(const Automation::Variant& value);
    // Exactly True sets mode 3; anything else leaves the mode.
    void setBackupOnly(const Automation::Variant& value);
    bool read(StoreStream& s) { return readLong(s, mode_); }
    bool save(StoreStream& s) const { return writeLong(s, mode_); }

  private:
    std::int32_t mode_ = kReplace;
};

// A folder or file name as the store holds it (a Text).
class FileName : public Record {
  public:
    FileName();
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Drops the first as many characters as `dirName` has, whatever they are.
    void MakePathRelative(const std::string& dirName) { name_ = relativeName(name_, dirName); }
    bool read(StoreStream& s) override { return readText(s, name_); }
    bool save(StoreStream& s) override { return writeText(s, name_); }

  private:
    std::string name_;
};

// A file's length in bytes (a Long); a negative stored length fails the read.
class FileSize : public Record {
  public:
    FileSize();
    std::int32_t size() const { return size_; }
    void setSize(std::int32_t size) { size_ = size; }
    // The length of the named file; Error 53 when it cannot be read, 6 when it does not
    // fit a Long.
    void Initialise(const std::string& fileName);
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override { return writeLong(s, size_); }

  private:
    std::int32_t size_ = 0;
};

// A file's 32-bit checksum (a Long), taken by ZebTools.FileTools.GetChecksum.
class CheckSum : public Record {
  public:
    CheckSum();
    std::int32_t sum() const { return sum_; }
    void setSum(std::int32_t sum) { sum_ = sum; }
    // Takes the checksum of the named file; errors of the common tools reach the caller.
    void Initialise(const std::string& fileName);
    bool read(StoreStream& s) override { return readLong(s, sum_); }
    bool save(StoreStream& s) override { return writeLong(s, sum_); }

  private:
    std::int32_t sum_ = 0;
};

// A file's own installation level (a Long; 0 = always installed).
class InstallLevel : public Record {
  public:
    InstallLevel();
    std::int32_t level() const { return level_; }
    void setLevel(std::int32_t level) { level_ = level; }
    bool read(StoreStream& s) override { return readLong(s, level_); }
    bool save(StoreStream& s) override { return writeLong(s, level_); }

  private:
    std::int32_t level_ = 0;
};

// VeskInstallerFileTools.Backup: a backup mode as a record of its own.
class Backup : public Record, public BackupMode {
  public:
    Backup();
    bool read(StoreStream& s) override { return BackupMode::read(s); }
    bool save(StoreStream& s) override { return BackupMode::save(s); }
};

// A text that may hold path macros: kept as given (RawPath), expanded when read as Path.
class Path : public Record {
  public:
    Path();
    const std::string& raw() const { return raw_; }
    void setRaw(std::string raw) { raw_ = std::move(raw); }
    // The text with its path macros expanded (without the Unix form).
    std::string expanded() const;
    bool read(StoreStream& s) override { return readText(s, raw_); }
    bool save(StoreStream& s) override { return writeText(s, raw_); }

  private:
    std::string raw_;
};

// Property accessors of a text kept in a Path: the expanded text, the stored text, and a
// setter that stores the value as given.
std::function<Automation::Variant()> expandedOf(std::shared_ptr<Path> path);
std::function<Automation::Variant()> rawOf(std::shared_ptr<Path> path);
std::function<void(const Automation::Variant&)> setRawOf(std::shared_ptr<Path> path);

// The checksum of the named file by ZebTools.FileTools.GetChecksum, through `tools` (made on
// first use, so that one instance serves a whole run); errors of the common tools reach the
// caller.
std::int32_t takeChecksum(const std::string& fileName, Automation::ObjectRef& tools);

// The length in bytes of a file of the machine; raises Error 53 when it cannot be read.
std::uint64_t fileLength(const std::string& fileName);

} // namespace VeskInstallerFileTools
