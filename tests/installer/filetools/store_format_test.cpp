// The store file's byte layout: golden stores, round trips, truncated and malformed stores.
#include "catalogue_fixture.h"

using namespace filetools_test;

namespace {

// A store of one folder \doc and one file \doc\a.txt ("hi", level 1, backed up before it is
// replaced, paths processed, Windows form), as authored from C:\src.
const char* kOneFolderOneFile =
    "00 00 00 00 "                                            // no auto-load entries
    "00 00 00 00 "                                            // no shortcuts
    "01 00 00 00  04 00 00 00 5C 64 6F 63 "                   // one folder: \doc
    "01 00 00 00  0A 00 00 00 5C 64 6F 63 5C 61 2E 74 78 74 " // one file: \doc\a.txt
    "02 00 00 00 "                                            // FileSize 2
    "AC 2A 93 D8 "                                            // CheckSum: CRC-32 of "hi"
    "01 00 00 00 "                                            // InstallationLevel 1
    "FF FF  00 00 "                                           // ProcessPaths True, UnixFormat False
    "01 00 00 00 "                                            // backup mode 1
    "68 69";                                                  // the body

// A store holds auto-load entries, shortcuts, folders and files in this order, each section led by
// a four-byte count with the low byte first, and the file bodies after the last record. The lists
// read from one shared file number, so they have to be read in that order.
class StoreFormatTest : public CatalogueTest {};

TEST_F(StoreFormatTest, FreshStoreSavesAsFourEmptyCounts) {
    ObjectRef store = newStore();
    ASSERT_TRUE(store->call("Save").toBool());
    EXPECT_EQ(bytesOf(kStore), hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

// Each Read takes four bytes and leaves the number at the next section. A count of zero is a valid
// list and answers True, unlike a count that is missing.
TEST_F(StoreFormatTest, EmptyStoreReadsAsFourEmptyLists) {
    writeBytes(kStore, Bytes(16, 0));
    Variant n = openNumber(kStore);
    for (const char* list : {"AutoLoadInfos", "Icons", "Directories", "Files"}) {
        ObjectRef l = installer_test::create(std::string("VeskInstallerFileTools.") + list);
        EXPECT_EQ(l->call("Read", {ref(n)}), Variant(true)) << list;
    }
}

// Pins the writer to the fixed layout byte for byte; a round trip alone would miss a change made
// to reader and writer alike.
TEST_F(StoreFormatTest, OneFolderAndOneFileSaveAsGoldenBytes) {
    saveStore({{"\\doc\\a.txt", "hi", {1, 1, true, false}}}, {"\\doc"});
    EXPECT_EQ(bytesOf(kStore), hex(kOneFolderOneFile));
}

TEST_F(StoreFormatTest, GoldenStoreLoadsWithEveryField) {
    writeBytes(kStore, hex(kOneFolderOneFile));
    ObjectRef store = newStore();
    // Load also takes in the bodies, which is what allows the Save at the end of this test; Read
    // leaves them out.
    ASSERT_TRUE(store->call("Load").toBool());
    ObjectRef e = entry(store, 1);
    EXPECT_EQ(e->get("FileName"), Variant("\\doc\\a.txt"));
    EXPECT_EQ(e->get("FileSize"), Variant(std::int32_t(2)));
    // The bytes AC 2A 93 D8 are stored low byte first and give 0xD8932AAC, which is negative as
    // the signed Long the property returns.
    EXPECT_EQ(e->get("CheckSum"), Variant(std::int32_t(0xD8932AAC)));
    EXPECT_EQ(e->get("InstallationLevel"), Variant(std::int32_t(1)));
    // True is stored as FF FF, which is -1 in 16 bits. The raw value is compared because a
    // conversion to bool would hide a 1 in its place.
    EXPECT_EQ(e->get("ProcessPaths").rawBoolean(), -1);
    EXPECT_EQ(e->get("UnixFormat").rawBoolean(), 0);
    EXPECT_TRUE(e->get("BackupAndReplace").toBool());
    // Saving what was loaded gives the same bytes, bodies included.
    ASSERT_TRUE(store->call("Save").toBool());
    EXPECT_EQ(bytesOf(kStore), hex(kOneFolderOneFile));
}

// Macros must reach the store unexpanded, since the folders they stand for are known on the target
// machine and not where the store is made.
TEST_F(StoreFormatTest, ShortcutsAndAutoLoadEntriesRoundTripUnexpanded) {
    ObjectRef store = newStore();
    store->call("AddAutoLoadInfo", {Variant("Zeb"), Variant("%ZEB%\\zeb.kvx"), Variant("ZEB")});
    store->call("AddIcon", {Variant("Zeb Help"), Variant("%ZEB%\\help.txt"), Variant("-q"),
                            Variant("%ZEB%"), Variant("%KORV%\\korv.ico"), Variant(true),
                            Variant(false), Variant(true), Variant(false)});
    ASSERT_TRUE(store->call("Save").toBool());
    // One entry, then the title with its length 3, then the length of the path: %ZEB%\zeb.kvx has
    // 13 characters, which is 0D.
    Bytes expected = hex("01 00 00 00  03 00 00 00 5A 65 62  0D 00 00 00");
    for (char c : std::string("%ZEB%\\zeb.kvx"))
        expected.push_back(static_cast<std::uint8_t>(c));
    Bytes saved = bytesOf(kStore);
    // Ends the test if the store is too short, because the next line takes that many bytes from
    // it.
    ASSERT_GE(saved.size(), expected.size());
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<long>(expected.size())), expected);

    // A new catalogue object, so the values below come from the file and not from the object that
    // wrote them.
    ObjectRef back = newStore();
    ASSERT_TRUE(back->call("Read").toBool());
    ObjectRef icons = back->get("Icons").toObject()->get("AsCollection").toObject();
    ObjectRef icon = icons->call("Item", {Variant(1)}).toObject();
    EXPECT_EQ(icon->get("RawShortcutTitle"), Variant("Zeb Help"));
    EXPECT_EQ(icon->get("RawIconPath"), Variant("%KORV%\\korv.ico"));
    EXPECT_EQ(icon->get("RawParameters"), Variant("-q"));
    // The flags alternate between True and False, so two neighbours swapped in the layout would
    // show.
    EXPECT_EQ(icon->get("InstallOnMachine").rawBoolean(), -1);
    EXPECT_EQ(icon->get("InstallOnDesktop").rawBoolean(), 0);
    EXPECT_EQ(icon->get("InstallInStartMenu").rawBoolean(), -1);
    EXPECT_EQ(icon->get("InstallInProgramGroup").rawBoolean(), 0);
    ObjectRef autoLoad = back->get("AutoLoadInfos").toObject()->get("AsCollection").toObject();
    EXPECT_EQ(autoLoad->call("Item", {Variant(1)}).toObject()->get("RawAppPath"),
              Variant("%ZEB%\\zeb.kvx"));
}

// A catalogue read this way has one file record but no body to go with it. Saving it would write a
// store that cannot be installed, so Save has to refuse before it touches the old file.
TEST_F(StoreFormatTest, ReadGivesTheRecordsWithoutBodies) {
    writeBytes(kStore, hex(kOneFolderOneFile));
    ObjectRef store = newStore();
    ASSERT_TRUE(store->call("Read").toBool());
    EXPECT_EQ(entry(store, 1)->get("FileName"), Variant("\\doc\\a.txt"));
    // Without bodies the catalogue cannot be saved, and the store on disk stays as it was.
    EXPECT_FALSE(store->call("Save").toBool());
    EXPECT_EQ(bytesOf(kStore), hex(kOneFolderOneFile));
    EXPECT_FALSE(holdsTemporaries("C:\\dist"));
}

TEST_F(StoreFormatTest, SizeZeroFileTakesNoBodyBytes) {
    ObjectRef store = newStore();
    addFile(store, "\\empty.txt", "");
    // Files are added under their source paths; dropping the source folder leaves \empty.txt, the
    // 10 characters counted below.
    store->call("MakePathsRelative", {Variant(kSource)});
    ASSERT_TRUE(store->call("Save").toBool());
    Bytes saved = bytesOf(kStore);
    // 3 counts of 0, the file count, then the record: text, 3 Longs, 2 flags, a Long.
    EXPECT_EQ(saved.size(), 16u + 4 + 10 + 12 + 4 + 4);
    ObjectRef back = newStore();
    ASSERT_TRUE(back->call("Load").toBool());
    // An empty body must count as a body that was loaded, not as a missing one, or this Save would
    // refuse as it does after a plain Read.
    ASSERT_TRUE(back->call("Save").toBool());
    EXPECT_EQ(bytesOf(kStore), saved);
}

// Files.Load of a store cut off at `cut` bytes: its result and how many entries it kept.
struct Truncation {
    std::size_t keep; // bytes of the golden store kept
    bool loads;
    // A record counts as kept once it is read whole, even if its body then fails.
    std::int32_t entries;
};

// Test lists show the case by what sets it apart.
void PrintTo(const Truncation& c, std::ostream* os) {
    *os << "first " << c.keep << " bytes";
}

class TruncatedStoreTest : public StoreFormatTest,
                           public ::testing::WithParamInterface<Truncation> {};

// The three earlier sections take the first 20 bytes. No cut reaches into them, so they read
// normally and bring the number to the file count, and the result belongs to the Files list alone.
TEST_P(TruncatedStoreTest, FailsAtTheFirstRecordOrBodyCutOff) {
    Bytes golden = hex(kOneFolderOneFile);
    Bytes cut(golden.begin(), golden.begin() + static_cast<long>(GetParam().keep));
    writeBytes(kStore, cut);
    Variant n = openNumber(kStore);
    for (const char* list : {"AutoLoadInfos", "Icons", "Directories"})
        installer_test::create(std::string("VeskInstallerFileTools.") + list)
            ->call("Load", {ref(n)});
    ObjectRef files = installer_test::create("VeskInstallerFileTools.Files");
    EXPECT_EQ(files->call("Load", {ref(n)}).toBool(), GetParam().loads);
    EXPECT_EQ(files->get("AsCollection").toObject()->get("Count"), Variant(GetParam().entries));
}

// The record ends at byte 58 and the body at 60. Cuts at 59 and 58 therefore keep the entry and
// lose the body, 40 ends two bytes into FileSize, which spans bytes 38 to 42, and 26 ends before
// the name's characters begin.
INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedStoreTest,
                         ::testing::Values(Truncation{60, true, 1},  // whole store
                                           Truncation{59, false, 1}, // body cut off
                                           Truncation{58, false, 1}, // body missing
                                           Truncation{40, false, 0}, // inside the record
                                           Truncation{26, false, 0}  // inside the name
                                           ));

