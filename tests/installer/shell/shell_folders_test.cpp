// Shortcuts and sub-folders below the shell folders of a fresh machine.
#include "machine_test.h"

#include "platform/collection.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"

using namespace Automation;
using namespace Platform::Registry;
using installer_test::create;
using installer_test::namesOf;

namespace {

// The same key path serves the machine hive and the user hive; the values below it differ. Tests
// of the Environment class put a backslash before it and the value name after it.
const std::string kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kUserDesktop = "C:\\WINNT\\Profiles\\User\\Desktop";
const std::string kCommonDesktop = "C:\\WINNT\\Profiles\\All Users\\Desktop";
const std::string kCommonPrograms = "C:\\WINNT\\Profiles\\All Users\\Start Menu\\Programs";

// Wraps the late-bound calls to the shell folder classes so that tests can pass plain strings.
// Paths given to the helpers are relative to the shell folder, carry no ".lnk", and may start with
// a backslash or not.
class ShellFolders : public installer_test::MachineTest {
  protected:
    static Variant newCollection() { return Variant(ObjectRef(Collection::create())); }
    // The arguments go by reference, so they need named variants that live until the call returns.
    // The result is false when no link was written.
    static bool makeShortcut(const ObjectRef& folder, const std::string& target,
                             const std::string& arguments, const std::string& path) {
        Variant t = target, a = arguments, p = path;
        return folder->call("NewShortcut", {ref(t), ref(a), ref(p)}).toBool();
    }
    // The member name chooses the field to read. An empty string means that the path is refused or
    // that no shortcut file could be read there.
    static std::string read(const ObjectRef& folder, const char* member, const std::string& path) {
        Variant p = path;
        return folder->call(member, {ref(p)}).toString();
    }
    // The member fills a collection made by the caller instead of returning one, so a new one is
    // made here to keep earlier finds out of the list.
    static std::vector<std::string> shortcuts(const ObjectRef& folder) {
        Variant found = newCollection();
        folder->call("FindAllShortcuts", {ref(found)});
        return namesOf(found);
    }
};

} // namespace

TEST_F(ShellFolders, AFreshMachineRecordsAndHasItsShellFolders) {
    Platform::DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs", type, data));
    EXPECT_EQ(type, REG_SZ);
    // The raw data of a text value includes its closing null, which a comparison with the plain
    // path would miss.
    EXPECT_EQ(data, kCommonPrograms + std::string(1, '\0'));
    ASSERT_TRUE(readValue(HKEY_CURRENT_USER, kShellFolders, "Start Menu", type, data));
    EXPECT_EQ(data, "C:\\WINNT\\Profiles\\User\\Start Menu" + std::string(1, '\0'));
    // A recorded path is of no use without its folder, so the disk is checked as well as the
    // registry.
    for (const std::string& folder : {kUserDesktop, kCommonDesktop, kCommonPrograms})
        EXPECT_TRUE(exists(folder)) << folder;
}

TEST_F(ShellFolders, AShortcutInAGroupMakesTheGroupAndIsTitledByItsLastName) {
    ObjectRef programs = create("VeskInstallerSystem.MachinePrograms");
    // The group folder does not exist yet; making the shortcut has to make it. The title is the
    // part after the last backslash, so "\Korvane Zeb\Zeb" gives Description=Zeb.
    EXPECT_TRUE(makeShortcut(programs, "C:\\Zeb\\zeb.exe", "/p \"Zeb\"", "\\Korvane Zeb\\Zeb"));
    EXPECT_EQ(readFile(kCommonPrograms + "\\Korvane Zeb\\Zeb.lnk"), "KZ-SHORTCUT 1\n"
                                                                    "Target=C:\\Zeb\\zeb.exe\n"
                                                                    "Arguments=/p \"Zeb\"\n"
                                                                    "WorkingDirectory=\n"
                                                                    "Icon=\n"
                                                                    "Description=Zeb\n");
    // Written with a leading backslash and read without one: both forms name the same link.
    EXPECT_EQ(read(programs, "GetShortcutPath", "Korvane Zeb\\Zeb"), "C:\\Zeb\\zeb.exe");
    EXPECT_EQ(read(programs, "GetShortcutArguments", "Korvane Zeb\\Zeb"), "/p \"Zeb\"");
}

