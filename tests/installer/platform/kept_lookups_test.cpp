// Path calls keep the machine settings and folder listings between calls; every change made
// between two calls, by this process or any other, is seen by the second.
#include "machine_test.h"

#include "platform/files.h"

#include <cstdlib>

using namespace Platform;
using namespace Platform::Files;
namespace fs = std::filesystem;

namespace {

// Looks a path up once so that its folders and settings are kept, changes something behind the
// library's back, then looks again. The changes are made with std::filesystem, streams or a shell
// command instead of the library's own calls, so the second lookup has to notice them by itself.
// The first lookup in each test is therefore part of the set-up: without it nothing would be kept
// that could go stale. resolved() shows which host name was chosen, found() whether the path can
// be reached.
class KeptLookups : public installer_test::MachineTest {
  protected:
    fs::path drive() const { return machine() / "drives" / "c"; }
    // The host name that a Windows path resolves to, relative to drive C.
    std::string resolved(const std::string& path) {
        fs::path host;
        EXPECT_EQ(hostPath(path, host), ERROR_SUCCESS) << path;
        // The result uses forward slashes and the spelling on disk, so the tests can tell names
        // apart that differ in case alone.
        return host.lexically_relative(drive()).generic_string();
    }
    // Any error code counts as not found, but an exception such as MachineError still reaches the
    // caller.
    bool found(const std::string& path) {
        DWORD attributes = 0;
        return getAttributes(path, attributes) == ERROR_SUCCESS;
    }
};

} // namespace

TEST_F(KeptLookups, NamesMadeAndRemovedOnTheHostBetweenCallsAreSeen) {
    makeFolder("C:\\Data");
    EXPECT_FALSE(found("C:\\data\\readme.txt")); // the folder's names are kept from here on
    std::ofstream(drive() / "Data" / "ReadMe.TXT") << "x";
    EXPECT_EQ(resolved("C:\\data\\readme.txt"), "Data/ReadMe.TXT");
    // Both names match the path. README.TXT is the lesser in byte order, as "E" comes before "e"
    // at the second letter.
    std::ofstream(drive() / "Data" / "README.TXT") << "y"; // the least name of the two wins
    EXPECT_EQ(resolved("C:\\data\\readme.txt"), "Data/README.TXT");
    fs::remove(drive() / "Data" / "README.TXT");
    EXPECT_EQ(resolved("C:\\data\\readme.txt"), "Data/ReadMe.TXT");
    // A rename has to drop the old name from the kept listing and bring in the new one.
    fs::rename(drive() / "Data" / "ReadMe.TXT", drive() / "Data" / "Other.txt");
    EXPECT_FALSE(found("C:\\data\\readme.txt"));
    EXPECT_EQ(resolved("C:\\DATA\\other.TXT"), "Data/Other.txt");
}

TEST_F(KeptLookups, ChangesByAnotherProcessAreSeen) {
    makeFolder("C:\\Data");
    EXPECT_FALSE(found("C:\\Data\\new.txt"));
    // The shell runs touch in a process of its own. The quotes keep a machine path with spaces in
    // one piece.
    std::string command = "touch '" + (drive() / "Data" / "NEW.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(resolved("C:\\Data\\new.txt"), "Data/NEW.txt");
}

TEST_F(KeptLookups, PassedFolderReplacedByALinkIsNoLongerPassed) {
    writeFile("C:\\Tree\\Sub\\file.txt", "inside");
    EXPECT_TRUE(found("C:\\Tree\\Sub\\file.txt")); // Sub is kept as a folder to pass
    fs::path outside = machine() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "file.txt") << "outside";
    // The folder has to go first, since the link takes over its exact name.
    fs::remove_all(drive() / "Tree" / "Sub");
    fs::create_directory_symlink(outside, drive() / "Tree" / "Sub");
    fs::path host;
    // The link leads to a real file.txt, so following it, or trusting the kept folder, would
    // wrongly succeed.
    EXPECT_EQ(hostPath("C:\\Tree\\Sub\\file.txt", host), ERROR_PATH_NOT_FOUND);
    fs::remove(drive() / "Tree" / "Sub");
    // Made again in lower case: the path still asks for Sub, and the answer must carry the new
    // spelling.
    fs::create_directory(drive() / "Tree" / "sub");
    EXPECT_EQ(resolved("C:\\Tree\\Sub\\x"), "Tree/sub/x");
}

TEST_F(KeptLookups, FolderRemovedAndMadeAgainIsListedAfresh) {
    writeFile("C:\\Data\\a.txt", "a");
    EXPECT_TRUE(found("C:\\data\\A.TXT"));
    // The new folder has the same path as the old one, so the path alone cannot show that a kept
    // listing is out of date.
    fs::remove_all(drive() / "Data");
    fs::create_directories(drive() / "Data");
    EXPECT_FALSE(found("C:\\data\\A.TXT"));
    std::ofstream(drive() / "Data" / "B.txt") << "b";
    EXPECT_EQ(resolved("C:\\data\\b.TXT"), "Data/B.txt");
}

