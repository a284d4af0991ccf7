// VeskInstallerSystem.RegistryIface, MachineRegistry and UserRegistry through automation.
#include "machine_test.h"

#include "platform/collection.h"
#include "platform/error.h"

using namespace Automation;
using namespace Platform::Registry;
using installer_test::create;
using installer_test::namesOf;
using Platform::DWORD;

namespace {

// Runs each member on a RegistryIface bound to the local machine root. Seeds and the data() helper
// reach the registry directly, so what a member reports can be compared with what is really
// stored.
class RegistryMembers : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        reg_ = create("VeskInstallerSystem.RegistryIface");
        // The root handle travels as an automation Long, a signed 32-bit number, hence the cast.
        // Until this call the object has no root and its members answer false.
        reg_->call("Initialise", {static_cast<std::int32_t>(HKEY_LOCAL_MACHINE)});
    }
    // Insists on a Boolean result before converting it, so a result of another type does not pass
    // as success.
    bool ok(const char* member, std::vector<Argument> args) {
        Variant result = reg_->call(member, std::move(args));
        EXPECT_EQ(result.type(), VarType::Boolean) << member;
        return result.toBool();
    }
    // Returns the raw bytes, including any terminating NUL, which is why expected texts are built
    // with an explicit length: "abc" is four bytes. The type is written only when the value is
    // found.
    std::string data(const std::string& path, const std::string& name, DWORD* type = nullptr) {
        DWORD t = 0;
        std::string d;
        if (!readValue(HKEY_LOCAL_MACHINE, path, name, t, d))
            return "<missing>";
        if (type)
            *type = t;
        return d;
    }
    ObjectRef reg_;
};

// An argument that still equals this after a call was not written by the member.
const Variant kMarker = Variant("marker");

} // namespace

TEST_F(RegistryMembers, LeadingBackslashesNameTheSameKey) {
    for (const char* path : {"Software\\K\\v", "\\Software\\K\\v", "\\\\\\Software\\K\\v"}) {
        // The path doubles as the text stored. Reading back through the plain spelling then shows
        // that this very write reached the shared value, not an earlier one.
        EXPECT_TRUE(ok("SetItem", {path, path}));
        Variant value;
        EXPECT_TRUE(ok("GetItem", {"Software\\K\\v", ref(value)}));
        EXPECT_EQ(value, Variant(path));
    }
    // The caller supplies both collections and the member adds to them.
    Variant items = Variant(ObjectRef(Collection::create()));
    Variant folders = Variant(ObjectRef(Collection::create()));
    EXPECT_TRUE(ok("GetItemsAndFolders", {"\\\\Software", ref(items), ref(folders)}));
    // "Microsoft" holds the fresh machine's shell folders.
    EXPECT_EQ(namesOf(folders), (std::vector<std::string>{"K", "Microsoft"}));
}

TEST_F(RegistryMembers, GetItemReadsTextAndLongsAndLeavesOtherTypes) {
    seedText(HKEY_LOCAL_MACHINE, "R", "text", "value");
    seedText(HKEY_LOCAL_MACHINE, "R", "empty", "");
    // Six bytes with a NUL in the middle; GetItem stops at the first NUL and gives "ab".
    seedValue(HKEY_LOCAL_MACHINE, "R", "nul", REG_SZ, std::string("ab\0cd\0", 6));
    // GetItem gives expandable text as stored, without replacing the variable.
    seedValue(HKEY_LOCAL_MACHINE, "R", "expand", REG_EXPAND_SZ, std::string("%windir%\0", 9));
    // Longs are signed, so the stored 4294967294 reads as 4294967294 - 4294967296 = -2.
    seedDword(HKEY_LOCAL_MACHINE, "R", "number", 0xFFFFFFFE);
    seedValue(HKEY_LOCAL_MACHINE, "R", "binary", REG_BINARY, "\x01\x02");
    seedValue(HKEY_LOCAL_MACHINE, "R", "zero bytes", REG_SZ, "");
    // A true result means that the value was found, not that the argument was filled: binary data
    // gives true and leaves the marker.
    struct Case {
        const char* path;
        bool result;
        Variant value;
    } cases[] = {
        {"R\\text", true, Variant("value")}, {"R\\empty", true, Variant("")},
        {"R\\nul", true, Variant("ab")},     {"R\\expand", true, Variant("%windir%")},
        {"R\\number", true, Variant(-2)},    {"R\\binary", true, kMarker},
        {"R\\missing", false, kMarker},      {"Nokey\\text", false, kMarker},
        {"R\\zero bytes", false, kMarker},
    };
    for (const Case& c : cases) {
        Variant value = kMarker;
        EXPECT_EQ(ok("GetItem", {c.path, ref(value)}), c.result) << c.path;
        EXPECT_EQ(value, c.value) << c.path;
    }
}

