// The outside launcher of the setup programs: setup_launcher [--patch] <store file>
// It stands in for the program that starts a setup on the original platform: it creates the
// setup program's public class VeskInstaller.Installer (with --patch the maintenance-update
// program's VeskPatch.Installer) by its programmatic identifier and calls Install with the
// store file's full path (a Windows path of the machine named by KZ_MACHINE_FOLDER); the call
// returns when the user closes the setup window.
// The wizard is shown only where a user can answer it: in real windows when a display can be
// opened (also without KZ_WINDOWS), or to the scripted user of KZ_USER_SCRIPT (in real
// windows with KZ_WINDOWS=1). With neither the launcher ends at once.
// Exit status (kUsage below): 0 when Install returned, 1 when it ended with an automation
// error (its number, source and description go to standard error), 2 for a wrong command
// line, a missing machine folder or no face a user can answer, 3 when a scripted user's
// script cannot go on.
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/scripted_user.h"
#include "platform/window_face.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: setup_launcher [--patch] <store file>\n"
    "       setup_launcher --help\n"
    "Starts the setup wizard on a store file (with --patch the maintenance update), a Windows\n"
    "path of the machine folder named by KZ_MACHINE_FOLDER, for example 'C:\\setup\\zeb51.bin'.\n"
    "The wizard is shown to a user who can answer it:\n"
    "  in real windows on $DISPLAY, when a display can be opened;\n"
    "  to a scripted user: KZ_USER_SCRIPT=FILE plays a script of steps (click, type, check,\n"
    "  pick, answer, snap), KZ_TRANSCRIPT=FILE receives what the windows showed, KZ_WINDOWS=1\n"
    "  plays it in real windows, KZ_SNAPSHOTS=FOLDER keeps their snap screenshots.\n"
    "Exit status: 0 the setup ended, 1 the setup failed (the error on standard error),\n"
    "2 a wrong command line, no machine folder or no way to show the wizard, 3 the scripted\n"
    "user's script cannot go on.\n";

// Why no user can answer the wizard (the reason real windows gave), and the two ways to one.
std::string noFaceMessage(const std::string& reason) {
    return "setup_launcher: no user can answer the setup wizard (" + reason +
           "). Run it on an X display (set DISPLAY), or give a scripted user with "
           "KZ_USER_SCRIPT=FILE.\n";
}

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Chooses the face of the user's settings; false, with the reason, when no user could answer
// the wizard. @throw Forms::ScriptError for a script that cannot be read or parsed.
bool chooseFace(std::string& reason) {
    const std::string script = setting("KZ_USER_SCRIPT");
    const std::string transcript = setting("KZ_TRANSCRIPT");
    if (!script.empty() && setting("KZ_WINDOWS") != "1") {
        Forms::useFace(std::make_shared<Forms::ScriptedUser>(
            Forms::ScriptedUser::readScript(script), transcript));
        return true;
    }
    try {
        Forms::useRealWindows(script, transcript, setting("KZ_SNAPSHOTS"));
        return true;
    } catch (const Forms::ScriptError&) {
        throw;
    } catch (const std::runtime_error& e) {
        reason = e.what();
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const bool patch = argc == 3 && first == "--patch";
    const std::string store = argc > 1 ? argv[argc - 1] : "";
    if ((argc != 2 && !patch) || store.empty() || store[0] == '-') {
        std::cerr << kUsage;
        return 2;
    }
    try {
        Platform::Machine::folder();
        std::string reason;
        if (!chooseFace(reason)) {
            std::cerr << noFaceMessage(reason);
            return 2;
        }
        Automation::ObjectRef installer =
            Automation::createObject(patch ? "VeskPatch.Installer" : "VeskInstaller.Installer");
        Automation::Variant storeFilePath = store;
        installer->call("Install", {Automation::ref(storeFilePath)});
        return 0;
    } catch (const Automation::Error& e) {
        std::cerr << "setup_launcher: error " << e.number() << " (" << e.source()
                  << "): " << e.description() << "\n";
        return 1;
    } catch (const Platform::MachineError& e) {
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 2;
    } catch (const Forms::NoUserError& e) {
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 2;
    } catch (const std::runtime_error& e) {
        // The scripted user's script cannot go on.
        std::cerr << "setup_launcher: " << e.what() << "\n";
        return 3;
    }
}
