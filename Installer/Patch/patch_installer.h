// VeskPatch.Installer: the maintenance-update program's one operation. Install shows the
// window, waits for its requests and runs each "Install" through a new VeskPatch.Install
// object, then shows the completed page; "Close" ends the call.
#pragma once

#include "platform/object.h"

namespace VeskPatch {

class Installer : public Automation::Object {
  public:
    Installer();

    // Returns when the user closes the window. The store is checked first
    // (VeskInstaller::CheckStoreFile): one that cannot be installed raises its error before
    // the window is shown. Raises whatever a run raises (the window is closed first).
    void Install(const Automation::Variant& storeFilePath);
};

} // namespace VeskPatch