TEST_F(RegistryMembers, GetDefaultItemReadsOnlyTextAndLongs) {
    seedText(HKEY_LOCAL_MACHINE, "D\\Text", "", "default");
    seedDword(HKEY_LOCAL_MACHINE, "D\\Number", "", 7);
    // Unlike GetItem, GetDefaultItem does not read expandable text. It still answers true and
    // leaves the argument alone.
    seedValue(HKEY_LOCAL_MACHINE, "D\\Expand", "", REG_EXPAND_SZ, std::string("x\0", 2));
    Variant value = kMarker;
    EXPECT_TRUE(ok("GetDefaultItem", {"\\D\\Text", ref(value)}));
    EXPECT_EQ(value, Variant("default"));
    EXPECT_TRUE(ok("GetDefaultItem", {"D\\Number", ref(value)}));
    EXPECT_EQ(value, Variant(7));
    value = kMarker;
    EXPECT_TRUE(ok("GetDefaultItem", {"D\\Expand", ref(value)}));
    EXPECT_EQ(value, kMarker);
    // D exists only as the parent of the seeded keys and has no unnamed value, so it fails just as
    // a missing key does.
    EXPECT_FALSE(ok("GetDefaultItem", {"D", ref(value)}));
    EXPECT_FALSE(ok("GetDefaultItem", {"D\\Missing", ref(value)}));
}

TEST_F(RegistryMembers, SetItemWritesTextAndLongsOnly) {
    DWORD type = 0;
    EXPECT_TRUE(ok("SetItem", {"W\\text", "abc"}));
    EXPECT_EQ(data("W", "text", &type), std::string("abc\0", 4));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_TRUE(ok("SetItem", {"W\\long", 258}));
    // 258 is 0x0102, stored as four bytes with the lowest first: 02 01 00 00.
    EXPECT_EQ(data("W", "long", &type), std::string("\x02\x01\0\0", 4));
    EXPECT_EQ(type, REG_DWORD);
    // For types other than text and Long the key is created and the result is true, but no value
    // is written. Each type gets its own folder, so that keyExists below shows what that one call
    // did.
    EXPECT_TRUE(ok("SetItem", {"W\\Integer\\i", std::int16_t(5)}));
    EXPECT_TRUE(ok("SetItem", {"W\\Boolean\\b", true}));
    EXPECT_TRUE(ok("SetItem", {"W\\Empty\\e", Variant()}));
    EXPECT_TRUE(ok("SetItem", {"W\\Double\\d", 2.5}));
    for (auto [folder, name] : {std::pair{"W\\Integer", "i"}, std::pair{"W\\Boolean", "b"},
                                std::pair{"W\\Empty", "e"}, std::pair{"W\\Double", "d"}}) {
        EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, folder)) << folder;
        EXPECT_EQ(data(folder, name), "<missing>") << folder;
    }
    // A path without a backslash is a value name on the root key itself.
    EXPECT_TRUE(ok("SetItem", {"OnTheRoot", "r"}));
    EXPECT_EQ(data("", "OnTheRoot"), std::string("r\0", 2));
    // With a trailing backslash the value name is empty, so the text goes to the unnamed value of
    // W.
    EXPECT_TRUE(ok("SetItem", {"W\\", "unnamed"}));
    EXPECT_EQ(data("W", ""), std::string("unnamed\0", 8));
}

