// The platform tests.
#include "windows_version.h"

#include "platform/machine.h"
#include "platform/sysinfo.h"

namespace VeskInstallerFileTools {

// Answers each platform question from a fresh system reading, and IsWindowsNT351 rules out the
// Windows 95 family before it searches the version text for its number.
bool IsWindows95() {
    return Platform::readSystemInformation(Platform::SysInfo::kOSPlatform).toInteger() ==
           Platform::Machine::kWindows95Family;
}

bool IsWindowsNT351() {
    if (IsWindows95())
        return false;
    std::string version = Platform::readSystemInformation(Platform::SysInfo::kOSVersion).toString();
    return version.find("3.51") != std::string::npos;
}

} // namespace VeskInstallerFileTools