TEST_F(ShellFolders, EachMakerWritesTheFieldsItTakes) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    Variant target = "C:\\Zeb\\zeb.exe", args = "", wd = "C:\\Zeb", icon = "C:\\Zeb\\zeb.ico";
    Variant a = "A", b = "B", c = "C";
    EXPECT_TRUE(
        desktop->call("NewShortcutWithIcon", {ref(target), ref(args), ref(icon), ref(a)}).toBool());
    EXPECT_TRUE(
        desktop->call("NewShortcutWithWorkingDirectory", {ref(target), ref(args), ref(wd), ref(b)})
            .toBool());
    EXPECT_TRUE(desktop
                    ->call("NewShortcutWithWorkingDirectoryAndIcon",
                           {ref(target), ref(args), ref(wd), ref(icon), ref(c)})
                    .toBool());
    // Target and the empty arguments are common to the three links. A field that a maker does not
    // take is still written, with nothing after its equals sign, so A.lnk has an empty
    // WorkingDirectory and B.lnk an empty Icon.
    std::string head = "KZ-SHORTCUT 1\nTarget=C:\\Zeb\\zeb.exe\nArguments=\n";
    EXPECT_EQ(readFile(kUserDesktop + "\\A.lnk"),
              head + "WorkingDirectory=\nIcon=C:\\Zeb\\zeb.ico\nDescription=A\n");
    EXPECT_EQ(readFile(kUserDesktop + "\\B.lnk"),
              head + "WorkingDirectory=C:\\Zeb\nIcon=\nDescription=B\n");
    EXPECT_EQ(readFile(kUserDesktop + "\\C.lnk"),
              head + "WorkingDirectory=C:\\Zeb\nIcon=C:\\Zeb\\zeb.ico\nDescription=C\n");
}

TEST_F(ShellFolders, ANewShortcutReplacesAnOldLinkOfItsName) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    // The text lacks the "KZ-SHORTCUT 1" heading that the links written here begin with.
    writeFile(kUserDesktop + "\\Zeb.lnk", "an old link of another kind");
    EXPECT_EQ(read(desktop, "GetShortcutPath", "Zeb"), ""); // not a shortcut file
    EXPECT_TRUE(makeShortcut(desktop, "C:\\New\\zeb.exe", "", "Zeb"));
    EXPECT_EQ(read(desktop, "GetShortcutPath", "Zeb"), "C:\\New\\zeb.exe");
    // The old file is overwritten in place, so the list holds one name and not two.
    EXPECT_EQ(shortcuts(desktop), (std::vector<std::string>{"\\Zeb"}));
}

TEST_F(ShellFolders, NewFolderMakesEveryLevelAndTellsWhetherItMadeTheInnermost) {
    ObjectRef menu = create("VeskInstallerSystem.UserStartMenu");
    const std::string start = "C:\\WINNT\\Profiles\\User\\Start Menu";
    // None of the three levels exists beforehand, so one call has to make them from the outside
    // in.
    EXPECT_TRUE(menu->call("NewFolder", {"One\\Two\\Three"}).toBool());
    EXPECT_TRUE(exists(start + "\\One\\Two\\Three"));
    EXPECT_FALSE(menu->call("NewFolder", {"One\\Two"}).toBool()); // already there
    // An empty name stands for the start menu folder itself, where there is nothing to make.
    EXPECT_FALSE(menu->call("NewFolder", {""}).toBool());
}

TEST_F(ShellFolders, FindAllShortcutsGivesLowerCaseLinksAsShortcutPaths) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    writeFile(kUserDesktop + "\\Group\\A.lnk", "");
    writeFile(kUserDesktop + "\\Group\\B.lnk", "");
    // The extension is matched with its letter case, so this link is passed over although Windows
    // treats both spellings as the same extension.
    writeFile(kUserDesktop + "\\Group\\C.LNK", "");
    writeFile(kUserDesktop + "\\Group\\notes.txt", "");
    Variant found = newCollection();
    Collection& list = static_cast<Collection&>(*found.toObject());
    // The path serves as the key too. The search meets \Group\A again and must leave the entry as
    // it is, without raising an error for the duplicate key.
    list.add(Variant("\\Group\\A"), std::string("\\Group\\A")); // already present: skipped
    desktop->call("FindAllShortcuts", {ref(found)});
    // A found name starts with a backslash, is relative to the shell folder and has lost its
    // ".lnk".
    EXPECT_EQ(namesOf(found), (std::vector<std::string>{"\\Group\\A", "\\Group\\B"}));
    // The names found are shortcut paths the other members take unchanged.
    EXPECT_TRUE(makeShortcut(desktop, "C:\\x.exe", "", "\\Group\\B"));
    EXPECT_EQ(read(desktop, "GetShortcutPath", "\\Group\\B"), "C:\\x.exe");
}

