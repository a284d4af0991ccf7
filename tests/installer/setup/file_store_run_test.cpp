// Whole install and remove runs of FileStore on the product's store: the phases and their
// captions, the installation record, the host profile, and stores and folders that are
// refused before anything changes.
#include "setup_fixture.h"

using namespace setup_test;
using Platform::Registry::HKEY_CURRENT_USER;
using Platform::Registry::HKEY_LOCAL_MACHINE;

namespace {

class FileStoreRunTest : public SetupTest {
  protected:
    // Clears the label first, so captions() afterwards holds this run alone. The store is opened
    // anew each time and therefore reads whatever the test last wrote to kStore. An error raised
    // by the run passes through to the caller, while a refusal comes back as false.
    bool install(bool files, bool profile, bool icons = false, bool autoLoader = false,
                 const std::string& folder = kInstall, std::int32_t level = 0) {
        label_->clearShown();
        ObjectRef store = fileStore();
        return store
            ->call("Install", {Variant(folder), Variant("Korvane Zeb"), Variant(level),
                               Variant(ObjectRef(label_)), Variant(ObjectRef(bar_)), Variant(files),
                               Variant(profile), Variant(icons), Variant(autoLoader)})
            .toBool();
    }
    bool remove(const std::string& folder = kInstall) {
        label_->clearShown();
        ObjectRef store = fileStore();
        return store
            ->call("Remove", {Variant(folder), Variant("Korvane Zeb"), Variant(std::int32_t(0)),
                              Variant(ObjectRef(label_)), Variant(ObjectRef(bar_))})
            .toBool();
    }
    // A value of the installation record, read through FileRegistry ("" when missing).
    std::string record(const char* name) {
        return installer_test::create("VeskInstallerFileTools.FileRegistry")->get(name).toString();
    }
    // The data is read as raw bytes, so it is cut at the first NUL; without one, find gives npos
    // and the whole text is kept. "<missing>" tells an absent value from an empty one.
    std::string userText(const std::string& path, const std::string& name) {
        Platform::DWORD type = 0;
        std::string data;
        if (!readValue(HKEY_CURRENT_USER, path, name, type, data))
            return "<missing>";
        return data.substr(0, data.find('\0'));
    }
    std::vector<std::string> captions() const { return label_->shown(); }
    std::string installed(const std::string& name) const { return readFile(kInstall + name); }
};

// Every run that gets past opening the store shows these in this order, right after "Installing
// ...".
const std::vector<std::string> kSectionCaptions{"Reading Auto Load Information ...",
                                                "Reading Icon Information ...",
                                                "Reading Directory Information ..."};

TEST_F(FileStoreRunTest, InstallWithoutChoicesReadsTheSectionsAndWritesOnlyTheRecord) {
    EXPECT_TRUE(install(false, false));
    std::vector<std::string> expected{"Installing ..."};
    expected.insert(expected.end(), kSectionCaptions.begin(), kSectionCaptions.end());
    expected.push_back("Reading File Information ...");
    expected.push_back("Installation Complete");
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(record("InstallLocation"), kInstall);
    EXPECT_EQ(record("GroupName"), "Korvane Zeb");
    EXPECT_EQ(record("InstallationSource"), kStore);
    EXPECT_EQ(record("InstallationLevel"), "0");
    // The record names the install folder, yet without the files choice the folder itself is not
    // made.
    EXPECT_FALSE(exists(kInstall));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kZebProfile));
}

TEST_F(FileStoreRunTest, InstallOfFilesCreatesTheFoldersAndFilesBetweenTheirPhases) {
    makeFolder(kInstall);
    EXPECT_TRUE(install(true, false));
    // captions() returns a copy by value; binding it to a const reference keeps that one copy
    // alive to the end of the test.
    const std::vector<std::string>& c = captions();
    ASSERT_GE(c.size(), 8u);
    // Indexes 0 to 3 are "Installing ..." and the three section captions, so the phases that the
    // files choice adds start at 4.
    EXPECT_EQ(c[4], "Creating Directory Structure ...");
    EXPECT_EQ(c[5], "Reading File Information ...");
    EXPECT_EQ(c[6], "Installing Files ...");
    EXPECT_EQ(c[7], "Installing - readme.txt");
    EXPECT_EQ(c.back(), "Installation Complete");
    EXPECT_EQ(installed("\\support\\zeb.ini"), "home=C:\\Korvane Zeb\n");
    EXPECT_EQ(installed("\\bin\\zeb.kvx"), "module");
}

