// The library's export: its creatable classes by name.
#include "patch_install.h"
#include "patch_installer.h"
#include "patch_windows.h"

#include "platform/creation.h"

using namespace VeskPatch;

// Makes this library's objects by class name: the name is looked up in a short list that pairs it
// with a constructor. The driver loop also creates its install wrapper by name.
extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    return Automation::createFromList({{"Installer", construct<Installer>},
                                       {"Install", construct<VeskPatch::Install>},
                                       {"InstallationWindows", construct<InstallationWindows>}},
                                      className);
}
