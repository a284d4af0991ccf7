// The authoring tool's manifest and packing.
#include "machine_test.h"
#include "manifest.h"
#include "names.h"
#include "pack.h"

#include "platform/creation.h"
#include "platform/error.h"

using namespace zebpack;
using Automation::ObjectRef;
using Automation::Variant;

namespace {

// Both the parsing test and the packing test read this text, so the order of the file lines and
// their options matter to both. In a raw string each backslash stands for itself. The comment line
// and the blank line must yield no entry.
const char* kManifest = R"(# the sample add-on
source C:\addon
autoload Zeb|%ZEB%\zeb.kvx|ZEB
shortcut Zeb Help|%ZEB%\help.txt||%ZEB%|%ZEB%\zeb.ico|machine, group
folder \support
file \support\zebwin.mnu|level=1|backup=backup-and-replace
file \zeb.ini|process-paths|unix|backup=leave

file \readme.txt
)";

TEST(ManifestTest, ReadsEveryKindOfEntry) {
    Manifest m = parseManifest(kManifest);
    EXPECT_EQ(m.source, "C:\\addon");
    ASSERT_EQ(m.autoLoads.size(), 1u);
    EXPECT_EQ(m.autoLoads[0].appPath, "%ZEB%\\zeb.kvx");
    ASSERT_EQ(m.shortcuts.size(), 1u);
    // Two bars in a row make an empty third field; it must be kept, or the working folder and icon
    // after it would move up one place.
    EXPECT_EQ(m.shortcuts[0].parameters, "");
    // The last field is a list split at the comma, and the blank after the comma is not part of
    // the name. A place left out, here the desktop, stays false.
    EXPECT_TRUE(m.shortcuts[0].onMachine);
    EXPECT_TRUE(m.shortcuts[0].inProgramGroup);
    EXPECT_FALSE(m.shortcuts[0].onDesktop);
    EXPECT_EQ(m.folders, std::vector<std::string>{"\\support"});
    ASSERT_EQ(m.files.size(), 3u);
    EXPECT_EQ(m.files[0].level, 1);
    EXPECT_EQ(m.files[0].backupMode, 1);
    EXPECT_TRUE(m.files[1].processPaths);
    EXPECT_TRUE(m.files[1].unixFormat);
    EXPECT_EQ(m.files[1].backupMode, 2);
    EXPECT_EQ(m.files[2].backupMode, 0);
}

// A bad manifest, the line its error names (0 for the whole manifest) and a part of the reason.
struct BadManifest {
    std::string text;
    int line;
    // Only a part of the error text, looked up with find, so the wording around it may vary.
    const char* message;
};

// Test lists show the case by what sets it apart.
void PrintTo(const BadManifest& c, std::ostream* os) {
    *os << c.message;
}

class BadManifestTest : public ::testing::TestWithParam<BadManifest> {};

