// VeskInstallerProgMan.ProgManLink: program groups and their items in Program Manager, over
// the DDE conversation of the process's hidden window. At installation: OpenGroup, any
// number of CreateIcon, CloseGroup; at removal DeleteGroup alone. No member reports
// anything: every step runs with its errors ignored, so a Program Manager that is not
// running, or refuses a command, leaves the members returning normally. Every text goes in
// as one argument (quoted where it holds command syntax, see progman_commands.h); one that
// cannot be carried at all (a NUL) is refused before anything of its member is sent.
#pragma once

#include "platform/object.h"

#include <string>

namespace VeskInstallerProgMan {

class ProgManLink : public Automation::Object {
  public:
    ProgManLink();

    // Ends the conversation and unloads the window.
    void CloseGroup();
    // Opens its own conversation, deletes the group and closes it again.
    void DeleteGroup(const std::string& groupName);
    // Opens the conversation (left open for CreateIcon) and creates or opens the group.
    void OpenGroup(const std::string& groupName);
    // Replaces the item `name` of the open group by a new one. A command line naming a help
    // file (".hlp" anywhere, letter case ignored) is run by "winhlp32.exe " and gets no
    // icon path.
    void CreateIcon(std::string commandLine, const std::string& name, std::string iconPath,
                    const std::string& workDir);
};

} // namespace VeskInstallerProgMan
