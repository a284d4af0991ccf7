// Finding and removing the product's shortcuts.
#include "product_shortcuts.h"

#include "windows_version.h"

#include "platform/creation.h"
#include "platform/messages.h"
#include "platform/text.h"

#include <algorithm>

namespace VeskInstallerFileTools {

using Automation::ObjectRef;
using Automation::ref;
using Automation::Variant;
using Platform::Text::equalNoCase;

namespace {

// Both constants are looked for as substrings without regard to case, so the target may carry a
// full path and the arguments may hold other switches as well.
constexpr const char* kHostProgram = "korv.exe";
constexpr const char* kProfileArgument = "/p \"Korvane Zeb Profile\"";

// A path that would own every shortcut of a drive: "", "\", "C:" or "C:\".
bool isDriveRoot(std::string path) {
    // Trailing separators go first, so "C:\" shrinks to "C:" and "\" to nothing, and the test
    // below needs only these two forms.
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path.empty() || (path.size() == 2 && path[1] == ':');
}

// Whether `target` is `folder` or lies below it.
bool liesIn(const std::string& target, std::string folder) {
    // This test also guards the loop below: a folder that is empty or made only of separators
    // counts as a drive root, so back() is never called on an empty string.
    if (isDriveRoot(folder))
        return false;
    while (folder.back() == '\\' || folder.back() == '/')
        folder.pop_back();
    if (target.size() < folder.size() ||
        !equalNoCase(std::string_view(target).substr(0, folder.size()), folder))
        return false;
    // The prefix must end at a component boundary. With folder "C:\Zeb" (6 characters) and target
    // "C:\Zebra\x.exe", target[6] is 'r', so the answer is false. The size comparison comes first
    // because equal lengths leave no character to look at.
    return target.size() == folder.size() || target[folder.size()] == '\\' ||
           target[folder.size()] == '/';
}

bool containsNoCase(const std::string& text, const std::string& what) {
    return Platform::Text::findNoCase(text, what) != std::string::npos;
}

// The sub-folder part of a found shortcut ("\Group\Title" gives "Group").
std::string folderOf(const std::string& shortcut) {
    std::size_t slash = shortcut.find_last_of('\\');
    if (slash == std::string::npos)
        return "";
    // "\Group\Sub\Title" is cut to "\Group\Sub" and then to "Group\Sub". For "\Title" nothing is
    // left before the last backslash, and the result is empty.
    std::string folder = shortcut.substr(0, slash);
    folder.erase(0, folder.find_first_not_of('\\'));
    return folder;
}

} // namespace

bool isProductShortcut(const std::string& target, const std::function<std::string()>& arguments,
                       const std::string& location, const std::string& storePath) {
    if (liesIn(target, location) || liesIn(target, storePath))
        return true;
    return containsNoCase(target, kHostProgram) && containsNoCase(arguments(), kProfileArgument);
}

std::vector<std::string> RemoveShortcutsIn(const ObjectRef& shellFolder,
                                           const std::string& location,
                                           const std::string& storePath) {
    Variant found(Automation::createObject("Automation.Collection"));
    shellFolder->call("FindAllShortcuts", {ref(found)});
    // The names are copied out before anything is deleted, so the loop that deletes and yields
    // works on plain strings and not on positions in the list.
    std::vector<std::string> shortcuts;
    if (ObjectRef list = found.toObject()) {
        std::int32_t count = list->call("Count").toLong();
        for (std::int32_t i = 1; i <= count; ++i)
            shortcuts.push_back(list->call("Item", {Variant(i)}).toString());
    }
    std::vector<std::string> emptied;
    for (const std::string& shortcut : shortcuts) {
        Platform::yieldToMessageLoop();
        // Handed by reference to up to three calls; folderOf below takes the untouched shortcut
        // string instead.
        Variant path(shortcut);
        std::string target = shellFolder->call("GetShortcutPath", {ref(path)}).toString();
        auto arguments = [&] {
            return shellFolder->call("GetShortcutArguments", {ref(path)}).toString();
        };
        if (!isProductShortcut(target, arguments, location, storePath))
            continue;
        shellFolder->call("DeleteShortcut", {ref(path)});
        std::string folder = folderOf(shortcut);
        // A shortcut lying directly in the shell folder gives an empty name, which is left out so
        // that the caller does not try to remove the shell folder itself. "Tools" and "TOOLS"
        // count as one folder.
        if (!folder.empty() && std::find_if(emptied.begin(), emptied.end(), [&](auto& f) {
                                   return equalNoCase(f, folder);
                               }) == emptied.end())
            emptied.push_back(folder);
    }
    return emptied;
}

void RemoveProductShortcuts(const std::string& location, const std::string& storePath) {
    if (IsWindowsNT351()) {
        // The inner block lets go of the installation record before the link is created; only the
        // group name outlives it.
        Variant group;
        {
            ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
            group = record->get("GroupName");
        }
        ObjectRef link = Automation::createObject("VeskInstallerProgMan.ProgManLink");
        link->call("DeleteGroup", {ref(group)});
        return;
    }
    for (const char* name : {"MachineDesktop", "MachinePrograms", "MachineStartMenu", "UserDesktop",
                             "UserPrograms", "UserStartMenu"}) {
        ObjectRef folder = Automation::createObject(std::string("VeskInstallerSystem.") + name);
        // Sub-folders are tried only after RemoveShortcutsIn has finished with the whole shell
        // folder: one that held three of the product's shortcuts is not empty until the third is
        // gone.
        for (const std::string& sub : RemoveShortcutsIn(folder, location, storePath)) {
            Variant path(sub);
            folder->call("RemoveFolderIfEmpty", {ref(path)});
        }
        Platform::yieldToMessageLoop();
    }
}

} // namespace VeskInstallerFileTools
