// The setup wizard's window: its pages, its controls and its event handlers.
#include "installation_windows.h"

#include "setup_module.h"
#include "wizard_layout.h"

#include "Installer/SystemTools/main_module.h"

#include "platform/creation.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace VeskInstaller {

using Automation::Variant;
using Forms::Kind;
using namespace SetupWindows;

namespace {

// The three notices of the welcome page. They are built hidden, and load() shows them when the
// system is not of the Windows 95 family; the page for an existing installation carries its own
// wording under the name NTAdminWarningTwo.
constexpr const char* kNtNoteOne =
    "Note : Setup has detected that you are installing within Windows NT. Before you proceed "
    "please make sure that the following criteria have been satisfied.";
constexpr const char* kNtNoteThree = "You are logged in as the user who will be using Korvane Zeb.";
constexpr const char* kNtNoteFour = "The current user has Administrative privileges for this "
                                    "machine. This is only required during installation.";
// Megabytes, compared by checkSpace() with freeSpace_. The captions of the level page quote the
// same 90 and 60, so a change here needs one there too.
constexpr std::int32_t kCompleteNeedMb = 90;
constexpr std::int32_t kPartialNeedMb = 60;

} // namespace

// connectEvents() finds the controls by the names that buildPages() gave them, so the pages must
// be built first. load() is hung on onLoad instead of being called here, so the first page is
// chosen and the registry read when the window loads, not when it is constructed.
InstallationWindows::InstallationWindows()
    : WizardWindow("VeskInstaller.InstallationWindows", "Korvane Zeb Installation") {
    buildPages();
    connectEvents();
    onLoad = [this] { load(); };
}

