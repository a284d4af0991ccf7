// Text truncation and the platform test.
#include "main_module.h"

#include "platform/machine.h"
#include "platform/sysinfo.h"

namespace VeskInstallerSystem {

// Shortens a variant's text at its first NUL and tests for the Windows 95 family.
void TruncateAtNull(Automation::Variant& text) {
    std::string value = text.toString();
    std::size_t nul = value.find('\0');
    // Assigns only when a NUL was found; otherwise the variant keeps its type too.
    if (nul != std::string::npos)
        text = value.substr(0, nul);
}

bool IsWindows95() {
    return Platform::readSystemInformation(Platform::SysInfo::kOSPlatform).toInteger() ==
           Platform::Machine::kWindows95Family;
}

} // namespace VeskInstallerSystem
