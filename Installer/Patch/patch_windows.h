// The maintenance-update program's window, InstallationWindows: three pages (welcome,
// progress, completed). "Update >" reads the installation record and posts "Install" with
// the record's folder, level and group and all four run choices; Close posts "Close".
#pragma once

#include "platform/controls.h"

#include <cstdint>

namespace VeskPatch {

constexpr const char* kRequestInstall = "Install";
constexpr const char* kRequestClose = "Close";

enum Page { kWelcomePage = 0, kProgressPage = 1, kCompletedPage = 2, kPageCount = 3 };

class InstallationWindows : public Forms::Form {
  public:
    InstallationWindows();

    Forms::Control& InstallWindow(int page) const { return control("InstallWindow", page); }
    Forms::Label& ProgressText() const { return *progressText_; }
    Forms::PictureBox& ProgressBar() const { return *progressBar_; }

    Automation::Variant mInstallDirectory;
    std::int32_t mInstallationLevel = 0;
    Automation::Variant mIconGroupName;
    bool mInstallFiles = false;
    bool mInstallProfile = false;
    bool mInstallIcons = false;
    bool mInstallAutoLoader = false;

  private:
    void load();
    void update();

    Forms::Label* progressText_ = nullptr;
    Forms::PictureBox* progressBar_ = nullptr;
};

} // namespace VeskPatch
