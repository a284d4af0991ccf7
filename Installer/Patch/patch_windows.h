// The maintenance-update program's window, InstallationWindows: three pages (welcome,
// progress, completed). "Update >" reads the installation record and posts "Install" with
// the record's folder, level and group and all four run choices; Close posts "Close".
#pragma once

#include "wizard_window.h"

#include <cstdint>

namespace VeskPatch {

constexpr const char* kRequestInstall = "Install";
constexpr const char* kRequestClose = "Close";

enum Page { kWelcomePage = 0, kProgressPage = 1, kCompletedPage = 2, kPageCount = 3 };

class InstallationWindows : public SetupWindows::WizardWindow {
  public:
    InstallationWindows();

  private:
    void load();
    void update();
};

} // namespace VeskPatch
