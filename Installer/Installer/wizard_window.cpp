// The setup programs' shared window members.
#include "wizard_window.h"

#include "wizard_layout.h"

namespace SetupWindows {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

WizardWindow::WizardWindow(std::string progId, std::string caption)
    : Form(std::move(progId), std::move(caption), kWindowWidth, kWindowHeight) {
    auto variant = [this](const char* name, Variant& v) {
        property(
            name, [&v] { return v; }, [&v](const Variant& value) { v = value; });
    };
    auto flag = [this](const char* name, bool& b) {
        property(
            name, [&b] { return Variant(b); }, [&b](const Variant& v) { b = v.toBool(); },
            VarType::Boolean);
    };
    variant("mInstallDirectory", mInstallDirectory);
    property(
        "mInstallationLevel", [this] { return Variant(mInstallationLevel); },
        [this](const Variant& v) { mInstallationLevel = v.toLong(); }, VarType::Long);
    variant("mIconGroupName", mIconGroupName);
    flag("mInstallFiles", mInstallFiles);
    flag("mInstallProfile", mInstallProfile);
    flag("mInstallIcons", mInstallIcons);
    flag("mInstallAutoLoader", mInstallAutoLoader);
    flag("mCreatedInstallDirectory", mCreatedInstallDirectory);
    property("ProgressText", [this] { return Variant(object(ProgressText())); });
    property("ProgressBar", [this] { return Variant(object(ProgressBar())); });
    method("InstallWindow", {byRef("Index", VarType::Long)},
           [this](Arguments& a) { return Variant(object(InstallWindow(a[0].toLong()))); });
}

void WizardWindow::addProgress(Forms::PictureBox& page) {
    progressText_ =
        &add<Forms::Label>(&page, 240, 4200, 7095, 255, "Current Progress", "ProgressText");
    progressBar_ = &add<Forms::PictureBox>(&page, 240, 4560, 7095, 255, "", "ProgressBar");
}

void WizardWindow::hidePages(int count) {
    for (int page = 0; page < count; ++page) {
        InstallWindow(page).move(0, 0);
        InstallWindow(page).setVisible(false);
    }
}

void WizardWindow::turn(int from, int to) {
    InstallWindow(from).setVisible(false);
    InstallWindow(to).setVisible(true);
}

} // namespace SetupWindows
