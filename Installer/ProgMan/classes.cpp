// The library's export: its one creatable class by name.
#include "progman_link.h"

#include "platform/creation.h"

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    using VeskInstallerProgMan::ProgManLink;
    return Automation::createFromList({{"ProgManLink", construct<ProgManLink>}}, className);
}
