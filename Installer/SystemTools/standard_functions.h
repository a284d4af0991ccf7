// Path helpers: leading backslashes, splitting an item path, extending a path list.
#pragma once

#include "platform/object.h"

#include <string>

namespace VeskInstallerSystem {

// Drops every leading "\".
void RemoveLeadingSlash(std::string& path);
// Splits at the last "\" of the path without its leading backslashes: `folder` before it
// (never beginning with "\"), `item` after it; a path without "\" is all item.
void SplitPath(const std::string& path, std::string& folder, std::string& item);
// `pathToAdd`, ";" and `sourcePath`, unless `sourcePath` already holds `pathToAdd` followed
// by ";" or ending the list (letter case ignored), when it is returned unchanged.
std::string AddPathToPath(const std::string& pathToAdd, const std::string& sourcePath);

// VeskInstallerSystem.StandardFunctions: the helpers above as automation members.
class StandardFunctions : public Automation::Object {
  public:
    StandardFunctions();
};

} // namespace VeskInstallerSystem
