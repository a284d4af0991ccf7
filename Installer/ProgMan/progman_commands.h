// The DDE execute strings that the link sends to Program Manager. Program Manager reads "[",
// "]", "(", ")", the double quote and the comma as command syntax, so a caller's text is
// never spliced in as it stands where it holds one of them: it goes in double quotes, its
// own double quotes doubled, and so always arrives as the one argument it was. Only a text
// holding a NUL cannot be carried (an execute string ends at its first NUL); such a text is
// never sent.
#pragma once

#include <string>

namespace VeskInstallerProgMan {

// Whether `text` can be carried in a command: it holds no NUL.
bool canCarry(const std::string& text);
// `text` as one argument of a command: as it is when it holds none of the syntax characters
// (Program Manager then drops only blanks at its ends), else quoted.
std::string argument(const std::string& text);
// `text` in double quotes, each double quote in it doubled.
std::string quoted(const std::string& text);

// "[CreateGroup(" name ")]", "[DeleteGroup(" name ")]" and "[ReplaceItem(" name ")]".
std::string createGroupCommand(const std::string& groupName);
std::string deleteGroupCommand(const std::string& groupName);
std::string replaceItemCommand(const std::string& itemName);
// "[AddItem(" command line "," name "," quoted icon path ",0,,," quoted working folder ")]".
std::string addItemCommand(const std::string& commandLine, const std::string& name,
                           const std::string& iconPath, const std::string& workDir);

} // namespace VeskInstallerProgMan
