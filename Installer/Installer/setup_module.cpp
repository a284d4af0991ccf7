// The setup program's module-level procedures.
#include "setup_module.h"

#include "platform/creation.h"
#include "platform/disk_space.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window_face.h"

#include <cctype>
#include <cmath>

namespace VeskInstaller {

using Automation::Variant;

namespace {

// The file tools' own message for a store that cannot be used.
constexpr const char* kInvalidFormatMessage = "Invalid File Format Detected - Exiting";

} // namespace

// The recorded location is the whole test: the folder itself is not looked at, so a record whose
// files are gone still counts as installed. An error in creating the registry object reaches the
// caller.
bool IsAlreadyInstalled() {
    Automation::ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
    std::string location = record->get("InstallLocation").toString();
    return !location.empty();
}

namespace {

// The host is running and this user's profile knows its search path.
bool runningHostIsReady(const Variant& profileName) {
    try {
        // Attaches to an instance that is already running and lets go of it at once; only whether
        // that succeeds matters here.
        Automation::getObject("Korvane.Application").reset();
    } catch (const Automation::Error&) {
        // No running host to attach to: the registry is as the last run left it.
        Platform::yieldToMessageLoop();
        return true;
    }
    Platform::yieldToMessageLoop();
    try {
        Automation::ObjectRef profile =
            Automation::createObject("VeskInstallerSystem.KorvaneProfile");
        profile->call("Initialise", {profileName});
        // An empty path and an error from the profile object end alike, in the message below and
        // false.
        if (!profile->get("KORVPath").toString().empty())
            return true;
    } catch (const Automation::Error&) {
    }
    Platform::MsgBox("The registry is not up to date due to Korvane running for the first time. "
                     "Please close Korvane to update the registry and run setup again.",
                     Platform::vbOKOnly, "Korvane Zeb Setup");
    return false;
}

// Starts the host once (it writes this user's first profile), shows it and quits it.
bool hostStartsOnce(Forms::Form& window) {
    Automation::ObjectRef host;
    try {
        host = Automation::createObject("Korvane.Application");
    } catch (const Automation::Error&) {
        Platform::yieldToMessageLoop();
        return false;
    }
    try {
        Platform::yieldToMessageLoop();
        // The wizard is raised before and after the host becomes visible and again after it quits,
        // so that the host's window does not stay in front of it.
        window.zOrder();
        host->put("Visible", Variant(true));
        window.zOrder();
        Platform::yieldToMessageLoop();
        host->call("Quit");
        Platform::yieldToMessageLoop();
        window.zOrder();
    } catch (const Automation::Error&) {
    }
    host.reset();
    Platform::yieldToMessageLoop();
    return true;
}

} // namespace

bool ValidateKorvaneInstallation(Forms::Form& window) {
    Variant name("");
    bool hasProfile;
    {
        Automation::ObjectRef profiles =
            Automation::createObject("VeskInstallerSystem.KorvaneProfiles");
        // The name is passed by reference and filled in by the call, then handed on to
        // runningHostIsReady(). With a current profile the host is not started; without one it is
        // started once.
        hasProfile = profiles->call("GetCurrentProfile", {Automation::ref(name)}).toBool();
    }
    return hasProfile ? runningHostIsReady(name) : hostStartsOnce(window);
}

bool GetFreeDiskSpace(std::string path, std::int32_t& freeMb) {
    Platform::DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, total = 0;
    bool answered = false;
    // Shortens the path one character at a time until the system answers, so a folder not yet made
    // can still be measured. If only "c:\" gets an answer, "c:\Korvane Zeb 5.1" loses 15
    // characters first.
    while (!path.empty() &&
           !(answered = Platform::GetDiskFreeSpaceA(path.c_str(), &sectorsPerCluster,
                                                    &bytesPerSector, &freeClusters, &total) != 0))
        path.pop_back();
    // No part of the path got an answer, as with an empty text. This reports 0 MB and still
    // returns true, so the labels are updated and checkSpace() will ask.
    if (!answered) {
        freeMb = 0;
        return true;
    }
    // The cast makes the whole product floating point, so it cannot wrap at 32 bits. For example,
    // 8 sectors of 512 bytes and 256000 free clusters give 1048576000 bytes, which two divisions
    // by 1024 turn into 1000 MB.
    double free = static_cast<double>(sectorsPerCluster) * bytesPerSector * freeClusters;
    if (free > 0)
        free /= 1024;
    if (free > 0)
        free /= 1024;
    freeMb = static_cast<std::int32_t>(std::nearbyint(free));
    return true;
}

bool EnsureDirectoryExists(const std::string& path) {
    Platform::DWORD attributes = 0;
    if (Platform::Files::getAttributes(path, attributes) == Platform::ERROR_SUCCESS)
        return true;
    return Platform::Files::createDirectory(path) == Platform::ERROR_SUCCESS;
}

bool IsInstallFolder(const std::string& folder) {
    // The shortest text that passes is of the form "C:\A": a letter, a colon, a slash of either
    // kind and at least one more character.
    if (folder.size() < 4 || folder[1] != ':' || (folder[2] != '\\' && folder[2] != '/'))
        return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    if (!Platform::Machine::settings().hasDrive(drive))
        return false;
    // ".." stops at the drive's root, so the root can hide behind a longer text.
    std::filesystem::path host;
    Platform::DWORD found = Platform::Files::hostPath(folder, host);
    // A path that was not found cannot be the root of a drive the machine has, so it passes;
    // whether it can be made is left to EnsureDirectoryExists().
    if (found == Platform::ERROR_PATH_NOT_FOUND)
        return true;
    // Brings both paths to one spelling before they are compared: "/a/x/../b/" and "/a/b" both
    // become "/a/b". The size test keeps a lone "/" from becoming empty.
    auto plain = [](const std::filesystem::path& p) {
        std::string text = p.lexically_normal().string();
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    };
    // Refuses a text that resolves to the root itself, such as "C:\Zeb\..".
    return found == Platform::ERROR_SUCCESS &&
           plain(host) != plain(Platform::Machine::drivePath(drive));
}

void CheckStoreFile(const Variant& storeFilePath, const std::string& title) {
    const std::string path = storeFilePath.toString();
    bool sound;
    try {
        Automation::ObjectRef store = Automation::createObject("VeskInstallerFileTools.FileStore");
        store->call("Initialise", {storeFilePath});
        sound = store->call("Check").toBool();
    } catch (const Automation::Error& e) {
        // When the FileStore object itself cannot be created, the store file is not to blame, so
        // the error goes on without the message about it.
        if (e.number() == Automation::ErrorNumber::kCannotCreateObject)
            throw;
        Platform::MsgBox("Setup cannot open its installation file " + path + " - Exiting",
                         Platform::vbOKOnly, title);
        throw;
    }
    if (!sound) {
        Platform::MsgBox(kInvalidFormatMessage, Platform::vbOKOnly, title);
        throw Automation::Error(Automation::ErrorNumber::kInvalidFileFormat, "",
                                std::string(kInvalidFormatMessage) + ": " + path);
    }
}

void CentreForm(Forms::Form& form) {
    // Half the screen less half the form, in whole numbers: a screen 15360 wide and a form 7200
    // wide give 7680 - 3600 = 4080 for the left edge.
    Forms::Face& screen = Forms::face();
    form.move(screen.screenWidth() / 2 - form.width() / 2,
              screen.screenHeight() / 2 - form.height() / 2);
    form.refresh();
}

} // namespace VeskInstaller
