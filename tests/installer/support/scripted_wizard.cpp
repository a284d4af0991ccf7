// The scripted window as the class InstallationWindows of a library of its own, for setups
// started through the launcher (registered with KZ_CLASSES). Its script is the file named by
// KZ_WIZARD_SCRIPT (a host path); KZ_WIZARD_LOG, when set, names a host file that receives
// the events, the captions and the number of steps when the window is unloaded; with
// KZ_KILL_AT_STEP=k the process kills itself with SIGKILL at its k-th step.
#include "scripted_window.h"

#include "platform/creation.h"
#include "platform/text.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using installer_test::ScriptedWindow;

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The scripted window that writes its log when it is destroyed.
class LoggedWindow : public ScriptedWindow {
  public:
    using ScriptedWindow::ScriptedWindow;
    ~LoggedWindow() {
        std::string path = variable("KZ_WIZARD_LOG");
        if (path.empty())
            return;
        std::ofstream log(path);
        for (const std::string& e : events())
            log << "event " << e << "\n";
        for (const std::string& c : captions())
            log << "caption " << c << "\n";
        log << "steps " << steps() << "\n";
    }
};

Automation::Object* newWindow() {
    std::ifstream in(variable("KZ_WIZARD_SCRIPT"));
    std::stringstream text;
    text << in.rdbuf();
    auto* window = new LoggedWindow(ScriptedWindow::parse(text.str()));
    std::string killAt = variable("KZ_KILL_AT_STEP");
    if (!killAt.empty()) {
        int k = std::stoi(killAt);
        window->onStep = [k](int n) {
            if (n == k)
                std::raise(SIGKILL);
        };
    }
    return window;
}

} // namespace

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    if (Platform::Text::equalNoCase(className, "InstallationWindows"))
        return newWindow();
    return nullptr;
}
