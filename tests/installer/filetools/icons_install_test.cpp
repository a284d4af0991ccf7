// The catalogue's shortcuts and auto-load entries installed on a fresh machine of each
// platform family: the shell folders each flag chooses, the Program Manager items of
// Windows NT 3.51, the host's demand-load entries, and titles a store may not hold.
#include "catalogue_fixture.h"
#include "families.h"

#include "platform/creation.h"
#include "platform/progman.h"

using namespace filetools_test;
using installer_test::Family;
using Platform::Registry::HKEY_LOCAL_MACHINE;

namespace {

// SetUp writes this name to the record's GroupName. It then names the folder below Start
// Menu\Programs and, on Windows NT 3.51, the Program Manager group, so the expected paths and
// commands are built from it.
const std::string kGroup = "Korvane Zeb 5.1";
// SetUp seeds CurVer with R14 here, and the auto-load tests look for their entries below the R14
// subkey of this key.
const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";

// One shortcut entry: its title, the target and arguments as stored, and its four flags.
struct Entry {
    // Tests fill an Entry by position and icons() hands the flags to AddIcon in the same order, so
    // a reordered field would compile and still move shortcuts to other folders.
    std::string title, target, arguments;
    bool onMachine, onDesktop, inStartMenu, inGroup;
};

// The tests run once per platform family and branch on nt351() or on the folder helpers. The order
// is to build a list with icons(), call Install on it, then look at the drive through
// shortcutFiles() or at the Program Manager state.
class ShortcutInstallTest : public CatalogueTest, public ::testing::WithParamInterface<Family> {
  protected:
    // recreateMachine comes straight after the base set-up, so the folder, the record and the
    // registry values land on the machine of the family under test.
    void SetUp() override {
        CatalogueTest::SetUp();
        installer_test::recreateMachine(machine(), GetParam());
        makeFolder("C:\\dist");
        record();
        ObjectRef r = installer_test::create("VeskInstallerFileTools.FileRegistry");
        // Has to follow record(), which writes a group name of its own, "Korvane Zeb" without the
        // version; the other way round the expected group folders would not match.
        r->put("GroupName", Variant(kGroup));
        seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "R14");
    }
    // Goes by the version text, while windows95() goes by the platform. Windows NT 4 answers false
    // to both and so takes the Profiles folders and real shortcut files.
    bool nt351() const { return std::string(GetParam().version) == "3.51"; }
    bool windows95() const { return GetParam().platform == Platform::Machine::kWindows95Family; }

