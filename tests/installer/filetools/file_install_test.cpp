// Installing and removing the catalogue's folders and files: the per-file decisions, the
// captions and the bar, backups, levels, processed files, and stores that are refused.
#include "catalogue_fixture.h"

using namespace filetools_test;

namespace {

// The mixed case is deliberate test data: files are compared under this name, while the captions
// show it in lower case.
const std::string kTarget = std::string(kInstall) + "\\support\\ZebWin.mnu";
const std::string kBackup = kTarget + " Backup";

class FileInstallTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        makeFolder(kInstall);
        record();
    }
    std::vector<std::string> captions() const { return label_->shown(); }
    // Whether the install folder holds nothing at all.
    bool installFolderEmpty() const { return std::filesystem::is_empty(host(kInstall)); }
};

TEST_F(FileInstallTest, FreshInstallCreatesFoldersAndFilesWithOneCaptionEach) {
    saveStore({{"\\support\\ZebWin.mnu", "menu", {}}, {"\\ReadMe.TXT", "read me", {}}},
              {"\\support", "\\support\\fonts"});
    ASSERT_TRUE(install());
    EXPECT_EQ(installed("\\support\\ZebWin.mnu"), "menu");
    EXPECT_EQ(installed("\\ReadMe.TXT"), "read me");
    EXPECT_TRUE(exists(std::string(kInstall) + "\\support\\fonts"));
    // A caption drops the leading backslash and is in lower case. Folders get no caption, so two
    // files give two lines.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Installing - support\\zebwin.mnu",
                                                    "Installing - readme.txt"}));
    EXPECT_FALSE(holdsTemporaries(std::string(kInstall) + "\\support"));
}

TEST_F(FileInstallTest, FileBarGrowsByOneStepPerFileAndStaysFull) {
    saveStore({{"\\a", "1", {}}, {"\\b", "2", {}}, {"\\c", "3", {}}, {"\\d", "4", {}}});
    ASSERT_TRUE(install());
    const auto& shapes = picture_->shapes();
    ASSERT_EQ(shapes.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_DOUBLE_EQ(shapes[n].x2, 250.0 * static_cast<double>(n + 1));
        EXPECT_DOUBLE_EQ(shapes[n].y2, 20.0);
        EXPECT_EQ(shapes[n].flags, "BF");
    }
}

TEST_F(FileInstallTest, FolderBarIsClearedAtTheEnd) {
    saveStore({}, {"\\one", "\\two"});
    Sections s = readSections();
    int before = picture_->clears();
    EXPECT_EQ(s.directories->call("Install", {Variant(ObjectRef(picture_))}), Variant(true));
    EXPECT_EQ(picture_->clears(), before + 2);
    EXPECT_TRUE(picture_->shapes().empty());
}

TEST_F(FileInstallTest, EmptyCatalogueDrawsNothingAndSucceeds) {
    saveStore({}, {});
    ASSERT_TRUE(install());
    EXPECT_TRUE(picture_->shapes().empty());
    EXPECT_TRUE(captions().empty());
    ASSERT_TRUE(remove());
}

// One row of the decision table: the installed copy before the run, the file's backup mode,
// the caption word, and the target and backup copy after it ("-" for none).
struct DecisionCase {
    const char* before; // "-" for none, "new" for the catalogue's own content, else an edit
    std::int32_t mode;
    // The caption up to the file name, including the dash and the blank after it.
    const char* word;
    const char* target;
    const char* backup;
};

// Test lists show the case by what sets it apart.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << "before " << c.before << ", mode " << c.mode;
}

// FileInstallTest already derives from the googletest base class, so the parameter comes in
// through WithParamInterface; TestWithParam would bring in that base a second time.
class DecisionTableTest : public FileInstallTest,
                          public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(DecisionTableTest, CaptionAndActionsFollowTheInstalledCopyAndTheMode) {
    const DecisionCase& c = GetParam();
    // The catalogue's content is the same in each row, so an installed copy reading "new" counts
    // as unchanged and any other text as an edit. The settings are level 0 and the row's mode.
    saveStore({{"\\support\\ZebWin.mnu", "new", {0, c.mode}}});
    if (std::string(c.before) != "-")
        writeFile(kTarget, c.before);
    ASSERT_TRUE(install());
    EXPECT_EQ(captions(), std::vector<std::string>{std::string(c.word) + "support\\zebwin.mnu"});
    // An absent file is turned into "-" so that one comparison covers both its existence and its
    // content.
    EXPECT_EQ(exists(kTarget) ? readFile(kTarget) : "-", c.target);
    EXPECT_EQ(exists(kBackup) ? readFile(kBackup) : "-", c.backup);
    EXPECT_FALSE(holdsTemporaries(std::string(kInstall) + "\\support"));
}

