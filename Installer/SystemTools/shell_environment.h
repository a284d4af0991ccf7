// VeskInstallerSystem.Environment: shortcuts and sub-folders below one shell folder, whose
// location it reads (and expands) from a registry value on every call that needs it.
// Shortcut paths are relative to the shell folder: "Group\Title" names the link file
// "<location>\Group\Title.lnk". A shell folder whose value is missing or expands to "" is
// missing: the makers give False, the readers "" and the others do nothing. A path with a
// "." or ".." component is refused the same way, so nothing leaves the shell folder.
#pragma once

#include "platform/object.h"

#include <memory>
#include <string>
#include <vector>

namespace VeskInstallerSystem {

class Windows;

// The declared parameters of the Environment member `name`, for the classes that pass its
// members on.
std::vector<Automation::Parameter> shellMemberParameters(const std::string& name);

class Environment : public Automation::Object {
  public:
    Environment();
    ~Environment() override;

    // Deletes the shortcut's link file (a missing one is no error); makes any missing
    // sub-folder named in the path.
    void DeleteShortcut(const Automation::Variant& pathToShortcut);
    // Adds every .lnk file below the shell folder as "\Group\Title" (keyed by itself).
    void FindAllShortcuts(Automation::Variant& shortcutsFound);
    // The shortcut's argument text or target; "" when the shell folder is missing. Error
    // 429 when the shell-link class cannot be created.
    std::string GetShortcutArguments(const Automation::Variant& pathToShortcut);
    std::string GetShortcutPath(const Automation::Variant& pathToShortcut);
    // `theRegistry`: an object with GetItem(path, value); `theRootPath`: the value's path.
    void Initialise(const Automation::Variant& theRegistry, const Automation::Variant& theRootPath);
    // Removes the empty folders below `searchDirectory` and, when it held nothing at all,
    // the folder itself; only folders inside the shell folder are touched.
    void InternalRemoveEmptyFolders(const Automation::Variant& searchDirectory);
    // Adds the full paths of the files below the folder whose names match a pattern ("*"
    // for any run of characters, letter case counting), keyed by themselves.
    void InternalSearch(const Automation::Variant& searchDirectory,
                        Automation::Variant& searchPatterns, Automation::Variant& foundItems);
    // Makes the shortcut (replacing a link of that name, making missing sub-folders); the
    // description is the title. True when the link file was written.
    bool NewShortcut(const Automation::Variant& pathToFile, const Automation::Variant& arguments,
                     const Automation::Variant& pathToShortcut);
    // Makes the folder and its missing outer levels; true only when the innermost one was
    // made by this call (an existing one gives false).
    bool NewFolder(const Automation::Variant& pathToFolder);
    bool NewShortcutWithIcon(const Automation::Variant& pathToFile,
                             const Automation::Variant& arguments,
                             const Automation::Variant& pathToIcon,
                             const Automation::Variant& pathToShortcut);
    bool NewShortcutWithWorkingDirectory(const Automation::Variant& pathToFile,
                                         const Automation::Variant& arguments,
                                         const Automation::Variant& pathToWorkingDirectory,
                                         const Automation::Variant& pathToShortcut);
    bool NewShortcutWithWorkingDirectoryAndIcon(const Automation::Variant& pathToFile,
                                                const Automation::Variant& arguments,
                                                const Automation::Variant& pathToWorkingDirectory,
                                                const Automation::Variant& pathToIcon,
                                                const Automation::Variant& pathToShortcut);
    // Removes the empty folders below the shell folder, never the shell folder itself. A
    // folder whose only entries are empty folders goes in a later call.
    void RemoveEmptyFolders();
    // Removes the sub-folder `pathToFolder` (relative to the shell folder) when it holds
    // nothing at all, hidden and system entries counting, then each outer level that this
    // leaves empty; never the shell folder itself, never a folder that is not empty.
    void RemoveFolderIfEmpty(const Automation::Variant& pathToFolder);
    // InternalSearch from the shell folder, when it is there.
    void SearchFor(Automation::Variant& searchPatterns, Automation::Variant& foundItems);
    // Sets `shortcutDescription` to the title at once, makes the sub-folders, and sets
    // `pathToLinkFile` to the link file (deleting it when `removePrevious` is true); false
    // with `pathToLinkFile` unchanged when the shell folder is missing or the path refused.
    bool SetupShortcut(const Automation::Variant& pathToShortcut,
                       Automation::Variant& pathToLinkFile,
                       Automation::Variant& shortcutDescription,
                       const Automation::Variant& removePrevious);

  private:
    // The expanded location; false when the shell folder is missing.
    bool location(std::string& where);
    // Makes the link with the shell-link member `maker`, passing `extra` after the target
    // and the arguments.
    bool newShortcut(const char* maker, const Automation::Variant& pathToFile,
                     const Automation::Variant& arguments, std::vector<Automation::Variant> extra,
                     const Automation::Variant& pathToShortcut);
    std::string readShortcut(const char* reader, const Automation::Variant& pathToShortcut);
    void removeEmptyBelow(const std::string& folder);

    Automation::ObjectRef registry_;
    std::string rootPath_;
    std::unique_ptr<Windows> windows_;
};

} // namespace VeskInstallerSystem