// Each p.page() call opens a page and the calls after it fill that page. The name strings tie the
// controls to connectEvents(), load() and the handlers, so a control renamed here must be renamed
// there as well. A Back or Next button made with a final false has no handler in connectEvents().
void InstallationWindows::buildPages() {
    PageBuilder p(*this);

    p.page(kWelcomePage);
    p.text("Welcome to Korvane Zeb 5.1. ");
    p.text("This program will install Korvane Zeb onto your machine. Click Next to continue or "
           "Close to exit setup.");
    p.text(kNtNoteOne, "NTAdminWarningOne").setVisible(false);
    p.text(kNtNoteThree, "NTAdminWarningThree").setVisible(false);
    p.text(kNtNoteFour, "NTAdminWarningFour").setVisible(false);
    p.button(kBackLeft, "BackButtonZero", "< Back", false);
    p.button(kForwardLeft, "NextButtonZero", "Next >");
    p.button(kCloseLeft, "CloseButton", "Close");

    p.page(kPleaseWaitPage);
    p.text("Set will now start your Korvane. This is required to validate your installation "
           "and read various settings from within Korvane.");
    p.text("This process may take a few seconds and will cause Korvane to appear briefly. "
           "Please Wait ....");
    p.button(kBackLeft, "BackButtonOne", "< Back", false);
    p.button(kForwardLeft, "NextButtonOne", "Next >", false);
    p.button(kCloseLeft, "CloseButtonOne", "Close", false);

    p.page(kCannotContinuePage);
    p.text("Setup cannot continue due to inconsistencies being found in your installation of "
           "Korvane.");
    p.text("Please make sure that Korvane is correctly installed and that it runs from the "
           "Korvane icon. Once this works, run setup again.");
    p.button(kBackLeft, "BackButtonTwo", "< Back", false);
    p.button(kForwardLeft, "NextButtonTwo", "Next >", false);
    p.button(kCloseLeft, "CloseButtonTwo", "Close");

    p.page(kFolderPage);
    p.text("Setup requires information about where you wish to install Korvane Zeb");
    p.frame("Installation Directory", 3000);
    // The numbers are left, top, width and height. The rows stack without touching: 300 + 315 =
    // 615, 720 + 1440 = 2160, 2250 + 315 = 2565 and 2640 + 240 = 2880, which stays under the
    // frame's 3000. For a new installation load() later replaces the folder text set here.
    p.inFrame(120, 300, kTextWidth - 240, 315, "", Kind::TextBox, "InstallationDirectoryTextBox")
        .setText("C:\\Korvane Zeb");
    p.inFrame(120, 720, kTextWidth - 240, 1440, "", Kind::FolderList, "FolderBox");
    p.inFrame(120, 2250, kTextWidth - 240, 315, "", Kind::DriveList, "DriveBox");
    p.inFrame<Forms::Label>(120, 2640, kTextWidth - 240, 240, "", "FreeSpaceLabel", 0);
    p.button(kBackLeft, "BackButtonThree", "< Back", false);
    p.button(kForwardLeft, "NextButtonThree", "Next >").setDefault(true);
    p.button(kCloseLeft, "CloseButtonThree", "Close");

    p.page(kLevelPage);
    p.text("Please select the required installation level option");
    p.frame("Installation Level", 3120);
    // The two options share a name and differ by index: 0 is Complete, 1 is Partial. checkSpace()
    // and installNew() read index 0 alone and take zero there as Partial, so the starting choice
    // is set here.
    p.inFrame(120, 300, kTextWidth - 240, 285, "Complete", Kind::OptionButton,
              "InstallationLevelOption", 0)
        .setValue(1);
    p.inFrame<Forms::Label>(360, 600, kTextWidth - 480, 480,
                            "Complete will install all files to your hard disk. (90 Mb)",
                            "LevelText", 0);
    p.inFrame(120, 1200, kTextWidth - 240, 285, "Partial", Kind::OptionButton,
              "InstallationLevelOption", 1);
    p.inFrame<Forms::Label>(360, 1500, kTextWidth - 480, 960,
                            "Partial will install all Program files to your hard disk, but the "
                            "Help files will remain on the CD. (60 Mb)",
                            "LevelText", 1);
    // Partner of the label with index 0 on the folder page. The shared name lets the folder text's
    // handler write one free-space figure to both pages in a loop.
    p.inFrame<Forms::Label>(120, 2700, kTextWidth - 240, 240, "", "FreeSpaceLabel", 1);
    p.button(kBackLeft, "BackButtonFour", "< Back");
    p.button(kForwardLeft, "NextButtonFour", "Next >");
    p.button(kCloseLeft, "CloseButtonFour", "Close");

    p.page(kGroupPage);
    p.text("The icons for Korvane Zeb can be placed in a Icon Group of your choice. Please "
           "specify the name below.");
    p.frame("Icon Group Name", 840);
    p.inFrame(120, 360, kTextWidth - 240, 315, "", Kind::TextBox, "IconGroupNameTextBox")
        .setText("Korvane Zeb 5.1");
    p.button(kBackLeft, "BackButtonFive", "< Back");
    p.button(kForwardLeft, "NextButtonFive", "Next >");
    p.button(kCloseLeft, "CloseButtonFive", "Close");

    p.page(kReadyPage);
    p.text("Installation of Korvane Zeb can now proceed.");
    p.text("If you wish to change any options then click Back. If you wish to exit without "
           "installing Korvane Zeb click the Close button, otherwise click Install and "
           "installtion will proceed.");
    p.button(kBackLeft, "BackButtonSix", "< Back");
    p.button(kForwardLeft, "InstallButtonSix", "Install >");
    p.button(kCloseLeft, "CloseButtonSix", "Close");

    addProgress(p.page(kProgressPage, true));

    p.page(kInstalledPage);
    p.text("Installation of Korvane Zeb has been completed.");
    p.text("Setup has created icons on your desktop and in your Program Files to enable you to "
           "run Korvane Zeb.");
    p.text("Click Close to finish setup and return to Windows.");
    // Despite its name this button acts like the other close buttons: connectEvents() lists it
    // with them, and it posts the same request.
    p.button(kCloseLeft, "CancelButton", "Close");

    p.page(kExistingPage);
    p.text("Setup has detected an existing version of Korvane Zeb on this machine. Setup can "
           "either update and repair or remove this installation.");
    // Index 0 starts out chosen. The handler of ProceedButtonNine reads only this option: non-zero
    // leads to the update page, zero to the confirmation of removal.
    p.control(Kind::OptionButton, "UpdateRemoveOption", 0, 285, "Update / Repair Installation")
        .setValue(1);
    p.text("Update / Repair will bring each installed file up to date. Menu files and "
           "customisation files will be backed up.");
    p.control(Kind::OptionButton, "UpdateRemoveOption", 1, 285, "Remove Installation");
    p.text("This will remove all non-edited files within the Korvane Zeb directory and remove "
           "Zeb information from the system registry.");
    p.text("Note : Please make sure you are logged in as the user wishing to use Korvane Zeb "
           "and that you have Administrative privileges before proceeding.",
           "NTAdminWarningTwo")
        .setVisible(false);
    p.button(kBackLeft, "BackButtonNine", "< Back", false);
    p.button(kForwardLeft, "ProceedButtonNine", "Next >");
    p.button(kCloseLeft, "CloseButtonNine", "Close");

    p.page(kConfirmRemovalPage);
    p.text("Setup will now remove Korvane Zeb from this machine. Click Proceed to continue or "
           "Close to exit without making an changes.");
    p.button(kBackLeft, "BackButtonTen", "< Back");
    p.button(kForwardLeft, "NextButtonTen", "Proceed >");
    p.button(kCloseLeft, "CloseButtonTen", "Close");

    p.page(kRemovedPage);
    p.text("Korvane Zeb has been removed from this machine.");
    p.text("Click Close to return to Windows.");
    p.button(kBackLeft, "BackButtonEleven", "< Back", false);
    p.button(kForwardLeft, "NextButtonEleven", "Next >", false);
    p.button(kCloseLeft, "CloseButtonEleven", "Close");

    p.page(kUpdateRepairPage);
    p.text("Please select which items you wish to Update / Repair and then click Proceed to "
           "perform the chnages, or Close to exit.");
    p.frame("Update / Repair", 1680);
    const char* checks[][2] = {{"UpdateFilesCheck", "Installed Files"},
                               {"UpdateProfileCheck", "Korvane Zeb Profile Settings"},
                               {"UpdateIconsCheck", "Installed Icons"},
                               {"UpdateAutoLoaderCheck", "Auto Loader Settings"}};
    // The boxes land at 300, 630, 960 and 1290, and the last ends at 1290 + 285 = 1575, inside the
    // frame's 1680. A fifth would end at 1905, so the frame would have to grow with the list. All
    // start ticked, and choicesFromChecks() reads them back by these names.
    int top = 300;
    for (auto& [name, caption] : checks) {
        p.inFrame(120, top, kTextWidth - 240, 285, caption, Kind::CheckBox, name).setValue(1);
        top += 330;
    }
    p.button(kBackLeft, "BackButtonTwelve", "< Back");
    p.button(kForwardLeft, "NextButtonTwelve", "Proceed >");
    p.button(kCloseLeft, "CloseButtonTwelve", "Close");
}

