// Explaining refused names and paths.
#include "names.h"

#include "store_names.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace zebpack {

namespace {

// Characters that Windows refuses in a name besides "\", "/" and ":".
constexpr const char* kRefusedCharacters = "<>\"|?*";

std::string partProblem(const std::string& part) {
    if (part.empty())
        return "it has an empty part (\"\\\\\" or a trailing \"\\\")";
    if (part == "..")
        return "its part \"..\" climbs out of the folder it is in";
    if (part == ".")
        return "its part \".\" is refused (no part of a name is \".\" or \"..\")";
    if (part.find(':') != std::string::npos)
        return "its part \"" + shown(part) + "\" holds \":\"";
    if (part.find('/') != std::string::npos)
        return "its part \"" + shown(part) + "\" holds \"/\" (names are separated by \"\\\")";
    for (char c : part)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view(kRefusedCharacters).find(c) != std::string_view::npos)
            return "its part \"" + shown(part) +
                   "\" holds a character that Windows refuses in names (<>\"|?*)";
    return "";
}

} // namespace

std::string relativeNameProblem(const std::string& name) {
    if (name.empty() || name[0] != '\\')
        return "a name below the source folder begins with \"\\\"";
    for (std::size_t start = 1;;) {
        std::size_t end = name.find('\\', start);
        std::string why =
            partProblem(name.substr(start, end == std::string::npos ? end : end - start));
        if (!why.empty())
            return why;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The parts above keep the file tools' rule and more; this holds whatever it adds.
    if (!VeskInstallerFileTools::isConfinedName(name))
        return "the file tools refuse it as a name below the install folder";
    return "";
}

std::string fullPathProblem(const std::string& path) {
    if (path.empty())
        return "it is empty";
    if (path[0] == '/')
        return "it is a host path, not a Windows path of the machine";
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\')
        return "it is a network path; the machine has none";
    auto drive = static_cast<unsigned char>(path[0]);
    if (path.size() < 2 || path[1] != ':' || drive >= 0x80 || !std::isalpha(drive))
        return "it has no drive letter; a full path begins with one, such as C:\\";
    if (path.size() == 2 || path == path.substr(0, 2) + "\\")
        return "it is a drive root";
    if (path[2] != '\\')
        return "\"" + path.substr(0, 2) +
               "\" without \"\\\" names the current folder of that drive; begin with \"" +
               path.substr(0, 2) + "\\\"";
    std::string why = relativeNameProblem(path.substr(2));
    if (!why.empty())
        return why;
    if (!VeskInstallerFileTools::isInstallFolder(path))
        return "the file tools refuse it as a full path";
    return "";
}

std::string storePathProblem(const std::string& path, const Platform::Machine::Settings& settings) {
    std::string why = fullPathProblem(path);
    if (!why.empty())
        return why;
    if (!settings.hasDrive(path[0]))
        return "the machine has no drive " + path.substr(0, 2) +
               " (its drives: " + settings.drives + ")";
    return "";
}

std::string shown(const std::string& text) {
    constexpr std::size_t kMost = 60;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == kMost)
            return out + "...";
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i];
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace zebpack