TEST_F(RegistryMembers, SetDefaultItemCreatesTheKeyAndStoresTheTerminator) {
    EXPECT_TRUE(ok("SetDefaultItem", {"\\New\\Key", "text"}));
    DWORD type = 0;
    // Four letters and the terminator make five bytes.
    EXPECT_EQ(data("New\\Key", "", &type), std::string("text\0", 5));
    EXPECT_EQ(type, REG_SZ);
}

TEST_F(RegistryMembers, DeleteItemAndNewFolder) {
    EXPECT_TRUE(ok("NewFolder", {"\\N\\A\\B"}));
    // Creating a folder that already exists counts as success, and so does the empty path, which
    // names the root.
    EXPECT_TRUE(ok("NewFolder", {"N\\A\\B"}));
    EXPECT_TRUE(ok("NewFolder", {""}));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "N\\A\\B"));
    seedText(HKEY_LOCAL_MACHINE, "N", "v", "x");
    // Value names ignore case, so "V" removes the seeded "v" and the next call finds nothing left
    // to delete.
    EXPECT_TRUE(ok("DeleteItem", {"N\\V"}));
    EXPECT_FALSE(ok("DeleteItem", {"N\\v"}));
    EXPECT_FALSE(ok("DeleteItem", {"Missing\\v"}));
}

TEST_F(RegistryMembers, DeleteFolderRemovesTheWholeTreeButNeverTheRoot) {
    seedText(HKEY_LOCAL_MACHINE, "T\\A\\B", "v", "x");
    seedText(HKEY_LOCAL_MACHINE, "T\\A", "w", "y");
    seedText(HKEY_LOCAL_MACHINE, "T\\C", "", "z");
    seedText(HKEY_LOCAL_MACHINE, "Keep", "k", "k");
    EXPECT_FALSE(ok("DeleteFolder", {"T\\Missing"}));
    // An empty path and a lone backslash both come down to the root, which must be refused before
    // anything is removed.
    EXPECT_FALSE(ok("DeleteFolder", {""}));
    EXPECT_FALSE(ok("DeleteFolder", {"\\"}));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "T\\A\\B"));
    // The tree is three levels deep and is named here in another case and with a leading
    // backslash.
    EXPECT_TRUE(ok("DeleteFolder", {"\\t"}));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "T"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Keep"));
}

TEST_F(RegistryMembers, GetItemsAndFoldersAppendsAndListsTheUnnamedValue) {
    seedText(HKEY_LOCAL_MACHINE, "L", "", "default");
    seedText(HKEY_LOCAL_MACHINE, "L", "one", "1");
    seedText(HKEY_LOCAL_MACHINE, "L\\Sub", "x", "x");
    // The pointer is kept so that the count can be checked after the collection has been passed
    // through variants.
    auto items = Collection::create();
    items->add("earlier");
    Variant itemsVariant{ObjectRef(items)};
    Variant folders{ObjectRef(Collection::create())};
    EXPECT_TRUE(ok("GetItemsAndFolders", {"L", ref(itemsVariant), ref(folders)}));
    EXPECT_EQ(namesOf(itemsVariant), (std::vector<std::string>{"earlier", "", "one"}));
    EXPECT_EQ(namesOf(folders), (std::vector<std::string>{"Sub"}));
    EXPECT_FALSE(ok("GetItemsAndFolders", {"Missing", ref(itemsVariant), ref(folders)}));
    // "earlier", the unnamed value and "one" make three; the failed listing of a missing key added
    // nothing.
    EXPECT_EQ(items->count(), 3u);
}