TEST_F(ShellFolders, RemoveEmptyFoldersTakesOneLevelPerCallAndKeepsTheShellFolder) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    // Outer holds nothing but Inner, so it becomes empty when Inner goes. The first call takes
    // Inner and leaves Outer, and the second call takes Outer. A caller that wants a nested tree
    // gone has to call once for each level.
    makeFolder(kUserDesktop + "\\Outer\\Inner");
    makeFolder(kUserDesktop + "\\Kept");
    writeFile(kUserDesktop + "\\Kept\\A.lnk", "");
    desktop->call("RemoveEmptyFolders");
    EXPECT_TRUE(exists(kUserDesktop + "\\Outer"));
    EXPECT_FALSE(exists(kUserDesktop + "\\Outer\\Inner"));
    desktop->call("RemoveEmptyFolders");
    EXPECT_FALSE(exists(kUserDesktop + "\\Outer"));
    // A folder that holds a link is not empty, so Kept outlives the calls that took Outer and
    // Inner.
    EXPECT_TRUE(exists(kUserDesktop + "\\Kept\\A.lnk"));
    desktop->call("RemoveEmptyFolders");
    EXPECT_TRUE(exists(kUserDesktop));
}

TEST_F(ShellFolders, DeleteShortcutDeletesTheLinkAndMakesAMissingSubFolder) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    // Neither the link nor its folder exists. The call raises no error, but it leaves the folder
    // Missing behind as a side effect, which callers should expect.
    Variant gone = "Missing\\Zeb";
    desktop->call("DeleteShortcut", {ref(gone)});
    EXPECT_TRUE(exists(kUserDesktop + "\\Missing"));
    ASSERT_TRUE(makeShortcut(desktop, "C:\\zeb.exe", "", "Group\\Zeb"));
    Variant there = "Group\\Zeb";
    desktop->call("DeleteShortcut", {ref(there)});
    EXPECT_FALSE(exists(kUserDesktop + "\\Group\\Zeb.lnk"));
}

TEST_F(ShellFolders, OnTheWindows95FamilyTheMachineFoldersAreTheUsers) {
    // The family is switched before the object is created, so the object meets the changed system
    // from its first call.
    useWindows95();
    ObjectRef machineDesktop = create("VeskInstallerSystem.MachineDesktop");
    EXPECT_TRUE(makeShortcut(machineDesktop, "C:\\zeb.exe", "", "Zeb"));
    // The link made through the machine class lands on the user's desktop, and the user class then
    // lists it as its own.
    EXPECT_TRUE(exists(kUserDesktop + "\\Zeb.lnk"));
    EXPECT_FALSE(exists(kCommonDesktop + "\\Zeb.lnk"));
    EXPECT_EQ(shortcuts(create("VeskInstallerSystem.UserDesktop")),
              (std::vector<std::string>{"\\Zeb"}));
}

TEST_F(ShellFolders, TheLocationIsExpandedOnEveryCall) {
    // This type keeps %windir% unexpanded in the registry, so the class has to expand it:
    // %windir%\Desk becomes C:\WINNT\Desk. The closing null is part of the raw data and is added
    // by hand.
    seedValue(HKEY_CURRENT_USER, kShellFolders, "Desktop", REG_EXPAND_SZ,
              std::string("%windir%\\Desk") + '\0');
    makeFolder("C:\\WINNT\\Desk");
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    EXPECT_TRUE(makeShortcut(desktop, "C:\\zeb.exe", "", "Zeb"));
    EXPECT_TRUE(exists("C:\\WINNT\\Desk\\Zeb.lnk"));
    seedText(HKEY_CURRENT_USER, kShellFolders, "Desktop", kUserDesktop); // read afresh
    // The same object now looks at the user's desktop, which is empty. Had it kept the earlier
    // location, it would still find Zeb in C:\WINNT\Desk.
    EXPECT_EQ(shortcuts(desktop), (std::vector<std::string>{}));
}

