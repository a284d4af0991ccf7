// VeskInstallerFileTools.Files: the catalogue's file entries and their bodies (the n-th body
// belongs to the n-th entry), and the installation and removal of the files below the
// install folder.
#pragma once

#include "binary_file.h"
#include "file_information.h"
#include "list_io.h"

#include <vector>

namespace VeskInstallerFileTools {

class Files : public Record {
  public:
    Files();

    // Appends an entry and a body made from an existing file.
    void AddFile(const std::string& fileName);
    void MakePathsRelative(const std::string& dirName);

    // Installs the files, reading each body from `store` (positioned at the first body),
    // deciding per file from its level, the installed copy and its backup mode, showing one
    // caption per file on `text` and a growing bar on `bar`. A list that was not read whole,
    // holds a name that would leave the install folder or whose bodies the store cannot
    // hold shows the format message (after the caption of the first file without its body)
    // and gives false before any file is touched; so does an install folder in the record
    // that is empty, relative or a drive root, without the message. Every file is written
    // to a temporary file of its own and renamed into place, so a target is always whole.
    // A file that cannot be written, backed up or checksummed raises the automation error.
    bool Install(StoreStream& store, const Automation::ObjectRef& text,
                 const Automation::ObjectRef& bar);
    // Removes the installed files that are unchanged since their installation (a file with
    // macros compared in memory with its expanded body); refuses what Install refuses.
    bool Remove(StoreStream* store, const Automation::ObjectRef& text,
                const Automation::ObjectRef& bar);

    const Automation::Collection& list() const { return *list_; }
    const std::vector<std::shared_ptr<BinaryFile>>& bodies() const { return bodies_; }

    // The entries only; the bodies stay as they were.
    bool read(StoreStream& s) override;
    // The entries, then a body for each.
    bool load(StoreStream& s) override;
    // The entries, then the bodies; false, writing nothing, when the bodies do not match the
    // entries (their number, or a body's length against its entry's FileSize).
    bool save(StoreStream& s) override;

  private:
    // Shows the format message and gives true when the list was not read whole or holds a
    // name that would leave the install folder.
    bool refuseIfUnusable() const;
    CollectionRef list_ = Automation::Collection::create();
    std::vector<std::shared_ptr<BinaryFile>> bodies_;
    bool whole_ = true;    // the last read read every entry
    bool refused_ = false; // the last read met a name that would leave the install folder
};

} // namespace VeskInstallerFileTools
