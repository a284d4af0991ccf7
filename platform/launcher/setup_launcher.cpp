// The outside launcher of the setup program: setup_launcher <store file>
// It stands in for the program that starts a setup on the original platform: it creates the
// setup program's public class VeskInstaller.Installer by its programmatic identifier and
// calls Install with the store file's full path (a Windows path of the machine named by
// KZ_MACHINE_FOLDER); the call returns when the user closes the setup window.
// Exit status: 0 when Install returned, 1 when it ended with an automation error (its
// number, source and description go to standard error), 2 for a wrong command line or a
// missing machine folder.
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/machine.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: setup_launcher <store file>\n";
        return 2;
    }
    try {
        Platform::Machine::folder();
        Automation::ObjectRef installer = Automation::createObject("VeskInstaller.Installer");
        Automation::Variant storeFilePath = argv[1];
        installer->call("Install", {Automation::ref(storeFilePath)});
        return 0;
    } catch (const Automation::Error& e) {
        std::cerr << "setup_launcher: error " << e.number() << " (" << e.source()
                  << "): " << e.description() << "\n";
        return 1;
    } catch (const Platform::MachineError& e) {
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 2;
    }
}
