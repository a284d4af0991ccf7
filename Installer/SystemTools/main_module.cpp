// Text truncation and the platform test.
#include "main_module.h"

#include "platform/creation.h"
#include "platform/sysinfo.h"

namespace VeskInstallerSystem {

void TruncateAtNull(Automation::Variant& text) {
    std::string value = text.toString();
    std::size_t nul = value.find('\0');
    if (nul != std::string::npos)
        text = value.substr(0, nul);
}

bool IsWindows95() {
    // The control lives only for this one query, as the hidden window that carries it does.
    Automation::ObjectRef system = Automation::createObject("SysInfoLib.SysInfo");
    std::vector<Automation::Argument> none;
    Automation::Variant platform =
        system->invoke(Platform::SysInfo::kOSPlatform, Automation::Invocation::PropertyGet, none);
    return platform.toInteger() == 1;
}

} // namespace VeskInstallerSystem
