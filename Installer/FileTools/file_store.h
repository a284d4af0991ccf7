// VeskInstallerFileTools.FileStore: a catalogue of the four lists and the path of its store
// file, built with the Add members and written with Save (the authoring side), read back
// with Read and Load, and the install and remove runs of the setup programs.
#pragma once

#include "auto_load.h"
#include "directories.h"
#include "files.h"
#include "icons.h"

namespace VeskInstallerFileTools {

class FileStore : public Automation::Object {
  public:
    FileStore();

    void Initialise(const std::string& fileName) { path_ = fileName; }
    // Reads the four sections without the bodies; Error 53 when the store cannot be opened.
    bool Read();
    // Reads the four sections and the bodies; Error 53 when the store cannot be opened.
    bool Load();
    // Writes the whole store to a temporary file beside the store path and renames it over
    // the store; false, leaving an existing store as it was, when any section or body could
    // not be written or the bodies do not match the entries.
    bool Save();
    void MakePathsRelative(const std::string& dirName);
    // Whether the store can be installed: its four sections read whole, with names that
    // stay inside the install folder, it holds every file's body and nothing after the last,
    // and every body has the checksum its entry records (checked in temporary files in the
    // machine's folder for temporary files, %TEMP%, made when missing; the files are removed
    // again). Error 53 when the store cannot be opened, the file error of a temporary file
    // that cannot be made.
    bool Check();

    // The choices of an install run.
    struct Choices {
        bool files = false, profile = false, icons = false, autoLoader = false;
    };
    // An install run: reads the store's four sections and checks them whole, records the
    // installation, and installs what `choices` ask, showing each phase on `text`.
    // False, after the format message and with nothing changed, for a store whose sections,
    // names or bodies cannot be read whole; false, after the format message and without the
    // steps that follow the files and with the catalogue's folders that are left empty
    // removed, when a body that is to be written does not have the checksum its entry
    // records (the store changed since it was checked). Error 5 for an install
    // folder that is not a full path below a drive root, Error 53 for a store that cannot be
    // opened, and every error of a step, with the store closed.
    bool Install(const Automation::Variant& location, const Automation::Variant& groupName,
                 std::int32_t level, const Automation::ObjectRef& text,
                 const Automation::ObjectRef& bar, const Choices& choices);
    // Creates or extends the product's host profile "Korvane Zeb Profile": its support
    // folder in front of the search path, no start-up dialog, the product's menu file.
    void DoInstallProfile();
    // A remove run: checks the store as Install does, records the installation, removes the
    // unchanged files, the empty folders and the product's shortcuts, and deletes the
    // product key. Errors as Install.
    bool Remove(const Automation::Variant& location, const Automation::Variant& groupName,
                std::int32_t level, const Automation::ObjectRef& text,
                const Automation::ObjectRef& bar);

  private:
    // Opens the store for reading and runs `read` on each list in store order.
    bool readSections(bool withBodies);
    // Reads the four sections from `s` and checks that every one was read whole, with names
    // that stay inside the install folder, and that the store holds every file's body; the
    // store is left at the first body.
    bool readWholeStore(StoreStream& s);
    // The start of a run on the open store `s`: refuses a store that does not read whole
    // (with the format message, giving false), then writes the installation record and shows
    // the captions of the first three sections.
    bool beginRun(StoreStream& s, const Automation::Variant& location,
                  const Automation::Variant& groupName, std::int32_t level,
                  const Automation::ObjectRef& text);

    std::string path_;
    std::shared_ptr<AutoLoadInfos> autoLoadInfos_ = std::make_shared<AutoLoadInfos>();
    std::shared_ptr<Icons> icons_ = std::make_shared<Icons>();
    std::shared_ptr<Directories> directories_ = std::make_shared<Directories>();
    std::shared_ptr<Files> files_ = std::make_shared<Files>();
};

// Deletes the product key "\\Software\\Kestavon\\Korvane Zeb" of the machine with its values and
// sub-keys (the installation record and the product's own auto-load entries); failures are
// ignored.
void DeleteProductKey();

} // namespace VeskInstallerFileTools
