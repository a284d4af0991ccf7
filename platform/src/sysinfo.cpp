// The system-information control.
#include "platform/sysinfo.h"

#include "platform/machine.h"

#include <cstdlib>

namespace Platform {

SysInfo::SysInfo() : Object("SysInfoLib.SysInfo") {
    nextDispatchId(kOSPlatform);
    property("OSPlatform", [] {
        return Automation::Variant(static_cast<std::int16_t>(Machine::settings().platform));
    });
    property("OSVersion", [] {
        return Automation::Variant(std::strtod(Machine::settings().version.c_str(), nullptr));
    });
}

} // namespace Platform
