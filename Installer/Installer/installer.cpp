// The setup driver's polling loop.
#include "installer.h"

#include "install.h"
#include "setup_module.h"
#include "setup_window.h"

#include "platform/creation.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace VeskInstaller {

using Automation::Arguments;
using Automation::byRef;
using Automation::ObjectRef;
using Automation::Variant;

namespace {

// The shown window, unloaded however the setup ends.
class ShownWindow {
  public:
    ShownWindow() : window_(Automation::createObject(kWindowClass)) {
        window_->call("Show", {Variant(std::int16_t(0))});
    }
    ~ShownWindow() {
        if (!window_)
            return;
        try {
            window_->call("Unload");
        } catch (...) { // already leaving with the error that ended the setup
        }
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    const ObjectRef& operator->() const { return window_; }
    void unload() {
        ObjectRef window = std::move(window_);
        window->call("Unload");
    }

  private:
    ObjectRef window_;
};

// Hides the progress page and shows `page`, the window in front.
void showCompleted(ShownWindow& window, std::int16_t page) {
    window->call("InstallWindow", {Variant(kProgressPage)})
        .toObject()
        ->put("Visible", Variant(false));
    window->call("InstallWindow", {Variant(page)}).toObject()->put("Visible", Variant(true));
    window->call("ZOrder");
}

// A run that failed is never reported as completed: the user is told and setup ends.
constexpr const char* kInstallFailedMessage =
    "The installation of Korvane Zeb did not complete. Please run setup again.";
constexpr const char* kRemoveFailedMessage =
    "The removal of Korvane Zeb did not complete. Please run setup again.";

// The completed page after a run that succeeded; false (after the message) for one that failed.
bool showResult(ShownWindow& window, bool done, std::int16_t page, const char* failed) {
    if (done) {
        showCompleted(window, page);
        return true;
    }
    Platform::MsgBox(failed, Platform::vbOKOnly, "Korvane Zeb Installation");
    return false;
}

} // namespace

Installer::Installer() : Object("VeskInstaller.Installer") {
    method("Install", {byRef("StoreFilePath")}, [this](Arguments& a) {
        Install(a[0]);
        return Variant();
    });
}

void Installer::Install(Variant& storeFilePath) {
    CheckStoreFile(storeFilePath, "Korvane Zeb Installation");
    ShownWindow window;
    Variant progressText = window->get("ProgressText");
    Variant progressBar = window->get("ProgressBar");
    for (bool closing = false; !closing;) {
        Platform::yieldToMessageLoop();
        Platform::yieldToMessageLoop();
        const std::string request = window->get("Tag").toString();
        if (request == kCloseRequest) {
            closing = true;
        } else if (request == kInstallRequest || request == kRemoveRequest) {
            const bool installing = request == kInstallRequest;
            bool done = false;
            // An install folder that the wizard made for a run that then failed goes again
            // while it is still empty.
            struct MadeFolder {
                std::string path;
                bool keep = false;
                ~MadeFolder() {
                    if (!keep && !path.empty())
                        Platform::Files::removeDirectory(path);
                }
            } made;
            if (installing && window->get("mCreatedInstallDirectory").toBool())
                made.path = window->get("mInstallDirectory").toString();
            {
                VeskInstaller::Install run;
                run.Initialise(storeFilePath);
                run.Read();
                Variant directory = window->get("mInstallDirectory");
                Variant group = window->get("mIconGroupName");
                Variant level = window->get("mInstallationLevel");
                if (installing) {
                    Variant files = window->get("mInstallFiles");
                    Variant profile = window->get("mInstallProfile");
                    Variant icons = window->get("mInstallIcons");
                    Variant autoLoader = window->get("mInstallAutoLoader");
                    done = run.run(directory, group, level, progressText, progressBar, files,
                                   profile, icons, autoLoader);
                } else {
                    done = run.remove(directory, group, level, progressText, progressBar);
                }
            }
            made.keep = done;
            closing = !showResult(window, done, installing ? kInstalledPage : kRemovedPage,
                                  installing ? kInstallFailedMessage : kRemoveFailedMessage);
        }
        window->put("Tag", Variant(""));
    }
    progressText = Variant();
    progressBar = Variant();
    window.unload();
}

} // namespace VeskInstaller
