// The maintenance-update window: its pages and its two handlers.
#include "patch_windows.h"

#include "setup_module.h"
#include "wizard_layout.h"

#include "Installer/SystemTools/main_module.h"

#include "platform/creation.h"
#include "platform/message_box.h"

namespace VeskPatch {

using namespace SetupWindows;

// Builds the three pages of the update window and answers its buttons. The handlers do not run the
// update: they leave a request word in the window's tag, which the driver's loop polls, acts on
// and clears. Loading resets the tag and the choices and shows the welcome page. The update button
// then reads the installation record, fills the public choices and posts its request last.
InstallationWindows::InstallationWindows()
    : WizardWindow("VeskPatch.InstallationWindows", "Korvane Zeb 5.1 Maintenance Update") {
    PageBuilder p(*this);
    p.page(kWelcomePage);
    p.text("Korvane Zeb 5.1 Maintenance Update", "VersionLabel");
    p.text("This program will update your existing Korvane Zeb 5.1. Click Update to apply the "
           "maintenance update or Close to exit setup.");
    p.text("Note : Setup has detected that you are installing within Windows NT. Before you "
           "proceed please make sure that the following criteria have been satisfied.",
           "NTAdminWarningOne")
        .setVisible(false);
    p.text("You are logged in as the user who will be using Korvane Zeb.", "NTAdminWarningThree")
        .setVisible(false);
    p.text("The current user has Administrative privileges for this machine. This is only "
           "required during installation.",
           "NTAdminWarningFour")
        .setVisible(false);
    p.button(kBackLeft, "BackButtonZero", "< Back", false);
    p.button(kForwardLeft, "NextButtonZero", "Update >").onClick = [this] { update(); };
    p.button(kCloseLeft, "CloseButton", "Close").onClick = [this] { setTag(kRequestClose); };

    addProgress(p.page(kProgressPage, true));

    p.page(kCompletedPage);
    p.text("The maintenance update of Korvane Zeb 5.1 has been completed.");
    p.text("Click Close to finish setup and return to Windows.");
    p.button(kCloseLeft, "CancelButton", "Close").onClick = [this] { setTag(kRequestClose); };

    onLoad = [this] { load(); };
}

void InstallationWindows::load() {
    // Cleared before the driver's first look, so that a fresh window holds no request.
    setTag("");
    // No page has a control for these four, so an update asks for all of them.
    mInstallFiles = mInstallProfile = mInstallIcons = mInstallAutoLoader = true;
    hidePages(kPageCount);
    VeskInstaller::CentreForm(*this);
    // Anything that is not Windows 95 counts as NT here and gets the three notes, which the
    // constructor left hidden.
    bool nt = !VeskInstallerSystem::IsWindows95();
    for (const char* note : {"NTAdminWarningOne", "NTAdminWarningThree", "NTAdminWarningFour"})
        control(note).setVisible(nt);
    InstallWindow(kWelcomePage).setVisible(true);
}

void InstallationWindows::update() {
    Automation::ObjectRef registry =
        Automation::createObject("VeskInstallerFileTools.FileRegistry");
    Automation::Variant location = registry->get("InstallLocation");
    // An empty location means there is nothing to update. Close is posted in place of Install, so
    // the driver ends after the message and the choices stay untouched.
    if (location.toString().empty()) {
        Platform::MsgBox("Setup was unable to locate Korvane Zeb 5.1. Please make sure that "
                         "Korvane Zeb is correctly installed and run setup again.",
                         Platform::vbOKOnly);
        setTag(kRequestClose);
        return;
    }
    registry->get("InstallationSourceDirectory");
    // The record is read to the end before the page turns, so an error raised by a read leaves the
    // welcome page up and no request posted.
    std::int32_t level = registry->get("InstallationLevel").toLong();
    Automation::Variant group = registry->get("GroupName");
    registry.reset();
    turn(kWelcomePage, kProgressPage);
    // Repaints at once, so that the progress page is drawn before the driver starts the run.
    refresh();
    mInstallDirectory = location;
    mInstallationLevel = level;
    mIconGroupName = group;
    // Posted last: the driver reads the choices as soon as it sees this word, so they must be
    // complete by now.
    setTag(kRequestInstall);
}

} // namespace VeskPatch
