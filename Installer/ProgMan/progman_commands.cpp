// Program Manager's command texts.
#include "progman_commands.h"

namespace VeskInstallerProgMan {

bool canCarry(const std::string& text) {
    return text.find('\0') == std::string::npos;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string argument(const std::string& text) {
    return text.find_first_of("[](),\"") == std::string::npos ? text : quoted(text);
}

std::string createGroupCommand(const std::string& groupName) {
    return "[CreateGroup(" + argument(groupName) + ")]";
}

std::string deleteGroupCommand(const std::string& groupName) {
    return "[DeleteGroup(" + argument(groupName) + ")]";
}

std::string replaceItemCommand(const std::string& itemName) {
    return "[ReplaceItem(" + argument(itemName) + ")]";
}

std::string addItemCommand(const std::string& commandLine, const std::string& name,
                           const std::string& iconPath, const std::string& workDir) {
    return "[AddItem(" + argument(commandLine) + "," + argument(name) + "," + quoted(iconPath) +
           ",0,,," + quoted(workDir) + ")]";
}

} // namespace VeskInstallerProgMan
