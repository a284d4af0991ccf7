// The library's export: its creatable classes by name. Its start-up does nothing else.
#include "file_tools.h"
#include "shell_tools.h"

#include "platform/creation.h"

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    return Automation::createFromList({{"FileTools", construct<ZebTools::FileTools>},
                                       {"ShellTools", construct<ZebTools::ShellTools>}},
                                      className);
}
