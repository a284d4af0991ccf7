// The catalogue's folders.
#include "directories.h"

#include "file_registry.h"
#include "progress.h"
#include "useful_functions.h"

#include "platform/files.h"
#include "platform/message_box.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

// Creates and removes the catalogue's folders below the install folder, whose path is asked of
// FileRegistry for each operation. Directory handles a single name, and Directories reads the
// list, checks it and walks through it. Names are tested with isConfinedName both on reading and
// before the disk is touched, because Initialise and AddDirectory take names without that test.
Directory::Directory() : Record("VeskInstallerFileTools.Directory") {
    method("Initialise", {byRef("DirName")}, [this](Arguments& a) {
        name_->setName(a[0].toString());
        return Variant();
    });
    method("Install", {}, [this](Arguments&) { return Variant(Install()); });
    loadMember();
    method("MakePathRelative", {byRef("DirName")}, [this](Arguments& a) {
        name_->MakePathRelative(a[0].toString());
        return Variant();
    });
    readMember();
    method("Remove", {}, [this](Arguments&) { return Variant(Remove()); });
    saveMember();
}

bool Directory::Install() {
    const std::string location = FileRegistry().InstallLocation().toString();
    if (!isConfinedName(dirName()) || !isInstallFolder(location))
        return false;
    // The parts are simply joined, so the name brings its own separator: "C:\App" and "\support"
    // give "C:\App\support". Since one level is made at a time, a parent has to stand before its
    // subfolders in the list.
    Platform::Files::createDirectory(location + dirName());
    return true;
}

bool Directory::Remove() {
    const std::string location = FileRegistry().InstallLocation().toString();
    if (isConfinedName(dirName()) && isInstallFolder(location))
        Platform::Files::removeDirectory(location + dirName());
    return true;
}

bool Directory::read(StoreStream& s) {
    // Cleared first, so that a plain read failure after an earlier refusal is not reported as a
    // refused name.
    refused_ = false;
    if (!name_->read(s))
        return false;
    refused_ = !isConfinedName(dirName());
    return !refused_;
}

Directories::Directories() : Record("VeskInstallerFileTools.Directories") {
    method("AddDirectory", {byRef("DirName")}, [this](Arguments& a) {
        AddDirectory(a[0].toString());
        return Variant();
    });
    method("Install", {byRef("ProgressBarObject", VarType::Object)},
           [this](Arguments& a) { return Variant(Install(a[0].toObject())); });
    loadMember();
    method("MakePathsRelative", {byRef("DirName")}, [this](Arguments& a) {
        MakePathsRelative(a[0].toString());
        return Variant();
    });
    readMember();
    method("Remove", {byRef("ProgressBarObject", VarType::Object)},
           [this](Arguments& a) { return Variant(Remove(a[0].toObject())); });
    saveMember();
}

void Directories::AddDirectory(const std::string& dirName) {
    auto item = std::make_shared<Directory>();
    item->name()->setName(dirName);
    list_->add(Variant(Automation::ObjectRef(item)));
}

void Directories::MakePathsRelative(const std::string& dirName) {
    for (const auto& d : itemsOf<Directory>(*list_))
        d->name()->MakePathRelative(dirName);
}

bool Directories::read(StoreStream& s) {
    return readItems<Directory>(s, list_, false, &refused_);
}

bool Directories::allConfined() const {
    for (const auto& d : itemsOf<Directory>(*list_))
        if (!isConfinedName(d->dirName()))
            return false;
    return true;
}

bool Directories::Install(const Automation::ObjectRef& progressBar) {
    // Both tests are needed: refused_ remembers a bad name met by the last read, while allConfined
    // looks at the names now in the list, including those added since.
    if (refused_ || !allConfined()) {
        Platform::MsgBox(kInvalidFormatMessage);
        return false;
    }
    if (!isInstallFolder(FileRegistry().InstallLocation().toString()))
        return false;
    auto folders = itemsOf<Directory>(*list_);
    ProgressBar bar(progressBar, folders.size());
    for (std::size_t n = 0; n < folders.size(); ++n) {
        // A failure ends the run at once, and the folders already created stay.
        if (!folders[n]->Install())
            return false;
        bar.advance(n + 1);
    }
    bar.clear();
    return true;
}

bool Directories::Remove(const Automation::ObjectRef& progressBar) {
    auto folders = itemsOf<Directory>(*list_);
    ProgressBar bar(progressBar, folders.size());
    // Going backwards removes subfolders before their parents, which must be empty to go. The
    // index is unsigned, so it runs from the size down to 1: with three folders n is 3, 2, 1, the
    // items removed are 2, 1, 0, and the bar advances to 1, 2, 3.
    for (std::size_t n = folders.size(); n > 0; --n) {
        folders[n - 1]->Remove();
        bar.advance(folders.size() - n + 1);
    }
    bar.clear();
    return true;
}

} // namespace VeskInstallerFileTools