TEST_F(ShellFolders, AMissingShellFolderMakesNothingAndFindsNothing) {
    for (const char* value : {"missing", "empty"}) {
        SCOPED_TRACE(value);
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders.c_str(), 0, KEY_ALL_ACCESS, &key),
                  0);
        // The first pass takes the value away. The second pass writes it back as empty text, so
        // the members meet both a value that is not there and one that names no folder.
        if (std::string(value) == "missing")
            RegDeleteValueA(key, "Desktop");
        RegCloseKey(key);
        if (std::string(value) == "empty")
            seedText(HKEY_CURRENT_USER, kShellFolders, "Desktop", "");
        ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
        // Without a location the makers must give false and the readers an empty answer. None of
        // them may fall back to some other folder.
        EXPECT_FALSE(makeShortcut(desktop, "C:\\zeb.exe", "", "Zeb"));
        EXPECT_EQ(read(desktop, "GetShortcutPath", "Zeb"), "");
        EXPECT_FALSE(desktop->call("NewFolder", {"Group"}).toBool());
        Variant found = newCollection();
        desktop->call("FindAllShortcuts", {ref(found)});
        EXPECT_EQ(namesOf(found), (std::vector<std::string>{}));
        // There is no result to compare; the call passes by returning without an error.
        desktop->call("RemoveEmptyFolders");
    }
}

TEST_F(ShellFolders, WithoutTheShellLinkClassShortcutMembersRaise429) {
    // Registering the library under a name that does not provide the shell link class makes
    // creating that class fail, while the desktop class itself can still be created.
    registerLibrary("VeskInstallerComponents", "NoSuchShellLinks");
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    // The error number is kept and compared later, because the registration has to be put back
    // first.
    std::int32_t made =
        installer_test::errorNumberOf([&] { makeShortcut(desktop, "C:\\zeb.exe", "", "Zeb"); });
    std::int32_t readBack =
        installer_test::errorNumberOf([&] { read(desktop, "GetShortcutPath", "Zeb"); });
    // Put back before the checks, so the changed registration lasts for just the two calls above.
    registerLibrary("VeskInstallerComponents", "ShellInterface");
    EXPECT_EQ(made, ErrorNumber::kCannotCreateObject);
    EXPECT_EQ(readBack, ErrorNumber::kCannotCreateObject);
    // The error has to come before anything is written, so no half-made link may remain.
    EXPECT_FALSE(exists(kUserDesktop + "\\Zeb.lnk"));
}

TEST_F(ShellFolders, PathsThatWouldLeaveTheShellFolderAreRefused) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    // The list covers a direct step out, a step out hidden behind a subfolder, the same with
    // forward slashes, and a bare "..". The last path would stay inside the desktop, yet it is
    // refused too: a single dot as a path part is enough.
    for (const char* path : {"..\\Escaped", "Group\\..\\..\\Escaped", "Group/../../Escaped", "..",
                             "Group\\.\\Escaped"}) {
        SCOPED_TRACE(path);
        // The three members are tried with the same path because each takes paths from its caller.
        // Refusal shows as an ordinary false or empty result, not as a raised error.
        EXPECT_FALSE(makeShortcut(desktop, "C:\\zeb.exe", "", path));
        EXPECT_FALSE(desktop->call("NewFolder", {path}).toBool());
        EXPECT_EQ(read(desktop, "GetShortcutPath", path), "");
    }
    // These are places the paths would reach if they were followed. From the desktop,
    // "Group\..\..\Escaped" goes into Group, back to Desktop and up to User, which gives
    // User\Escaped.
    EXPECT_FALSE(exists("C:\\WINNT\\Profiles\\User\\Escaped.lnk"));
    EXPECT_FALSE(exists("C:\\WINNT\\Profiles\\Escaped"));
    EXPECT_FALSE(exists("C:\\WINNT\\Profiles\\User\\Escaped"));
    // A shortcut the caller deletes stays inside too.
    writeFile("C:\\WINNT\\Profiles\\User\\Keep.lnk", "kept");
    // With ".lnk" added this would lead to User\Keep.lnk. DeleteShortcut gives no answer that the
    // test could check, so the survival of the file is the proof.
    Variant outside = "..\\Keep";
    desktop->call("DeleteShortcut", {ref(outside)});
    EXPECT_TRUE(exists("C:\\WINNT\\Profiles\\User\\Keep.lnk"));
}