TEST_F(RegistryMembers, ANameTooLongForTheListingBufferEndsTheListing) {
    seedText(HKEY_LOCAL_MACHINE, "Long", "first", "1");
    // A name of 1024 characters ends the listing at that point, so "third", seeded after it, is
    // not reported. The result is still true, and callers cannot tell from it that the list is
    // short.
    seedText(HKEY_LOCAL_MACHINE, "Long", std::string(1024, 'n'), "2");
    seedText(HKEY_LOCAL_MACHINE, "Long", "third", "3");
    Variant items{ObjectRef(Collection::create())};
    Variant folders{ObjectRef(Collection::create())};
    EXPECT_TRUE(ok("GetItemsAndFolders", {"Long", ref(items), ref(folders)}));
    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"first"}));
}

TEST_F(RegistryMembers, CopyItemTurnsExpandableTextIntoTextAndSkipsOtherTypes) {
    seedValue(HKEY_LOCAL_MACHINE, "S", "expand", REG_EXPAND_SZ, std::string("%x%\0", 4));
    seedValue(HKEY_LOCAL_MACHINE, "S", "binary", REG_BINARY, "\x01");
    EXPECT_TRUE(ok("CopyItem", {"S\\expand", "Dest\\e"}));
    DWORD type = 0;
    EXPECT_EQ(data("Dest", "e", &type), std::string("%x%\0", 4));
    EXPECT_EQ(type, REG_SZ);
    // Binary data is not copied, yet the call answers true and the destination key is created.
    EXPECT_TRUE(ok("CopyItem", {"S\\binary", "Other\\b"}));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Other"));
    EXPECT_EQ(data("Other", "b"), "<missing>");
    // A missing source value is noticed before the destination is touched, so no key is left
    // behind.
    EXPECT_FALSE(ok("CopyItem", {"S\\missing", "Third\\m"}));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Third"));
}

TEST_F(RegistryMembers, CopyFolderCopiesTheTreeWithTextAndLongs) {
    seedValue(HKEY_LOCAL_MACHINE, "Src", "expand", REG_EXPAND_SZ, std::string("%x%\0", 4));
    seedValue(HKEY_LOCAL_MACHINE, "Src", "binary", REG_BINARY, "\x01");
    seedText(HKEY_LOCAL_MACHINE, "Src", "", "unnamed");
    seedDword(HKEY_LOCAL_MACHINE, "Src\\Sub\\Deep", "n", 9);
    // Already present in the target, so the copy must replace it, and as plain text although the
    // source is expandable.
    seedText(HKEY_LOCAL_MACHINE, "Dst", "expand", "overwritten");
    EXPECT_TRUE(ok("CopyFolder", {"\\Src", "Dst"}));
    DWORD type = 0;
    EXPECT_EQ(data("Dst", "expand", &type), std::string("%x%\0", 4));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data("Dst", "binary"), "<missing>");
    EXPECT_EQ(data("Dst", ""), std::string("unnamed\0", 8));
    EXPECT_EQ(data("Dst\\Sub\\Deep", "n"), std::string("\x09\0\0\0", 4));
    // Unlike CopyItem, CopyFolder creates the destination key even when the source is missing and
    // the result is false.
    EXPECT_FALSE(ok("CopyFolder", {"Missing", "Made"}));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Made"));
}

TEST_F(RegistryMembers, CopyFolderIntoItsOwnSubTreeFailsInsteadOfCopyingForEver) {
    seedText(HKEY_LOCAL_MACHINE, "Loop\\Sub", "v", "x");
    const std::string before = hiveText("HKEY_LOCAL_MACHINE");
    // The destinations are an existing subkey, a new key below it in other case with a leading
    // backslash, and a new direct child. Each lies inside Loop, so the copy would keep meeting its
    // own output.
    for (const char* destination : {"Loop\\Sub", "\\LOOP\\sub\\New", "Loop\\Copy"})
        EXPECT_FALSE(ok("CopyFolder", {"Loop", destination})) << destination;
    // The root holds every possible destination in the same hive, so it can never be the source.
    EXPECT_FALSE(ok("CopyFolder", {"", "Anything"}));
    // The refusal must come before any key is created, since even an empty destination key would
    // change the hive text.
    EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), before);
    // A sibling whose name merely begins like the source is fine.
    EXPECT_TRUE(ok("CopyFolder", {"Loop", "LoopCopy"}));
    EXPECT_EQ(data("LoopCopy\\Sub", "v"), std::string("x\0", 2));
}

