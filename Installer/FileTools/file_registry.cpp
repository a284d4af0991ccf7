// The installation record.
#include "file_registry.h"

#include "platform/creation.h"
#include "platform/error.h"

namespace VeskInstallerFileTools {

using Automation::Variant;
using Automation::VarType;

namespace {
// These strings are built at start-up in the order they stand here, so kProduct must stay above
// the four that append to it. Each one names a key whose default value holds one part of the
// record, for instance kProductKey followed by "\Groups".
const std::string kProduct = kProductKey;
const std::string kLocations = kProduct + "\\Locations";
const std::string kGroups = kProduct + "\\Groups";
const std::string kLevel = kProduct + "\\Installation Level";
const std::string kSources = kProduct + "\\Source Locations";
} // namespace

FileRegistry::FileRegistry() : Object("VeskInstallerFileTools.FileRegistry") {
    property(
        "GroupName", [this] { return GroupName(); }, [this](const Variant& v) { setGroupName(v); });
    property(
        "InstallationLevel", [this] { return Variant(InstallationLevel()); },
        [this](const Variant& v) { setInstallationLevel(v.toLong()); }, VarType::Long);
    property(
        "InstallationSource", [this] { return InstallationSource(); },
        [this](const Variant& v) { setInstallationSource(v); });
    property("InstallationSourceDirectory", [this] { return InstallationSourceDirectory(); });
    property(
        "InstallLocation", [this] { return InstallLocation(); },
        [this](const Variant& v) { setInstallLocation(v); });
}

// The answer comes back through the by-reference argument, not through the result of the call.
// Presetting it to "" makes an untouched argument read as an empty value.
Variant FileRegistry::value(const char* key) {
    Automation::ObjectRef registry =
        Automation::createObject("VeskInstallerSystem.MachineRegistry");
    Variant found = "";
    registry->call("GetDefaultItem", {Variant(key), Automation::ref(found)});
    return found;
}

void FileRegistry::setValue(const char* key, const Variant& value) {
    Automation::ObjectRef registry =
        Automation::createObject("VeskInstallerSystem.MachineRegistry");
    registry->call("SetDefaultItem", {Variant(key), value});
}

Variant FileRegistry::GroupName() {
    return value(kGroups.c_str());
}

void FileRegistry::setGroupName(const Variant& name) {
    setValue(kGroups.c_str(), name);
}

std::int32_t FileRegistry::InstallationLevel() {
    Variant level = value(kLevel.c_str());
    try {
        // Empty text is sorted out before the conversion, so a missing value takes the plain path
        // to 0 and not the one through the handler. "2" gives 2.
        return level.toString().empty() ? 0 : level.toLong();
    } catch (const Automation::Error&) {
        return 0; // a level that does not read as a number
    }
}

void FileRegistry::setInstallationLevel(std::int32_t level) {
    // Level 3 is stored as the text "3", which InstallationLevel converts back.
    setValue(kLevel.c_str(), Variant(std::to_string(level)));
}

Variant FileRegistry::InstallationSource() {
    return value(kSources.c_str());
}

void FileRegistry::setInstallationSource(const Variant& path) {
    setValue(kSources.c_str(), path);
}

Variant FileRegistry::InstallationSourceDirectory() {
    std::string source = InstallationSource().toString();
    // For "D:\setup\zeb.dat" the last backslash is at index 8, and the first eight characters give
    // "D:\setup". A store directly in a drive root, "D:\zeb.dat", gives "D:" without a backslash.
    std::size_t slash = source.rfind('\\');
    return Variant(slash == std::string::npos ? std::string() : source.substr(0, slash));
}

Variant FileRegistry::InstallLocation() {
    return value(kLocations.c_str());
}

void FileRegistry::setInstallLocation(const Variant& folder) {
    setValue(kLocations.c_str(), folder);
}

} // namespace VeskInstallerFileTools
