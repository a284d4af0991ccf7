// The host's release and profiles.
#include "korvane_profiles.h"

#include "korvane_profile.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::Variant;

// Finds the current release in the machine registry and works on that release's profiles in the
// user registry. GetCurrentVersion reads the release name, currentVersion also refuses an empty
// one, and the profile members build their key paths from the result. The Profiles key serves two
// purposes: its unnamed value is the name of the current profile, and its sub-keys are the
// profiles themselves. The release is read again on each call; only the two registry objects are
// kept.
KorvaneProfiles::KorvaneProfiles() : Object("VeskInstallerSystem.KorvaneProfiles") {
    method("CopyCurrentProfile", {byVal("ToName")},
           [this](Arguments& a) { return Variant(CopyCurrentProfile(a[0])); });
    method("CopyProfile", {byVal("FromName"), byVal("ToName")},
           [this](Arguments& a) { return Variant(CopyProfile(a[0], a[1])); });
    method("GetKorvaneLocation", {byRef("KorvaneLocation")},
           [this](Arguments& a) { return Variant(GetKorvaneLocation(a[0])); });
    method("GetCurrentProfile", {byRef("CurrentProfile")},
           [this](Arguments& a) { return Variant(GetCurrentProfile(a[0])); });
    method("GetCurrentVersion", {byRef("CurrentVersion")},
           [this](Arguments& a) { return Variant(GetCurrentVersion(a[0])); });
    method("GetProfileObject", {byRef("ProfileName")},
           [this](Arguments& a) { return Variant(GetProfileObject(a[0])); });
    method("GetProfilesRegPath", {byRef("ProfilesRegPath")},
           [this](Arguments& a) { return Variant(GetProfilesRegPath(a[0])); });
    method("Has", {byRef("ProfileName")}, [this](Arguments& a) { return Variant(Has(a[0])); });
    method("SetCurrentProfile", {byVal("NewProfile")},
           [this](Arguments& a) { return Variant(SetCurrentProfile(a[0])); });
}

RegistryIface& KorvaneProfiles::machine() {
    if (!machine_)
        machine_ = std::make_shared<MachineRegistry>();
    return machine_->registry();
}

RegistryIface& KorvaneProfiles::user() {
    if (!user_)
        user_ = std::make_shared<UserRegistry>();
    return user_->registry();
}

bool KorvaneProfiles::GetCurrentVersion(Variant& currentVersion) {
    // GetItem leaves its output alone when it fails or meets a type it does not read, so the old
    // content is cleared first.
    currentVersion = "";
    return machine().GetItem(std::string(kReleaseKey) + "\\CurVer", currentVersion);
}

bool KorvaneProfiles::currentVersion(std::string& version) {
    Variant v;
    if (!GetCurrentVersion(v))
        return false;
    version = v.toString();
    // GetItem can answer true without setting a value, so success alone does not prove that there
    // is a release name.
    return !version.empty();
}

bool KorvaneProfiles::GetKorvaneLocation(Variant& korvaneLocation) {
    Variant version;
    if (!GetCurrentVersion(version))
        return false;
    return machine().GetItem(
        std::string(kReleaseKey) + "\\" + version.toString() + "\\KorvLocation", korvaneLocation);
}

bool KorvaneProfiles::GetCurrentProfile(Variant& currentProfile) {
    currentProfile = "";
    std::string version;
    if (!currentVersion(version))
        return false;
    // GetDefaultItem takes the whole path as the key, so this reads the unnamed value of Profiles
    // and not an item called "Profiles".
    return user().GetDefaultItem(std::string(kReleaseKey) + "\\" + version + "\\Profiles",
                                 currentProfile);
}

bool KorvaneProfiles::GetProfilesRegPath(Variant& profilesRegPath) {
    profilesRegPath = "";
    std::string version;
    if (!currentVersion(version))
        return false;
    // For release "7" the path is kReleaseKey + "\7\Profiles". The leading backslash comes from
    // kReleaseKey, and RegistryIface strips it from folder paths.
    profilesRegPath = std::string(kReleaseKey) + "\\" + version + "\\Profiles";
    return true;
}

bool KorvaneProfiles::Has(const Variant& profileName) {
    Variant path;
    if (!GetProfilesRegPath(path))
        return false;
    Variant ignored;
    // Only the success counts. A profile key without an unnamed value gives false, just like a
    // missing key.
    return user().GetDefaultItem(path.toString() + "\\" + profileName.toString(), ignored);
}

bool KorvaneProfiles::CopyProfile(const Variant& fromName, const Variant& toName) {
    Variant path;
    if (!GetProfilesRegPath(path))
        return false;
    user().CopyFolder(path.toString() + "\\" + fromName.toString(),
                      path.toString() + "\\" + toName.toString());
    return true;
}

bool KorvaneProfiles::CopyCurrentProfile(const Variant& toName) {
    Variant current;
    // An empty name would make the source path end in "Profiles\" and so stand for the whole set
    // of profiles.
    if (!GetCurrentProfile(current) || current.toString().empty())
        return false;
    return CopyProfile(current, toName);
}

Automation::ObjectRef KorvaneProfiles::GetProfileObject(const Variant& profileName) {
    auto profile = std::make_shared<KorvaneProfile>();
    // The name is not looked up, so an object also comes back for a profile that has no key yet.
    profile->Initialise(profileName);
    return profile;
}

bool KorvaneProfiles::SetCurrentProfile(const Variant& newProfile) {
    if (newProfile.toString().empty())
        return false;
    std::string version;
    if (!currentVersion(version))
        return false;
    // Creates the Profiles key if it is missing. The name is stored without a test that such a
    // profile exists.
    return user().SetDefaultItem(std::string(kReleaseKey) + "\\" + version + "\\Profiles",
                                 newProfile);
}

} // namespace VeskInstallerSystem