TEST_F(RegistryMembers, ABareRegistryIfaceFailsEveryMember) {
    // Initialise is left out on purpose, so there is no root to work on; the members answer false
    // instead of raising an error.
    ObjectRef bare = create("VeskInstallerSystem.RegistryIface");
    Variant value = kMarker;
    Variant items{ObjectRef(Collection::create())};
    Variant folders{ObjectRef(Collection::create())};
    EXPECT_FALSE(bare->call("NewFolder", {"A"}).toBool());
    EXPECT_FALSE(bare->call("SetItem", {"A\\v", "x"}).toBool());
    EXPECT_FALSE(bare->call("GetItem", {"A\\v", ref(value)}).toBool());
    EXPECT_FALSE(bare->call("GetDefaultItem", {"A", ref(value)}).toBool());
    EXPECT_FALSE(bare->call("DeleteItem", {"A\\v"}).toBool());
    EXPECT_FALSE(bare->call("DeleteFolder", {"A"}).toBool());
    EXPECT_FALSE(bare->call("GetItemsAndFolders", {"A", ref(items), ref(folders)}).toBool());
    EXPECT_FALSE(bare->call("CopyFolder", {"A", "B"}).toBool());
    EXPECT_EQ(value, kMarker);
    // Neither NewFolder nor SetItem may fall back on some default root.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "A"));
}

TEST_F(RegistryMembers, MachineAndUserRegistryForwardToTheirRoots) {
    ObjectRef machineRegistry = create("VeskInstallerSystem.MachineRegistry");
    ObjectRef userRegistry = create("VeskInstallerSystem.UserRegistry");
    // The comparison covers order as well as names, and the two classes list the same members in
    // different orders. Adding or moving a member changes this result.
    EXPECT_EQ(machineRegistry->memberNames(),
              (std::vector<std::string>{"SetDefaultItem", "CopyItem", "CopyFolder", "DeleteFolder",
                                        "DeleteItem", "GetDefaultItem", "GetItem", "NewFolder",
                                        "SetItem"}));
    EXPECT_EQ(
        userRegistry->memberNames(),
        (std::vector<std::string>{"CopyFolder", "CopyItem", "DeleteFolder", "DeleteItem", "GetItem",
                                  "GetDefaultItem", "NewFolder", "SetDefaultItem", "SetItem"}));
    EXPECT_EQ(machineRegistry->call("SetItem", {"\\Software\\M\\v", "machine"}), Variant(true));
    // Member names are matched without regard to case.
    EXPECT_EQ(userRegistry->call("setitem", {"Software\\U\\v", "user"}), Variant(true));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\M"));
    // The relative path is the same kind for both objects, so this shows that each writes under
    // its own root only.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\M"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\U"));
    Variant value;
    EXPECT_EQ(userRegistry->call("GetItem", {"Software\\U\\v", ref(value)}), Variant(true));
    EXPECT_EQ(value, Variant("user"));
    EXPECT_EQ(userRegistry->call("CopyFolder", {"Software\\U", "Software\\U2"}), Variant(true));
    EXPECT_EQ(userRegistry->call("DeleteFolder", {"Software\\U"}), Variant(true));
    // The default item takes a number as well as text, and GetDefaultItem gives it back as a
    // number.
    EXPECT_EQ(machineRegistry->call("SetDefaultItem", {"Software\\M", 3}), Variant(true));
    EXPECT_EQ(machineRegistry->call("GetDefaultItem", {"Software\\M", ref(value)}), Variant(true));
    EXPECT_EQ(value, Variant(3));
    // Initialise and GetItemsAndFolders are not offered by this class, so calling them raises an
    // error rather than answering false. Its root therefore cannot be changed through automation.
    EXPECT_THROW(machineRegistry->call("Initialise", {1}), Error);
    EXPECT_THROW(machineRegistry->call("GetItemsAndFolders", {"", value, value}), Error);
}