// Assigns the control's single handler, so a second call for the same control replaces the first.
// The index picks one of several controls sharing a name; the default of -1 is for a name used
// without an index.
void InstallationWindows::onClick(const std::string& name, std::function<void()> handler,
                                  int index) {
    control(name, index).onClick = std::move(handler);
}

void InstallationWindows::connectEvents() {
    Forms::Control& folderText = control("InstallationDirectoryTextBox");
    Forms::Control& folders = control("FolderBox");
    Forms::Control& drives = control("DriveBox");
    // A choice travels down a chain: the drive sets the folder list, the folder list sets the text
    // box, and the text box measures the free space. The lambdas capture the controls themselves,
    // not this function's local references, so they stay valid after it returns for as long as the
    // controls exist.
    drives.onChange = [&folders, &drives] { folders.setText(drives.text()); };
    folders.onChange = [&folderText, &folders] { folderText.setText(folders.text()); };
    folderText.onChange = [this, &folderText] {
        // Runs at every change of the folder text, so freeSpace_ already holds the figure for the
        // current folder when checkSpace() compares it.
        if (GetFreeDiskSpace(folderText.text(), freeSpace_))
            for (int i = 0; i < 2; ++i)
                control("FreeSpaceLabel", i)
                    .setCaption("Free Space: " + std::to_string(freeSpace_) + " Mb");
    };

    // The wait page is put up and refreshed before the check, because the check runs inside this
    // handler and may start the host, which takes time. Its result then picks the page that
    // replaces the wait page.
    onClick("NextButtonZero", [this] {
        turn(kWelcomePage, kPleaseWaitPage);
        refresh();
        bool ready = ValidateKorvaneInstallation(*this);
        InstallWindow(kPleaseWaitPage).setVisible(false);
        InstallWindow(ready ? kFolderPage : kCannotContinuePage).setVisible(true);
        zOrder();
    });
    // Makes a handler for plain page turns. The page numbers are captured by value because the
    // handler runs long after this call has returned.
    auto step = [this](int from, int to) {
        return [this, from, to] {
            turn(from, to);
            zOrder();
        };
    };
    onClick("NextButtonThree", step(kFolderPage, kLevelPage));
    onClick("BackButtonFour", step(kLevelPage, kFolderPage));
    onClick("NextButtonFour", [this] { checkSpace(); });
    onClick("BackButtonFive", step(kGroupPage, kLevelPage));
    onClick("NextButtonFive", step(kGroupPage, kReadyPage));
    onClick("BackButtonSix", step(kReadyPage, kGroupPage));
    onClick("InstallButtonSix", [this] { installNew(); });
    onClick("ProceedButtonNine", [this] {
        readRecord();
        InstallWindow(kExistingPage).setVisible(false);
        bool update = control("UpdateRemoveOption", 0).value() != 0;
        InstallWindow(update ? kUpdateRepairPage : kConfirmRemovalPage).setVisible(true);
        refresh();
    });
    onClick("BackButtonTen", step(kConfirmRemovalPage, kExistingPage));
    onClick("BackButtonTwelve", step(kUpdateRepairPage, kExistingPage));
    onClick("NextButtonTen", [this] { removeInstalled(); });
    onClick("NextButtonTwelve", [this] { updateInstalled(); });
    // Closing only posts the word in the tag. The driver's loop reads it, leaves and unloads the
    // window itself, so no handler here unloads a window that the driver still holds.
    for (const char* close :
         {"CloseButton", "CloseButtonOne", "CloseButtonTwo", "CloseButtonThree", "CloseButtonFour",
          "CloseButtonFive", "CloseButtonSix", "CloseButtonNine", "CloseButtonTen",
          "CloseButtonEleven", "CloseButtonTwelve", "CancelButton"})
        onClick(close, [this] { setTag(kCloseRequest); });
}