// The mode matters mainly once the copy was edited: mode 0 overwrites it, mode 1 moves it to the
// backup and writes the new file, mode 2 leaves it, and mode 3 moves it away and writes nothing.
// Without a copy, modes 0 and 2 both install, while mode 3 has nothing to store and skips. An
// unchanged copy is left alone and gets no backup.
INSTANTIATE_TEST_SUITE_P(Table, DecisionTableTest,
                         ::testing::Values(DecisionCase{"-", 0, "Installing - ", "new", "-"},
                                           DecisionCase{"new", 0, "Leaving - ", "new", "-"},
                                           DecisionCase{"edited", 0, "Updating - ", "new", "-"},
                                           DecisionCase{"new", 1, "Leaving - ", "new", "-"},
                                           DecisionCase{"edited", 1, "Keeping - ", "new", "edited"},
                                           DecisionCase{"edited", 2, "Skipping - ", "edited", "-"},
                                           DecisionCase{"-", 2, "Installing - ", "new", "-"},
                                           DecisionCase{"edited", 3, "Storing - ", "-", "edited"},
                                           DecisionCase{"-", 3, "Skipping - ", "-", "-"}));

TEST_F(FileInstallTest, ExistingBackupIsReplacedByTheNewOne) {
    saveStore({{"\\support\\ZebWin.mnu", "new", {0, 1}}});
    writeFile(kTarget, "edited");
    // There is one backup name per file, so an older backup has to give way; a plain rename onto
    // an existing name could fail here.
    writeFile(kBackup, "old backup");
    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(kBackup), "edited");
}

TEST_F(FileInstallTest, ReadOnlyInstalledFileIsStillUpdated) {
    saveStore({{"\\support\\ZebWin.mnu", "new", {}}});
    writeFile(kTarget, "edited");
    // Windows refuses to write to or delete a read-only file, so the installer has to deal with
    // the attribute before it can replace the copy.
    Platform::Files::setAttributes(kTarget, Platform::Files::FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(kTarget), "new");
}

TEST_F(FileInstallTest, PartialRunLeavesFilesOfItsOwnLevelAloneButReadsTheirBodies) {
    // Replaces the level 0 record from SetUp, so level 1 is now the run's own level.
    record(kInstall, 1);
    // The ignored file comes first on purpose. If its body were not read past, the contents of the
    // two files after it would come out shifted. Levels 0 and 2 are both installed, so a file is
    // left out only when its level equals the recorded one.
    saveStore({{"\\one.txt", "level one", {1}},
               {"\\zero.txt", "level zero", {0}},
               {"\\two.txt", "level two", {2}}});
    ASSERT_TRUE(install());
    EXPECT_FALSE(exists(std::string(kInstall) + "\\one.txt"));
    EXPECT_EQ(installed("\\zero.txt"), "level zero");
    EXPECT_EQ(installed("\\two.txt"), "level two");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Ignoring - one.txt", "Installing - zero.txt",
                                                    "Installing - two.txt"}));
}

TEST_F(FileInstallTest, EmptyFileIsCreatedEmptyAlsoWhenProcessed) {
    // The second file has processPaths set, so an empty body also goes through the expansion and
    // must still produce a file.
    saveStore({{"\\empty.txt", "", {}}, {"\\empty.ini", "", {0, 0, true}}});
    ASSERT_TRUE(install());
    EXPECT_TRUE(exists(std::string(kInstall) + "\\empty.txt"));
    EXPECT_EQ(installed("\\empty.txt"), "");
    EXPECT_TRUE(exists(std::string(kInstall) + "\\empty.ini"));
    EXPECT_EQ(installed("\\empty.ini"), "");
}