TEST_F(FileStoreRunTest, ProfileOnlyCreatesTheProductProfileFromTheCurrentOne) {
    EXPECT_TRUE(install(false, true));
    // Only "Installation Complete" may follow the profile phase, hence the last caption but one.
    EXPECT_EQ(captions()[captions().size() - 2], "Creating Default Korvane Zeb Profile ...");
    const std::string general = std::string(kZebProfile) + "\\General";
    // The product's support folder goes in front of the path that was already there.
    EXPECT_EQ(userText(general, "KORV"),
              "C:\\Korvane Zeb\\support;C:\\Program Files\\Korvane\\Support");
    Platform::DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(HKEY_CURRENT_USER, general, "NoStartUpDialog", type, data));
    EXPECT_EQ(type, Platform::Registry::REG_DWORD);
    // A DWORD of 1 is stored low byte first. The length 4 must be given, or the string would end
    // at its first NUL.
    EXPECT_EQ(data, std::string("\1\0\0\0", 4));
    EXPECT_EQ(userText(std::string(kZebProfile) + "\\General Configuration", "MenuFile"),
              "C:\\Korvane Zeb\\support\\zebwin");
    EXPECT_FALSE(exists(kInstall));
    // A second run extends the profile instead of adding the folder again.
    EXPECT_TRUE(install(false, true));
    EXPECT_EQ(userText(general, "KORV"),
              "C:\\Korvane Zeb\\support;C:\\Program Files\\Korvane\\Support");
}

TEST_F(FileStoreRunTest, SecondInstallRewritesTheRecord) {
    EXPECT_TRUE(install(false, false));
    // Both the folder and the level differ from the first run, so a value left over from it would
    // show.
    EXPECT_TRUE(install(false, false, false, false, "D:\\Other", 1));
    EXPECT_EQ(record("InstallLocation"), "D:\\Other");
    EXPECT_EQ(record("InstallationLevel"), "1");
}

TEST_F(FileStoreRunTest, RemoveDeletesUnchangedFilesEmptyFoldersAndTheProductKey) {
    makeFolder(kInstall);
    ASSERT_TRUE(install(true, true));
    // The edit makes this file differ from what was installed, so the removal must keep it, and
    // with it the install folder. The support and bin folders hold only unchanged files and go.
    writeFile(std::string(kInstall) + "\\readme.txt", "my notes");
    EXPECT_TRUE(remove());
    EXPECT_EQ(captions().front(), "Removing ...");
    EXPECT_EQ(captions().back(), "Remove Complete");
    EXPECT_EQ(installed("\\readme.txt"), "my notes");
    EXPECT_FALSE(exists(std::string(kInstall) + "\\support"));
    EXPECT_FALSE(exists(std::string(kInstall) + "\\bin"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kZebProfile)); // no run removes the profile
}

// Every cut of the store: the run either refuses the store before anything changes, or the
// store still reads whole (a cut inside the last body never does).
TEST_F(FileStoreRunTest, EveryCutOffStoreIsRefusedBeforeAnythingChanges) {
    makeFolder(kInstall);
    writeFile(std::string(kInstall) + "\\readme.txt", "my notes");
    const std::string whole = storeBytes();
    // Both hives are compared as text with these copies after each cut, so even a single value
    // written by a refused run is found.
    const std::string hklm = hiveText("HKEY_LOCAL_MACHINE");
    const std::string hkcu = hiveText("HKEY_CURRENT_USER");
    // Runs from an empty file to one byte short of the whole store, and the install must return
    // false at every length.
    for (std::size_t keep = 0; keep < whole.size(); ++keep) {
        SCOPED_TRACE("store cut to " + std::to_string(keep) + " bytes");
        writeFile(kStore, whole.substr(0, keep));
        // Emptied for each cut, so that the comparison below proves this run showed exactly one
        // message.
        Platform::clearShownMessages();
        EXPECT_FALSE(install(true, true));
        EXPECT_EQ(captions(), std::vector<std::string>{"Installing ..."});
        EXPECT_EQ(Platform::shownMessages(),
                  std::vector<std::string>{"Invalid File Format Detected - Exiting"});
        EXPECT_EQ(installed("\\readme.txt"), "my notes");
        EXPECT_FALSE(exists(std::string(kInstall) + "\\support"));
        EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), hklm);
        EXPECT_EQ(hiveText("HKEY_CURRENT_USER"), hkcu);
        EXPECT_FALSE(remove());
        EXPECT_EQ(installed("\\readme.txt"), "my notes");
        // Stops at the first bad cut, since the following ones would mostly repeat the same
        // report.
        if (HasFailure())
            break;
    }
}

