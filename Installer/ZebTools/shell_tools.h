// ZebTools.ShellTools: running a program to its end.
#pragma once

#include "platform/object.h"

#include <string>

namespace ZebTools {

class ShellTools : public Automation::Object {
  public:
    ShellTools();

    // Starts the command line in the working folder and returns when the program has ended;
    // reports nothing, neither a failed start (which returns at once) nor the exit code.
    void Execute(const std::string& commandLine, const std::string& workingDirectory,
                 std::int16_t windowStyle);
};

} // namespace ZebTools
