// The setup wizard's window, InstallationWindows: thirteen pages InstallWindow(0) to (12),
// one shown at a time, through which the user chooses a new installation (folder, level,
// program group) or an update, repair or removal of an existing one. When the user has
// decided, the window holds the choices in its public variables, shows the progress page
// and posts the request word in its tag for the setup driver: "Install", "Remove" or
// "Close".
#pragma once

#include "setup_window.h"
#include "wizard_window.h"

#include <cstdint>

namespace VeskInstaller {

// The other pages by number (the driver's own are in setup_window.h).
enum Page {
    kWelcomePage = 0,
    kPleaseWaitPage = 1,
    kCannotContinuePage = 2,
    kFolderPage = 3,
    kLevelPage = 4,
    kGroupPage = 5,
    kReadyPage = 6,
    kExistingPage = 9,
    kConfirmRemovalPage = 10,
    kUpdateRepairPage = 12,
    kPageCount = 13
};

class InstallationWindows : public SetupWindows::WizardWindow {
  public:
    InstallationWindows();

  private:
    void buildPages();
    void connectEvents();
    void load();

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

    // The free space of the chosen folder's drive in MB.
    std::int32_t freeSpace_ = 0;
};

} // namespace VeskInstaller
