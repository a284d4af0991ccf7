// The outside launcher of the setup programs: setup_launcher [--patch] <store file>
// It stands in for the program that starts a setup on the original platform: it creates the
// setup program's public class VeskInstaller.Installer (with --patch the maintenance-update
// program's VeskPatch.Installer) by its programmatic identifier and calls Install with the
// store file's full path (a Windows path of the machine named by
// KZ_MACHINE_FOLDER); the call returns when the user closes the setup window.
// Exit status: 0 when Install returned, 1 when it ended with an automation error (its
// number, source and description go to standard error), 2 for a wrong command line or a
// missing machine folder, 3 when the window face fails (a scripted user's script cannot go
// on, or real windows have no display; see platform/include/platform/window_face.h for
// choosing the face).
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/machine.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    bool patch = argc == 3 && std::string(argv[1]) == "--patch";
    if (argc != 2 && !patch) {
        std::cerr << "usage: setup_launcher [--patch] <store file>\n";
        return 2;
    }
    try {
        Platform::Machine::folder();
        Automation::ObjectRef installer =
            Automation::createObject(patch ? "VeskPatch.Installer" : "VeskInstaller.Installer");
        Automation::Variant storeFilePath = argv[argc - 1];
        installer->call("Install", {Automation::ref(storeFilePath)});
        return 0;
    } catch (const Automation::Error& e) {
        std::cerr << "setup_launcher: error " << e.number() << " (" << e.source()
                  << "): " << e.description() << "\n";
        return 1;
    } catch (const Platform::MachineError& e) {
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 2;
    } catch (const std::runtime_error& e) {
        // The window face failed: a script that cannot go on, or no display for real windows.
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 3;
    }
}