TEST_F(ShellFolders, EmptyFoldersAreRemovedOnlyInsideTheShellFolder) {
    ObjectRef environment = create("VeskInstallerSystem.Environment");
    ObjectRef registry = create("VeskInstallerSystem.UserRegistry");
    Variant r(registry), root = "\\" + kShellFolders + "\\Desktop";
    // Initialise ties the environment to the registry value that holds its folder. It must come
    // before the other members, which have no shell folder to work in until then.
    environment->call("Initialise", {ref(r), ref(root)});
    makeFolder("C:\\Elsewhere\\Empty");
    makeFolder(kUserDesktop + "\\Empty");
    for (const std::string& folder : {std::string("C:\\Elsewhere"), kUserDesktop,
                                      kUserDesktop + "\\..\\..\\..\\..\\Elsewhere"}) {
        Variant f = folder;
        environment->call("InternalRemoveEmptyFolders", {ref(f)});
    }
    EXPECT_TRUE(exists("C:\\Elsewhere\\Empty"));
    // The desktop itself was among the folders passed in, and its empty subfolder is still there:
    // this member works on folders below the shell folder, not on the shell folder.
    EXPECT_TRUE(exists(kUserDesktop + "\\Empty"));
    Variant inside = kUserDesktop + "\\Empty";
    // Here the folder passed in is itself removed, being empty and inside the desktop.
    environment->call("InternalRemoveEmptyFolders", {ref(inside)});
    EXPECT_FALSE(exists(kUserDesktop + "\\Empty"));
}

TEST_F(ShellFolders, SearchPatternsMatchWithLetterCaseCounting) {
    ObjectRef environment = create("VeskInstallerSystem.Environment");
    ObjectRef registry = create("VeskInstallerSystem.UserRegistry");
    Variant r(registry), root = "\\" + kShellFolders + "\\Desktop";
    environment->call("Initialise", {ref(r), ref(root)});
    // "*.txt" takes a.txt and Sub\c.txt. It passes over b.TXT because of its letter case and
    // x.txt.bak because the pattern must fit the whole name. "read*" takes Sub\readme, so the
    // pattern is held against the file name and not against its path.
    for (const char* name : {"a.txt", "b.TXT", "Sub\\c.txt", "Sub\\readme", "Sub\\x.txt.bak"})
        writeFile(kUserDesktop + "\\" + name, "");
    Variant patterns = newCollection(), found = newCollection();
    static_cast<Collection&>(*patterns.toObject()).add(Variant("*.txt"));
    static_cast<Collection&>(*patterns.toObject()).add(Variant("read*"));
    environment->call("SearchFor", {ref(patterns), ref(found)});
    // Unlike FindAllShortcuts, this search gives full paths with their extensions, in the order of
    // the walk and not grouped by pattern.
    EXPECT_EQ(namesOf(found),
              (std::vector<std::string>{kUserDesktop + "\\a.txt", kUserDesktop + "\\Sub\\c.txt",
                                        kUserDesktop + "\\Sub\\readme"}));
}

