// The machine folder and its settings file.
#include "platform/machine.h"

#include "atomic_file.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace Platform::Machine {

namespace fs = std::filesystem;

namespace {

fs::path settingsPath(const fs::path& machine) {
    return machine / "machine.ini";
}

std::string formatSettings(const Settings& s) {
    std::ostringstream out;
    out << "; A simulated Windows machine for the installer's platform stand-ins.\n"
        << "[System]\n"
        << "Platform=" << s.platform << "\n"
        << "Version=" << s.version << "\n"
        << "User=" << s.user << "\n"
        << "CurrentDirectory=" << s.currentDirectory << "\n"
        << "Drives=" << s.drives << "\n"
        << "[Environment]\n";
    for (const auto& [name, value] : s.environment)
        out << name << "=" << value << "\n";
    out << "[FreeSpace]\n";
    for (const auto& [drive, bytes] : s.freeSpace)
        out << drive << "=" << bytes << "\n";
    return out.str();
}

Settings parseSettings(const std::string& text) {
    Settings s;
    s.environment.clear();
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            throw MachineError("machine.ini: line without '=': " + line);
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (section == "System") {
            if (key == "Platform")
                s.platform = std::atoi(value.c_str());
            else if (key == "Version")
                s.version = value;
            else if (key == "User")
                s.user = value;
            else if (key == "CurrentDirectory")
                s.currentDirectory = value;
            else if (key == "Drives")
                s.drives = value;
        } else if (section == "Environment") {
            s.environment.emplace_back(key, value);
        } else if (section == "FreeSpace" && key.size() == 1) {
            s.freeSpace.emplace_back(key[0], std::strtoull(value.c_str(), nullptr, 10));
        }
    }
    return s;
}

} // namespace

fs::path folder() {
    const char* where = std::getenv(kFolderVariable);
    if (!where || !*where)
        throw MachineError(std::string(kFolderVariable) + " is not set");
    fs::path machine(where);
    if (!fs::exists(settingsPath(machine)))
        throw MachineError("not a machine folder: " + machine.string());
    return machine;
}

void create(const fs::path& where, const Settings& settings) {
    fs::create_directories(where / "registry");
    for (char letter : settings.drives)
        fs::create_directories(where / "drives" /
                               std::string(1, static_cast<char>(std::tolower(letter))));
    if (!internal::writeFileAtomically(settingsPath(where), formatSettings(settings)))
        throw MachineError("cannot write " + settingsPath(where).string());
}

Settings settings() {
    std::string text;
    if (!internal::readWholeFile(settingsPath(folder()), text))
        throw MachineError("cannot read machine.ini");
    return parseSettings(text);
}

void saveSettings(const Settings& settings) {
    if (!internal::writeFileAtomically(settingsPath(folder()), formatSettings(settings)))
        throw MachineError("cannot write machine.ini");
}

fs::path drivePath(char letter) {
    return folder() / "drives" / std::string(1, static_cast<char>(std::tolower(letter)));
}

fs::path registryFolder() {
    return folder() / "registry";
}

} // namespace Platform::Machine
