// Auto-load entries.
#include "auto_load.h"

#include "platform/creation.h"
#include "platform/error.h"

namespace VeskInstallerFileTools {

namespace {

// Keeps auto-load entries, each made of three Path texts, and registers or unregisters them
// through an automation object created by class name. AutoLoadInfos holds the entries in a
// collection, and its Install and Remove call the method of the same name on each entry in turn.
// Each of those calls creates its own loader. The texts are stored raw and expanded when they go
// to the loader, so a macro takes the value it has at that moment.
constexpr const char* kAutoLoaderClass = "VeskInstallerSystem.AutoLoader";

} // namespace

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

AutoLoadInfo::AutoLoadInfo()
    : Record("VeskInstallerFileTools.AutoLoadInfo"), appName_(std::make_shared<Path>()),
      appPath_(std::make_shared<Path>()), command_(std::make_shared<Path>()) {
    // The getter gives the expanded text while the setter takes the raw one, so reading a value
    // and writing it back would replace its macros with their expansion. To copy an entry, read
    // the Raw properties, which have no setter.
    property("AppName", expandedOf(appName_), setRawOf(appName_), VarType::String);
    property("AppPath", expandedOf(appPath_), setRawOf(appPath_), VarType::String);
    property("Command", expandedOf(command_), setRawOf(command_), VarType::String);
    method("Initialise",
           {byRef("TheAppName", VarType::String), byRef("TheAppPath", VarType::String),
            byRef("TheCommand", VarType::String)},
           [this](Arguments& a) {
               Initialise(a[0].toString(), a[1].toString(), a[2].toString());
               return Variant();
           });
    method("Install", {}, [this](Arguments&) { return Variant(Install()); });
    loadMember();
    property("RawAppName", rawOf(appName_));
    property("RawAppPath", rawOf(appPath_));
    property("RawCommand", rawOf(command_));
    readMember();
    method("Remove", {}, [this](Arguments&) { return Variant(Remove()); });
    saveMember();
}

void AutoLoadInfo::Initialise(const std::string& appName, const std::string& appPath,
                              const std::string& command) {
    appName_->setRaw(appName);
    appPath_->setRaw(appPath);
    command_->setRaw(command);
}

namespace {

// A new auto loader, or nullptr when the system tools cannot give one.
Automation::ObjectRef autoLoader() {
    try {
        return Automation::createObject(kAutoLoaderClass);
    } catch (const Automation::Error& e) {
        // Only a failed creation becomes nullptr. Any other error goes on to the caller, so a
        // nullptr here means just that the loader could not be created.
        if (e.number() != Automation::ErrorNumber::kCannotCreateObject)
            throw;
        return nullptr;
    }
}

} // namespace

bool AutoLoadInfo::Install() {
    Automation::ObjectRef loader = autoLoader();
    if (!loader)
        return false;
    loader->call("RegisterCommand", {Variant(appName_->expanded()), Variant(appPath_->expanded()),
                                     Variant(command_->expanded())});
    return true;
}

bool AutoLoadInfo::Remove() {
    Automation::ObjectRef loader = autoLoader();
    if (!loader)
        return false;
    // The entry is named to the loader by its expanded application name alone, so that text must
    // expand to the same value as it did in Install.
    return loader->call("UnregisterCommand", {Variant(appName_->expanded())}).toBool();
}

bool AutoLoadInfo::read(StoreStream& s) {
    // The order of name, path and command is the stored layout and must match save. The first
    // failure ends the chain, and the texts after it are not read.
    return appName_->read(s) && appPath_->read(s) && command_->read(s);
}

bool AutoLoadInfo::save(StoreStream& s) {
    return appName_->save(s) && appPath_->save(s) && command_->save(s);
}

AutoLoadInfos::AutoLoadInfos() : Record("VeskInstallerFileTools.AutoLoadInfos") {
    method("AddAutoLoadInfo",
           {byRef("TheAppName", VarType::String), byRef("TheAppPath", VarType::String),
            byRef("TheCommand", VarType::String)},
           [this](Arguments& a) {
               AddAutoLoadInfo(a[0].toString(), a[1].toString(), a[2].toString());
               return Variant();
           });
    readMember();
    loadMember();
    method("Remove", {}, [this](Arguments&) { return Variant(Remove()); });
    saveMember();
    method("Install", {}, [this](Arguments&) { return Variant(Install()); });
    // Hands out the list itself, so whoever adds to this collection changes what Install, Remove
    // and save go through.
    property("AsCollection", [this] { return Variant(Automation::ObjectRef(list_)); });
}

void AutoLoadInfos::AddAutoLoadInfo(const std::string& appName, const std::string& appPath,
                                    const std::string& command) {
    auto item = std::make_shared<AutoLoadInfo>();
    item->Initialise(appName, appPath, command);
    list_->add(Variant(Automation::ObjectRef(item)));
}

bool AutoLoadInfos::Install() {
    for (const auto& entry : itemsOf<AutoLoadInfo>(*list_))
        entry->Install();
    return true;
}

bool AutoLoadInfos::Remove() {
    for (const auto& entry : itemsOf<AutoLoadInfo>(*list_))
        entry->Remove();
    return true;
}

} // namespace VeskInstallerFileTools
