// The system-information control: an automation object that answers the operating-system
// platform (dispatch identifier 10, "OSPlatform": 1 for the Windows 95 family, 2 for Windows
// NT) and version (dispatch identifier 11, "OSVersion": 4 or 3.51, ...) from the machine's
// settings, read afresh on every query. Programmatic identifier "SysInfoLib.SysInfo".
// The original is a control placed on a hidden form; here it is created on its own.
#pragma once

#include "platform/object.h"

namespace Platform {

class SysInfo : public Automation::Object {
  public:
    static constexpr Automation::DispatchId kOSPlatform = 10;
    static constexpr Automation::DispatchId kOSVersion = 11;
    SysInfo();
};

// One property of a new control, by dispatch identifier, as the installer's platform tests
// read it from the control on their hidden window (which lives for that one query).
Automation::Variant readSystemInformation(Automation::DispatchId id);

} // namespace Platform