TEST_F(FileInstallTest, ProcessedFileIsExpandedAndRecognisedUnchangedByItsExpandedForm) {
    saveStore({{"\\zeb.ini", "home=%ZEB%\\support\n", {0, 0, true}},
               {"\\zeb.sh", "home=%ZEB%/support\n", {0, 0, true, true}}});
    ASSERT_TRUE(install());
    EXPECT_EQ(installed("\\zeb.ini"), "home=C:\\Korvane Zeb 5.1\\support\n");
    // In the unix form the backslashes of the expanded install path become slashes as well.
    EXPECT_EQ(installed("\\zeb.sh"), "home=C:/Korvane Zeb 5.1/support\n");
    // Installed again: both are the product's own, unchanged files.
    ASSERT_TRUE(install());
    // The installed text differs from the catalogue's raw body, which still holds %ZEB%. It is
    // recognised as unchanged only if the body is expanded before it is compared.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Leaving - zeb.ini", "Leaving - zeb.sh"}));
    // Edited, one is updated; removal then removes the unchanged one and keeps the edit.
    writeFile(std::string(kInstall) + "\\zeb.sh", "edited");
    ASSERT_TRUE(install());
    EXPECT_EQ(captions()[1], "Updating - zeb.sh");
    // The update just overwrote the first edit, so the file is edited again to give the removal
    // something to keep.
    writeFile(std::string(kInstall) + "\\zeb.sh", "edited");
    ASSERT_TRUE(remove());
    EXPECT_EQ(captions(), (std::vector<std::string>{"Removing - zeb.ini", "Keeping - zeb.sh"}));
    EXPECT_FALSE(exists(std::string(kInstall) + "\\zeb.ini"));
    EXPECT_EQ(installed("\\zeb.sh"), "edited");
}

TEST_F(FileInstallTest, FailedWriteKeepsTheInstalledFileAndReportsTheError) {
    // A name so long that no temporary file can be made beside it makes the new body
    // unwritable.
    const std::string name = "\\" + std::string(240, 'm') + ".mnu";
    const std::string target = std::string(kInstall) + name;
    saveStore({{name, "new", {}}});
    writeFile(target, "edited");
    Sections s = readSections();
    std::int32_t error = installer_test::errorNumberOf([&] {
        s.files->call("Install",
                      {ref(s.number), Variant(ObjectRef(label_)), Variant(ObjectRef(picture_))});
    });
    EXPECT_NE(error, 0);
    EXPECT_EQ(readFile(target), "edited");
}

TEST_F(FileInstallTest, TruncatedBodyShowsItsCaptionAndTheFormatMessageAndInstallsNothing) {
    saveStore({{"\\a.txt", "first", {}}, {"\\b.txt", "second", {}}, {"\\c.txt", "third", {}}});
    Bytes full = bytesOf(kStore);
    // Dropping the last three bytes cuts into the body of c.txt, the last file, and leaves the
    // entries before it whole.
    writeBytes(kStore, Bytes(full.begin(), full.end() - 3));
    EXPECT_FALSE(install());
    // Although c.txt comes third, its caption is the only one: the bodies are checked before any
    // file is installed, so a.txt is neither announced nor written.
    EXPECT_EQ(captions(), std::vector<std::string>{"Installing - c.txt"});
    EXPECT_EQ(Platform::shownMessages(),
              std::vector<std::string>{"Invalid File Format Detected - Exiting"});
    EXPECT_FALSE(exists(std::string(kInstall) + "\\a.txt"));
    EXPECT_FALSE(exists(std::string(kInstall) + "\\c.txt"));
}

// Names that would leave the install folder, each refused as an invalid store.
class RefusedNameTest : public FileInstallTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void expectRefused() {
        EXPECT_FALSE(install());
        EXPECT_EQ(Platform::shownMessages().size(), 1u);
        EXPECT_EQ(Platform::shownMessages()[0], "Invalid File Format Detected - Exiting");
        EXPECT_TRUE(installFolderEmpty());
        // The install folder lies directly below C:\, so a name climbing out of it with two dots
        // would end up here.
        EXPECT_FALSE(exists("C:\\evil"));
    }
};