TEST_F(KeptLookups, SettingsChangedBetweenCallsAreSeen) {
    makeFolder("C:\\One");
    makeFolder("C:\\Two");
    Machine::Settings settings;
    settings.currentDirectory = "C:\\One";
    useSettings(settings);
    EXPECT_EQ(resolved("x"), "One/x");
    settings.currentDirectory = "C:\\Two"; // same size, written at once after the first
    useSettings(settings);
    EXPECT_EQ(resolved("x"), "Two/x");
    // Rewritten in place rather than replaced.
    std::string text;
    {
        std::ifstream in(machine() / "machine.ini");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Both names are 6 characters long, so the file keeps its size and the size cannot give the
    // change away.
    text.replace(text.find("C:\\Two"), 6, "C:\\One");
    // Opening for input as well as output keeps the existing file and does not truncate it. The
    // text has the same length, so it overwrites the old content completely.
    std::ofstream(machine() / "machine.ini", std::ios::in | std::ios::out) << text;
    EXPECT_EQ(resolved("x"), "One/x");
}

TEST_F(KeptLookups, DriveFolderReplacedBetweenCallsIsSeen) {
    writeFile("C:\\a.txt", "a");
    EXPECT_TRUE(found("C:\\a.txt")); // the drive folder's lstat is kept from here on
    fs::path outside = machine() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "a.txt") << "outside";
    // The drive folder is moved aside rather than deleted, because the same folder is put back at
    // the end of the test.
    fs::rename(drive(), machine() / "old-c");
    fs::create_directory_symlink(outside, drive());
    fs::path host;
    EXPECT_EQ(hostPath("C:\\a.txt", host), ERROR_PATH_NOT_FOUND);
    // With a link in place of the drive folder, even the root counts as missing.
    EXPECT_FALSE(found("C:\\"));
    fs::remove(drive());
    fs::create_directory(drive());
    // A real but empty folder: the drive is there again, the file is not.
    EXPECT_FALSE(found("C:\\a.txt"));
    fs::remove(drive());
    fs::rename(machine() / "old-c", drive());
    EXPECT_TRUE(found("C:\\a.txt"));
}

TEST_F(KeptLookups, DrivesFolderReplacedOrChangedBetweenCallsIsSeen) {
    writeFile("C:\\a.txt", "a");
    EXPECT_TRUE(found("C:\\a.txt"));
    // Moves the parent of every drive, one level above the folder replaced in the test before.
    fs::rename(machine() / "drives", machine() / "old-drives");
    EXPECT_FALSE(found("C:\\a.txt"));
    // Makes both drives and c again; b.txt then tells the new drive from the old one.
    fs::create_directories(drive());
    std::ofstream(drive() / "b.txt") << "b";
    EXPECT_FALSE(found("C:\\a.txt"));
    EXPECT_TRUE(found("C:\\b.txt"));
    // A read-only drive root shows as one at the next call.
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\", attributes), ERROR_SUCCESS);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    // Removes the write bit from owner, group and others, which then shows as the read-only
    // attribute.
    fs::permissions(drive(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_EQ(getAttributes("C:\\", attributes), ERROR_SUCCESS);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    // Gives the owner the write right back, without which entries of a folder cannot normally be
    // removed.
    fs::permissions(drive(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(KeptLookups, AnotherMachineOrNoneIsSeenAtTheNextCall) {
    writeFile("C:\\here.txt", "here");
    EXPECT_TRUE(found("C:\\here.txt"));
    // Kept as a copy so that the environment variable can be pointed back to the first machine.
    const std::string first = machine().string();
    const fs::path second = machine() / "second";
    // A complete machine of its own, whose drive C has no here.txt.
    Machine::create(second);
    ::setenv(Machine::kFolderVariable, second.c_str(), 1);
    EXPECT_FALSE(found("C:\\here.txt"));
    ::setenv(Machine::kFolderVariable, first.c_str(), 1);
    EXPECT_TRUE(found("C:\\here.txt"));
    fs::rename(machine() / "machine.ini", machine() / "machine.old");
    // Without machine.ini there is no machine to ask, which raises an error instead of reporting a
    // missing file. Settings kept from the call before must not hide that.
    EXPECT_THROW(found("C:\\here.txt"), MachineError);
    fs::rename(machine() / "machine.old", machine() / "machine.ini");
    EXPECT_TRUE(found("C:\\here.txt"));
}

TEST_F(KeptLookups, FolderAttributesChangedBetweenCallsAreSeen) {
    makeFolder("C:\\Data\\Sub");
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\Data\\Sub", attributes), ERROR_SUCCESS); // Sub's lstat kept
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY);
    fs::permissions(drive() / "Data" / "Sub",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_EQ(getAttributes("C:\\Data\\Sub", attributes), ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    File file;
    // A read-only folder refuses a new file, even one that has no name yet.
    EXPECT_EQ(file.openUnnamed("C:\\Data\\Sub"), ERROR_ACCESS_DENIED);
    fs::permissions(drive() / "Data" / "Sub", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(file.openUnnamed("C:\\Data\\Sub"), ERROR_SUCCESS);
    // Replaced by a file of the same name.
    file.close();
    fs::remove(drive() / "Data" / "Sub");
    std::ofstream(drive() / "Data" / "Sub") << "now a file";
    // A file cannot serve as the folder, so the path is reported as not found.
    EXPECT_EQ(file.openUnnamed("C:\\Data\\Sub"), ERROR_PATH_NOT_FOUND);
    ASSERT_EQ(getAttributes("C:\\Data\\Sub", attributes), ERROR_SUCCESS);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
