// The library's export: its creatable classes by name.
#include "patch_installer.h"

#include "platform/creation.h"

using namespace VeskPatch;

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    return Automation::createFromList({{"Installer", construct<Installer>}}, className);
}
