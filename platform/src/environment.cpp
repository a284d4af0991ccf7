// Machine environment variables and their expansion.
#include "platform/environment.h"

#include "platform/machine.h"
#include "platform/text.h"

#include <cstring>

namespace Platform {

namespace {

// Looks up variables in the machine's settings, not in the environment of the host process,
// ignoring case and taking the first match. machineVariable() and the expansion of %NAME% both go
// through this lookup.
std::optional<std::string> lookup(const Machine::Settings& settings, std::string_view name) {
    for (const auto& [key, value] : settings.environment)
        if (Text::equalNoCase(key, name))
            return value;
    return std::nullopt;
}

} // namespace

std::optional<std::string> machineVariable(std::string_view name) {
    return lookup(Machine::settings(), name);
}

DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size) {
    if (!source)
        return 0;
    // One copy of the settings serves the whole call, so every name is expanded from the same
    // state.
    Machine::Settings settings = Machine::settings();
    std::string in(source), out;
    std::size_t pos = 0;
    while (pos < in.size()) {
        std::size_t open = in.find('%', pos);
        if (open == std::string::npos) {
            out += in.substr(pos);
            break;
        }
        out += in.substr(pos, open - pos);
        std::size_t close = in.find('%', open + 1);
        // A percent sign without a partner is ordinary text: "50% off" stays whole.
        if (close == std::string::npos) {
            out += in.substr(open);
            break;
        }
        std::optional<std::string> value = lookup(settings, in.substr(open + 1, close - open - 1));
        // An undefined name stays as written, its percent signs included.
        out += value && close > open + 1 ? *value : in.substr(open, close - open + 1);
        // Continues behind the closing sign, so percent signs inside an inserted value are not
        // expanded again.
        pos = close + 1;
    }
    // The count includes the terminating zero. "abc" needs a size of 4, and with less nothing is
    // written at all.
    auto characters = static_cast<DWORD>(out.size() + 1);
    if (destination && characters <= size)
        std::memcpy(destination, out.c_str(), characters);
    // Outside the Windows 95 family the returned count is doubled, so "abc" reports 8. The size
    // test above uses the plain count.
    return settings.platform == Machine::kWindows95Family ? characters : 2 * characters;
}

} // namespace Platform
