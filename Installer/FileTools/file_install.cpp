// Installing and removing the catalogue's files with per-file decisions.
#include "body_check.h"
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

// The name shown in the caption: the stored name in lower case without its leading "\".
std::string displayedName(const std::string& fileName) {
    return lowerCase(fileName.substr(1));
}

// Whether the installed file at `target` is unchanged since installation. A file whose
// macros are expanded is compared in memory with its expanded body; any other by the
// checksum taken when the catalogue was made.
bool isUnchanged(BodyCheck& check, const FileInformation& entry, const std::string& target,
                 const BinaryFile* expandedBody) {
    if (!expandedBody)
        return check.hasRecordedChecksum(target, entry);
    std::vector<std::uint8_t> installed;
    return readWholeFile(target, installed) && installed == expandedBody->bytes();
}

// The new body of a target, written where no one else can reach it and put in place whole:
// a file without a name in the target's folder (or, where the file system has none, a
// temporary file of its own beside the target), removed unless it was put in place.
class PendingFile {
  public:
    explicit PendingFile(std::string target) : target_(std::move(target)) {}
    ~PendingFile() {
        if (!path_.empty())
            RemoveFile(path_);
    }
    void write(const BinaryFile& body) {
        path_ = writeReplacement(target_, body.bytes().data(), body.bytes().size());
    }
    // The temporary file that write made.
    const std::string& written() const { return path_; }
    // Fills a new file for a target that does not exist from the store's next `size` bytes;
    // false (leaving no file) when the store cannot give them. Raises the file error of a
    // failed creation or write.
    bool fill(StoreStream& store, std::int32_t size) {
        Platform::DWORD rc = file_.openUnnamed(target_.substr(0, target_.rfind('\\')));
        if (rc == Platform::ERROR_NOT_SUPPORTED)
            path_ = createTemporary(target_, file_);
        else if (rc != Platform::ERROR_SUCCESS)
            raiseFileError(rc, target_);
        Platform::DWORD writeError = Platform::ERROR_SUCCESS;
        bool copied = store.copyTo(file_, static_cast<std::uint64_t>(size), writeError);
        if (!copied && writeError != Platform::ERROR_SUCCESS)
            raiseFileError(writeError, target_);
        return copied;
    }
    // Puts the new body in place: over the installed file (`replacing`) or as a new one.
    void commit(bool replacing) {
        if (file_.isOpen() && path_.empty()) {
            Platform::DWORD rc = file_.linkAs(target_);
            file_.close();
            if (rc != Platform::ERROR_SUCCESS)
                raiseFileError(rc, target_);
            return;
        }
        file_.close();
        std::string temporary = std::move(path_);
        path_.clear();
        if (replacing)
            commitReplacement(temporary, target_, true);
        else
            commitNewFile(temporary, target_);
    }

  private:
    std::string target_;
    std::string path_;
    Platform::Files::File file_;
};

struct Decision {
    const char* word = "Ignoring - ";
    bool backup = false;
    bool write = false;
    bool deleteTarget = false;
    bool replacing = true; // the write replaces an installed file
};

// The caption word and actions for one file; `expandedBody` is the body of a file with
// macros, expanded, or nullptr.
Decision decide(BodyCheck& check, const FileInformation& entry, const std::string& target,
                bool selected, bool exists, const BinaryFile* expandedBody) {
    const BackupMode& mode = entry.backup();
    if (!selected)
        return {};
    if (!exists)
        return mode.backupOnly() ? Decision{"Skipping - "}
                                 : Decision{"Installing - ", false, true, false, false};
    if (mode.replace()) {
        if (isUnchanged(check, entry, target, expandedBody))
            return {"Leaving - "};
        return mode.backupAndReplace() ? Decision{"Keeping - ", true, true, false}
                                       : Decision{"Updating - ", false, true, false};
    }
    return mode.backupOnly() ? Decision{"Storing - ", true, false, true} : Decision{"Skipping - "};
}