// All records stand before the first body, so cutting two bytes off the end leaves three entries
// but only half of the last body, "cc".
TEST_F(StoreFormatTest, StoreCutInsideTheThirdBodyLoadsTwoBodies) {
    ObjectRef store = newStore();
    addFile(store, "\\a", "aaaa");
    addFile(store, "\\b", "bbbb");
    addFile(store, "\\c", "cccc");
    store->call("MakePathsRelative", {Variant(kSource)});
    ASSERT_TRUE(store->call("Save").toBool());
    Bytes full = bytesOf(kStore);
    writeBytes(kStore, Bytes(full.begin(), full.end() - 2));
    ObjectRef back = newStore();
    back->call("Load");
    // The third body is missing, so the body list does not match and Save refuses.
    EXPECT_EQ(back->get("Files").toObject()->get("AsCollection").toObject()->get("Count"),
              Variant(std::int32_t(3)));
    // Refusing here keeps a damaged store from being written out again as if it were complete.
    EXPECT_FALSE(back->call("Save").toBool());
}

// Malformed sections: what Directories.Read gives and how many folders it kept.
struct Malformed {
    const char* what;
    const char* bytes;
    // Whether Read succeeds and how many folders stay are separate: a failed Read can still leave
    // folders in the list.
    bool reads;
    std::int32_t folders;
};

