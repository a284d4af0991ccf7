// Installing and removing the catalogue's files with per-file decisions.
#include "file_registry.h"
#include "files.h"
#include "progress.h"
#include "useful_functions.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"

#include <optional>

namespace VeskInstallerFileTools {

namespace {

// A file is handled when the run installs everything (level 0), when the file is always
// installed (its own level 0), or when its own level lies above the run's.
bool isSelected(std::int32_t runLevel, std::int32_t fileLevel) {
    return runLevel == 0 || fileLevel == 0 || fileLevel > runLevel;
}

std::int32_t checksumOf(const std::string& path) {
    CheckSum sum;
    sum.Initialise(path);
    return sum.sum();
}

// The name shown in the caption: the stored name in lower case without its leading "\".
std::string displayedName(const std::string& fileName) {
    return lowerCase(fileName.substr(1));
}

// A temporary file beside a target, removed unless it was renamed into place.
class PendingFile {
  public:
    ~PendingFile() {
        if (!path_.empty())
            RemoveFile(path_);
    }
    bool empty() const { return path_.empty(); }
    void write(const std::string& target, const BinaryFile& body) {
        path_ = writeReplacement(target, body.bytes().data(), body.bytes().size());
    }
    const std::string& path() const { return path_; }
    void commit(const std::string& target) {
        std::string temporary = std::move(path_);
        path_.clear();
        commitReplacement(temporary, target, true);
    }

