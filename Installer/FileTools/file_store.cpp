// The catalogue and its store file.
#include "file_store.h"

#include "body_check.h"
#include "file_registry.h"
#include "product_shortcuts.h"
#include "progress.h"
#include "useful_functions.h"

#include "platform/creation.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/file_numbers.h"
#include "platform/message_box.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::ObjectRef;
using Automation::Variant;
using Automation::VarType;
namespace Numbers = Platform::FileNumbers;

namespace {

// A store file open by number for the length of one member; closed however the member ends.
class OpenStore {
  public:
    // The number is taken first because both the open call and the stream refer to the file by it.
    // When the open fails, the constructor throws before the object is complete, so the destructor
    // does not run and no close is tried on a number that was not opened.
    OpenStore(const std::string& path, Platform::Files::OpenMode mode)
        : number_(Numbers::freeFile()) {
        if (Numbers::open(number_, path, mode) != Platform::ERROR_SUCCESS)
            throw Automation::Error(Automation::ErrorNumber::kFileNotFound, "",
                                    "File not found: " + path);
        stream_ = std::make_unique<FileNumberStream>(Variant(number_));
    }
    ~OpenStore() { Numbers::close(number_); }
    StoreStream& stream() { return *stream_; }

  private:
    std::int32_t number_;
    std::unique_ptr<FileNumberStream> stream_;
};

} // namespace

FileStore::FileStore() : Object("VeskInstallerFileTools.FileStore") {
    method("AddAutoLoadInfo",
           {byRef("TheAppName", VarType::String), byRef("TheAppPath", VarType::String),
            byRef("TheCommand", VarType::String)},
           [this](Arguments& a) {
               autoLoadInfos_->AddAutoLoadInfo(a[0].toString(), a[1].toString(), a[2].toString());
               return Variant();
           });
    method("AddDirectory", {byRef("DirName")}, [this](Arguments& a) {
        directories_->AddDirectory(a[0].toString());
        return Variant();
    });
    method("AddFile", {byRef("FileName")}, [this](Arguments& a) {
        files_->AddFile(a[0].toString());
        return Variant();
    });
    method("AddIcon", iconParameters(), [this](Arguments& a) {
        std::array<std::string, 5> texts;
        std::array<std::int16_t, 4> flags;
        iconArguments(a, texts, flags);
        icons_->AddIcon(texts, flags);
        return Variant();
    });
    property("AutoLoadInfos", [this] { return Variant(ObjectRef(autoLoadInfos_)); });
    property("Files", [this] { return Variant(ObjectRef(files_)); });
    property("Icons", [this] { return Variant(ObjectRef(icons_)); });
    method("Initialise", {byRef("FileName")}, [this](Arguments& a) {
        Initialise(a[0].toString());
        return Variant();
    });
    method("Install",
           {byRef("Location"), byRef("ProgramGroupName"),
            byRef("AnInstallationLevel", VarType::Long), byRef("TextObject", VarType::Object),
            byRef("ProgressBarObject", VarType::Object), byRef("InstallFiles", VarType::Boolean),
            byRef("InstallProfile", VarType::Boolean), byRef("InstallIcons", VarType::Boolean),
            byRef("InstallAutoLoader", VarType::Boolean)},
           [this](Arguments& a) {
               Choices choices{a[5].toBool(), a[6].toBool(), a[7].toBool(), a[8].toBool()};
               return Variant(
                   Install(a[0], a[1], a[2].toLong(), a[3].toObject(), a[4].toObject(), choices));
           });
    method("DoInstallProfile", {}, [this](Arguments&) {
        DoInstallProfile();
        return Variant();
    });
    method("Load", {}, [this](Arguments&) { return Variant(Load()); });
    method("MakePathsRelative", {byRef("DirName")}, [this](Arguments& a) {
        MakePathsRelative(a[0].toString());
        return Variant();
    });
    method("Read", {}, [this](Arguments&) { return Variant(Read()); });
    method("Remove",
           {byRef("Location"), byRef("ProgramGroupName"),
            byRef("AnInstallationLevel", VarType::Long), byRef("TextObject", VarType::Object),
            byRef("ProgressBarObject", VarType::Object)},
           [this](Arguments& a) {
               return Variant(Remove(a[0], a[1], a[2].toLong(), a[3].toObject(), a[4].toObject()));
           });
    method("Save", {}, [this](Arguments&) { return Variant(Save()); });
    method("Check", {}, [this](Arguments&) { return Variant(Check()); });
}

