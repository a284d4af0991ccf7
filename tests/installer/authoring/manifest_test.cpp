// The authoring tool's manifest and packing.
#include "machine_test.h"
#include "manifest.h"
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

// A bad manifest and the line its error names.
struct BadManifest {
    const char* text;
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
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, BadManifestTest,
    ::testing::Values(BadManifest{"file \\a\n", "no source folder"},
                      BadManifest{"source C:\\a\nfile a.txt\n", "line 2"},
                      BadManifest{"source C:\\a\nfile \\a|level=x\n", "level"},
                      BadManifest{"source C:\\a\nfile \\a|compress\n", "unknown file option"},
                      BadManifest{"source C:\\a\nautoload a|b\n", "three fields"},
                      BadManifest{"source C:\\a\nshortcut a|b|c|d|e|roof\n", "roof"},
                      BadManifest{"source C:\\a\ncopy \\a\n", "unknown entry"}));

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