// The first entry whose body the store's `remaining` bytes cannot hold, bodies following
// one another in entry order; the number of entries when all fit.
std::size_t firstMissingBody(const std::vector<std::shared_ptr<FileInformation>>& entries,
                             std::uint64_t remaining) {
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::int32_t size = entries[n]->fileSize();
        if (size < 0 || static_cast<std::uint64_t>(size) > remaining)
            return n;
        remaining -= static_cast<std::uint64_t>(size);
    }
    return entries.size();
}

} // namespace

bool Files::Install(StoreStream& store, const Automation::ObjectRef& text,
                    const Automation::ObjectRef& bar) {
    if (refuseIfUnusable())
        return false;
    FileRegistry record;
    const std::string location = record.InstallLocation().toString();
    if (!isInstallFolder(location))
        return false;
    const std::int32_t runLevel = record.InstallationLevel();
    auto entries = itemsOf<FileInformation>(*list_);
    BodyCheck check;
    // A store that cannot hold every body is refused before any file is touched, after the
    // caption of the first file whose body is missing.
    const std::size_t missing = firstMissingBody(entries, store.remaining());
    if (missing < entries.size()) {
        const FileInformation& entry = *entries[missing];
        const std::string target = location + entry.fileName();
        const bool selected = isSelected(runLevel, entry.installationLevel());
        Decision d =
            decide(check, entry, target, selected, selected && FileExists(target), nullptr);
        showCaption(text, d.word + displayedName(entry.fileName()));
        Platform::MsgBox(kInvalidFormatMessage);
        return false;
    }
    ProgressBar progress(bar, entries.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const FileInformation& entry = *entries[n];
        const std::string target = location + entry.fileName();
        const bool selected = isSelected(runLevel, entry.installationLevel());
        const BackupMode& mode = entry.backup();
        const bool expand = entry.processPaths() == -1;
        const bool exists = selected && FileExists(target);
        // A new file without macros goes from the store straight into its temporary file;
        // every other body is read first, handled or not, so the store stays in step (a file
        // with macros is compared in its expanded form).
        const bool straight = selected && !exists && !expand && !mode.backupOnly();
        std::optional<BinaryFile> body;
        if (!straight)
            body.emplace();
        const bool loaded = straight || body->load(store, entry.fileSize());
        // A body with macros is checked as stored, before its macros are expanded.
        std::vector<std::uint8_t> stored;
        if (loaded && expand && selected && (mode.replace() || !exists)) {
            stored = body->bytes();
            body->ProcessPaths(entry.unixFormat() != 0);
        }
        Decision d =
            decide(check, entry, target, selected, exists, loaded && expand ? &*body : nullptr);
        showCaption(text, d.word + displayedName(entry.fileName()));
        if (!loaded) {
            Platform::MsgBox(kInvalidFormatMessage);
            return false;
        }
        if (d.backup) {
            const std::string copy = target + " Backup";
            RemoveFile(copy);
            if (Platform::DWORD rc = Platform::Files::copyFile(target, copy, false))
                raiseFileError(rc, copy);
        }
        // Every body written is checked against the checksum its entry records: one that the
        // store no longer holds as it was made ends the run with the format message, leaving
        // the installed file as it was (a new one is removed again).
        PendingFile pending(target);
        if (straight) {
            if (!pending.fill(store, entry.fileSize())) {
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
            pending.commit(false);
            if (!check.hasRecordedChecksum(target, entry)) {
                RemoveFile(target);
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
        } else if (d.write) {
            if (expand && !check.hasRecordedChecksum(stored, entry, target)) {
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
            pending.write(*body);
            if (!expand && !check.hasRecordedChecksum(pending.written(), entry)) {
                Platform::MsgBox(kInvalidFormatMessage);
                return false;
            }
            pending.commit(d.replacing);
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
    if (refuseIfUnusable())
        return false;
    FileRegistry record;
    const std::string location = record.InstallLocation().toString();
    if (!isInstallFolder(location))
        return false;
    const std::int32_t runLevel = record.InstallationLevel();
    auto entries = itemsOf<FileInformation>(*list_);
    BodyCheck check;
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
                word = isUnchanged(check, entry, target, body ? &*body : nullptr) ? "Removing - "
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
