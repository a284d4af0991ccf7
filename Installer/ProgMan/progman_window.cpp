// The hidden window and its DDE link.
#include "progman_window.h"

#include "platform/error.h"

namespace VeskInstallerProgMan {

namespace {

// Run-time error numbers of the label's DDE link.
constexpr std::int32_t kNoForeignApplication = 282;
constexpr std::int32_t kForeignApplicationRefused = 285;

// The one slot for the process's window. As a static inside a function it is set up on first use,
// whatever the order in which other statics start.
std::unique_ptr<ProgManWindow>& theWindow() {
    static std::unique_ptr<ProgManWindow> window;
    return window;
}

} // namespace

void LinkLabel::setLinkMode(int mode) {
    // The old conversation ends before a new one is tried, so there are never two, and a failed
    // connection leaves none.
    conversation_.reset();
    if (mode == kNone)
        return;
    // "Server|Data" gives service "Server" and topic "Data". Without a bar the whole text is the
    // service and the topic is empty.
    std::size_t bar = topic_.find('|');
    std::string service = topic_.substr(0, bar);
    std::string topic = bar == std::string::npos ? "" : topic_.substr(bar + 1);
    conversation_ = Platform::Dde::connect(service, topic);
    if (!conversation_)
        throw Automation::Error(kNoForeignApplication, "", "No foreign application responded");
}

void LinkLabel::LinkExecute(const std::string& command) {
    if (!conversation_)
        throw Automation::Error(kNoForeignApplication, "", "No foreign application responded");
    // The timeout is read at each command, so a new value applies from the next one without
    // connecting again.
    if (!conversation_->execute(command, timeout_))
        throw Automation::Error(kForeignApplicationRefused, "",
                                "Foreign application won't perform DDE method or operation");
}

ProgManWindow& ProgManWindow::load() {
    if (!theWindow())
        theWindow() = std::make_unique<ProgManWindow>();
    return *theWindow();
}

void ProgManWindow::unload() {
    // The label is a member of the window, so its conversation is destroyed along with it.
    theWindow().reset();
}

} // namespace VeskInstallerProgMan