TEST_F(ShellFolders, EachClassDeclaresItsMembersInItsOwnOrder) {
    // The lists hold the same ten names and differ in order alone. This one is used for
    // MachineDesktop and starts with DeleteShortcut, where the others start with
    // RemoveEmptyFolders.
    const std::vector<std::string> first{"DeleteShortcut",
                                         "RemoveEmptyFolders",
                                         "FindAllShortcuts",
                                         "GetShortcutPath",
                                         "GetShortcutArguments",
                                         "NewFolder",
                                         "NewShortcut",
                                         "NewShortcutWithIcon",
                                         "NewShortcutWithWorkingDirectory",
                                         "NewShortcutWithWorkingDirectoryAndIcon"};
    const std::vector<std::string> common{"RemoveEmptyFolders",
                                          "DeleteShortcut",
                                          "FindAllShortcuts",
                                          "GetShortcutArguments",
                                          "GetShortcutPath",
                                          "NewFolder",
                                          "NewShortcut",
                                          "NewShortcutWithIcon",
                                          "NewShortcutWithWorkingDirectory",
                                          "NewShortcutWithWorkingDirectoryAndIcon"};
    // Differs from the common order by having FindAllShortcuts at the end.
    const std::vector<std::string> programs{"RemoveEmptyFolders",
                                            "DeleteShortcut",
                                            "GetShortcutArguments",
                                            "GetShortcutPath",
                                            "NewFolder",
                                            "NewShortcut",
                                            "NewShortcutWithIcon",
                                            "NewShortcutWithWorkingDirectory",
                                            "NewShortcutWithWorkingDirectoryAndIcon",
                                            "FindAllShortcuts"};
    // Here FindAllShortcuts stands between NewShortcut and NewShortcutWithIcon.
    const std::vector<std::string> startMenu{"RemoveEmptyFolders",
                                             "DeleteShortcut",
                                             "GetShortcutArguments",
                                             "GetShortcutPath",
                                             "NewFolder",
                                             "NewShortcut",
                                             "FindAllShortcuts",
                                             "NewShortcutWithIcon",
                                             "NewShortcutWithWorkingDirectory",
                                             "NewShortcutWithWorkingDirectoryAndIcon"};
    // The table points to the lists above instead of copying them, since three of the classes
    // share one order.
    const std::vector<std::pair<const char*, const std::vector<std::string>*>> table{
        {"MachineDesktop", &first}, {"MachinePrograms", &programs}, {"MachineStartMenu", &common},
        {"UserDesktop", &common},   {"UserPrograms", &common},      {"UserStartMenu", &startMenu}};
    for (const auto& [name, order] : table) {
        // The member that takes away one emptied folder follows the ten in every class.
        std::vector<std::string> expected = *order;
        expected.push_back("RemoveFolderIfEmpty");
        // The names are compared as a sequence, so moving a member fails the test just as removing
        // one does. A new member has to be added here in its declared place.
        EXPECT_EQ(create(std::string("VeskInstallerSystem.") + name)->memberNames(), expected)
            << name;
    }
}

TEST_F(ShellFolders, RemoveFolderIfEmptyTakesOnlyTheEmptiedFolderAndItsEmptiedOuterLevels) {
    ObjectRef programs = create("VeskInstallerSystem.UserPrograms");
    const std::string where = "C:\\WINNT\\Profiles\\User\\Start Menu\\Programs";
    makeFolder(where + "\\Korvane\\Zeb 5.1");
    makeFolder(where + "\\Korvane\\Empty");
    makeFolder(where + "\\Hidden");
    writeFile(where + "\\Hidden\\desktop.ini", "");
    // Hidden so that a listing that skips hidden files would take the folder for empty.
    Platform::Files::setAttributes(where + "\\Hidden\\desktop.ini",
                                   Platform::Files::FILE_ATTRIBUTE_HIDDEN);
    // Of these paths the first alone may remove something. "Hidden" has content, "..\Programs"
    // comes back to the shell folder by way of its parent, the empty path names the shell folder
    // itself, and "Missing" does not exist. The refused ones must pass without an error.
    for (const char* path : {"\\Korvane\\Zeb 5.1", "Hidden", "..\\Programs", "", "Missing"}) {
        Variant p(path);
        programs->call("RemoveFolderIfEmpty", {ref(p)});
    }
    EXPECT_FALSE(exists(where + "\\Korvane\\Zeb 5.1"));
    // "Korvane" still holds another folder, and a hidden file is content too.
    EXPECT_TRUE(exists(where + "\\Korvane\\Empty"));
    EXPECT_TRUE(exists(where + "\\Hidden\\desktop.ini"));
    // Empty is the last thing inside Korvane, so taking it empties the outer folder, which goes in
    // the same call. This differs from RemoveEmptyFolders, which would need a second call. The
    // climb ends at the shell folder.
    Variant empty("Korvane\\Empty");
    programs->call("RemoveFolderIfEmpty", {ref(empty)});
    EXPECT_FALSE(exists(where + "\\Korvane"));
    EXPECT_TRUE(exists(where));
}

