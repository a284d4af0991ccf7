// The host application's automation object over the host's registry state and machine.ini.
#include "platform/host_application.h"

#include "platform/error.h"
#include "platform/machine.h"
#include "platform/registry.h"

#include <vector>

namespace Platform {

using namespace Registry;
using Automation::Arguments;
using Automation::Variant;

namespace {

// The text of a REG_SZ value, "" when it is missing.
std::string readText(HKEY root, const std::string& path, const char* name) {
    HKEY key = 0;
    // Opening does not create the key, so reading leaves the registry as it was; a missing key
    // gives "" just like a missing value.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return "";
    DWORD type = 0, size = 0;
    std::string text;
    // The first query passes no buffer and learns only type and size; the second fetches the data
    // into a buffer of that size.
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ && size > 0) {
        std::vector<BYTE> data(size);
        if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
            text.assign(reinterpret_cast<const char*>(data.data()), size);
        // The stored size counts the terminating NUL, so "R14" arrives as 4 bytes and is cut back
        // to 3. Data without a NUL is kept whole, as find() then gives npos.
        text = text.substr(0, text.find('\0'));
    }
    RegCloseKey(key);
    return text;
}

void writeText(HKEY root, const std::string& path, const char* name, const std::string& text) {
    HKEY key = 0;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    // One byte more than the text is stored, because REG_SZ data includes its NUL.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

// Changes one flag in a copy of the current settings and writes the whole of machine.ini back, so
// the other settings go out as they were read.
void setRunning(bool running) {
    Machine::Settings s = Machine::settings();
    s.hostRunning = running;
    Machine::saveSettings(s);
}

[[noreturn]] void cannotCreate() {
    throw Automation::Error(Automation::ErrorNumber::kCannotCreateObject, "Korvane",
                            std::string("Can't create object: ") + kHostProgId);
}

// What a host does when it starts: a user who never ran it gets the first profile.
void start() {
    // CurVer names the sub-key that holds KorvLocation: with "R14" the location is read from
    // kHostReleaseKey\R14. If either is missing, cannotCreate() throws before anything is written.
    std::string version = readText(HKEY_LOCAL_MACHINE, kHostReleaseKey, "CurVer");
    std::string location =
        version.empty() ? ""
                        : readText(HKEY_LOCAL_MACHINE,
                                   std::string(kHostReleaseKey) + "\\" + version, "KorvLocation");
    if (location.empty())
        cannotCreate();
    std::string profiles = std::string(kHostReleaseKey) + "\\" + version + "\\Profiles";
    // The unnamed value of the Profiles key marks a user who already has a profile. It is written
    // last, so a start that stops between the two writes sets the profile up again next time.
    if (readText(HKEY_CURRENT_USER, profiles, "").empty()) {
        writeText(HKEY_CURRENT_USER, profiles + "\\" + kHostFirstProfile + "\\General", "KORV",
                  location + "\\support");
        writeText(HKEY_CURRENT_USER, profiles, "", kHostFirstProfile);
    }
    setRunning(true);
}

} // namespace

// Without `attach` the host is started and the running flag set; with it the flag must already be
// set in machine.ini, or construction throws.
HostApplication::HostApplication(bool attach) : Object(kHostProgId) {
    if (!attach)
        start();
    else if (!Machine::settings().hostRunning)
        cannotCreate();
    property(
        "Visible", [this] { return Variant(visible_); },
        [this](const Variant& v) { visible_ = v.toBool(); }, Automation::VarType::Boolean);
    // Clears the flag in machine.ini, so a later attach fails until another start.
    method("Quit", {}, [](Arguments&) {
        setRunning(false);
        return Variant();
    });
}

} // namespace Platform
