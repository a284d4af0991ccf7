// The file list: authoring, reading and writing.
#include "files.h"

#include "useful_functions.h"

#include "platform/error.h"
#include "platform/message_box.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

namespace {

// The stream of a FileNumber argument, or nullptr when it names no open file.
std::unique_ptr<FileNumberStream> openedStore(const Variant& fileNumber) {
    // Turns the error for an unusable file number into a null pointer, so that the two callers can
    // each choose their own substitute: Install an empty stream, Remove no store at all.
    try {
        return std::make_unique<FileNumberStream>(fileNumber);
    } catch (const Automation::Error&) {
        return nullptr;
    }
}

} // namespace

Files::Files() : Record("VeskInstallerFileTools.Files") {
    method("AddFile", {byRef("FileName")}, [this](Arguments& a) {
        AddFile(a[0].toString());
        return Variant();
    });
    property("AsCollection", [this] { return Variant(Automation::ObjectRef(list_)); });
    method("Install",
           {byRef("FileNumber"), byRef("TextObject", VarType::Object),
            byRef("ProgressBar", VarType::Object)},
           [this](Arguments& a) {
               // A number that names no open store reads as a store without bytes, so the first
               // body that needs any is unreadable.
               std::unique_ptr<FileNumberStream> store = openedStore(a[0]);
               // Both the opened stream and this substitute are locals that outlive the call, as
               // Install receives a plain reference. The cast below gives the two branches of the
               // conditional the common type StoreStream.
               MemoryStream none;
               return Variant(Install(store ? static_cast<StoreStream&>(*store) : none,
                                      a[1].toObject(), a[2].toObject()));
           });
    loadMember();
    method("MakePathsRelative", {byRef("DirName")}, [this](Arguments& a) {
        MakePathsRelative(a[0].toString());
        return Variant();
    });
    readMember();
    method("Remove",
           {byRef("FileNumber"), byRef("TextObject", VarType::Object),
            byRef("ProgressBar", VarType::Object)},
           [this](Arguments& a) {
               // The store is read only for the bodies of files whose macros were expanded;
               // without a usable store those files count as changed and are kept.
               std::unique_ptr<FileNumberStream> store = openedStore(a[0]);
               return Variant(Remove(store.get(), a[1].toObject(), a[2].toObject()));
           });
    saveMember();
}

void Files::AddFile(const std::string& fileName) {
    // Entry and body are both prepared before either is appended. If one of the Initialise calls
    // throws, the list and bodies_ still have the same length and their positions still match.
    auto entry = std::make_shared<FileInformation>();
    entry->Initialise(fileName);
    auto body = std::make_shared<BinaryFile>();
    body->Initialise(fileName);
    list_->add(Variant(Automation::ObjectRef(entry)));
    bodies_.push_back(body);
}

void Files::MakePathsRelative(const std::string& dirName) {
    for (const auto& f : itemsOf<FileInformation>(*list_))
        f->MakePathRelative(dirName);
}

bool Files::read(StoreStream& s) {
    // Both results are kept for refuseIfUnusable: whole_ says whether the entries were read
    // completely, refused_ whether a name was turned down.
    whole_ = readItems<FileInformation>(s, list_, false, &refused_);
    return whole_;
}

bool Files::load(StoreStream& s) {
    whole_ = readItems<FileInformation>(s, list_, true, &refused_);
    if (!whole_)
        return false;
    // The old bodies are dropped only after the new entries were read whole. Each body is then
    // read with the length its entry gives. If the second of three bodies fails, one body stands
    // beside three entries, and save refuses that mismatch.
    bodies_.clear();
    for (const auto& entry : itemsOf<FileInformation>(*list_)) {
        auto body = std::make_shared<BinaryFile>();
        if (!body->load(s, entry->fileSize()))
            return false;
        bodies_.push_back(body);
    }
    return true;
}

bool Files::save(StoreStream& s) {
    auto entries = itemsOf<FileInformation>(*list_);
    // The first comparison catches a list whose count differs from the file entries itemsOf finds
    // in it; the second keeps the pairing by position valid for the loop below.
    if (entries.size() != list_->count() || entries.size() != bodies_.size())
        return false;
    // The lengths are compared before the first byte is written. A negative size is raised to 0
    // before the cast, which would otherwise turn it into a huge number, so an entry of size -1
    // matches an empty body.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (bodies_[i]->bytes().size() !=
            static_cast<std::size_t>(std::max(0, entries[i]->fileSize())))
            return false;
    if (!saveItems<FileInformation>(s, *list_))
        return false;
    for (const auto& body : bodies_)
        if (!body->save(s))
            return false;
    return true;
}

bool Files::refuseIfUnusable() const {
    // The names are checked again here, besides the flags from the last read, because entries can
    // be added after it through AddFile or the collection. A new, empty list counts as usable.
    bool usable = whole_ && !refused_;
    for (const auto& f : itemsOf<FileInformation>(*list_))
        usable = usable && isConfinedName(f->fileName());
    if (!usable)
        Platform::MsgBox(kInvalidFormatMessage);
    return !usable;
}

} // namespace VeskInstallerFileTools