TEST_F(ShellFolders, AWindows95MachineStartsWithTheUsersFoldersOnly) {
    // A second machine is built in a folder of its own below the fixture's machine, and its files
    // are read directly instead of through the platform calls.
    Platform::Machine::Settings settings;
    settings.platform = Platform::Machine::kWindows95Family;
    settings.environment = {{"windir", "C:\\WINDOWS"}};
    std::filesystem::path other = machine() / "other";
    Platform::Machine::create(other, settings);
    // Returns the whole hive file as text. A file that cannot be opened gives an empty string,
    // which the search for the Programs value would then report.
    auto text = [&](const char* hive) {
        std::ifstream in(other / "registry" / (std::string(hive) + ".hive"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The hive file doubles its backslashes, and the C++ literal doubles them again, hence four
    // for each one in the path. On failure the whole hive is printed.
    EXPECT_NE(text("HKEY_CURRENT_USER")
                  .find("\"Programs\"=sz:\"C:\\\\WINDOWS\\\\Start Menu\\\\Programs\""),
              std::string::npos)
        << text("HKEY_CURRENT_USER");
    // This family has no folders shared by all users, so no value with "Common" in its name may be
    // recorded for the machine.
    EXPECT_EQ(text("HKEY_LOCAL_MACHINE").find("Common"), std::string::npos);
    // Drive C of the machine is the folder drives/c on the host.
    EXPECT_TRUE(std::filesystem::is_directory(other / "drives" / "c" / "WINDOWS" / "Start Menu" /
                                              "Programs"));
}

TEST_F(ShellFolders, ALinkThatCannotBeReplacedGivesFalseAndStaysWhole) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    ASSERT_TRUE(makeShortcut(desktop, "C:\\old.exe", "", "Zeb"));
    // The read-only mark makes replacing the link fail while reading it still works, which the
    // checks below depend on.
    ASSERT_EQ(Platform::Files::setAttributes(kUserDesktop + "\\Zeb.lnk",
                                             Platform::Files::FILE_ATTRIBUTE_READONLY),
              0u);
    EXPECT_FALSE(makeShortcut(desktop, "C:\\new.exe", "", "Zeb"));
    // The old target shows that the link was neither emptied nor partly overwritten by the failed
    // attempt.
    EXPECT_EQ(read(desktop, "GetShortcutPath", "Zeb"), "C:\\old.exe");
    EXPECT_EQ(shortcuts(desktop), (std::vector<std::string>{"\\Zeb"}));
    // A failed replacement may not leave a file of this temporary name beside the link.
    EXPECT_FALSE(exists(kUserDesktop + "\\Zeb.lnk.tmp"));
}

TEST_F(ShellFolders, AFolderHoldingOnlyHiddenFilesIsTriedAndKept) {
    ObjectRef desktop = create("VeskInstallerSystem.UserDesktop");
    writeFile(kUserDesktop + "\\Group\\desktop.ini", "");
    // The hidden file is the sole content of Group, so the folder can look empty to a listing that
    // leaves hidden files out.
    ASSERT_EQ(Platform::Files::setAttributes(kUserDesktop + "\\Group\\desktop.ini",
                                             Platform::Files::FILE_ATTRIBUTE_HIDDEN),
              0u);
    // The call has to come back without an error even though Group cannot be removed, and the file
    // inside must remain.
    desktop->call("RemoveEmptyFolders");
    EXPECT_TRUE(exists(kUserDesktop + "\\Group\\desktop.ini"));
}

TEST_F(ShellFolders, AnEnvironmentUsedBeforeInitialiseRaisesObjectRequired) {
    ObjectRef environment = create("VeskInstallerSystem.Environment");
    // The environment has been given no registry object yet, so a member that needs the folder's
    // location fails with this error instead of returning false as it does for a missing location.
    EXPECT_EQ(installer_test::errorNumberOf([&] { environment->call("NewFolder", {"Group"}); }),
              ErrorNumber::kObjectRequired);
}