// The result is true once the store has opened; an open failure leaves as an error from OpenStore.
// A caller that must know whether the sections were whole needs the stricter readWholeStore.
bool FileStore::readSections(bool withBodies) {
    OpenStore store(path_, Platform::Files::OpenMode::Read);
    StoreStream& s = store.stream();
    // Each section starts where the one before ends; a failed section leaves the following
    // ones to fail in their turn, so the results are not needed here.
    if (withBodies) {
        // Auto-load entries, icons, directories, files: this is the order in which Save writes
        // them, and the sections are found by position alone. The files come last because their
        // bodies follow the entries.
        autoLoadInfos_->load(s);
        icons_->load(s);
        directories_->load(s);
        files_->load(s);
    } else {
        autoLoadInfos_->read(s);
        icons_->read(s);
        directories_->read(s);
        files_->read(s);
    }
    return true;
}

bool FileStore::Read() {
    return readSections(false);
}

bool FileStore::Load() {
    return readSections(true);
}

// Works in three stages: make a temporary file, write the four sections to it, then put it in the
// place of the store. Errors of the automation type in any stage become false, so callers test the
// result.
bool FileStore::Save() {
    std::string temporary;
    try {
        // The File object ends with this block, before OpenStore opens the same path under a file
        // number.
        Platform::Files::File made;
        temporary = createTemporary(path_, made);
    } catch (const Automation::Error&) {
        return false;
    }
    bool written = false;
    try {
        // The store is closed at the end of this block, on success and on an error alike, so the
        // temporary file is no longer open under its number when it is deleted or renamed below.
        OpenStore store(temporary, Platform::Files::OpenMode::ReadWrite);
        StoreStream& s = store.stream();
        // The chain stops at the first section that fails; the remaining ones are not written, as
        // the temporary file is then thrown away.
        written =
            autoLoadInfos_->save(s) && icons_->save(s) && directories_->save(s) && files_->save(s);
    } catch (const Automation::Error&) {
        written = false;
    }
    if (!written) {
        RemoveFile(temporary);
        return false;
    }
    try {
        commitReplacement(temporary, path_, false);
    } catch (const Automation::Error&) {
        return false;
    }
    return true;
}

bool FileStore::Check() {
    const std::optional<std::string> temporary = Platform::machineVariable("TEMP");
    if (!temporary)
        throw Automation::Error(Automation::ErrorNumber::kPathNotFound, "",
                                "Path not found: the machine names no folder for temporary "
                                "files (TEMP)");
    // The machine's folder for temporary files is made when it is missing, as the system
    // keeps it.
    Platform::Files::createDirectory(*temporary);
    const std::string scratch = *temporary + "\\zebcheck";
    OpenStore store(path_, Platform::Files::OpenMode::Read);
    StoreStream& s = store.stream();
    if (!readWholeStore(s))
        return false;
    BodyCheck check;
    for (const auto& entry : itemsOf<FileInformation>(files_->list()))
        if (!check.nextBodyIsSound(s, *entry, scratch))
            return false;
    return s.remaining() == 0;
}

void FileStore::MakePathsRelative(const std::string& dirName) {
    // Only directory and file names are made relative. The paths in icons and auto-load entries
    // stay as they were added.
    directories_->MakePathsRelative(dirName);
    files_->MakePathsRelative(dirName);
}

namespace {

constexpr const char* kProfileName = "Korvane Zeb Profile";

// Error 5 for an install folder that a run cannot use.
void requireInstallFolder(const Variant& location) {
    if (!isInstallFolder(location.toString()))
        throw Automation::Error(Automation::ErrorNumber::kInvalidProcedureCall, "",
                                "The install folder must be a full path below a drive root: \"" +
                                    location.toString() + "\"");
}

} // namespace

bool FileStore::readWholeStore(StoreStream& s) {
    // The chain stops at the first section that does not read whole, since the next one would
    // start at the wrong place.
    bool whole =
        autoLoadInfos_->read(s) && icons_->read(s) && directories_->read(s) && files_->read(s);
    // The sum is kept in 64 bits because sizes are 32-bit numbers: three files of 2147483647 bytes
    // already make 6442450941. Negative sizes count as 0 and so cannot lower the sum. Sizes 100,
    // -1 and 50 need 150 bytes; with 149 left the store is refused, with 151 it passes.
    std::uint64_t bodies = 0;
    for (const auto& entry : itemsOf<FileInformation>(files_->list()))
        bodies += static_cast<std::uint64_t>(std::max(0, entry->fileSize()));
    return whole && bodies <= s.remaining();
}

