// VeskPatch.Install: the setup program's run wrapper, creatable from outside, its members in
// the order Initialise, Install, Read, Remove.
#pragma once

#include "install.h"

namespace VeskPatch {

class Install : public VeskInstaller::Install {
  public:
    Install() : VeskInstaller::Install("VeskPatch.Install", Order::InstallFirst) {}
};

} // namespace VeskPatch
