// The setup wizard's window, InstallationWindows: thirteen pages InstallWindow(0) to (12),
// one shown at a time, through which the user chooses a new installation (folder, level,
// program group) or an update, repair or removal of an existing one. When the user has
// decided, the window holds the choices in its public variables, shows the progress page
// and posts the request word in its tag for the setup driver: "Install", "Remove" or
// "Close".
#pragma once

#include "platform/controls.h"

#include <cstdint>

namespace VeskInstaller {

// The request words of the tag, compared exactly.
constexpr const char* kRequestInstall = "Install";
constexpr const char* kRequestRemove = "Remove";
constexpr const char* kRequestClose = "Close";

// Pages by number.
enum Page {
    kWelcomePage = 0,
    kPleaseWaitPage = 1,
    kCannotContinuePage = 2,
    kFolderPage = 3,
    kLevelPage = 4,
    kGroupPage = 5,
    kReadyPage = 6,
    kProgressPage = 7,
    kInstalledPage = 8,
    kExistingPage = 9,
    kConfirmRemovalPage = 10,
    kRemovedPage = 11,
    kUpdateRepairPage = 12,
    kPageCount = 13
};

class InstallationWindows : public Forms::Form {
  public:
    InstallationWindows();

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

  private:
    void buildPages();
    void connectEvents();
    void load();

    // Hides the page shown and shows `to`.
    void turn(int from, int to);
    void onClick(const std::string& control, std::function<void()> handler, int index = -1);

    void checkSpace();
    void installNew();
    void removeInstalled();
    void updateInstalled();
    // The four run choices from the check boxes of page 12.
    void choicesFromChecks();

    // The record's values, read through a new FileRegistry in the wizard's order.
    struct Record {
        Automation::Variant location, sourceFolder, group;
        std::int32_t level = 0;
    };
    static Record readRecord();

    Forms::Label* progressText_ = nullptr;
    Forms::PictureBox* progressBar_ = nullptr;
    // The free space of the chosen folder's drive in MB.
    std::int32_t freeSpace_ = 0;
};

} // namespace VeskInstaller
