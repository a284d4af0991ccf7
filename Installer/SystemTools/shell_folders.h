// The six shell-folder classes, VeskInstallerSystem.MachineDesktop and the others: each binds
// one Environment to one shell folder's registry value and passes eleven of its members on
// unchanged (the ten of the original interface, in each class's order, then
// RemoveFolderIfEmpty, with which a removal takes away only the folders it emptied). The
// machine-wide ones use the user's folders on the Windows 95 family, which has no machine-wide
// shell folders.
#pragma once

#include "shell_environment.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace VeskInstallerSystem {

// The key below both root keys that holds the shell folders' locations.
constexpr const char* kShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class ShellFolder : public Automation::Object {
  protected:
    // Binds to the value `valueName` of `registry` and declares the forwarding members in
    // `order` (the class's interface order).
    ShellFolder(std::string progId, Automation::ObjectRef registry, const std::string& valueName,
                std::initializer_list<const char*> order);
    // The machine-wide folder `valueName`, or on the Windows 95 family the user's
    // `windows95Name`, with the registry object that holds it.
    ShellFolder(std::string progId, const std::string& valueName, const std::string& windows95Name,
                std::initializer_list<const char*> order);

  public:
    using Binding = std::pair<Automation::ObjectRef, std::string>;

  private:
    ShellFolder(std::string progId, Binding binding, std::initializer_list<const char*> order);
    void forward(const std::string& name);
    Automation::ObjectRef registry_;
    std::shared_ptr<Environment> environment_;
};

class MachineDesktop : public ShellFolder {
  public:
    MachineDesktop();
};
class MachinePrograms : public ShellFolder {
  public:
    MachinePrograms();
};
class MachineStartMenu : public ShellFolder {
  public:
    MachineStartMenu();
};
class UserDesktop : public ShellFolder {
  public:
    UserDesktop();
};
class UserPrograms : public ShellFolder {
  public:
    UserPrograms();
};
class UserStartMenu : public ShellFolder {
  public:
    UserStartMenu();
};

} // namespace VeskInstallerSystem
