// The machine's and the user's desktop, programs menu and start menu.
#include "shell_folders.h"

#include "bound_registry.h"
#include "main_module.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::Variant;

namespace {

// The machine's registry and `valueName`, or the user's and `windows95Name` on the Windows
// 95 family.
ShellFolder::Binding machineWide(const std::string& valueName, const std::string& windows95Name) {
    // The registry object and the value name are chosen as a pair, since "Common Desktop" is read
    // from the machine's registry and "Desktop" from the user's. The test runs during
    // construction, so the choice stays fixed for the object's lifetime. On the Windows 95 family
    // MachineDesktop and UserDesktop therefore work on the same folder.
    if (IsWindows95())
        return {std::make_shared<UserRegistry>(), windows95Name};
    return {std::make_shared<MachineRegistry>(), valueName};
}

} // namespace

ShellFolder::ShellFolder(std::string progId, Automation::ObjectRef registry,
                         const std::string& valueName, std::initializer_list<const char*> order)
    : Object(std::move(progId)), registry_(std::move(registry)),
      environment_(std::make_shared<Environment>()) {
    // Uses registry_ because the parameter has already been moved from. The path is the key, a
    // backslash and the value name, so "Desktop" gives one ending in "\Shell Folders\Desktop". It
    // names no root key: that comes from the registry object chosen.
    environment_->Initialise(Variant(registry_),
                             Variant(std::string(kShellFoldersKey) + "\\" + valueName));
    // Members are declared in list order, so reordering a class's list changes its interface
    // order.
    for (const char* name : order)
        forward(name);
}

// machineWide is called once and its pair is handed on whole, so the registry and the value name
// cannot come from different platform families.
ShellFolder::ShellFolder(std::string progId, const std::string& valueName,
                         const std::string& windows95Name, std::initializer_list<const char*> order)
    : ShellFolder(std::move(progId), machineWide(valueName, windows95Name), order) {}

// Only the registry reference is moved out of the pair; binding.second stays intact and lives
// until the delegated constructor, which takes it by reference, has finished.
ShellFolder::ShellFolder(std::string progId, Binding binding,
                         std::initializer_list<const char*> order)
    : ShellFolder(std::move(progId), std::move(binding.first), binding.second, order) {}

// Declares a member with the parameters Environment gives for that name and dispatches to it by
// the same name, so each name in a class's list has to be one that Environment knows.
void ShellFolder::forward(const std::string& name) {
    std::vector<Automation::Parameter> parameters = shellMemberParameters(name);
    Environment& e = *environment_;
    // The name is copied because the string behind the parameter is a temporary that ends with the
    // constructor's loop step. The Environment is captured by reference, which holds only while
    // environment_ keeps that same object alive.
    method(name, parameters, [&e, name](Arguments& a) {
        std::vector<Automation::Argument> args;
        // Arguments go on by reference, so what FindAllShortcuts adds to its parameter reaches the
        // caller's variable.
        for (std::size_t i = 0; i < a.size(); ++i)
            args.push_back(Automation::ref(a[i]));
        return e.call(name, std::move(args));
    });
}

MachineDesktop::MachineDesktop()
    : ShellFolder("VeskInstallerSystem.MachineDesktop", "Common Desktop", "Desktop",
                  {"DeleteShortcut", "RemoveEmptyFolders", "FindAllShortcuts", "GetShortcutPath",
                   "GetShortcutArguments", "NewFolder", "NewShortcut", "NewShortcutWithIcon",
                   "NewShortcutWithWorkingDirectory", "NewShortcutWithWorkingDirectoryAndIcon",
                   "RemoveFolderIfEmpty"}) {}

MachinePrograms::MachinePrograms()
    : ShellFolder("VeskInstallerSystem.MachinePrograms", "Common Programs", "Programs",
                  {"RemoveEmptyFolders", "DeleteShortcut", "GetShortcutArguments",
                   "GetShortcutPath", "NewFolder", "NewShortcut", "NewShortcutWithIcon",
                   "NewShortcutWithWorkingDirectory", "NewShortcutWithWorkingDirectoryAndIcon",
                   "FindAllShortcuts", "RemoveFolderIfEmpty"}) {}

MachineStartMenu::MachineStartMenu()
    : ShellFolder("VeskInstallerSystem.MachineStartMenu", "Common Start Menu", "Start Menu",
                  {"RemoveEmptyFolders", "DeleteShortcut", "FindAllShortcuts",
                   "GetShortcutArguments", "GetShortcutPath", "NewFolder", "NewShortcut",
                   "NewShortcutWithIcon", "NewShortcutWithWorkingDirectory",
                   "NewShortcutWithWorkingDirectoryAndIcon", "RemoveFolderIfEmpty"}) {}

// The user classes use one value name on both platform families, so they pass their registry
// directly and skip machineWide.
UserDesktop::UserDesktop()
    : ShellFolder("VeskInstallerSystem.UserDesktop", std::make_shared<UserRegistry>(), "Desktop",
                  {"RemoveEmptyFolders", "DeleteShortcut", "FindAllShortcuts",
                   "GetShortcutArguments", "GetShortcutPath", "NewFolder", "NewShortcut",
                   "NewShortcutWithIcon", "NewShortcutWithWorkingDirectory",
                   "NewShortcutWithWorkingDirectoryAndIcon", "RemoveFolderIfEmpty"}) {}

UserPrograms::UserPrograms()
    : ShellFolder("VeskInstallerSystem.UserPrograms", std::make_shared<UserRegistry>(), "Programs",
                  {"RemoveEmptyFolders", "DeleteShortcut", "FindAllShortcuts",
                   "GetShortcutArguments", "GetShortcutPath", "NewFolder", "NewShortcut",
                   "NewShortcutWithIcon", "NewShortcutWithWorkingDirectory",
                   "NewShortcutWithWorkingDirectoryAndIcon", "RemoveFolderIfEmpty"}) {}

UserStartMenu::UserStartMenu()
    : ShellFolder("VeskInstallerSystem.UserStartMenu", std::make_shared<UserRegistry>(),
                  "Start Menu",
                  {"RemoveEmptyFolders", "DeleteShortcut", "GetShortcutArguments",
                   "GetShortcutPath", "NewFolder", "NewShortcut", "FindAllShortcuts",
                   "NewShortcutWithIcon", "NewShortcutWithWorkingDirectory",
                   "NewShortcutWithWorkingDirectoryAndIcon", "RemoveFolderIfEmpty"}) {}

} // namespace VeskInstallerSystem
