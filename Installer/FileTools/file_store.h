// VeskInstallerFileTools.FileStore, its store access: a catalogue of the four lists and the
// path of its store file, built with the Add members and written with Save (the authoring
// side), or read back with Read and Load.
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

  private:
    // Opens the store for reading and runs `read` on each list in store order.
    bool readSections(bool withBodies);

    std::string path_;
    std::shared_ptr<AutoLoadInfos> autoLoadInfos_ = std::make_shared<AutoLoadInfos>();
    std::shared_ptr<Icons> icons_ = std::make_shared<Icons>();
    std::shared_ptr<Directories> directories_ = std::make_shared<Directories>();
    std::shared_ptr<Files> files_ = std::make_shared<Files>();
};

} // namespace VeskInstallerFileTools
