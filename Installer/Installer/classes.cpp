// The library's export: its one public class. Its start-up does nothing else.
#include "installer.h"

#include "platform/creation.h"

using namespace VeskInstaller;

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    return Automation::createFromList({{"Installer", Automation::construct<Installer>}}, className);
}