void InstallationWindows::load() {
    setTag("");
    // A new installation runs with all four parts on, as its pages offer no choice of them. The
    // update and removal paths overwrite these through choicesFromChecks().
    mInstallFiles = mInstallProfile = mInstallIcons = mInstallAutoLoader = true;
    // Every page is hidden first, so that the single page made visible below, either the
    // existing-installation page or the welcome page, is the only one showing.
    hidePages(kPageCount);
    CentreForm(*this);
    bool nt = !VeskInstallerSystem::IsWindows95();
    for (const char* note :
         {"NTAdminWarningOne", "NTAdminWarningTwo", "NTAdminWarningThree", "NTAdminWarningFour"})
        control(note).setVisible(nt);
    // With an installation on record the wizard starts at the update or remove choice, and the
    // folder defaults below are skipped because that path takes its folder from the record.
    if (IsAlreadyInstalled()) {
        InstallWindow(kExistingPage).setVisible(true);
        return;
    }
    // Same order as the change chain in connectEvents(): drive, folder list, text box. The text
    // box comes last so that its default stands, whatever an earlier step copied into it.
    control("DriveBox").setText("C");
    control("FolderBox").setText("C:\\");
    control("InstallationDirectoryTextBox").setText("c:\\Korvane Zeb 5.1");
    InstallWindow(kWelcomePage).setVisible(true);
}

void InstallationWindows::checkSpace() {
    std::int32_t need =
        control("InstallationLevelOption", 0).value() ? kCompleteNeedMb : kPartialNeedMb;
    // The question is asked only when space is short. With 75 MB free, Complete (90) asks and
    // Partial (60) does not; exactly 90 free passes for Complete. A figure of 0, which is also
    // what an unanswered disk query gives, always asks.
    bool change = need > freeSpace_ &&
                  Platform::MsgBox("Setup has detected that there may not enough free disk space "
                                   "to install correctly. Click Yes to change the Drive/Directory "
                                   "or No to continue",
                                   Platform::vbYesNo, "Setup") == Platform::vbYes;
    // Yes goes back to the folder page; No, like having enough space, goes on to the icon group.
    turn(kLevelPage, change ? kFolderPage : kGroupPage);
    zOrder();
}

