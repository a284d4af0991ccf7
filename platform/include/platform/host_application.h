// The host application's automation object, Korvane.Application, over the host's state in
// the machine folder: the host is installed when the host's release key in
// HKEY_LOCAL_MACHINE ("Software\Kestavon\Korvane\Q7.0", value "CurVer") names a version
// whose "KorvLocation" is not empty, and running while machine.ini says [Korvane] Running=1.
//   - createObject("Korvane.Application") starts a host: Error 429 when it is not installed.
//     A host that starts for the first time for this user writes its current profile,
//     "<<Unnamed Profile>>", whose "General" key holds "KORV" = <KorvLocation>\support.
//   - getObject("Korvane.Application") attaches to the running host: Error 429 when none runs.
//   - members: Visible (read and write), Quit (the host ends: Running=0).
// The original host is a whole program in a process of its own; no window opens here.
#pragma once

#include "platform/object.h"

#include <string>

namespace Platform {

constexpr const char* kHostProgId = "Korvane.Application";
constexpr const char* kHostReleaseKey = "Software\\Kestavon\\Korvane\\Q7.0";
constexpr const char* kHostFirstProfile = "<<Unnamed Profile>>";

class HostApplication : public Automation::Object {
  public:
    // Starts a host (`attach` false) or attaches to the running one; Error 429 when it cannot.
    explicit HostApplication(bool attach);

  private:
    bool visible_ = false;
};

} // namespace Platform