  private:
    std::string path_;
};

// Whether the installed file at `target` is unchanged since installation. A file whose
// macros are expanded is compared with its expanded body (written to `pending`, which a
// following write reuses); any other with the checksum taken when the catalogue was made.
bool isUnchanged(const FileInformation& entry, const std::string& target,
                 const BinaryFile* expandedBody, PendingFile& pending) {
    if (!expandedBody)
        return checksumOf(target) == entry.checkSum();
    pending.write(target, *expandedBody);
    return checksumOf(pending.path()) == checksumOf(target);
}

// Whether the store holds a body of `size` bytes at its position, as BinaryFile::load asks.
bool holdsBody(StoreStream& store, std::int32_t size) {
    return size >= 0 && static_cast<std::uint64_t>(size) <= store.remaining();
}

// A file made for a body before it is filled; removed again unless it was filled (closed).
struct MadeFile {
    Platform::Files::File file;
    std::string path;
    ~MadeFile() {
        if (!file.isOpen())
            return;
        file.close();
        try {
            RemoveFile(path);
        } catch (...) { // already unwinding from the failure that left it unfilled
        }
    }
};

// Fills the new, open file `target` from the store's next `size` bytes; false (leaving no
// file) when the store cannot give them. Raises the file error of a failed write.
bool fillNewFile(StoreStream& store, Platform::Files::File& file, const std::string& target,
                 std::int32_t size) {
    Platform::DWORD writeError = Platform::ERROR_SUCCESS;
    bool copied = store.copyTo(file, static_cast<std::uint64_t>(size), writeError);
    file.close();
    if (!copied) {
        RemoveFile(target);
        if (writeError != Platform::ERROR_SUCCESS)
            raiseFileError(writeError, target);
    }
    return copied;
}

struct Decision {
    const char* word = "Ignoring - ";
    bool backup = false;
    bool write = false;
    bool deleteTarget = false;
    bool replacing = true; // the write replaces an installed file
};

} // namespace

bool Files::Install(StoreStream& store, const Automation::ObjectRef& text,
                    const Automation::ObjectRef& bar) {
    if (refuseIfUnconfined())
        return false;
    FileRegistry record;
    const std::string location = record.InstallLocation().toString();
    const std::int32_t runLevel = record.InstallationLevel();
    auto entries = itemsOf<FileInformation>(*list_);
    ProgressBar progress(bar, entries.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const FileInformation& entry = *entries[n];
        const std::string target = location + entry.fileName();
        const bool selected = isSelected(runLevel, entry.installationLevel());
        const Backup& mode = entry.backup();
        const bool expand = entry.processPaths() == -1;
        // A new file without macros goes from the store straight into the file made for it
        // here; every other body is read first, handled or not, so the store stays in step (a
        // file with macros is compared in its expanded form).
        MadeFile made;
        bool exists = false;
        if (selected && !expand && !mode.backupOnly()) {
            if (!holdsBody(store, entry.fileSize())) {
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
            Platform::DWORD rc = made.file.open(target, Platform::Files::OpenMode::CreateNew);
            made.path = target;
            exists = rc == Platform::ERROR_FILE_EXISTS ||
                     (rc != Platform::ERROR_SUCCESS && FileExists(target));
        } else {
            exists = selected && FileExists(target);
        }
        const bool straight = made.file.isOpen();
        BinaryFile body;
        if (!straight && !body.load(store, entry.fileSize())) {
            Platform::MsgBox(kInvalidFormatMessage);
            return false;
        }
        Decision d;
        PendingFile pending;
        if (selected) {
            if (expand && (mode.replace() || !exists))
                body.ProcessPaths(entry.unixFormat() != 0);
            if (exists) {
                if (mode.replace()) {
                    if (isUnchanged(entry, target, expand ? &body : nullptr, pending))
                        d.word = "Leaving - ";
                    else if (mode.backupAndReplace())
                        d = {"Keeping - ", true, true, false};
                    else
                        d = {"Updating - ", false, true, false};
                } else if (mode.backupOnly()) {
                    d = {"Storing - ", true, false, true};
                } else {
                    d.word = "Skipping - ";
                }
            } else {
                d = mode.backupOnly() ? Decision{"Skipping - "}
                                      : Decision{"Installing - ", false, true, false, false};
            }
        }
        showCaption(text, d.word + displayedName(entry.fileName()));
        if (d.backup) {
            const std::string copy = target + " Backup";
            RemoveFile(copy);
            if (Platform::DWORD rc = Platform::Files::copyFile(target, copy, false))
                raiseFileError(rc, copy);
        }
        if (straight) {
            if (!fillNewFile(store, made.file, target, entry.fileSize())) {
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
        } else if (d.write && !d.replacing) {
            // Nothing to lose: a new file is written in place, and removed if that fails.
            writeNewFile(target, body.bytes().data(), body.bytes().size(), target);
        } else if (d.write) {
            if (pending.empty())
                pending.write(target, body);
            pending.commit(target);
        } else if (d.deleteTarget) {
            RemoveFile(target);
        }
        progress.advance(n + 1);
    }
    Platform::yieldToMessageLoop();
    return true;
}

bool Files::Remove(StoreStream* store, const Automation::ObjectRef& text,
                   const Automation::ObjectRef& bar) {
    if (refuseIfUnconfined())
        return false;
    FileRegistry record;
    const std::string location = record.InstallLocation().toString();
    const std::int32_t runLevel = record.InstallationLevel();
    auto entries = itemsOf<FileInformation>(*list_);
    ProgressBar progress(bar, entries.size());
    bool inStep = store != nullptr;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const FileInformation& entry = *entries[n];
        const std::string target = location + entry.fileName();
        const bool expand = entry.processPaths() == -1;
        // Only the bodies of files with macros are needed; the others are passed over.
        std::optional<BinaryFile> body;
        if (inStep && expand) {
            body.emplace();
            if (!body->load(*store, entry.fileSize())) {
                body.reset();
                inStep = false;
            }
        } else if (inStep &&
                   !store->skip(static_cast<std::uint64_t>(std::max(0, entry.fileSize())))) {
            inStep = false;
        }
        const char* word = "Ignoring - ";
        if (isSelected(runLevel, entry.installationLevel())) {
            if (!FileExists(target)) {
                word = "Missing - ";
            } else if (expand && !body) {
                word = "Keeping - "; // without its body it cannot be told unchanged
            } else {
                if (body)
                    body->ProcessPaths(entry.unixFormat() != 0);
                PendingFile pending;
                word = isUnchanged(entry, target, body ? &*body : nullptr, pending) ? "Removing - "
                                                                                    : "Keeping - ";
            }
        }
        showCaption(text, word + displayedName(entry.fileName()));
        if (std::string(word) == "Removing - ")
            RemoveFile(target);
        progress.advance(n + 1);
    }
    Platform::yieldToMessageLoop();
    return true;
}

} // namespace VeskInstallerFileTools
