// The DDE execute strings that the link sends to Program Manager, and the test that a text
// of the caller's can be spliced into one. Program Manager reads "[", "]", "(", ")" and the
// double quote as command syntax, and a comma as the end of an unquoted field, so a text
// holding them could end its command and start another; such a text is never sent.
#pragma once

#include <string>

namespace VeskInstallerProgMan {

// Whether `text` can stand as a field of a command: it holds none of "[", "]", "(", ")" and
// the double quote, nor, for an unquoted field, a comma.
bool isSplicable(const std::string& text, bool quoted);

// "[CreateGroup(" name ")]", "[DeleteGroup(" name ")]" and "[ReplaceItem(" name ")]".
std::string createGroupCommand(const std::string& groupName);
std::string deleteGroupCommand(const std::string& groupName);
std::string replaceItemCommand(const std::string& itemName);
// "[AddItem(" command line "," name ",\"" icon path "\",0,,,\"" working folder "\")]".
std::string addItemCommand(const std::string& commandLine, const std::string& name,
                           const std::string& iconPath, const std::string& workDir);

} // namespace VeskInstallerProgMan
