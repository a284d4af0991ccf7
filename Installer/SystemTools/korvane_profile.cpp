// One host profile.
#include "korvane_profile.h"

#include "korvane_profiles.h"
#include "standard_functions.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

// Reads and writes the registry values of one named profile, building the path afresh on each
// call. KorvaneProfiles supplies the profiles key of the current release, GetProfilePath appends
// the name, the two section getters append a section, and readText, write and NoStartUpDialog
// append the value name. The shared state is the name set by Initialise and the registry object
// made on first use. No path is stored, so a second Initialise moves the object to another
// profile.
KorvaneProfile::KorvaneProfile() : Object("VeskInstallerSystem.KorvaneProfile") {
    property(
        "KORVPath", [this] { return Variant(KORVPath()); },
        [this](const Variant& v) { setKORVPath(v); });
    method("AddPathToKORVPath", {byRef("PathToAdd")},
           [this](Arguments& a) { return Variant(AddPathToKORVPath(a[0])); });
    method("GetGeneralConfigSectionPath", {byRef("PathToGeneralConfigSection")},
           [this](Arguments& a) { return Variant(GetGeneralConfigSectionPath(a[0])); });
    method("GetGeneralSectionPath", {byRef("PathToGeneralSection")},
           [this](Arguments& a) { return Variant(GetGeneralSectionPath(a[0])); });
    method("GetProfilePath", {byRef("PathToProfile")},
           [this](Arguments& a) { return Variant(GetProfilePath(a[0])); });
    method("Initialise", {byRef("ProfileName")}, [this](Arguments& a) {
        Initialise(a[0]);
        return Variant();
    });
    property(
        "MenuFile", [this] { return Variant(MenuFile()); },
        [this](const Variant& v) { setMenuFile(v); });
    property(
        "NoStartUpDialog", [this] { return Variant(NoStartUpDialog()); },
        [this](const Variant& v) { setNoStartUpDialog(v.toLong()); }, VarType::Long);
    // Registered with a getter alone, so automation callers can change the name only through
    // Initialise.
    property("ProfileName", [this] { return profileName_; });
}

RegistryIface& KorvaneProfile::user() {
    // Made on first use, so creating or naming a profile opens nothing, and kept for the later
    // calls.
    if (!user_)
        user_ = std::make_shared<UserRegistry>();
    return user_->registry();
}

void KorvaneProfile::Initialise(const Variant& profileName) {
    profileName_ = profileName;
}

bool KorvaneProfile::GetProfilePath(Variant& pathToProfile) {
    // Cleared first, so each failing return leaves "" and not a path from an earlier call.
    pathToProfile = "";
    if (profileName_.toString().empty())
        return false;
    KorvaneProfiles profiles;
    Variant profilesPath;
    if (!profiles.GetProfilesRegPath(profilesPath) || profilesPath.toString().empty())
        return false;
    // With release "7" and name "Main" this gives kReleaseKey + "\7\Profiles\Main". Whether that
    // key exists is not tested.
    pathToProfile = profilesPath.toString() + "\\" + profileName_.toString();
    return true;
}

bool KorvaneProfile::GetGeneralSectionPath(Variant& pathToGeneralSection) {
    Variant profile;
    // Works on a local variant, so on failure the caller's argument keeps its old value, unlike in
    // GetProfilePath.
    if (!GetProfilePath(profile))
        return false;
    pathToGeneralSection = profile.toString() + "\\General";
    return true;
}

bool KorvaneProfile::GetGeneralConfigSectionPath(Variant& pathToGeneralConfigSection) {
    Variant profile;
    if (!GetProfilePath(profile))
        return false;
    pathToGeneralConfigSection = profile.toString() + "\\General Configuration";
    return true;
}

std::string KorvaneProfile::readText(bool general, const char* valueName) {
    Variant section;
    bool ok = general ? GetGeneralSectionPath(section) : GetGeneralConfigSectionPath(section);
    if (!ok)
        return "";
    Variant value;
    if (!user().GetItem(section.toString() + "\\" + valueName, value))
        return "";
    return value.toString();
}

void KorvaneProfile::write(bool general, const char* valueName, const Variant& value) {
    Variant section;
    bool ok = general ? GetGeneralSectionPath(section) : GetGeneralConfigSectionPath(section);
    // SetItem picks the registry type from the variant: text becomes REG_SZ and a Long becomes
    // REG_DWORD.
    if (ok)
        user().SetItem(section.toString() + "\\" + valueName, value);
}

std::string KorvaneProfile::KORVPath() {
    return readText(true, "KORV");
}

void KorvaneProfile::setKORVPath(const Variant& value) {
    write(true, "KORV", value);
}

bool KorvaneProfile::AddPathToKORVPath(const Variant& pathToAdd) {
    std::string current = KORVPath();
    if (current.empty())
        return false;
    setKORVPath(AddPathToPath(pathToAdd.toString(), current));
    return true;
}

std::string KorvaneProfile::MenuFile() {
    return readText(false, "MenuFile");
}

void KorvaneProfile::setMenuFile(const Variant& value) {
    write(false, "MenuFile", value);
}

std::int32_t KorvaneProfile::NoStartUpDialog() {
    Variant section;
    // Does not go through readText, which turns a missing value into "". Here a missing value must
    // give 0, while stored text that is no number must still raise in toLong.
    if (!GetGeneralSectionPath(section))
        return 0;
    Variant value;
    if (!user().GetItem(section.toString() + "\\NoStartUpDialog", value))
        return 0;
    return value.toLong();
}

void KorvaneProfile::setNoStartUpDialog(std::int32_t value) {
    write(true, "NoStartUpDialog", Variant(value));
}

} // namespace VeskInstallerSystem
