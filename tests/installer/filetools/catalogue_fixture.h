// The fixture of the file-tools tests: a fresh machine with a source folder to author
// catalogues from, the store file C:\dist\store.bin, the installation record, and the label
// and picture controls that the install passes draw on.
#pragma once

#include "machine_test.h"
#include "pack.h"

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/file_numbers.h"
#include "platform/message_box.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace filetools_test {

using namespace Automation;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kStore = "C:\\dist\\store.bin";
constexpr const char* kSource = "C:\\src";
constexpr const char* kInstall = "C:\\Korvane Zeb 5.1";

// Bytes from a text of hexadecimal pairs separated by blanks ("04 00 00 00 5C").
inline Bytes hex(const std::string& pairs) {
    Bytes out;
    std::istringstream in(pairs);
    std::string pair;
    while (in >> pair)
        out.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return out;
}

// One file entry's settings after it was added.
struct EntrySettings {
    std::int32_t level = 0;
    std::int32_t mode =
        0; // the backup mode: 0 replace, 1 back up and replace, 2 leave, 3 back up only
    bool processPaths = false;
    bool unixFormat = false;
};

class CatalogueTest : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        Platform::clearShownMessages();
        makeFolder("C:\\dist");
        label_ = std::make_shared<Platform::Label>();
        picture_ = std::make_shared<Platform::PictureBox>(1000, 20);
    }
    void TearDown() override {
        for (std::int32_t n : opened_)
            Platform::FileNumbers::close(n);
        MachineTest::TearDown();
    }

    // A new FileStore for the test store.
    ObjectRef newStore() {
        ObjectRef store = installer_test::create("VeskInstallerFileTools.FileStore");
        store->call("Initialise", {Variant(kStore)});
        return store;
    }
    // Adds C:\src + `name` (written with `content`) to the store's catalogue.
    void addFile(const ObjectRef& store, const std::string& name, const std::string& content) {
        writeFile(kSource + name, content);
        store->call("AddFile", {Variant(kSource + name)});
    }
    // The n-th file entry of a store (from 1).
    ObjectRef entry(const ObjectRef& store, std::int32_t n) {
        ObjectRef files = store->get("Files").toObject();
        ObjectRef list = files->get("AsCollection").toObject();
        return list->call("Item", {Variant(n)}).toObject();
    }
    // Authors and saves a store of one folder "\support" and the given files (name, content,
    // settings) below C:\src.
    struct Authored {
        std::string name, content;
        EntrySettings settings;
    };
    // The store is packed by the authoring tool from a manifest of these entries.
    void saveStore(const std::vector<Authored>& files,
                   std::vector<std::string> folders = {"\\support"}) {
        zebpack::Manifest manifest;
        manifest.source = kSource;
        manifest.folders = folders;
        for (const std::string& f : folders)
            makeFolder(kSource + f);
        for (const Authored& f : files) {
            writeFile(kSource + f.name, f.content);
            const EntrySettings& e = f.settings;
            manifest.files.push_back({f.name, e.level, e.mode, e.processPaths, e.unixFormat});
        }
        ASSERT_TRUE(zebpack::pack(manifest, kStore));
    }

    // Writes the installation record as an install run does.
    void record(const std::string& location = kInstall, std::int32_t level = 0,
                const std::string& source = kStore) {
        ObjectRef r = installer_test::create("VeskInstallerFileTools.FileRegistry");
        r->put("InstallLocation", Variant(location));
        r->put("GroupName", Variant("Korvane Zeb"));
        r->put("InstallationSource", Variant(source));
        r->put("InstallationLevel", Variant(level));
    }

    // Opens a file by number for the test's duration.
    Variant openNumber(const std::string& path,
                       Platform::Files::OpenMode mode = Platform::Files::OpenMode::Read) {
        std::int32_t n = Platform::FileNumbers::freeFile();
        EXPECT_EQ(Platform::FileNumbers::open(n, path, mode), Platform::ERROR_SUCCESS) << path;
        opened_.push_back(n);
        return Variant(n);
    }

    // The lists of one run over the store, read section by section from an open number.
    struct Sections {
        ObjectRef autoLoad, icons, directories, files;
        Variant number;
    };
    Sections readSections() {
        Sections s;
        s.number = openNumber(kStore);
        s.autoLoad = installer_test::create("VeskInstallerFileTools.AutoLoadInfos");
        s.icons = installer_test::create("VeskInstallerFileTools.Icons");
        s.directories = installer_test::create("VeskInstallerFileTools.Directories");
        s.files = installer_test::create("VeskInstallerFileTools.Files");
        for (const ObjectRef& list : {s.autoLoad, s.icons, s.directories, s.files})
            list->call("Read", {ref(s.number)});
        return s;
    }
    // Reads the store and installs its folders and files; gives Files.Install's result and
    // leaves the captions on `label_`.
    bool install() {
        label_->clearShown();
        Sections s = readSections();
        s.directories->call("Install", {Variant(ObjectRef(picture_))});
        bool ok = s.files
                      ->call("Install", {ref(s.number), Variant(ObjectRef(label_)),
                                         Variant(ObjectRef(picture_))})
                      .toBool();
        Platform::FileNumbers::close(s.number.toLong());
        return ok;
    }
    bool remove() {
        label_->clearShown();
        Sections s = readSections();
        bool ok = s.files
                      ->call("Remove", {ref(s.number), Variant(ObjectRef(label_)),
                                        Variant(ObjectRef(picture_))})
                      .toBool();
        s.directories->call("Remove", {Variant(ObjectRef(picture_))});
        Platform::FileNumbers::close(s.number.toLong());
        return ok;
    }

    Bytes bytesOf(const std::string& path) const {
        std::string text = readFile(path);
        return Bytes(text.begin(), text.end());
    }
    void writeBytes(const std::string& path, const Bytes& bytes) const {
        writeFile(path, std::string(bytes.begin(), bytes.end()));
    }
    std::string installed(const std::string& name) const { return readFile(kInstall + name); }
    // Whether a folder of the machine holds a temporary file of the file tools.
    bool holdsTemporaries(const std::string& folder) const {
        for (const auto& e : std::filesystem::directory_iterator(host(folder)))
            if (e.path().filename().string().find(".kz-new") != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<Platform::Label> label_;
    std::shared_ptr<Platform::PictureBox> picture_;
    std::vector<std::int32_t> opened_;
};

} // namespace filetools_test