// Test lists show the case by its name.
void PrintTo(const Malformed& c, std::ostream* os) {
    *os << c.what;
}

class MalformedSectionTest : public StoreFormatTest,
                             public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedSectionTest, ReadsAsFarAsTheBytesAllow) {
    writeBytes(kStore, hex(GetParam().bytes));
    Variant n = openNumber(kStore);
    ObjectRef dirs = installer_test::create("VeskInstallerFileTools.Directories");
    EXPECT_EQ(dirs->call("Read", {ref(n)}).toBool(), GetParam().reads);
    // The folders read before the failure stay in the list and install.
    record();
    makeFolder(kInstall);
    dirs->call("Install", {Variant(ObjectRef(picture_))});
    EXPECT_EQ(exists(std::string(kInstall) + "\\a"), GetParam().folders == 1);
}

// A negative count reads as an empty list and succeeds. A count of 2147483647 followed by one
// folder keeps that folder and fails at the missing second one. Text lengths of -2 or beyond the
// end fail without keeping anything, and an empty store fails because it has not even a count.
INSTANTIATE_TEST_SUITE_P(Sections, MalformedSectionTest,
                         ::testing::Values(Malformed{"negative count", "FF FF FF FF", true, 0},
                                           Malformed{"count beyond the store",
                                                     "FF FF FF 7F 02 00 00 00 5C 61", false, 1},
                                           Malformed{"negative text length",
                                                     "01 00 00 00 FE FF FF FF", false, 0},
                                           Malformed{"text longer than the store",
                                                     "01 00 00 00 FF FF FF 7F 5C", false, 0},
                                           Malformed{"empty store", "", false, 0}),
                         [](const auto& info) {
                             // Google Test allows letters, digits and underscores in a test name,
                             // so "negative count" becomes negative_count.
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The 16 bytes after the size fill up the checksum, level, flags and mode, so the record is
// complete and the size of -1 is the one reason for it to fail.
TEST_F(StoreFormatTest, NegativeFileSizeFailsTheRecord) {
    writeBytes(kStore, hex("01 00 00 00  02 00 00 00 5C 61  FF FF FF FF  00 00 00 00 00 00 00 00 "
                           "00 00 00 00 00 00 00 00"));
    Variant n = openNumber(kStore);
    ObjectRef files = installer_test::create("VeskInstallerFileTools.Files");
    EXPECT_FALSE(files->call("Read", {ref(n)}).toBool());
}

// A number that was never opened gives False and no error, unlike a store file that is missing,
// which raises one.
TEST_F(StoreFormatTest, ReadWithANumberThatNamesNoFileIsFalse) {
    ObjectRef files = installer_test::create("VeskInstallerFileTools.Files");
    Variant n = std::int32_t(77);
    EXPECT_EQ(files->call("Read", {ref(n)}), Variant(false));
}

// The three views of each stored backup mode.
struct ModeViews {
    std::int32_t mode;
    bool replace, backupAndReplace, backupOnly;
};

// Test lists show the case by what sets it apart.
void PrintTo(const ModeViews& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class BackupModeTest : public StoreFormatTest, public ::testing::WithParamInterface<ModeViews> {};

TEST_P(BackupModeTest, StoredModeReadsAsItsViews) {
    // One file \a of size zero with everything before the mode set to zero. No body is needed, and
    // the mode appended below completes the record.
    Bytes store = hex("01 00 00 00  02 00 00 00 5C 61  00 00 00 00  00 00 00 00  00 00 00 00 "
                      "00 00 00 00");
    // Shifting the unsigned value gives the bytes low first for negative modes too: -1 becomes FF
    // FF FF FF.
    std::uint32_t mode = static_cast<std::uint32_t>(GetParam().mode);
    for (int i = 0; i < 4; ++i)
        store.push_back(static_cast<std::uint8_t>(mode >> (8 * i)));
    writeBytes(kStore, store);
    Variant n = openNumber(kStore);
    ObjectRef files = installer_test::create("VeskInstallerFileTools.Files");
    ASSERT_TRUE(files->call("Read", {ref(n)}).toBool());
    ObjectRef e = files->get("AsCollection").toObject()->call("Item", {Variant(1)}).toObject();
    EXPECT_EQ(e->get("Replace").toBool(), GetParam().replace);
    EXPECT_EQ(e->get("BackupAndReplace").toBool(), GetParam().backupAndReplace);
    EXPECT_EQ(e->get("BackupOnly").toBool(), GetParam().backupOnly);
}

// Replace holds for modes 0 and 1, as backing up first still replaces the file; BackupAndReplace
// holds for 1 and BackupOnly for 3. Mode 2 and values outside 0 to 3 answer False to all three, so
// an unknown mode never leads to a replacement.
INSTANTIATE_TEST_SUITE_P(
    Modes, BackupModeTest,
    ::testing::Values(ModeViews{0, true, false, false}, ModeViews{1, true, true, false},
                      ModeViews{2, false, false, false}, ModeViews{3, false, false, true},
                      ModeViews{7, false, false, false}, ModeViews{-1, false, false, false}));

TEST_F(StoreFormatTest, ModeIsSetOnlyByExactlyTrue) {
    ObjectRef b = installer_test::create("VeskInstallerFileTools.Backup");
    // True is -1 here, so the number 1 does not count as True; for Replace it turns replacing off.
    b->put("Replace", Variant(std::int32_t(1)));
    EXPECT_FALSE(b->get("Replace").toBool()); // mode 2
    b->put("BackupAndReplace", Variant(std::int32_t(1)));
    EXPECT_FALSE(b->get("BackupAndReplace").toBool());
    // Sets mode 3, which the False given to BackupAndReplace further down must not disturb.
    b->put("BackupOnly", Variant(true));
    EXPECT_TRUE(b->get("BackupOnly").toBool());
    b->put("BackupAndReplace", Variant(false)); // leaves the mode
    EXPECT_TRUE(b->get("BackupOnly").toBool());
    // Goes to mode 0, replacing without a backup, so BackupAndReplace reads False right after it.
    b->put("Replace", Variant(true));
    EXPECT_TRUE(b->get("Replace").toBool());
    EXPECT_FALSE(b->get("BackupAndReplace").toBool());
}

// C:\src has six characters, and six are dropped from both names though the second does not start
// with that folder: the text is cut by length and not compared.
TEST_F(StoreFormatTest, MakePathRelativeDropsAsManyCharactersAsTheFolderHas) {
    ObjectRef name = installer_test::create("VeskInstallerFileTools.FileName");
    for (const char* full : {"C:\\src\\doc\\a.txt", "D:\\xyz\\doc\\a.txt"}) {
        name->put("FileName", Variant(full));
        name->call("MakePathRelative", {Variant("C:\\src")});
        EXPECT_EQ(name->get("FileName"), Variant("\\doc\\a.txt")) << full;
    }
}

// Without emptying the lists first, the second Read would add the same file again and the count
// would be 2.
TEST_F(StoreFormatTest, CatalogueReadTwiceHoldsOnlyTheSecondReading) {
    writeBytes(kStore, hex(kOneFolderOneFile));
    ObjectRef store = newStore();
    ASSERT_TRUE(store->call("Read").toBool());
    ASSERT_TRUE(store->call("Read").toBool());
    EXPECT_EQ(store->get("Files").toObject()->get("AsCollection").toObject()->get("Count"),
              Variant(std::int32_t(1)));
}

// A second reading gives the store's values again, also to entries it reads into anew, and
// leaves an entry a caller still holds as it was.
TEST_F(StoreFormatTest, SecondReadingGivesTheStoredValuesAndLeavesHeldEntriesAlone) {
    writeBytes(kStore, hex(kOneFolderOneFile));
    ObjectRef store = newStore();
    ASSERT_TRUE(store->call("Read").toBool());
    // Changes the entry in memory alone; the next Read has to bring back the stored name.
    entry(store, 1)->put("FileName", Variant("\\edited.txt"));
    ASSERT_TRUE(store->call("Read").toBool());
    EXPECT_EQ(entry(store, 1)->get("FileName"), Variant("\\doc\\a.txt"));
    // Taken after the second Read, so the third one has to replace this object in the list rather
    // than fill it with new values.
    ObjectRef held = entry(store, 1);
    held->put("InstallationLevel", Variant(std::int32_t(7)));
    ASSERT_TRUE(store->call("Read").toBool());
    EXPECT_EQ(held->get("InstallationLevel"), Variant(std::int32_t(7)));
    EXPECT_EQ(entry(store, 1)->get("InstallationLevel"), Variant(std::int32_t(1)));
    // Compares the objects themselves: equal values would not show whether the list had reused the
    // entry the caller holds.
    EXPECT_NE(entry(store, 1), held);
}

// The read-only attribute makes the write fail. Save must report that by its result, leave the old
// bytes in place and clear away any temporary file it made.
TEST_F(StoreFormatTest, SaveThatCannotWriteKeepsTheOldStore) {
    writeBytes(kStore, hex(kOneFolderOneFile));
    Platform::Files::setAttributes(kStore, Platform::Files::FILE_ATTRIBUTE_READONLY);
    ObjectRef store = newStore();
    EXPECT_FALSE(store->call("Save").toBool());
    Platform::Files::setAttributes(kStore, Platform::Files::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(bytesOf(kStore), hex(kOneFolderOneFile));
    EXPECT_FALSE(holdsTemporaries("C:\\dist"));
}

// A missing file is raised as an error and not returned as False, so a caller can tell it from a
// damaged store.
TEST_F(StoreFormatTest, ReadOfAMissingStoreRaisesFileNotFound) {
    ObjectRef store = newStore();
    EXPECT_EQ(installer_test::errorNumberOf([&] { store->call("Read"); }),
              ErrorNumber::kFileNotFound);
}

} // namespace
