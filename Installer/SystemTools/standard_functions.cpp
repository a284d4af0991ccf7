// Path helpers.
#include "standard_functions.h"

#include "platform/text.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::Variant;

// A path that is empty or all backslashes has no other character to find and becomes "".
void RemoveLeadingSlash(std::string& path) {
    std::size_t first = path.find_first_not_of('\\');
    path.erase(0, first == std::string::npos ? path.size() : first);
}

void SplitPath(const std::string& path, std::string& folder, std::string& item) {
    std::string text = path;
    RemoveLeadingSlash(text);
    // With one backslash put back, rfind cannot fail. "\Group\Title" gives last = 6, folder
    // "Group" and item "Title"; plain "Title" gives last = 0 and an empty folder; "Group\" gives
    // folder "Group" and an empty item.
    text.insert(text.begin(), '\\');
    std::size_t last = text.rfind('\\');
    folder = last > 0 ? text.substr(1, last - 1) : std::string();
    item = text.substr(last + 1);
}

std::string AddPathToPath(const std::string& pathToAdd, const std::string& sourcePath) {
    using Platform::Text::findNoCase;
    if (findNoCase(sourcePath, pathToAdd + ";") != std::string::npos)
        return sourcePath;
    std::size_t first = findNoCase(sourcePath, pathToAdd);
    // The npos test has to come first, because adding a length to npos wraps round to a small
    // number. "C:\App" is found in "C:\Sys;c:\app" at 7, and 7 + 6 equals the list's length of 13,
    // so the list is returned unchanged.
    if (first != std::string::npos && first + pathToAdd.size() == sourcePath.size())
        return sourcePath;
    return pathToAdd + ";" + sourcePath;
}

StandardFunctions::StandardFunctions() : Object("VeskInstallerSystem.StandardFunctions") {
    using Automation::byRef;
    using Automation::byVal;
    method("AddPathToPath", {byVal("PathToAdd"), byVal("SourcePath")},
           [](Arguments& a) { return Variant(AddPathToPath(a[0].toString(), a[1].toString())); });
    method("SplitPath", {byVal("PathToSplit"), byRef("FolderPath"), byRef("ItemName")},
           [](Arguments& a) {
               std::string folder, item;
               SplitPath(a[0].toString(), folder, item);
               // Both results are stored only after the path has been read and split, so storing
               // them cannot disturb the input.
               a[1] = folder;
               a[2] = item;
               return Variant();
           });
    method("RemoveLeadingSlash", {byRef("ThePath")}, [](Arguments& a) {
        std::string path = a[0].toString();
        RemoveLeadingSlash(path);
        a[0] = path;
        return Variant();
    });
}

} // namespace VeskInstallerSystem
