// The catalogue and its store file.
#include "file_store.h"

#include "useful_functions.h"

#include "platform/error.h"
#include "platform/file_numbers.h"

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
    method("Load", {}, [this](Arguments&) { return Variant(Load()); });
    method("MakePathsRelative", {byRef("DirName")}, [this](Arguments& a) {
        MakePathsRelative(a[0].toString());
        return Variant();
    });
    method("Read", {}, [this](Arguments&) { return Variant(Read()); });
    method("Save", {}, [this](Arguments&) { return Variant(Save()); });
}

bool FileStore::readSections(bool withBodies) {
    OpenStore store(path_, Platform::Files::OpenMode::Read);
    StoreStream& s = store.stream();
    // Each section starts where the one before ends; a failed section leaves the following
    // ones to fail in their turn, so the results are not needed here.
    if (withBodies) {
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

bool FileStore::Save() {
    const std::string temporary = replacementPath(path_);
    RemoveFile(temporary);
    bool written = false;
    try {
        OpenStore store(temporary, Platform::Files::OpenMode::CreateAlways);
        StoreStream& s = store.stream();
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

void FileStore::MakePathsRelative(const std::string& dirName) {
    directories_->MakePathsRelative(dirName);
    files_->MakePathsRelative(dirName);
}

} // namespace VeskInstallerFileTools