TEST_P(RefusedNameTest, FileNameIsRefusedBeforeAnythingIsWritten) {
    ObjectRef store = newStore();
    // The good file comes first, so a check made file by file would already have installed it and
    // left the folder not empty.
    addFile(store, "\\good.txt", "good");
    addFile(store, "\\evil", "evil");
    store->call("MakePathsRelative", {Variant(kSource)});
    // The name is changed only after the paths were made relative, so the parameter goes into the
    // store just as given. The packing helper is no use here, as it also creates each file under
    // its catalogue name.
    entry(store, 2)->put("FileName", Variant(GetParam()));
    ASSERT_TRUE(store->call("Save").toBool());
    expectRefused();
}

TEST_P(RefusedNameTest, FolderNameIsRefusedBeforeAnythingIsCreated) {
    ObjectRef store = newStore();
    store->call("AddDirectory", {Variant("\\good")});
    store->call("AddDirectory", {Variant(GetParam())});
    ASSERT_TRUE(store->call("Save").toBool());
    label_->clearShown();
    Sections s = readSections();
    EXPECT_FALSE(s.directories->call("Install", {Variant(ObjectRef(picture_))}).toBool());
    EXPECT_TRUE(installFolderEmpty());
}

// Each name runs through both tests above. Besides climbing with two dots, the list covers a
// missing leading backslash, empty parts, a single dot, a drive letter, and forward slashes, which
// Windows also takes as separators.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("\\..\\..\\evil", "\\sub\\..\\..\\..\\evil", "evil", "",
                                           "\\", "\\a\\\\b", "\\a\\", "\\.\\a", "\\C:\\evil",
                                           "\\a/../../evil"));

TEST_F(FileInstallTest, RemoveDeletesOnlyFilesUnchangedSinceInstallation) {
    // With level 1 recorded, other.txt is ignored by both runs. The file written under its name
    // later is therefore not the installer's to remove.
    record(kInstall, 1);
    saveStore({{"\\support\\same.txt", "same", {}},
               {"\\support\\edited.txt", "original", {}},
               {"\\support\\missing.txt", "gone", {}},
               {"\\support\\other.txt", "level one", {1}}});
    ASSERT_TRUE(install());
    writeFile(std::string(kInstall) + "\\support\\edited.txt", "changed");
    writeFile(std::string(kInstall) + "\\support\\other.txt", "not ours");
    Platform::Files::deleteFile(std::string(kInstall) + "\\support\\missing.txt");
    // A kept, missing or ignored file is not a failure, so the run still gives true.
    ASSERT_TRUE(remove());
    EXPECT_EQ(captions(), (std::vector<std::string>{
                              "Removing - support\\same.txt", "Keeping - support\\edited.txt",
                              "Missing - support\\missing.txt", "Ignoring - support\\other.txt"}));
    EXPECT_FALSE(exists(std::string(kInstall) + "\\support\\same.txt"));
    EXPECT_EQ(installed("\\support\\edited.txt"), "changed");
    // The folder still holds kept files, so it stays.
    EXPECT_TRUE(exists(std::string(kInstall) + "\\support"));
}

TEST_F(FileInstallTest, RemoveOfAnUntouchedInstallationLeavesTheInstallFolderEmpty) {
    // The parent is listed before its subfolder. A folder can be removed only when empty, so
    // removal has to take deep before support, and the files before both.
    saveStore({{"\\support\\a.txt", "a", {}}, {"\\support\\deep\\b.txt", "b", {}}},
              {"\\support", "\\support\\deep"});
    ASSERT_TRUE(install());
    ASSERT_TRUE(remove());
    EXPECT_TRUE(installFolderEmpty());
}

} // namespace

namespace {

TEST_F(FileInstallTest, MissingProgressObjectsAreAnErrorNotACrash) {
    saveStore({{"\\a.txt", "a", {}}});
    Sections s = readSections();
    EXPECT_EQ(installer_test::errorNumberOf(
                  [&] { s.directories->call("Install", {Variant(ObjectRef())}); }),
              ErrorNumber::kObjectRequired);
    EXPECT_EQ(installer_test::errorNumberOf([&] {
                  s.files->call("Install", {ref(s.number), Variant(ObjectRef()),
                                            Variant(ObjectRef(picture_))});
              }),
              ErrorNumber::kObjectRequired);
}

} // namespace
