// VeskInstallerSystem.MachineRegistry and VeskInstallerSystem.UserRegistry: a RegistryIface
// bound to HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, whose members they pass on unchanged.
#pragma once

#include "registry_iface.h"

#include <initializer_list>
#include <memory>

namespace VeskInstallerSystem {

class BoundRegistry : public Automation::Object {
  public:
    // The RegistryIface that does the work (for callers inside this library).
    RegistryIface& registry() { return *registry_; }

  protected:
    // Declares the forwarding members in `order` (the class's interface order).
    BoundRegistry(std::string progId, Platform::Registry::HKEY root,
                  std::initializer_list<const char*> order);

  private:
    void forward(const std::string& name);
    std::shared_ptr<RegistryIface> registry_;
};

class MachineRegistry : public BoundRegistry {
  public:
    MachineRegistry();
};

class UserRegistry : public BoundRegistry {
  public:
    UserRegistry();
};

} // namespace VeskInstallerSystem
