// VeskInstallerFileTools.FileRegistry: the installation record, four default values below
// the product key "\Software\Kestavon\Korvane Zeb" of HKEY_LOCAL_MACHINE. Every access reads
// or writes the registry afresh through a new MachineRegistry; registry failures are not
// reported (a missing value reads "", the level 0).
#pragma once

#include "platform/object.h"

#include <cstdint>
#include <string>

namespace VeskInstallerFileTools {

constexpr const char* kProductKey = "\\Software\\Kestavon\\Korvane Zeb";

class FileRegistry : public Automation::Object {
  public:
    FileRegistry();

    Automation::Variant GroupName();
    void setGroupName(const Automation::Variant& name);
    // The level as a number; 0 when missing or not a number.
    std::int32_t InstallationLevel();
    // Writes the level's decimal text.
    void setInstallationLevel(std::int32_t level);
    Automation::Variant InstallationSource();
    void setInstallationSource(const Automation::Variant& path);
    // The store path up to, not including, its last "\"; "" without one.
    Automation::Variant InstallationSourceDirectory();
    Automation::Variant InstallLocation();
    void setInstallLocation(const Automation::Variant& folder);

  private:
    Automation::Variant value(const char* key);
    void setValue(const char* key, const Automation::Variant& value);
};

} // namespace VeskInstallerFileTools
