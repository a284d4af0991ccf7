// The system-information control.
#include "platform/sysinfo.h"

#include "platform/creation.h"
#include "platform/machine.h"

#include <cstdlib>

namespace Platform {

// Answers questions about the system from the machine's settings, through property getters that
// read the settings anew on each call.
SysInfo::SysInfo() : Object("SysInfoLib.SysInfo") {
    nextDispatchId(kOSPlatform);
    property("OSPlatform", [] {
        return Automation::Variant(static_cast<std::int16_t>(Machine::settings().platform));
    });
    property("OSVersion", [] {
        // strtod stops at the first character that does not fit, so "4.10" gives 4.1 and "4.0.950"
        // gives 4.
        return Automation::Variant(std::strtod(Machine::settings().version.c_str(), nullptr));
    });
}

// Makes a new control for each query and asks it by dispatch id.
Automation::Variant readSystemInformation(Automation::DispatchId id) {
    Automation::ObjectRef system = Automation::createObject("SysInfoLib.SysInfo");
    std::vector<Automation::Argument> none;
    return system->invoke(id, Automation::Invocation::PropertyGet, none);
}

} // namespace Platform
