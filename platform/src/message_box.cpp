// Message boxes through the window face.
#include "platform/message_box.h"

#include <mutex>

namespace Platform {

namespace {

// Passes message boxes on to the window face and keeps their prompts in order until cleared, under
// one mutex.
struct Shown {
    std::vector<std::string> prompts;
    std::mutex lock;
};

Shown& shown() {
    static Shown s;
    return s;
}

} // namespace

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    {
        // The lock ends with this block, before the face runs, so code called from there can use
        // shownMessages() without a deadlock.
        std::lock_guard<std::mutex> hold(shown().lock);
        shown().prompts.push_back(prompt);
    }
    return Forms::face().messageBox(prompt, buttons, title);
}

std::vector<std::string> shownMessages() {
    std::lock_guard<std::mutex> hold(shown().lock);
    return shown().prompts;
}

void clearShownMessages() {
    std::lock_guard<std::mutex> hold(shown().lock);
    shown().prompts.clear();
}

} // namespace Platform
