// VeskInstallerFileTools.AutoLoadInfo and AutoLoadInfos: the auto-load entries of the
// catalogue (application name, module path, command), texts that may hold path macros.
#pragma once

#include "list_io.h"
#include "values.h"

namespace VeskInstallerFileTools {

class AutoLoadInfo : public Record {
  public:
    AutoLoadInfo();
    void Initialise(const std::string& appName, const std::string& appPath,
                    const std::string& command);
    // Registers the entry with the host through VeskInstallerSystem.AutoLoader, its texts
    // expanded; true (the registration's own result is not looked at), false without
    // registering when no auto loader can be created.
    bool Install();
    // Takes the registration away again (AutoLoader.UnregisterCommand) and gives its result;
    // false when no auto loader can be created.
    bool Remove();
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override;

  private:
    std::shared_ptr<Path> appName_, appPath_, command_;
};

class AutoLoadInfos : public Record {
  public:
    AutoLoadInfos();
    void AddAutoLoadInfo(const std::string& appName, const std::string& appPath,
                         const std::string& command);
    const Automation::Collection& list() const { return *list_; }
    // Install (or Remove) of every entry in catalogue order; true.
    bool Install();
    bool Remove();
    bool read(StoreStream& s) override { return readItems<AutoLoadInfo>(s, list_, false); }
    bool load(StoreStream& s) override { return readItems<AutoLoadInfo>(s, list_, true); }
    bool save(StoreStream& s) override { return saveItems<AutoLoadInfo>(s, *list_); }

  private:
    CollectionRef list_ = Automation::Collection::create();
};

} // namespace VeskInstallerFileTools