TEST_P(BadManifestTest, IsRefusedNamingTheLine) {
    try {
        parseManifest(GetParam().text);
        FAIL() << "accepted";
    } catch (const ManifestError& e) {
        EXPECT_EQ(e.line(), GetParam().line) << e.what();
        EXPECT_NE(e.reason().find(GetParam().message), std::string::npos) << e.what();
        if (GetParam().line > 0) {
            EXPECT_EQ(std::string(e.what()).rfind("manifest line " + std::to_string(e.line()), 0),
                      0u)
                << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, BadManifestTest,
    ::testing::Values(BadManifest{"file \\a\n", 0, "no source folder"},
                      BadManifest{"source C:\\a\nfile a.txt\n", 2, "begins with"},
                      BadManifest{"source C:\\a\nfile \\a|level=x\n", 2, "level"},
                      BadManifest{"source C:\\a\nfile \\a|compress\n", 2, "unknown file option"},
                      BadManifest{"source C:\\a\nautoload a|b\n", 2, "three fields"},
                      BadManifest{"source C:\\a\nshortcut a|b|c|d|e|roof\n", 2, "roof"},
                      BadManifest{"source C:\\a\ncopy \\a\n", 2, "unknown entry"}));

// Entries that read as entries but that the file tools would refuse in a store, or whose
// meaning is not one catalogue.
INSTANTIATE_TEST_SUITE_P(
    RefusedByTheFileTools, BadManifestTest,
    ::testing::Values(
        BadManifest{"source C:\\a\nfolder \\..\\evil\n", 2, "\"..\" climbs out"},
        BadManifest{"source C:\\a\n\nfile \\..\\outside\\evil.txt\n", 3, "\"..\" climbs out"},
        BadManifest{"source C:\\a\nfile \\sub\\..\\..\\evil.txt\n", 2, "\"..\" climbs out"},
        BadManifest{"source C:\\a\nfile \\.\\a.txt\n", 2, "part \".\""},
        BadManifest{"source C:\\a\nfolder \\sub\\\n", 2, "empty part"},
        BadManifest{"source C:\\a\nfile \\sub\\\\a.txt\n", 2, "empty part"},
        BadManifest{"source C:\\a\nfile C:\\a\\a.txt\n", 2, "begins with"},
        BadManifest{"source C:\\a\nfile \\C:\\a.txt\n", 2, "holds \":\""},
        BadManifest{"source C:\\a\nfile \\sub/a.txt\n", 2, "holds \"/\""},
        BadManifest{"source C:\\a\nfolder \\a<b\n", 2, "refuses in names"},
        BadManifest{"source C:\\a\nfolder \\a|b\n", 2, "refuses in names"},
        BadManifest{"source C:\\a\nshortcut ..\\evil|t|||i|group\n", 2, "shortcut title"},
        BadManifest{"source C:\\a\nshortcut C:evil|t|||i|group\n", 2, "shortcut title"},
        BadManifest{"source C:\\a\nfile \\a|level=-3\n", 2, "from 0 to 2147483647"},
        BadManifest{"source C:\\a\nfile \\a|level=+3\n", 2, "from 0 to 2147483647"},
        BadManifest{"source C:\\a\nfile \\a|level=2147483648\n", 2, "from 0 to 2147483647"},
        BadManifest{"source C:\\a\nfile \\a|level=\n", 2, "from 0 to 2147483647"},
        BadManifest{"source C:\\a\nfile \\a|level=1|level=2\n", 2, "level is given twice"},
        BadManifest{"source C:\\a\nfile \\a|backup=leave|backup=replace\n", 2,
                    "backup mode is given twice"},
        BadManifest{"source C:\\a\nfile \\a\nsource C:\\b\n", 3, "the first is on line 1"},
        BadManifest{"source C:\\a\nsource C:\\a\n", 2, "second source"},
        BadManifest{"source C:\\a\nfile \\a.txt\n# again\nfile \\A.TXT\n", 4,
                    "as a file on line 2"},
        BadManifest{"source C:\\a\nfolder \\sub\nfolder \\Sub\n", 3, "as a folder on line 2"},
        BadManifest{"source C:\\a\nfolder \\x\nfile \\x|level=1\n", 3, "as a folder on line 2"},
        BadManifest{"source addon\n", 1, "no drive letter"},
        BadManifest{"source C:\\\n", 1, "drive root"},
        BadManifest{"source C:addon\n", 1, "current folder"},
        BadManifest{"source /home/addon\n", 1, "host path"},
        BadManifest{"source C:\\addon\\..\\..\n", 1, "climbs out"}));

// Bytes that are not text are refused with their line, and never shown back.
INSTANTIATE_TEST_SUITE_P(
    NotText, BadManifestTest,
    ::testing::Values(BadManifest{"source C:\\a\nfile \\a\x01\x02.txt\n", 2, "not text"},
                      BadManifest{"\x7F"
                                  "ELF\x02\x01\x01\n",
                                  1, "not text"},
                      BadManifest{"source C:\\a\nfolder \\b\rc\n", 2, "not text"},
                      BadManifest{"\xF3\xA9{ \xC9\nsource C:\\a\n\x01\x02\n", 3, "not text"},
                      BadManifest{std::string("source C:\\a\nfile \\a\0b\n", 22), 2, "not text"}));

TEST(ManifestTest, ErrorsShowOnlyPrintableText) {
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (int round = 0; round < 50; ++round) {
        std::string text;
        for (int i = 0; i < 400; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            text += static_cast<char>(state);
        }
        try {
            parseManifest(text);
            ADD_FAILURE() << "random bytes accepted";
        } catch (const ManifestError& e) {
            for (char c : std::string(e.what()))
                ASSERT_TRUE(c >= 0x20 && c < 0x7F) << e.what();
        }
    }
    try {
        parseManifest("source C:\\a\n\xE9t\xE9 \\a\n");
        ADD_FAILURE() << "accepted";
    } catch (const ManifestError& e) {
        EXPECT_EQ(e.reason(), "unknown entry: \\xE9t\\xE9");
    }
}

TEST(ManifestTest, CarriageReturnsAndLettersBeyondAsciiAreText) {
    Manifest m = parseManifest("source C:\\add\xF6n\r\nfolder \\caf\xE9\r\nfile \\caf\xE9\\a\r\n");
    EXPECT_EQ(m.source, "C:\\add\xF6n");
    EXPECT_EQ(m.sourceLine, 1);
    EXPECT_EQ(m.folders, std::vector<std::string>{"\\caf\xE9"});
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].name, "\\caf\xE9\\a");
}