void InstallationWindows::installNew() {
    std::string folder = control("InstallationDirectoryTextBox").text();
    // Drops every trailing backslash, so "C:\Zeb\\" becomes "C:\Zeb". A bare root "C:\" shrinks to
    // "C:", and an empty text stays empty; IsInstallFolder() refuses both for being shorter than
    // four characters.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    std::int32_t level = control("InstallationLevelOption", 0).value() ? 0 : 1;
    std::string group = control("IconGroupNameTextBox").text();
    InstallWindow(kReadyPage).setVisible(false);
    // A typed folder must lie below a drive root of this machine: "C:" or a path off the
    // machine's drives is refused like a folder that cannot be made.
    Platform::DWORD attributes = 0;
    // Must be asked before EnsureDirectoryExists(), which would make a new folder look like an old
    // one. The driver removes the folder after a failed run only if mCreatedInstallDirectory says
    // that the wizard made it.
    const bool existed =
        Platform::Files::getAttributes(folder, attributes) == Platform::ERROR_SUCCESS;
    // The folder test comes first, so a refused path is never created on disk.
    if (IsInstallFolder(folder) && EnsureDirectoryExists(folder)) {
        mCreatedInstallDirectory = !existed;
        InstallWindow(kProgressPage).setVisible(true);
        mInstallDirectory = folder;
        mInstallationLevel = level;
        mIconGroupName = group;
        // Posted after the choices are stored, because the driver reads them from the window once
        // it sees this word.
        setTag(kInstallRequest);
    } else {
        // No request is posted here: the driver keeps polling and the user can type another
        // folder.
        InstallWindow(kFolderPage).setVisible(true);
        Platform::MsgBox("Setup cannot create the directory " + folder +
                             ". Please enter a valid directory",
                         Platform::vbOKOnly, "Korvane Zeb Installation");
    }
    zOrder();
}

// Each call creates its own FileRegistry and reads afresh, so nothing is cached between handlers.
// The level is converted to a number here, while the other values stay as the registry object
// returned them.
InstallationWindows::Record InstallationWindows::readRecord() {
    Automation::ObjectRef registry =
        Automation::createObject("VeskInstallerFileTools.FileRegistry");
    Record r;
    r.location = registry->get("InstallLocation");
    r.sourceFolder = registry->get("InstallationSourceDirectory");
    r.level = registry->get("InstallationLevel").toLong();
    r.group = registry->get("GroupName");
    return r;
}

void InstallationWindows::choicesFromChecks() {
    mInstallFiles = control("UpdateFilesCheck").value() != 0;
    mInstallProfile = control("UpdateProfileCheck").value() != 0;
    mInstallIcons = control("UpdateIconsCheck").value() != 0;
    mInstallAutoLoader = control("UpdateAutoLoaderCheck").value() != 0;
}

void InstallationWindows::removeInstalled() {
    // Read before the page turns, so an error from the registry object leaves the confirmation
    // page showing and posts no request.
    Record r = readRecord();
    turn(kConfirmRemovalPage, kProgressPage);
    refresh();
    mInstallDirectory = r.location;
    mInstallationLevel = r.level;
    mIconGroupName = r.group;
    choicesFromChecks();
    setTag(kRemoveRequest);
}

// An update is posted as an install request. What sets it apart is that folder, level and group
// come from the record and the four parts from the check boxes, where installNew() takes the
// user's entries.
void InstallationWindows::updateInstalled() {
    Record r = readRecord();
    turn(kUpdateRepairPage, kPleaseWaitPage);
    refresh();
    bool ready = ValidateKorvaneInstallation(*this);
    InstallWindow(kPleaseWaitPage).setVisible(false);
    // When the host is not ready the handler stops before any choice is stored or request posted,
    // leaving the user on a page whose way out is Close.
    if (!ready) {
        InstallWindow(kCannotContinuePage).setVisible(true);
        return;
    }
    InstallWindow(kProgressPage).setVisible(true);
    refresh();
    Platform::DWORD attributes = 0;
    // As in installNew(), asked before the folder is made. A recorded folder that has since been
    // deleted counts as created by this run, so the driver may remove it again if the run fails.
    mCreatedInstallDirectory = Platform::Files::getAttributes(r.location.toString(), attributes) !=
                               Platform::ERROR_SUCCESS;
    EnsureDirectoryExists(r.location.toString());
    mInstallDirectory = r.location;
    mInstallationLevel = r.level;
    mIconGroupName = r.group;
    choicesFromChecks();
    setTag(kInstallRequest);
}

} // namespace VeskInstaller