    // The Icons list of the entries, each with working folder %ZEB% and icon %ZEB%\zeb.ico.
    ObjectRef icons(const std::vector<Entry>& entries) {
        ObjectRef list = installer_test::create("VeskInstallerFileTools.Icons");
        for (const Entry& e : entries)
            list->call("AddIcon",
                       {Variant(e.title), Variant(e.target), Variant(e.arguments), Variant("%ZEB%"),
                        Variant("%ZEB%\\zeb.ico"), Variant(e.onMachine), Variant(e.onDesktop),
                        Variant(e.inStartMenu), Variant(e.inGroup)});
        return list;
    }
    // The shell folders of the machine as the family lays them out.
    std::string userFolder() const {
        // On Windows 95 this is the same folder as machineFolder(), so a machine shortcut and a
        // user shortcut land side by side there. The Windows NT 4 run is the one that tells the
        // two apart, as the NT 3.51 run compares no shortcut paths.
        return windows95() ? "C:\\WINDOWS" : "C:\\WINNT\\Profiles\\User";
    }
    std::string machineFolder() const {
        return windows95() ? "C:\\WINDOWS" : "C:\\WINNT\\Profiles\\All Users";
    }
    // Every shortcut file below the machine's drive C, as Windows paths.
    std::vector<std::string> shortcutFiles() const {
        // Walks the whole drive rather than the expected folders, so a shortcut that lands in a
        // wrong place shows up as well.
        std::vector<std::string> found;
        std::filesystem::path root = host("C:\\");
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.path().extension() == ".lnk") {
                // The path relative to the drive's host folder, with its slashes turned, gives the
                // Windows form: WINDOWS/Desktop/Zeb.lnk becomes C:\WINDOWS\Desktop\Zeb.lnk.
                std::string rel = std::filesystem::relative(e.path(), root).string();
                std::replace(rel.begin(), rel.end(), '/', '\\');
                found.push_back("C:\\" + rel);
            }
        // A directory walk has no defined order; sorting makes two lists comparable with a plain
        // ==.
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Zeb sets all flags and gives three files in the machine's folders, Help gives one in the user's
// group and Desk one on the user's desktop. Nowhere has the machine flag but no place to go, so it
// gives no file, and Install still answers True.
TEST_P(ShortcutInstallTest, EachFlagPutsTheShortcutInItsShellFolder) {
    ObjectRef list = icons({
        {"Zeb", "%ZEB%\\zeb.exe", "/p \"Zeb\"", true, true, true, true},
        {"Help", "%ZEB%\\zeb.hlp", "", false, false, false, true},
        {"Nowhere", "%ZEB%\\x.exe", "", true, false, false, false},
        {"Desk", "%ZEB%\\desk.exe", "", false, true, false, false},
    });
    Variant result = list->call("Install");
    EXPECT_EQ(result, Variant(true));
    // Windows NT 3.51 gets Program Manager items in place of shortcut files; the next test checks
    // those.
    if (nt351()) {
        EXPECT_TRUE(shortcutFiles().empty());
        return;
    }
    std::string start = "\\Start Menu";
    std::vector<std::string> expected{
        machineFolder() + "\\Desktop\\Zeb.lnk",
        machineFolder() + start + "\\Programs\\" + kGroup + "\\Zeb.lnk",
        machineFolder() + start + "\\Zeb.lnk",
        userFolder() + "\\Desktop\\Desk.lnk",
        userFolder() + start + "\\Programs\\" + kGroup + "\\Help.lnk",
    };
    // The sorted order depends on the family: with profiles, All Users comes before User, but in
    // the one Desktop folder of Windows 95 Desk.lnk comes before Zeb.lnk. Sorting here saves a
    // list per family.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shortcutFiles(), expected);
    // Target, working folder and icon are stored with %ZEB% and written expanded, the quotes in
    // the arguments survive, and the title is used as the description.
    EXPECT_EQ(readFile(machineFolder() + "\\Desktop\\Zeb.lnk"),
              "KZ-SHORTCUT 1\n"
              "Target=C:\\Korvane Zeb 5.1\\zeb.exe\n"
              "Arguments=/p \"Zeb\"\n"
              "WorkingDirectory=C:\\Korvane Zeb 5.1\n"
              "Icon=C:\\Korvane Zeb 5.1\\zeb.ico\n"
              "Description=Zeb\n");
}

// The group flag alone decides here: Zeb and Read Me become items, while Desk, marked for desktop
// and Start menu but not for the group, leaves no trace. The other families must not talk to
// Program Manager at all.
TEST_P(ShortcutInstallTest, OnWindowsNT351TheGroupEntriesBecomeProgramManagerItems) {
    ObjectRef list = icons({
        {"Zeb", "%ZEB%\\zeb.exe", "/p Zeb", true, true, true, true},
        {"Desk", "%ZEB%\\desk.exe", "", false, true, true, false},
        {"Read Me", "%ZEB%\\readme.txt", "", false, false, false, true},
    });
    EXPECT_EQ(list->call("Install"), Variant(true));
    std::vector<Platform::ProgMan::Group> groups = Platform::ProgMan::groups();
    if (!nt351()) {
        EXPECT_TRUE(groups.empty());
        EXPECT_TRUE(Platform::ProgMan::transcript().empty());
        return;
    }
    // The size checks are assertions that end the test, because the lines after them index into
    // the lists.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, kGroup);
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[0].name, "Zeb");
    EXPECT_EQ(groups[0].items[0].commandLine, "C:\\Korvane Zeb 5.1\\zeb.exe /p Zeb");
    // The command line is the target, a blank and the arguments, also when they are empty.
    EXPECT_EQ(Platform::ProgMan::transcript().back().command,
              "[AddItem(C:\\Korvane Zeb 5.1\\readme.txt ,Read Me,\"C:\\Korvane Zeb "
              "5.1\\zeb.ico\",0,,,\"C:\\Korvane Zeb 5.1\")]");
    // The item's default folder is the entry's working folder, %ZEB%, expanded to the install
    // folder.
    EXPECT_EQ(groups[0].items[1].defaultFolder, kInstall);
    // The transcript keeps the commands in the order they were sent, so its front shows that the
    // group is created before an item is added to it.
    EXPECT_EQ(Platform::ProgMan::transcript().front().command, "[CreateGroup(" + kGroup + ")]");
    // The link is closed again: a later CreateIcon of another link reaches nothing.
    ObjectRef link = installer_test::create("VeskInstallerProgMan.ProgManLink");
    link->call("CreateIcon", {Variant("a.exe"), Variant("A"), Variant(""), Variant("")});
    // Still the two items from Install; a.exe was not added to the group that had been open.
    EXPECT_EQ(Platform::ProgMan::groups()[0].items.size(), 2u);
}

