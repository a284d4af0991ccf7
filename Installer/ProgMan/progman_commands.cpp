// Program Manager's command texts.
#include "progman_commands.h"

namespace VeskInstallerProgMan {

// Builds Program Manager's bracketed commands by plain concatenation. The builders test nothing,
// so a caller first passes each text through isSplicable, with the flag that matches its field:
// icon path and working folder stand in quotes, the other fields are bare.
bool isSplicable(const std::string& text, bool quoted) {
    return text.find_first_of(quoted ? "[]()\"" : "[]()\",") == std::string::npos;
}

std::string createGroupCommand(const std::string& groupName) {
    return "[CreateGroup(" + groupName + ")]";
}

std::string deleteGroupCommand(const std::string& groupName) {
    return "[DeleteGroup(" + groupName + ")]";
}

std::string replaceItemCommand(const std::string& itemName) {
    return "[ReplaceItem(" + itemName + ")]";
}

std::string addItemCommand(const std::string& commandLine, const std::string& name,
                           const std::string& iconPath, const std::string& workDir) {
    return "[AddItem(" + commandLine + "," + name + ",\"" + iconPath + "\",0,,,\"" + workDir +
           "\")]";
}

} // namespace VeskInstallerProgMan
