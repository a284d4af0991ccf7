// Message boxes without a window toolkit.
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace Platform {

namespace {

struct Shown {
    std::vector<std::string> prompts;
    std::mutex lock;
};

Shown& shown() {
    static Shown s;
    return s;
}

} // namespace

int MsgBox(const std::string& prompt, int, const std::string& title) {
    {
        std::lock_guard<std::mutex> hold(shown().lock);
        shown().prompts.push_back(prompt);
    }
    std::fprintf(stderr, "[%s] %s\n", title.empty() ? "Message" : title.c_str(), prompt.c_str());
    return vbOK;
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