// The names climb out by leading parent steps, by going down one folder and up three, or by being
// a full path. Install's result is left open; what counts is that no shortcut appears anywhere on
// drive C.
TEST_P(ShortcutInstallTest, GroupNameThatWouldLeaveTheProgramsFolderMakesNothing) {
    if (nt351())
        GTEST_SKIP() << "Program Manager refuses such a group through the link";
    for (const char* group : {"..\\..\\Startup", "Zeb\\..\\..\\..", "C:\\WINNT"}) {
        // The record is overwritten in each round and a new Icons list is built after that, so
        // Install works with the group name of this round.
        installer_test::create("VeskInstallerFileTools.FileRegistry")
            ->put("GroupName", Variant(group));
        icons({{"Zeb", "%ZEB%\\zeb.exe", "", false, false, false, true}})->call("Install");
        EXPECT_TRUE(shortcutFiles().empty()) << group;
    }
}

// Shortcuts outlive a removal through this list: Remove answers False and the files stay. On
// Windows NT 3.51 both file lists are empty, so there the result is what is tested.
TEST_P(ShortcutInstallTest, IconsRemoveDoesNothing) {
    ObjectRef list = icons({{"Zeb", "%ZEB%\\zeb.exe", "", false, true, false, false}});
    list->call("Install");
    std::vector<std::string> before = shortcutFiles();
    EXPECT_EQ(list->call("Remove"), Variant(false));
    EXPECT_EQ(shortcutFiles(), before);
}

// An entry spans two places: a key below the host's Applications whose REGPATH points to the
// product's own Auto Load key, and that own key with the Loader and Commands subkeys. Both have to
// appear on Install and go on Remove.
TEST_P(ShortcutInstallTest, AutoLoadEntriesAreRegisteredExpandedAndRemovedAgain) {
    ObjectRef list = installer_test::create("VeskInstallerFileTools.AutoLoadInfos");
    list->call("AddAutoLoadInfo",
               {Variant("Korvane Zeb"), Variant("%ZEB%\\bin\\zeb.kvx"), Variant("ZEB")});
    list->call("AddAutoLoadInfo", {Variant("Zeb Tools"), Variant("%ZEB%\\zt.kvx"), Variant("")});
    EXPECT_EQ(list->call("Install"), Variant(true));
    const std::string applications = kRelease + "\\R14\\Applications\\";
    const std::string own = "Software\\Kestavon\\Korvane Zeb\\Auto Load\\";
    Platform::DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, applications + "Korvane Zeb", "REGPATH", type, data));
    // Registry text comes back with its closing zero, so it is cut there before comparing. The
    // path starts with two backslashes and the root key's name, not with the subkey.
    EXPECT_EQ(data.substr(0, data.find('\0')), "\\\\HKEY_LOCAL_MACHINE\\" + own + "Korvane Zeb");
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, own + "Korvane Zeb\\Loader", "Module", type, data));
    EXPECT_EQ(data.substr(0, data.find('\0')), "C:\\Korvane Zeb 5.1\\bin\\zeb.kvx");
    EXPECT_TRUE(readValue(HKEY_LOCAL_MACHINE, own + "Korvane Zeb\\Commands", "ZEB", type, data));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, applications + "Zeb Tools"));

    EXPECT_EQ(list->call("Remove"), Variant(true));
    // Both halves are checked for both entries, so a REGPATH left without its target, or a target
    // without its reference, would fail the test.
    for (const char* name : {"Korvane Zeb", "Zeb Tools"}) {
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, applications + name)) << name;
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, own + name)) << name;
    }
}

