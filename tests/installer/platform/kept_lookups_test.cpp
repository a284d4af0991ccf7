// Path calls keep the machine settings and folder listings between calls; every change made
// between two calls, by this process or any other, is seen by the second.
#include "machine_test.h"

#include "platform/files.h"

#include <cstdlib>

using namespace Platform;
using namespace Platform::Files;
namespace fs = std::filesystem;

namespace {

class KeptLookups : public installer_test::MachineTest {
  protected:
    fs::path drive() const { return machine() / "drives" / "c"; }
    // The host name that a Windows path resolves to, relative to drive C.
    std::string resolved(const std::string& path) {
        fs::path host;
        EXPECT_EQ(hostPath(path, host), ERROR_SUCCESS) << path;
        return host.lexically_relative(drive()).generic_string();
    }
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
    std::ofstream(drive() / "Data" / "README.TXT") << "y"; // the least name of the two wins
    EXPECT_EQ(resolved("C:\\data\\readme.txt"), "Data/README.TXT");
    fs::remove(drive() / "Data" / "README.TXT");
    EXPECT_EQ(resolved("C:\\data\\readme.txt"), "Data/ReadMe.TXT");
    fs::rename(drive() / "Data" / "ReadMe.TXT", drive() / "Data" / "Other.txt");
    EXPECT_FALSE(found("C:\\data\\readme.txt"));
    EXPECT_EQ(resolved("C:\\DATA\\other.TXT"), "Data/Other.txt");
}

TEST_F(KeptLookups, ChangesByAnotherProcessAreSeen) {
    makeFolder("C:\\Data");
    EXPECT_FALSE(found("C:\\Data\\new.txt"));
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
    fs::remove_all(drive() / "Tree" / "Sub");
    fs::create_directory_symlink(outside, drive() / "Tree" / "Sub");
    fs::path host;
    EXPECT_EQ(hostPath("C:\\Tree\\Sub\\file.txt", host), ERROR_PATH_NOT_FOUND);
    fs::remove(drive() / "Tree" / "Sub");
    fs::create_directory(drive() / "Tree" / "sub");
    EXPECT_EQ(resolved("C:\\Tree\\Sub\\x"), "Tree/sub/x");
}

TEST_F(KeptLookups, FolderRemovedAndMadeAgainIsListedAfresh) {
    writeFile("C:\\Data\\a.txt", "a");
    EXPECT_TRUE(found("C:\\data\\A.TXT"));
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
    text.replace(text.find("C:\\Two"), 6, "C:\\One");
    std::ofstream(machine() / "machine.ini", std::ios::in | std::ios::out) << text;
    EXPECT_EQ(resolved("x"), "One/x");
}
