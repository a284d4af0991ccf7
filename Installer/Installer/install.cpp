// The wrapper around the file tools' FileStore.
#include "install.h"

#include "platform/creation.h"

namespace VeskInstaller {

using Automation::Arguments;
using Automation::byRef;
using Automation::ref;
using Automation::Variant;
using Automation::VarType;

// Forwards each request to one FileStore object, created with the wrapper and held for its
// lifetime. This constructor delegates to the general one, which registers the members in the
// order asked for. Initialise has to name the store before Read, Install or Remove can work on it.
// Results come back as Booleans, and errors of the FileStore pass through unchanged.
Install::Install() : Install("VeskInstaller.Install", Order::ReadFirst) {}

Install::Install(const char* progId, Order order)
    : Object(progId), fileStore_(Automation::createObject("VeskInstallerFileTools.FileStore")) {
    method("Initialise", {byRef("FileName")}, [this](Arguments& a) {
        Initialise(a[0]);
        return Variant();
    });
    // Wrapped in a lambda so that Read can be registered either before or after Install. The two
    // tests on the order exclude each other, so it is registered once.
    auto read = [this] { method("Read", {}, [this](Arguments&) { return Variant(Read()); }); };
    if (order == Order::ReadFirst)
        read();
    method("Install",
           {byRef("Location"), byRef("ProgramGroup"), byRef("InstallationLevel", VarType::Long),
            byRef("ATextLabel", VarType::Object), byRef("ProgressBarObject", VarType::Object),
            byRef("InstallFiles", VarType::Boolean), byRef("InstallProfile", VarType::Boolean),
            byRef("InstallIcons", VarType::Boolean), byRef("InstallAutoLoader", VarType::Boolean)},
           [this](Arguments& a) {
               return Variant(run(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]));
           });
    if (order == Order::InstallFirst)
        read();
    method("Remove",
           {byRef("Location"), byRef("ProgramGroup"), byRef("InstallationLevel", VarType::Long),
            byRef("ATextLabel", VarType::Object), byRef("ProgressBarObject", VarType::Object)},
           [this](Arguments& a) { return Variant(remove(a[0], a[1], a[2], a[3], a[4])); });
}

void Install::Initialise(const Variant& fileName) {
    fileStore_->call("Initialise", {Variant(fileName)});
}

bool Install::Read() {
    return fileStore_->call("Read").toBool();
}

bool Install::run(const Variant& location, const Variant& programGroup, Variant& level,
                  Variant& textLabel, Variant& progressBar, Variant& installFiles,
                  Variant& installProfile, Variant& installIcons, Variant& installAutoLoader) {
    // Location and group are passed as copies, so what the FileStore does to them stays there. The
    // ref arguments are the caller's own Variants, and changes to them come back. The order must
    // match the registered parameter list.
    return fileStore_
        ->call("Install", {Variant(location), Variant(programGroup), ref(level), ref(textLabel),
                           ref(progressBar), ref(installFiles), ref(installProfile),
                           ref(installIcons), ref(installAutoLoader)})
        .toBool();
}

bool Install::remove(const Variant& location, const Variant& programGroup, Variant& level,
                     Variant& textLabel, Variant& progressBar) {
    return fileStore_
        ->call("Remove", {Variant(location), Variant(programGroup), ref(level), ref(textLabel),
                          ref(progressBar)})
        .toBool();
}

} // namespace VeskInstaller