TEST_P(ShortcutInstallTest, AutoLoadEntryWithoutTheSystemToolsIsNotRegistered) {
    ObjectRef entry = installer_test::create("VeskInstallerFileTools.AutoLoadInfo");
    entry->call("Initialise", {Variant("Korvane Zeb"), Variant("C:\\zeb.kvx"), Variant("ZEB")});
    // VeskIST is loaded already by the record's path macros, so its project is pointed at a
    // library that does not exist.
    Automation::registerLibrary("VeskInstallerSystem", "NoSuchLibrary");
    // The result is kept in a variable so that the real library is registered again before
    // anything is checked; later tests in the same process need it.
    Variant result = entry->call("Install");
    Automation::registerLibrary("VeskInstallerSystem", "VeskIST");
    EXPECT_EQ(result, Variant(false));
    // A failed Install must not leave a half-made entry that the host would try to load.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kRelease + "\\R14\\Applications\\Korvane Zeb"));
}

INSTANTIATE_TEST_SUITE_P(Families, ShortcutInstallTest,
                         ::testing::Values(installer_test::kWindows95, installer_test::kWindowsNT4,
                                           installer_test::kWindowsNT351),
                         installer_test::familyName);

// A store whose shortcut title would leave its shell folder is refused when it is read.
struct StoredTitle {
    const char* name;
    const char* title;
    bool accepted;
};

void PrintTo(const StoredTitle& c, std::ostream* os) {
    *os << c.name;
}

class StoredTitleTest : public CatalogueTest, public ::testing::WithParamInterface<StoredTitle> {};

TEST_P(StoredTitleTest, TitleThatWouldLeaveItsShellFolderMakesTheStoreInvalid) {
    const char* title = GetParam().title;
    const bool accepted = GetParam().accepted;
    ObjectRef store = newStore();
    store->call("AddIcon",
                {Variant(title), Variant("C:\\x.exe"), Variant(""), Variant(""), Variant(""),
                 Variant(false), Variant(true), Variant(false), Variant(false)});
    ASSERT_EQ(store->call("Save"), Variant(true));
    Variant number = openNumber(kStore);
    installer_test::create("VeskInstallerFileTools.AutoLoadInfos")->call("Read", {ref(number)});
    ObjectRef icons = installer_test::create("VeskInstallerFileTools.Icons");
    EXPECT_EQ(icons->call("Read", {ref(number)}), Variant(accepted)) << title;
    ObjectRef list = icons->get("AsCollection").toObject();
    EXPECT_EQ(list->call("Count").toLong(), accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, StoredTitleTest,
    ::testing::Values(StoredTitle{"Plain", "Zeb", true},
                      StoredTitle{"InASubfolder", "Tools\\Zeb Help", true},
                      StoredTitle{"EndingInDots", "Zeb 5.1...", true},
                      StoredTitle{"UpIntoStartup", "..\\..\\Startup\\Zeb", false},
                      StoredTitle{"DownThenUpOut", "Tools\\..\\..\\Zeb", false},
                      StoredTitle{"UpOutBySlashes", "a/../../b", false},
                      StoredTitle{"TheFolderItself", ".", false},
                      StoredTitle{"RootedOnADrive", "C:\\AUTOEXEC", false},
                      StoredTitle{"RelativeToADrive", "D:Zeb", false}),
    [](const ::testing::TestParamInfo<StoredTitle>& info) { return std::string(info.param.name); });

} // namespace
