// The library's export: its creatable classes by name. Its start-up does nothing else.
#include "auto_loader.h"
#include "bound_registry.h"
#include "korvane_profile.h"
#include "korvane_profiles.h"
#include "registry_iface.h"
#include "shell_environment.h"
#include "shell_folders.h"
#include "standard_functions.h"
#include "windows_class.h"

#include "platform/creation.h"

using namespace VeskInstallerSystem;

// Hands out the library's objects by class name: the caller passes a name, the list pairs each
// known name with a constructor, and the matching one makes the object. The names here are bare,
// such as "AutoLoader", while the object itself carries the full id
// "VeskInstallerSystem.AutoLoader". C linkage and default visibility keep the function's exported
// name plain, so that it can be found by that name at run time.
extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    // A class needs a row here to be created by name through this export. BoundRegistry has none
    // because its constructor is protected and it serves only as a base.
    return Automation::createFromList({{"RegistryIface", construct<RegistryIface>},
                                       {"MachineRegistry", construct<MachineRegistry>},
                                       {"UserRegistry", construct<UserRegistry>},
                                       {"StandardFunctions", construct<StandardFunctions>},
                                       {"Windows", construct<Windows>},
                                       {"KorvaneProfiles", construct<KorvaneProfiles>},
                                       {"KorvaneProfile", construct<KorvaneProfile>},
                                       {"Environment", construct<Environment>},
                                       {"MachineDesktop", construct<MachineDesktop>},
                                       {"MachinePrograms", construct<MachinePrograms>},
                                       {"MachineStartMenu", construct<MachineStartMenu>},
                                       {"UserDesktop", construct<UserDesktop>},
                                       {"UserPrograms", construct<UserPrograms>},
                                       {"UserStartMenu", construct<UserStartMenu>},
                                       {"AutoLoader", construct<AutoLoader>}},
                                      className);
}