bool FileStore::beginRun(StoreStream& s, const Variant& location, const Variant& groupName,
                         std::int32_t level, const ObjectRef& text) {
    // The check stands before the first registry write, so a refused store leaves an earlier
    // installation record as it was.
    if (!readWholeStore(s)) {
        Platform::MsgBox(kInvalidFormatMessage);
        return false;
    }
    // The record must be complete before any step of the run, because later steps take their
    // values from the registry and not from arguments: Icons::Install reads the group name there
    // and DoInstallProfile the install location. The source is path_, so Initialise has to come
    // before a run.
    FileRegistry record;
    record.setInstallLocation(location);
    record.setGroupName(groupName);
    record.setInstallationSource(path_);
    record.setInstallationLevel(level);
    // The sections were read by the check, which leaves the store at the first body.
    showCaption(text, "Reading Auto Load Information ...");
    showCaption(text, "Reading Icon Information ...");
    showCaption(text, "Reading Directory Information ...");
    return true;
}

bool FileStore::Install(const Variant& location, const Variant& groupName, std::int32_t level,
                        const ObjectRef& text, const ObjectRef& bar, const Choices& choices) {
    requireInstallFolder(location);
    showCaption(text, "Installing ...");
    {
        OpenStore store(path_, Platform::Files::OpenMode::Read);
        StoreStream& s = store.stream();
        if (!beginRun(s, location, groupName, level, text))
            return false;
        if (choices.files) {
            showCaption(text, "Creating Directory Structure ...");
            directories_->Install(bar);
        }
        showCaption(text, "Reading File Information ...");
        // A file that could not be installed ends the run: what follows the files (the
        // auto-load entries, shortcuts and profile) is never made for files that are not
        // there, and the catalogue's folders that are left empty go again.
        if (choices.files) {
            showCaption(text, "Installing Files ...");
            if (!files_->Install(s, text, bar)) {
                directories_->Remove(bar);
                return false;
            }
        }
        if (choices.autoLoader) {
            showCaption(text, "Creating Auto Load Information ...");
            autoLoadInfos_->Install();
        }
        if (choices.icons) {
            showCaption(text, "Creating Icons ...");
            icons_->Install();
        }
    }
    if (choices.profile) {
        showCaption(text, "Creating Default Korvane Zeb Profile ...");
        DoInstallProfile();
    }
    showCaption(text, "Installation Complete");
    return true;
}

void FileStore::DoInstallProfile() {
    // With the install location "C:\Zeb" the support folder is "C:\Zeb\support" and the menu file
    // "C:\Zeb\support\zebwin". The location is read from the record, so a script that calls this
    // member by itself works on the last recorded installation.
    const std::string support = FileRegistry().InstallLocation().toString() + "\\support";
    ObjectRef profiles = Automation::createObject("VeskInstallerSystem.KorvaneProfiles");
    Variant name = kProfileName;
    // The current profile is copied only when the product's profile does not exist yet. On a
    // repeated run the existing profile is kept, and the settings below are applied to it.
    if (!profiles->call("Has", {Automation::ref(name)}).toBool())
        profiles->call("CopyCurrentProfile", {name});
    ObjectRef profile = profiles->call("GetProfileObject", {Automation::ref(name)}).toObject();
    Variant folder = support;
    profile->call("AddPathToKORVPath", {Automation::ref(folder)});
    profile->put("NoStartUpDialog", Variant(std::int32_t(1)));
    profile->put("MenuFile", Variant(support + "\\zebwin"));
}

bool FileStore::Remove(const Variant& location, const Variant& groupName, std::int32_t level,
                       const ObjectRef& text, const ObjectRef& bar) {
    requireInstallFolder(location);
    showCaption(text, "Removing ...");
    {
        OpenStore store(path_, Platform::Files::OpenMode::Read);
        StoreStream& s = store.stream();
        // A remove run writes the record too, because the steps below find the install folder and
        // the group there and not in their arguments.
        if (!beginRun(s, location, groupName, level, text))
            return false;
        showCaption(text, "Reading File Information ...");
        showCaption(text, "Removing Files ...");
        // Files go before directories, since a folder can be removed only once it is empty. The
        // stream is passed along because files with expanded macros are compared with their bodies
        // in the store.
        files_->Remove(&s, text, bar);
        showCaption(text, "Removing Directory Structure ...");
        directories_->Remove(bar);
        showCaption(text, "Removing Auto Load Information ...");
        autoLoadInfos_->Remove();
        showCaption(text, "Removing Icons and Korvane Zeb Registry Information ...");
        RemoveProductShortcuts(location.toString(), path_);
    }
    // The key holds the record that the steps above rely on, so it is deleted last. An error in
    // one of those steps leaves this function early and the record stays, which allows another
    // remove run.
    DeleteProductKey();
    showCaption(text, "Remove Complete");
    return true;
}

void DeleteProductKey() {
    ObjectRef machine = Automation::createObject("VeskInstallerSystem.MachineRegistry");
    machine->call("DeleteFolder", {Variant(kProductKey)});
}

} // namespace VeskInstallerFileTools
