// VeskInstaller.Install, the setup program's private wrapper around one file-tools FileStore,
// which it creates with itself and releases with itself. One object serves one request.
// The maintenance-update program's creatable VeskPatch.Install is the same wrapper with its
// members in another order.
#pragma once

#include "platform/object.h"

namespace VeskInstaller {

class Install : public Automation::Object {
  public:
    // The order of the members in the interface (and so their dispatch identifiers).
    enum class Order {
        ReadFirst,   // Initialise, Read, Install, Remove
        InstallFirst // Initialise, Install, Read, Remove
    };
    // Error 429 when the file tools' FileStore cannot be created.
    Install();
    Install(const char* progId, Order order);

    void Initialise(const Automation::Variant& fileName);
    bool Read();
    // FileStore.Install with the same arguments; its errors reach the caller.
    bool run(const Automation::Variant& location, const Automation::Variant& programGroup,
             Automation::Variant& level, Automation::Variant& textLabel,
             Automation::Variant& progressBar, Automation::Variant& installFiles,
             Automation::Variant& installProfile, Automation::Variant& installIcons,
             Automation::Variant& installAutoLoader);
    // FileStore.Remove with the same arguments; its errors reach the caller.
    bool remove(const Automation::Variant& location, const Automation::Variant& programGroup,
                Automation::Variant& level, Automation::Variant& textLabel,
                Automation::Variant& progressBar);

  private:
    Automation::ObjectRef fileStore_;
};

} // namespace VeskInstaller
