// The removal of the product's shortcuts on a fresh machine of each platform family: which
// shortcuts count as the product's, the folders that go with them, and the Program Manager
// group of Windows NT 3.51.
#include "families.h"
#include "machine_test.h"
#include "product_shortcuts.h"

#include "platform/progman.h"

using namespace Automation;
using installer_test::create;
using installer_test::Family;
using VeskInstallerFileTools::isProductShortcut;
using VeskInstallerFileTools::RemoveProductShortcuts;

namespace {

// Checks the shortcut removal at two levels: isProductShortcut is tried alone on a table of cases,
// then RemoveProductShortcuts runs on a machine laid out for each family. RemovalTest records the
// group name first, the tests make shortcuts through the shell folder objects, and after the
// removal the same objects list what is left. For Windows NT 3.51 the groups and commands of
// Program Manager are read as well.
const std::string kInstall = "C:\\Korvane Zeb 5.1";
const std::string kStore = "C:\\dist\\zeb51.bin";
const std::string kGroup = "Korvane Zeb 5.1";
const std::string kKorv = "C:\\Program Files\\Korvane\\korv.exe";

struct Ownership {
    const char* target;
    const char* arguments;
    const char* location;
    const char* storePath;
    bool owned;
};

// Test lists show the case by what sets it apart.
void PrintTo(const Ownership& c, std::ostream* os) {
    *os << c.target << " " << c.arguments;
}

class OwnershipTest : public ::testing::TestWithParam<Ownership> {};

TEST_P(OwnershipTest, ShortcutIsTheProductsOnlyByItsOwnFolderStoreOrProfile) {
    const Ownership& c = GetParam();
    // The arguments go in as a callable that returns the text of the case, while the other inputs
    // are passed directly.
    EXPECT_EQ(isProductShortcut(
                  c.target, [&] { return std::string(c.arguments); }, c.location, c.storePath),
              c.owned)
        << c.target << " / " << c.location << " / " << c.storePath;
}

// C:\Zebra\x.exe begins with the text C:\Zeb but lies in another folder, so a match must stop at a
// backslash or at the end of the path. A drive root, with or without its backslash, and an empty
// location own nothing. The store must match as a whole path, so data.bin.old is not owned. A
// korv.exe outside the install folder is owned through the profile named after /p, in any letter
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnershipTest,
    ::testing::Values(
        Ownership{"C:\\Zeb\\bin\\zeb.exe", "", "C:\\Zeb", "", true},
        Ownership{"c:\\ZEB\\zeb.exe", "", "C:\\zeb\\", "", true},
        Ownership{"C:\\Zeb", "", "C:\\Zeb", "", true},
        Ownership{"C:\\Zebra\\x.exe", "", "C:\\Zeb", "", false},
        Ownership{"D:\\old\\C:\\Zeb\\x.exe", "", "C:\\Zeb", "", false},
        Ownership{"C:\\x.exe", "", "C:\\", "", false}, Ownership{"C:\\x.exe", "", "C:", "", false},
        Ownership{"\\x.exe", "", "\\", "", false}, Ownership{"C:\\x.exe", "", "", "", false},
        Ownership{"D:\\Setup\\DATA.BIN", "", "", "D:\\setup\\data.bin", true},
        Ownership{"D:\\setup\\data.bin.old", "", "C:\\Zeb", "D:\\setup\\data.bin", false},
        Ownership{"C:\\Korvane\\KORV.EXE", "/P \"korvane zeb profile\" /nologo", "C:\\Zeb", "",
                  true},
        Ownership{"C:\\Korvane\\korv.exe", "/p \"Other Profile\"", "C:\\Zeb", "", false}));

