// The installation record and the path macros that expand from it.
#include "catalogue_fixture.h"

using namespace filetools_test;
using namespace Platform::Registry;

namespace {

// The host's folder is found in two steps: CurVer here names the subkey R14, and KorvLocation in
// that subkey holds C:\Korvane, which %KORV% expands to.
const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";

// SetUp seeds the host's keys but makes no installation record, so a test calls record() with the
// values it needs or leaves it out to see how a missing record reads. expand() and expandBody()
// cover the two users of the macros, stored paths and file bodies.
class PathMacrosTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "R14");
        seedText(HKEY_LOCAL_MACHINE, kRelease + "\\R14", "KorvLocation", "C:\\Korvane");
    }
    // The text as a Path object's Path get expands it.
    std::string expand(const std::string& text) {
        ObjectRef path = installer_test::create("VeskInstallerFileTools.Path");
        path->call("Initialise", {Variant(text)});
        return path->get("Path").toString();
    }
    // The text as a processed file body expands it.
    std::string expandBody(const std::string& text, bool unix) {
        writeFile("C:\\body.txt", text);
        ObjectRef body = installer_test::create("VeskInstallerFileTools.BinaryFile");
        body->call("Initialise", {Variant("C:\\body.txt")});
        body->call("ProcessPaths", {Variant(unix)});
        Variant n = openNumber("C:\\out.txt", Platform::Files::OpenMode::CreateAlways);
        body->call("Save", {ref(n)});
        // Closed before reading back, so that readFile sees the finished file.
        Platform::FileNumbers::close(n.toLong());
        return readFile("C:\\out.txt");
    }
    ObjectRef registry() { return installer_test::create("VeskInstallerFileTools.FileRegistry"); }
};

// The level is stored as text like the other three values and turned into a number when it is
// read. The folder of the source is its path up to the last backslash, here D:\setup.
TEST_F(PathMacrosTest, RecordIsFourDefaultValuesBelowTheProductKey) {
    record("C:\\Zeb", 1, "D:\\setup\\data.bin");
    const std::string product = "Software\\Kestavon\\Korvane Zeb";
    const std::pair<const char*, const char*> values[] = {
        {"\\Locations", "C:\\Zeb"},
        {"\\Groups", "Korvane Zeb"},
        {"\\Installation Level", "1"},
        {"\\Source Locations", "D:\\setup\\data.bin"}};
    for (const auto& [key, text] : values) {
        Platform::DWORD type = 0;
        std::string data;
        ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, product + key, "", type, data)) << key;
        EXPECT_EQ(type, REG_SZ) << key;
        EXPECT_EQ(data, std::string(text) + '\0') << key;
    }
    EXPECT_EQ(registry()->get("InstallationLevel"), Variant(std::int32_t(1)));
    EXPECT_EQ(registry()->get("InstallationSourceDirectory"), Variant("D:\\setup"));
}

// No record() call comes first: reading must give defaults rather than raise an error, as on a
// machine without the product.
TEST_F(PathMacrosTest, MissingRecordReadsEmptyAndLevelZero) {
    ObjectRef r = registry();
    EXPECT_EQ(r->get("InstallLocation"), Variant(""));
    EXPECT_EQ(r->get("GroupName"), Variant(""));
    EXPECT_EQ(r->get("InstallationSource"), Variant(""));
    EXPECT_EQ(r->get("InstallationLevel"), Variant(std::int32_t(0)));
}

TEST_F(PathMacrosTest, SourceWithoutBackslashHasNoFolder) {
    record(kInstall, 0, "data.bin");
    EXPECT_EQ(registry()->get("InstallationSourceDirectory"), Variant(""));
}

