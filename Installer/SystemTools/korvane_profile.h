// VeskInstallerSystem.KorvaneProfile: one named host profile, its support search path
// ("KORV"), its menu file and its start-up-dialog switch. Until Initialise gives it a name,
// every member fails: reads give "" or 0 and writes do nothing.
#pragma once

#include "bound_registry.h"

#include <memory>

namespace VeskInstallerSystem {

class KorvaneProfile : public Automation::Object {
  public:
    KorvaneProfile();

    // The search path, or "" when it cannot be read or is empty.
    std::string KORVPath();
    void setKORVPath(const Automation::Variant& value);
    // Puts the folder in front of the search path unless it is in it already; false (and
    // nothing written) when the profile has no search path.
    bool AddPathToKORVPath(const Automation::Variant& pathToAdd);
    bool GetGeneralConfigSectionPath(Automation::Variant& pathToGeneralConfigSection);
    bool GetGeneralSectionPath(Automation::Variant& pathToGeneralSection);
    bool GetProfilePath(Automation::Variant& pathToProfile);
    void Initialise(const Automation::Variant& profileName);
    std::string MenuFile();
    void setMenuFile(const Automation::Variant& value);
    // The switch, 0 when it cannot be read; Error 13 when it is text that is no number.
    std::int32_t NoStartUpDialog();
    void setNoStartUpDialog(std::int32_t value);
    const Automation::Variant& ProfileName() const { return profileName_; }

  private:
    RegistryIface& user();
    std::string readText(bool general, const char* valueName);
    void write(bool general, const char* valueName, const Automation::Variant& value);

    Automation::Variant profileName_{""};
    std::shared_ptr<UserRegistry> user_;
};

} // namespace VeskInstallerSystem