// A store path and a part of the reason it is refused; accepted when the reason is empty.
struct StorePath {
    const char* path;
    const char* reason;
};

void PrintTo(const StorePath& c, std::ostream* os) {
    *os << c.path;
}

class StorePathTest : public ::testing::TestWithParam<StorePath> {};

TEST_P(StorePathTest, IsAWindowsPathOnADriveOfTheMachine) {
    Platform::Machine::Settings settings;
    settings.drives = "CE";
    std::string why = storePathProblem(GetParam().path, settings);
    if (std::string(GetParam().reason).empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StorePathTest,
    ::testing::Values(StorePath{"C:\\dist\\zeb.bin", ""}, StorePath{"e:\\zeb.bin", ""},
                      StorePath{"a.bin", "no drive letter"},
                      StorePath{"dist\\a.bin", "no drive letter"},
                      StorePath{"\\dist\\a.bin", "no drive letter"},
                      StorePath{"/tmp/a.bin", "host path"},
                      StorePath{"\\\\server\\a.bin", "network path"},
                      StorePath{"D:\\a.bin", "no drive D: (its drives: CE)"},
                      StorePath{"C:a.bin", "current folder"}, StorePath{"C:\\", "drive root"},
                      StorePath{"C:", "drive root"}, StorePath{"C:\\dist\\", "empty part"},
                      StorePath{"C:\\dist\\..\\..\\a.bin", "climbs out"},
                      StorePath{"C:\\dist/a.bin", "holds \"/\""},
                      StorePath{"C:\\a?.bin", "refuses in names"}, StorePath{"", "empty"}));

class PackTest : public installer_test::MachineTest {};

TEST_F(PackTest, PackedStoreReadsBackAsTheManifestSaysWithRelativeNames) {
    writeFile("C:\\addon\\support\\zebwin.mnu", "menu");
    writeFile("C:\\addon\\zeb.ini", "home=%ZEB%");
    writeFile("C:\\addon\\readme.txt", "read me");
    ASSERT_TRUE(pack(parseManifest(kManifest), "C:\\zeb.bin"));

    // The installer's own store object reads the result, so the test fails if packer and installer
    // disagree on the format.
    ObjectRef store = installer_test::create("VeskInstallerFileTools.FileStore");
    store->call("Initialise", {Variant("C:\\zeb.bin")});
    ASSERT_TRUE(store->call("Load").toBool());
    ObjectRef files = store->get("Files").toObject()->get("AsCollection").toObject();
    ASSERT_EQ(files->get("Count"), Variant(std::int32_t(3)));
    // Items count from 1, so item 2 is the second file line of kManifest.
    ObjectRef ini = files->call("Item", {Variant(2)}).toObject();
    EXPECT_EQ(ini->get("FileName"), Variant("\\zeb.ini"));
    // The size is that of the unexpanded source: home= and %ZEB% are five characters each.
    EXPECT_EQ(ini->get("FileSize"), Variant(std::int32_t(10)));
    EXPECT_FALSE(ini->get("Replace").toBool());
    EXPECT_EQ(ini->get("UnixFormat").rawBoolean(), -1);
    ObjectRef icons = store->get("Icons").toObject()->get("AsCollection").toObject();
    EXPECT_EQ(icons->call("Item", {Variant(1)}).toObject()->get("RawFileName"),
              Variant("%ZEB%\\help.txt"));
}

TEST_F(PackTest, MissingSourceFileIsAnError) {
    EXPECT_EQ(installer_test::errorNumberOf([] {
                  pack(parseManifest("source C:\\addon\nfile \\nothing.txt\n"), "C:\\z.bin");
              }),
              Automation::ErrorNumber::kFileNotFound);
    // A failed pack must not leave a partial store behind.
    EXPECT_FALSE(exists("C:\\z.bin"));
}

} // namespace
