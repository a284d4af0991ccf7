// Auto-load registration of one module.
#include "auto_loader.h"

#include "bound_registry.h"
#include "korvane_profiles.h"

namespace VeskInstallerSystem {

using Automation::Variant;

namespace {

constexpr const char* kAutoLoadKey = "\\Software\\Kestavon\\Korvane Zeb\\Auto Load";
// The host's demand-load flags: load when one of the module's commands is called.
constexpr std::int32_t kDemandLoadFlags = 13;

} // namespace

AutoLoader::AutoLoader() : Object("VeskInstallerSystem.AutoLoader") {
    using Automation::byVal;
    method("RegisterCommand", {byVal("TheAppName"), byVal("TheAppPath"), byVal("TheCommandName")},
           [this](Automation::Arguments& a) { return Variant(RegisterCommand(a[0], a[1], a[2])); });
}

bool AutoLoader::RegisterCommand(const Variant& theAppName, const Variant& theAppPath,
                                 const Variant& theCommandName) {
    std::string name = theAppName.toString();
    std::string command = theCommandName.toString();
    Variant version;
    // An empty release would put the application entry below "Q7.0\\Applications", outside
    // every release, so it is refused as an unreadable one is.
    if (!KorvaneProfiles().GetCurrentVersion(version) || version.toString().empty())
        return false;
    MachineRegistry machine;
    RegistryIface& registry = machine.registry();
    std::string application =
        std::string(kReleaseKey) + "\\" + version.toString() + "\\Applications\\" + name;
    std::string own = std::string(kAutoLoadKey) + "\\" + name;
    if (!registry.SetItem(application + "\\LOADCTRLS", Variant(kDemandLoadFlags)))
        return false;
    if (!registry.SetItem(application + "\\REGPATH", Variant("\\\\HKEY_LOCAL_MACHINE" + own)))
        return false;
    if (!command.empty() && !registry.SetItem(own + "\\Commands\\" + command, Variant(command)))
        return false;
    if (!registry.SetItem(own + "\\Loader\\Module", theAppPath.toString()))
        return false;
    return registry.SetItem(own + "\\Name\\" + name, Variant(name));
}

} // namespace VeskInstallerSystem
