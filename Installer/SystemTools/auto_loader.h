// VeskInstallerSystem.AutoLoader: registers one module of the product for loading on
// demand by the host's current release, and takes such a registration away again. Holds
// nothing between calls.
#pragma once

#include "platform/object.h"

namespace VeskInstallerSystem {

class AutoLoader : public Automation::Object {
  public:
    AutoLoader();
    // Writes the application entry below the current release's "Applications" and the
    // module entries below "\Software\Kestavon\Korvane Zeb\Auto Load\<name>". False with
    // nothing written when the current release is unknown or empty; false at the first
    // failed write, the earlier entries staying. The command entry is written only for a
    // non-empty command name.
    bool RegisterCommand(const Automation::Variant& theAppName,
                         const Automation::Variant& theAppPath,
                         const Automation::Variant& theCommandName);
    // Takes a registration away again: the module entries below the product's own key and,
    // when its "REGPATH" still names that key, the application entry below the current
    // release (its key too, once nothing else is left in it). True when the application
    // entry was this product's and is gone; false, changing nothing below the release, when
    // the name is empty, the current release is unknown or the entry is another's.
    bool UnregisterCommand(const Automation::Variant& theAppName);
};

} // namespace VeskInstallerSystem
