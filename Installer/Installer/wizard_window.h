// What the setup programs' windows share: the pages InstallWindow(0...), the progress page's
// label and picture box, and the public variables through which the window hands the user's
// choices to its driver. As an automation object the window offers the driver Show, Tag,
// the variables, ProgressText, ProgressBar, InstallWindow(Index), ZOrder, Refresh and Unload.
#pragma once

#include "platform/controls.h"

#include <cstdint>

namespace SetupWindows {

class WizardWindow : public Forms::Form {
  public:
    WizardWindow(std::string progId, std::string caption);

    Forms::Control& InstallWindow(int page) const { return control("InstallWindow", page); }
    Forms::Label& ProgressText() const { return *progressText_; }
    Forms::PictureBox& ProgressBar() const { return *progressBar_; }

    // The choices for the driver, set before a request is posted.
    Automation::Variant mInstallDirectory;
    std::int32_t mInstallationLevel = 0;
    Automation::Variant mIconGroupName;
    bool mInstallFiles = false;
    bool mInstallProfile = false;
    bool mInstallIcons = false;
    bool mInstallAutoLoader = false;
    // The wizard made the install folder for the request (it did not exist before).
    bool mCreatedInstallDirectory = false;

  protected:
    // Places the progress label and bar on `page` (the wide page of the window).
    void addProgress(Forms::PictureBox& page);
    // Hides every page and moves it to the window's corner.
    void hidePages(int count);
    // Hides page `from` and shows page `to`.
    void turn(int from, int to);

  private:
    Forms::Label* progressText_ = nullptr;
    Forms::PictureBox* progressBar_ = nullptr;
};

} // namespace SetupWindows
