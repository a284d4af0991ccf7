// VeskInstallerSystem.KorvaneProfiles: the host's current release, its install folder and
// its per-user profiles (which is current, whether one exists, copying one).
#pragma once

#include "bound_registry.h"

#include <memory>

namespace VeskInstallerSystem {

// The host's release key below both root keys.
constexpr const char* kReleaseKey = "\\Software\\Kestavon\\Korvane\\Q7.0";

class KorvaneProfiles : public Automation::Object {
  public:
    KorvaneProfiles();

    // Copies the current profile's key tree to `toName`; false without a current profile.
    bool CopyCurrentProfile(const Automation::Variant& toName);
    // Copies one profile's key tree to another name; true whenever the release is known.
    bool CopyProfile(const Automation::Variant& fromName, const Automation::Variant& toName);
    // The host's install folder; `korvaneLocation` untouched when the release is unknown.
    bool GetKorvaneLocation(Automation::Variant& korvaneLocation);
    // The current profile's name, "" when there is none.
    bool GetCurrentProfile(Automation::Variant& currentProfile);
    // The current release's key name, "" when none is recorded.
    bool GetCurrentVersion(Automation::Variant& currentVersion);
    // A new KorvaneProfile initialised with `profileName`; the caller owns it.
    Automation::ObjectRef GetProfileObject(const Automation::Variant& profileName);
    // The profiles' key path, "" when the release is unknown.
    bool GetProfilesRegPath(Automation::Variant& profilesRegPath);
    // Whether the profile's key holds an unnamed value.
    bool Has(const Automation::Variant& profileName);
    bool SetCurrentProfile(const Automation::Variant& newProfile);

  private:
    RegistryIface& machine();
    RegistryIface& user();
    // V, or "" when it cannot be read.
    bool currentVersion(std::string& version);

    std::shared_ptr<MachineRegistry> machine_;
    std::shared_ptr<UserRegistry> user_;
};

} // namespace VeskInstallerSystem