TEST_F(FileStoreRunTest, UnusableInstallFoldersAreRefusedBeforeAnythingChanges) {
    const std::string hklm = hiveText("HKEY_LOCAL_MACHINE");
    // Covers an empty folder, a bare drive or root, paths without a drive or without a root, a
    // climb above the root, a trailing backslash and a drive that is not a letter.
    for (const char* folder :
         {"", "C:", "C:\\", "Zeb", "\\Zeb", "C:Zeb", "C:\\Zeb\\..\\..", "C:\\Zeb\\", "1:\\Zeb"}) {
        SCOPED_TRACE(folder);
        // These folders raise an error, unlike a cut store, which shows a message and returns
        // false.
        EXPECT_EQ(installer_test::errorNumberOf([&] { install(true, true, false, false, folder); }),
                  ErrorNumber::kInvalidProcedureCall);
        EXPECT_EQ(installer_test::errorNumberOf([&] { remove(folder); }),
                  ErrorNumber::kInvalidProcedureCall);
        EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), hklm);
    }
    // Where the files would have landed had "C:" been taken as the folder: "C:" plus "\support".
    EXPECT_FALSE(exists("C:\\support"));
    EXPECT_FALSE(exists("C:\\readme.txt"));
}

TEST_F(FileStoreRunTest, MissingStoreEndsTheRunWithError53AndNoRecord) {
    std::filesystem::remove(host(kStore));
    EXPECT_EQ(installer_test::errorNumberOf([&] { install(true, true); }),
              ErrorNumber::kFileNotFound);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

// A body that no longer has its recorded checksum when an update is to write it: the run
// ends with the format message before anything that follows the files, and the user's
// edited file stays as it was. Both a plain file and one whose macros are expanded.
TEST_F(FileStoreRunTest, ChangedBodyOfAFileToBeUpdatedEndsTheRunAndKeepsTheFile) {
    // The bodies end the store in catalogue order.
    std::size_t bodies = 0;
    for (const ProductFile& f : productFiles())
        bodies += std::string(f.content).size();
    const std::string whole = storeBytes();
    makeFolder(kInstall);
    ASSERT_TRUE(install(true, false));
    // Start of the first body. With a store of 500 bytes and bodies of 10 and 6, the first starts
    // at 484 and the second at 494.
    std::size_t at = whole.size() - bodies;
    for (const ProductFile& f : productFiles()) {
        const std::size_t body = at;
        // Must come before the skip below, or every later body offset would be short by the
        // skipped file's size.
        at += std::string(f.content).size();
        if (f.backupMode != 0)
            continue;
        SCOPED_TRACE(f.name);
        // Without an edit the installed file would already match the store and the run would have
        // no reason to write the body.
        writeFile(std::string(kInstall) + f.name, "my edit");
        std::string changed = whole;
        // Changes the second byte, so a file tested here needs at least two bytes; with one, the
        // change would fall into the next body.
        changed[body + 1] = static_cast<char>(changed[body + 1] ^ 0x20);
        writeFile(kStore, changed);
        Platform::clearShownMessages();
        // All choices are on, so that a run which wrongly carried on would go on to create the
        // profile checked for below.
        EXPECT_FALSE(install(true, true, true, true));
        EXPECT_EQ(Platform::shownMessages(),
                  std::vector<std::string>{"Invalid File Format Detected - Exiting"});
        // Captions show the name without its leading backslash and in lower case:
        // "\support\ZebWin.mnu" becomes "support\zebwin.mnu".
        std::string shown = std::string(f.name).substr(1);
        for (char& c : shown)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(captions().back(), "Updating - " + shown);
        EXPECT_EQ(installed(f.name), "my edit");
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kZebProfile));
        // No partly written file under a temporary name may stay behind in any folder of the
        // installation.
        for (const auto& e : std::filesystem::recursive_directory_iterator(host(kInstall)))
            EXPECT_EQ(e.path().filename().string().find(".kz-new-"), std::string::npos) << e.path();
        writeFile(kStore, whole);
        // With the whole store back, this install replaces "my edit", so the next file starts from
        // a complete installation.
        ASSERT_TRUE(install(true, false));
    }
}

} // namespace
