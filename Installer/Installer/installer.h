// VeskInstaller.Installer, the setup program's one public class: Install shows the setup
// wizard, runs every install or remove request that the wizard posts in its window's tag and
// returns when the wizard asks to close.
#pragma once

#include "platform/object.h"

namespace VeskInstaller {

class Installer : public Automation::Object {
  public:
    Installer();

    // Runs the setup with the store file `storeFilePath` (handed unchanged to every run).
    // The store is checked first (CheckStoreFile): one that cannot be installed ends the
    // call with its error before the window is shown. Polls the window's tag, yielding twice
    // to the message loop before each read; a run that succeeds is followed by its completed
    // page, one that fails by a message, after which setup ends, an install folder that the
    // wizard made for it removed again while it is empty. Error 429 when the window or the
    // file tools cannot be created; every error of a run ends the call, the window unloaded.
    void Install(Automation::Variant& storeFilePath);
};

} // namespace VeskInstaller
