// VeskInstallerFileTools.Directory and Directories: the folders that the catalogue creates
// below the install folder, named relative to it ("\support").
#pragma once

#include "list_io.h"
#include "values.h"

namespace VeskInstallerFileTools {

class Directory : public Record {
  public:
    Directory();
    const std::string& dirName() const { return name_->name(); }
    // Creates install folder + name (one level; errors ignored). True, except for a name that
    // would leave the install folder or an install folder that is empty, relative or a drive
    // root, which create nothing and give false.
    bool Install();
    // Removes that folder when it is empty (errors ignored); always true.
    bool Remove();
    // False for a name that would leave the install folder.
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override { return name_->save(s); }
    bool refusedName() const override { return refused_; }
    std::shared_ptr<FileName> name() const { return name_; }

  private:
    std::shared_ptr<FileName> name_ = std::make_shared<FileName>();
    bool refused_ = false;
};

class Directories : public Record {
  public:
    Directories();
    void AddDirectory(const std::string& dirName);
    void MakePathsRelative(const std::string& dirName);
    // Creates every folder in catalogue order; a list with a name that would leave the install
    // folder shows the format message and creates nothing (false), as does, without the
    // message, an install folder in the record that is empty, relative or a drive root.
    bool Install(const Automation::ObjectRef& progressBar);
    // Removes every empty folder, last first.
    bool Remove(const Automation::ObjectRef& progressBar);
    const Automation::Collection& list() const { return *list_; }
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override { return saveItems<Directory>(s, *list_); }

  private:
    bool allConfined() const;
    CollectionRef list_ = Automation::Collection::create();
    bool refused_ = false; // the last read met a name that would leave the install folder
};

} // namespace VeskInstallerFileTools
