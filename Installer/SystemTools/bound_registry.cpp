// The machine's and the user's registry objects.
#include "bound_registry.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::Variant;

// Offers a registry worker tied to one root key as an automation object whose members hand their
// arguments straight on. The constructor binds the root and then declares one member for each
// name, in the order given. For each name, forward chooses the argument names, the way they are
// passed and the worker's method. The two classes at the end differ only in program id, root and
// member order.
BoundRegistry::BoundRegistry(std::string progId, Platform::Registry::HKEY root,
                             std::initializer_list<const char*> order)
    : Object(std::move(progId)), registry_(std::make_shared<RegistryIface>()) {
    registry_->Initialise(static_cast<std::int32_t>(root));
    for (const char* name : order)
        forward(name);
}

void BoundRegistry::forward(const std::string& name) {
    // The stored handlers keep a reference to the worker, not a share in it. It stays valid
    // because this object owns both the worker and the handlers.
    RegistryIface& r = *registry_;
    // The three helpers match the three shapes of method: two inputs, a path with a result, and a
    // single path. They are used only during this call; what the object keeps are the inner
    // handlers, which hold the method pointer by value.
    auto two = [&](const char* first, const char* second,
                   bool (RegistryIface::*call)(const Variant&, const Variant&)) {
        method(name, {byVal(first), byVal(second)},
               [&r, call](Arguments& a) { return Variant((r.*call)(a[0], a[1])); });
    };
    // The second argument is by reference because the worker writes the value it read into it; the
    // returned flag tells only whether the read succeeded.
    auto read = [&](bool (RegistryIface::*call)(const Variant&, Variant&)) {
        method(name, {byVal("ItemPath"), byRef("ItemValue")},
               [&r, call](Arguments& a) { return Variant((r.*call)(a[0], a[1])); });
    };
    auto one = [&](const char* argument, bool (RegistryIface::*call)(const Variant&)) {
        method(name, {byVal(argument)},
               [&r, call](Arguments& a) { return Variant((r.*call)(a[0])); });
    };
    // A name that matches no branch declares no member and raises nothing, so a new worker method
    // needs a branch here as well as a place in the lists below.
    if (name == "CopyFolder")
        two("SourcePath", "DestinationPath", &RegistryIface::CopyFolder);
    else if (name == "CopyItem")
        two("SourcePath", "DestinationPath", &RegistryIface::CopyItem);
    else if (name == "SetDefaultItem")
        two("ItemPath", "NewItemValue", &RegistryIface::SetDefaultItem);
    else if (name == "SetItem")
        two("ItemPath", "NewItemValue", &RegistryIface::SetItem);
    else if (name == "GetDefaultItem")
        read(&RegistryIface::GetDefaultItem);
    else if (name == "GetItem")
        read(&RegistryIface::GetItem);
    else if (name == "DeleteFolder")
        one("FolderPath", &RegistryIface::DeleteFolder);
    else if (name == "DeleteItem")
        one("ItemPath", &RegistryIface::DeleteItem);
    else if (name == "NewFolder")
        one("FolderPath", &RegistryIface::NewFolder);
}

// The same nine members as the user's class but in another order. The lists set the interface
// order, so sorting them or making them alike would change it.
MachineRegistry::MachineRegistry()
    : BoundRegistry("VeskInstallerSystem.MachineRegistry", Platform::Registry::HKEY_LOCAL_MACHINE,
                    {"SetDefaultItem", "CopyItem", "CopyFolder", "DeleteFolder", "DeleteItem",
                     "GetDefaultItem", "GetItem", "NewFolder", "SetItem"}) {}

UserRegistry::UserRegistry()
    : BoundRegistry("VeskInstallerSystem.UserRegistry", Platform::Registry::HKEY_CURRENT_USER,
                    {"CopyFolder", "CopyItem", "DeleteFolder", "DeleteItem", "GetItem",
                     "GetDefaultItem", "NewFolder", "SetDefaultItem", "SetItem"}) {}

} // namespace VeskInstallerSystem