// Seeded directly, since record() takes a number and could not store such a text.
TEST_F(PathMacrosTest, LevelThatIsNoNumberReadsZero) {
    seedText(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane Zeb\\Installation Level", "", "two");
    EXPECT_EQ(registry()->get("InstallationLevel"), Variant(std::int32_t(0)));
}

// Macro names match in either case.
TEST_F(PathMacrosTest, InstallFolderMacroInWindowsAndUnixForm) {
    record();
    EXPECT_EQ(expand("%zeb%\\support"), "C:\\Korvane Zeb 5.1\\support");
    // The Unix form turns the folders put in, never the text around them.
    EXPECT_EQ(expandBody("%zeb%/support", true), "C:/Korvane Zeb 5.1/support");
    EXPECT_EQ(expandBody("%zeb%\\support", true), "C:/Korvane Zeb 5.1\\support");
    EXPECT_EQ(expand("%KORV%\\fonts"), "C:\\Korvane\\fonts");
}

// Each level with what "%1%" to "%5%" expand to (I = the install folder, S = the store's).
struct LevelCase {
    std::int32_t level;
    // Each expansion is I: or S:, so one short text shows at which number the answer changes.
    const char* expected; // the five expansions, joined by "|"
};

// Test lists show the case by what sets it apart.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class MacroLevelTest : public PathMacrosTest, public ::testing::WithParamInterface<LevelCase> {};

// With level 3, %1% and %2% give the install folder and %3% to %5% the store's folder. A level of
// zero or less, or one above five, leaves all five at the install folder, and %0% stays there
// whatever the level.
TEST_P(MacroLevelTest, NumberedMacrosNameTheStoreFolderFromTheLevelOn) {
    record("I:", GetParam().level, "S:\\data.bin");
    EXPECT_EQ(expand("%1%|%2%|%3%|%4%|%5%|%0%"), std::string(GetParam().expected) + "|I:");
}

INSTANTIATE_TEST_SUITE_P(Levels, MacroLevelTest,
                         ::testing::Values(LevelCase{0, "I:|I:|I:|I:|I:"},
                                           LevelCase{-2, "I:|I:|I:|I:|I:"},
                                           LevelCase{1, "S:|S:|S:|S:|S:"},
                                           LevelCase{3, "I:|I:|S:|S:|S:"},
                                           LevelCase{6, "I:|I:|I:|I:|I:"}));

TEST_F(PathMacrosTest, LaterMacrosExpandInsideEarlierValuesButNeverTheReverse) {
    // An install folder holding "%KORV%" gets the host's folder in its place; one holding
    // "%ZEB%" is put in once.
    record("D:\\%KORV%\\zeb");
    // %ZEB% is replaced before %KORV%, so the second pass still finds the macro that the first one
    // put in.
    EXPECT_EQ(expand("%ZEB%"), "D:\\C:\\Korvane\\zeb");
    record("D:\\%ZEB%");
    // The text put in is not searched again for the same macro, otherwise this value would expand
    // without end. Both spellings in the input are still replaced.
    EXPECT_EQ(expand("%zeb%|%ZEB%"), "D:\\%ZEB%|D:\\%ZEB%");
}

// An unfinished macro such as %ZE and bytes outside ASCII have to come through processing as they
// are, because binary files can be marked for it too.
TEST_F(PathMacrosTest, BodyWithoutMacrosIsWrittenBackUnchanged) {
    record();
    std::string binary("\x00\xff%ZE\x80\x01 text\r\n", 12);
    EXPECT_EQ(expandBody(binary, false), binary);
}

// Expansion happens on reading Path and does not touch the stored text, so a path can be saved
// again with its macros.
TEST_F(PathMacrosTest, RawPathStaysAsStored) {
    record();
    ObjectRef path = installer_test::create("VeskInstallerFileTools.Path");
    path->put("Path", Variant("%ZEB%\\x"));
    EXPECT_EQ(path->get("RawPath"), Variant("%ZEB%\\x"));
    EXPECT_EQ(path->get("Path"), Variant("C:\\Korvane Zeb 5.1\\x"));
}

} // namespace
