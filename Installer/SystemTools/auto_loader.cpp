// Auto-load registration of one module.
#include "auto_loader.h"

#include "bound_registry.h"
#include "korvane_profiles.h"

#include "platform/creation.h"
#include "platform/text.h"

namespace VeskInstallerSystem {

using Automation::Variant;

namespace {

// Registers a module in two places of the machine's registry: an application entry below the
// host's current release, and the module's own entries below this key, to which the application
// entry's "REGPATH" points. Both operations look up the release first and give up without one.
// Removal takes the same pointer as proof that the application entry is the product's, so writing
// and checking must build it with the same helper.
constexpr const char* kAutoLoadKey = "\\Software\\Kestavon\\Korvane Zeb\\Auto Load";
// The host's demand-load flags: load when one of the module's commands is called.
constexpr std::int32_t kDemandLoadFlags = 13;

// The current release, or "" when it is unknown. An empty release would put the application
// entry below "Q7.0\\Applications", outside every release, so it counts as unknown.
std::string currentRelease() {
    Variant version;
    if (!KorvaneProfiles().GetCurrentVersion(version))
        return "";
    return version.toString();
}

std::string applicationKey(const std::string& release, const std::string& name) {
    return std::string(kReleaseKey) + "\\" + release + "\\Applications\\" + name;
}

std::string ownKey(const std::string& name) {
    return std::string(kAutoLoadKey) + "\\" + name;
}

std::string registryPath(const std::string& name) {
    // For the name "Tools" the text is "\\HKEY_LOCAL_MACHINE\Software\Kestavon\Korvane Zeb\Auto
    // Load\Tools": two backslashes before the root, one after it from the key.
    return "\\\\HKEY_LOCAL_MACHINE" + ownKey(name);
}

} // namespace

AutoLoader::AutoLoader() : Object("VeskInstallerSystem.AutoLoader") {
    using Automation::byVal;
    method("RegisterCommand", {byVal("TheAppName"), byVal("TheAppPath"), byVal("TheCommandName")},
           [this](Automation::Arguments& a) { return Variant(RegisterCommand(a[0], a[1], a[2])); });
    method("UnregisterCommand", {byVal("TheAppName")},
           [this](Automation::Arguments& a) { return Variant(UnregisterCommand(a[0])); });
}

bool AutoLoader::RegisterCommand(const Variant& theAppName, const Variant& theAppPath,
                                 const Variant& theCommandName) {
    std::string name = theAppName.toString();
    std::string command = theCommandName.toString();
    std::string release = currentRelease();
    if (release.empty())
        return false;
    MachineRegistry machine;
    RegistryIface& registry = machine.registry();
    std::string application = applicationKey(release, name);
    std::string own = ownKey(name);
    // The last part of each path is the item's name, the rest its folder; here the item is
    // "LOADCTRLS".
    if (!registry.SetItem(application + "\\LOADCTRLS", Variant(kDemandLoadFlags)))
        return false;
    // Once this is written, UnregisterCommand can recognise the entry as the product's, even if a
    // later write fails.
    if (!registry.SetItem(application + "\\REGPATH", Variant(registryPath(name))))
        return false;
    // The command's name serves as both item name and value.
    if (!command.empty() && !registry.SetItem(own + "\\Commands\\" + command, Variant(command)))
        return false;
    if (!registry.SetItem(own + "\\Loader\\Module", theAppPath.toString()))
        return false;
    return registry.SetItem(own + "\\Name\\" + name, Variant(name));
}

bool AutoLoader::UnregisterCommand(const Variant& theAppName) {
    std::string name = theAppName.toString();
    std::string release = currentRelease();
    // An empty name is refused because its key would be "Auto Load" itself with a trailing
    // backslash, the parent of every module's entries.
    if (name.empty() || release.empty())
        return false;
    MachineRegistry machine;
    RegistryIface& registry = machine.registry();
    // Done before the ownership test, since this key is the product's own in any case. The result
    // is ignored: the entries may be gone already, and the answer depends on the application entry
    // alone.
    registry.DeleteFolder(Variant(ownKey(name)));
    std::string application = applicationKey(release, name);
    Variant regPath;
    // A missing "REGPATH" counts as another's entry. Letter case is ignored, as it is in registry
    // key names.
    if (!registry.GetItem(Variant(application + "\\REGPATH"), regPath) ||
        !Platform::Text::equalNoCase(regPath.toString(), registryPath(name)))
        return false;
    registry.DeleteItem(Variant(application + "\\LOADCTRLS"));
    // The mark of ownership goes last, so if the work stops before it, a later call still
    // recognises the entry. Only this deletion decides the result.
    bool removed = registry.DeleteItem(Variant(application + "\\REGPATH"));
    Variant items(Automation::createObject("Automation.Collection"));
    Variant folders(Automation::createObject("Automation.Collection"));
    // The key goes only when the listing succeeds and both collections are empty. A failed listing
    // counts as not empty, so entries put there by others are kept.
    if (registry.GetItemsAndFolders(Variant(application), items, folders) &&
        items.toObject()->call("Count").toLong() == 0 &&
        folders.toObject()->call("Count").toLong() == 0)
        registry.DeleteFolder(Variant(application));
    return removed;
}

} // namespace VeskInstallerSystem