class RemovalTest : public installer_test::MachineTest,
                    public ::testing::WithParamInterface<Family> {
  protected:
    // The base class goes first because it makes the folder and names it in the environment.
    // recreateMachine then wipes that folder, so the group name can only be recorded after it.
    void SetUp() override {
        MachineTest::SetUp();
        installer_test::recreateMachine(machine(), GetParam());
        ObjectRef record = create("VeskInstallerFileTools.FileRegistry");
        record->put("GroupName", Variant(kGroup));
    }
    // Makes a shortcut below one of the six shell folders.
    void shortcut(const char* folderClass, const std::string& path, const std::string& target,
                  const std::string& arguments = "") {
        Variant t(target), a(arguments), p(path);
        ObjectRef folder = create(std::string("VeskInstallerSystem.") + folderClass);
        // A failed assertion ends only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(folder->call("NewShortcut", {ref(t), ref(a), ref(p)}), Variant(true)) << path;
    }
    // The shortcuts left below a shell folder.
    std::vector<std::string> left(const char* folderClass) {
        Variant found(create("Automation.Collection"));
        create(std::string("VeskInstallerSystem.") + folderClass)
            ->call("FindAllShortcuts", {ref(found)});
        std::vector<std::string> names = installer_test::namesOf(found);
        // Sorted so that the expected lists do not depend on the order in which the shortcuts are
        // found; those lists must be written in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }
    // These paths must agree with the programs folder that the machine records for the family,
    // since the tests use them to make and look up folders without going through the folder
    // objects.
    std::string programs() const {
        return GetParam().platform == Platform::Machine::kWindows95Family
                   ? "C:\\WINDOWS\\Start Menu\\Programs"
                   : "C:\\WINNT\\Profiles\\User\\Start Menu\\Programs";
    }
    using Names = std::vector<std::string>;
};

TEST_P(RemovalTest, ProductShortcutsAndTheFoldersTheyEmptiedGoOthersStay) {
    shortcut("MachinePrograms", "\\" + kGroup + "\\Zeb", kInstall + "\\zeb.exe");
    shortcut("MachinePrograms", "\\" + kGroup + "\\Read Me", kInstall + "\\readme.txt");
    // The target lies outside the install folder, so only the profile in the arguments can claim
    // this one. The next shortcut has the same target with another profile and must stay.
    shortcut("UserDesktop", "\\Zeb Profile", kKorv, "/p \"Korvane Zeb Profile\"");
    shortcut("UserDesktop", "\\Korvane", kKorv, "/p \"Korvane Profile\"");
    // This folder name begins with the whole text of kInstall, so a plain prefix comparison would
    // wrongly take the shortcut.
    shortcut("UserPrograms", "\\Zeb 5.10\\Other", "C:\\Korvane Zeb 5.10\\other.exe");
    shortcut("UserPrograms", "\\Shared\\Zeb", kInstall + "\\bin\\zeb.exe");
    shortcut("UserPrograms", "\\Shared\\Other", "C:\\Other\\other.exe");
    // Removing Tools empties Zeb, and removing Zeb empties Korvane, so the clean-up has to climb
    // more than one level.
    shortcut("UserPrograms", "\\Korvane\\Zeb\\Tools", kInstall + "\\tools.exe");
    shortcut("UserStartMenu", "\\Repair Zeb", kStore);
    // Empty before the removal starts, so it must not be mistaken for a folder that the removal
    // emptied.
    makeFolder(programs() + "\\Empty Folder Of Another");

    RemoveProductShortcuts(kInstall, kStore);

    Names others{"\\Shared\\Other", "\\Zeb 5.10\\Other"};
    // The Windows 95 family has no machine-wide folders: the user's stand in for them.
    bool windows95 = GetParam().platform == Platform::Machine::kWindows95Family;
    EXPECT_EQ(left("MachinePrograms"), windows95 ? others : Names{});
    EXPECT_EQ(left("UserDesktop"), (Names{"\\Korvane"}));
    EXPECT_EQ(left("UserPrograms"), others);
    // The start menu holds the programs folder.
    EXPECT_EQ(left("UserStartMenu"),
              (Names{"\\Programs\\Shared\\Other", "\\Programs\\Zeb 5.10\\Other"}));
    EXPECT_FALSE(exists(programs() + "\\Korvane"));
    EXPECT_TRUE(exists(programs() + "\\Empty Folder Of Another"));
    // No command may reach Program Manager on the families that keep shortcuts in shell folders.
    EXPECT_TRUE(Platform::ProgMan::transcript().empty());
}

TEST_P(RemovalTest, EmptyOrDriveRootInstallFolderOwnsNothing) {
    shortcut("UserPrograms", "\\Zeb\\Zeb", kInstall + "\\zeb.exe");
    shortcut("UserPrograms", "\\Other\\Other", "C:\\Other\\other.exe");
    shortcut("UserDesktop", "\\Zeb Profile", kKorv, "/p \"Korvane Zeb Profile\"");
    shortcut("UserDesktop", "\\Repair Zeb", kStore);
    // The store is passed in each round, so Repair Zeb goes by its target and Zeb Profile by its
    // arguments whatever the location is. The shortcut into kInstall could only be claimed by a
    // real install folder and therefore stays, as does the one into C:\Other even when the
    // location is C:\.
    for (const char* location : {"", "C:\\", "C:", "\\"})
        RemoveProductShortcuts(location, kStore);
    EXPECT_EQ(left("UserPrograms"), (Names{"\\Other\\Other", "\\Zeb\\Zeb"}));
    EXPECT_TRUE(left("UserDesktop").empty());
}

// Windows NT 3.51 keeps its shortcuts in Program Manager groups.
using GroupRemovalTest = RemovalTest;

TEST_P(GroupRemovalTest, TheWholeGroupOfTheRecordIsDeletedAndShellFoldersAreLeftAlone) {
    shortcut("UserDesktop", "\\Zeb", kInstall + "\\zeb.exe");
    ObjectRef link = create("VeskInstallerProgMan.ProgManLink");
    // The second group shows that the deletion is limited to the group named in the record that
    // SetUp wrote.
    for (const std::string& group : {kGroup, std::string("Accessories")}) {
        Variant name(group);
        link->call("OpenGroup", {ref(name)});
        link->call("CreateIcon", {Variant("a.exe"), Variant("A"), Variant(""), Variant("")});
        link->call("CloseGroup");
    }
    RemoveProductShortcuts(kInstall, kStore);
    std::vector<Platform::ProgMan::Group> groups = Platform::ProgMan::groups();
    // Asserted rather than expected, because the next line indexes the first group.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Accessories");
    EXPECT_EQ(Platform::ProgMan::transcript().back().command, "[DeleteGroup(" + kGroup + ")]");
    // The target lies in the install folder and would be removed on the other families, so its
    // survival shows that the shell folders were not touched.
    EXPECT_EQ(left("UserDesktop"), (Names{"\\Zeb"}));
}

INSTANTIATE_TEST_SUITE_P(ShellFamilies, RemovalTest,
                         ::testing::Values(installer_test::kWindows95, installer_test::kWindowsNT4),
                         installer_test::familyName);
// GroupRemovalTest is an alias of the same class, but googletest keeps parameterized suites apart
// by their written name, so each suite runs only with the families listed for it.
INSTANTIATE_TEST_SUITE_P(Families, GroupRemovalTest,
                         ::testing::Values(installer_test::kWindowsNT351),
                         installer_test::familyName);

} // namespace
