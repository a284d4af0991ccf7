// The library's export: its public class and the wizard's window, which the driver creates
// by name. Its start-up does nothing else.
#include "installation_windows.h"
#include "installer.h"

#include "platform/creation.h"

using namespace VeskInstaller;

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    return Automation::createFromList(
        {{"Installer", Automation::construct<Installer>},
         {"InstallationWindows", Automation::construct<InstallationWindows>}},
        className);
}
