// The maintenance-update program's driver loop.
#include "patch_installer.h"

#include "patch_windows.h"
#include "setup_module.h"

#include "platform/creation.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace VeskPatch {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;

namespace {

// Closes the window however the call ends.
struct Shown {
    InstallationWindows& window;
    ~Shown() { window.unload(); }
};

// One run of the update store with the window's choices; the run's own result.
bool runInstall(InstallationWindows& window, const Variant& storeFilePath) {
    // A new object for each request, so nothing carries over from an earlier run.
    Automation::ObjectRef install = Automation::createObject("VeskPatch.Install");
    // The calls go Initialise, Read, Install, although the class declares Install before Read; the
    // declared order is that of the interface, not of use.
    install->call("Initialise", {storeFilePath});
    install->call("Read");
    return install
        ->call("Install", {window.mInstallDirectory, window.mIconGroupName,
                           window.mInstallationLevel, window.object(window.ProgressText()),
                           window.object(window.ProgressBar()), window.mInstallFiles,
                           window.mInstallProfile, window.mInstallIcons, window.mInstallAutoLoader})
        .toBool();
}

} // namespace

Installer::Installer() : Object("VeskPatch.Installer") {
    method("Install", {byRef("StoreFilePath")}, [this](Arguments& a) {
        Install(a[0]);
        return Variant();
    });
}

void Installer::Install(const Variant& storeFilePath) {
    VeskInstaller::CheckStoreFile(storeFilePath, "");
    InstallationWindows window;
    window.show();
    Shown guard{window};
    for (bool closing = false; !closing;) {
        Platform::yieldToMessageLoop();
        Platform::yieldToMessageLoop();
        const std::string request = window.tag();
        if (request == kRequestClose) {
            closing = true;
        } else if (request == kRequestInstall) {
            bool done = runInstall(window, storeFilePath);
            window.InstallWindow(kProgressPage).setVisible(false);
            if (done) {
                window.InstallWindow(kCompletedPage).setVisible(true);
                window.zOrder();
            } else {
                // A run that failed is never reported as completed.
                Platform::MsgBox("The maintenance update of Korvane Zeb 5.1 could not be "
                                 "completed. Please run setup again.",
                                 Platform::vbOKOnly);
                closing = true;
            }
        }
        window.setTag("");
    }
}

} // namespace VeskPatch
