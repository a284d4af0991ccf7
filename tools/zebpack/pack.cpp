// Packing a catalogue.
#include "pack.h"

#include "platform/creation.h"

namespace zebpack {

using Automation::ObjectRef;
using Automation::Variant;

// The order of calls matters: the paths are added in full and made relative to the source folder
// afterwards, and the per-file settings go in last, on the entries that AddFile produced.
bool pack(const Manifest& manifest, const std::string& store) {
    ObjectRef catalogue = Automation::createObject("VeskInstallerFileTools.FileStore");
    catalogue->call("Initialise", {Variant(store)});
    for (const AutoLoadEntry& a : manifest.autoLoads)
        catalogue->call("AddAutoLoadInfo",
                        {Variant(a.appName), Variant(a.appPath), Variant(a.command)});
    for (const ShortcutEntry& s : manifest.shortcuts)
        catalogue->call("AddIcon",
                        {Variant(s.title), Variant(s.target), Variant(s.parameters),
                         Variant(s.workingDirectory), Variant(s.iconPath), Variant(s.onMachine),
                         Variant(s.onDesktop), Variant(s.inStartMenu), Variant(s.inProgramGroup)});
    for (const std::string& folder : manifest.folders)
        catalogue->call("AddDirectory", {Variant(manifest.source + folder)});
    for (const FileEntry& f : manifest.files)
        catalogue->call("AddFile", {Variant(manifest.source + f.name)});
    catalogue->call("MakePathsRelative", {Variant(manifest.source)});

    ObjectRef entries = catalogue->get("Files").toObject()->get("AsCollection").toObject();
    // Entries are matched to the manifest by position, not by name: files[0] is taken to be Item
    // 1. The AddFile loop must therefore keep the manifest's order.
    for (std::size_t i = 0; i < manifest.files.size(); ++i) {
        const FileEntry& f = manifest.files[i];
        ObjectRef e = entries->call("Item", {Variant(static_cast<std::int32_t>(i + 1))}).toObject();
        e->put("InstallationLevel", Variant(f.level));
        // Modes 0 and 1 replace the file, 2 and 3 do not. Mode 2 is expressed by Replace being
        // false alone; modes 1 and 3 each need one more property, which is left untouched for the
        // other modes.
        e->put("Replace", Variant(f.backupMode == 0 || f.backupMode == 1));
        if (f.backupMode == 1)
            e->put("BackupAndReplace", Variant(true));
        if (f.backupMode == 3)
            e->put("BackupOnly", Variant(true));
        e->put("ProcessPaths", Variant(f.processPaths));
        e->put("UnixFormat", Variant(f.unixFormat));
    }
    return catalogue->call("Save").toBool();
}

} // namespace zebpack
