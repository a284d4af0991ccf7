// Yielding to the message loop: the registered message sources, run on every yield.
#include "platform/messages.h"

#include <utility>
#include <vector>

namespace Platform {

namespace {

struct Source {
    int number;
    std::function<void()> run;
};

std::vector<Source>& sources() {
    static std::vector<Source> list;
    return list;
}

} // namespace

void yieldToMessageLoop() {
    if (sources().empty())
        return;
    // A source may add or remove sources while it runs; the yield runs those it started with.
    std::vector<Source> now = sources();
    for (const Source& s : now)
        s.run();
}

int addMessageSource(std::function<void()> source) {
    static int next = 0;
    sources().push_back({++next, std::move(source)});
    return next;
}

void removeMessageSource(int number) {
    auto& list = sources();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->number == number) {
            list.erase(it);
            return;
        }
}

} // namespace Platform
