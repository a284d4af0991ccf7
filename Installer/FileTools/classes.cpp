// The library's export: its creatable classes by name. Its start-up does nothing else.
#include "auto_load.h"
#include "binary_file.h"
#include "directories.h"
#include "file_information.h"
#include "file_registry.h"
#include "file_store.h"
#include "files.h"
#include "icons.h"
#include "values.h"

#include "platform/creation.h"

using namespace VeskInstallerFileTools;

// Lets a host create this library's objects by class name. The extern "C" linkage keeps the
// exported symbol unmangled and the default visibility keeps it exported even in a build that
// hides symbols, so it can be looked up by its plain name. The table pairs each name with the
// function that constructs the class, and the names leave out the library prefix that the objects
// carry themselves: "Path" stands for construct<Path>. A new class needs a line in the table
// before it can be created through this function.
extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    using Automation::construct;
    return Automation::createFromList({{"AutoLoadInfos", construct<AutoLoadInfos>},
                                       {"AutoLoadInfo", construct<AutoLoadInfo>},
                                       {"Icons", construct<Icons>},
                                       {"IconInformation", construct<IconInformation>},
                                       {"Directories", construct<Directories>},
                                       {"Directory", construct<Directory>},
                                       {"Files", construct<Files>},
                                       {"FileInformation", construct<FileInformation>},
                                       {"FileName", construct<FileName>},
                                       {"FileSize", construct<FileSize>},
                                       {"CheckSum", construct<CheckSum>},
                                       {"InstallLevel", construct<InstallLevel>},
                                       {"Backup", construct<Backup>},
                                       {"Path", construct<Path>},
                                       {"BinaryFile", construct<BinaryFile>},
                                       {"FileRegistry", construct<FileRegistry>},
                                       {"FileStore", construct<FileStore>}},
                                      className);
}
