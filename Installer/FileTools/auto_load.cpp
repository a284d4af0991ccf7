// Auto-load entries.
#include "auto_load.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

AutoLoadInfo::AutoLoadInfo()
    : Record("VeskInstallerFileTools.AutoLoadInfo"), appName_(std::make_shared<Path>()),
      appPath_(std::make_shared<Path>()), command_(std::make_shared<Path>()) {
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
    loadMember();
    property("RawAppName", rawOf(appName_));
    property("RawAppPath", rawOf(appPath_));
    property("RawCommand", rawOf(command_));
    readMember();
    saveMember();
}

void AutoLoadInfo::Initialise(const std::string& appName, const std::string& appPath,
                              const std::string& command) {
    appName_->setRaw(appName);
    appPath_->setRaw(appPath);
    command_->setRaw(command);
}

bool AutoLoadInfo::read(StoreStream& s) {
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
    saveMember();
    property("AsCollection", [this] { return Variant(Automation::ObjectRef(list_)); });
}

void AutoLoadInfos::AddAutoLoadInfo(const std::string& appName, const std::string& appPath,
                                    const std::string& command) {
    auto item = std::make_shared<AutoLoadInfo>();
    item->Initialise(appName, appPath, command);
    list_->add(Variant(Automation::ObjectRef(item)));
}

} // namespace VeskInstallerFileTools
