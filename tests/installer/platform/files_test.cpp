// Windows paths over the machine folder: mapping, letter case, refused names, symbolic
// links, attributes, listing, copying and positioned reads and writes.
#include "machine_test.h"

#include "platform/files.h"

using namespace Platform;
using namespace Platform::Files;
namespace fs = std::filesystem;

namespace {

// Checks the file layer by making changes through Windows paths and looking at the result both
// through those paths and directly on the host. Drive C is the folder drives/c inside the test's
// machine folder, and drive() gives its host path for the direct checks. Calls report Windows
// error codes as their result and hand data back through reference parameters, so the tests
// compare exact codes as well as contents. Several tests build on the state left by their earlier
// lines, which makes the order of their steps matter.
class FileSystem : public installer_test::MachineTest {
  protected:
    fs::path drive() const { return machine() / "drives" / "c"; }
    // Returns the found names in the order findFiles gave them, so callers check sorting too. A
    // failed search is reported with its pattern, but does not stop the test.
    std::vector<std::string> names(const std::string& pattern, DWORD mask) {
        std::vector<FoundEntry> found;
        EXPECT_EQ(findFiles(pattern, mask, found), ERROR_SUCCESS) << pattern;
        std::vector<std::string> out;
        for (const FoundEntry& e : found)
            out.push_back(e.name);
        return out;
    }
};

} // namespace

TEST_F(FileSystem, WindowsPathsMapIntoTheDrivesFolder) {
    makeFolder("C:\\Program Files\\Kestavon");
    // Starts from the present settings and changes one field, so the others keep their values. The
    // current directory is what the relative case below is resolved against.
    Machine::Settings s = Machine::settings();
    s.currentDirectory = "C:\\Program Files";
    useSettings(s);
    // A name that is missing at the end of a path still maps, spelled as given, so that new files
    // can be made. Steps above the root stay at the root: C:\..\..\Program Files is C:\Program
    // Files. "C:" alone gives the root, although the current directory is C:\Program Files.
    struct Case {
        const char* path;
        fs::path expected;
    } cases[] = {
        {"C:\\Program Files\\Kestavon", drive() / "Program Files" / "Kestavon"},
        {"c:/PROGRAM FILES/kestavon", drive() / "Program Files" / "Kestavon"},
        {"C:", drive()},
        {"C:\\", drive()},
        {"\\Program Files", drive() / "Program Files"},
        {"Kestavon\\new.txt", drive() / "Program Files" / "Kestavon" / "new.txt"},
        {"C:\\..\\..\\Program Files\\.\\Kestavon\\..", drive() / "Program Files"},
        {"C:\\Program Files\\Kestavon\\Missing",
         drive() / "Program Files" / "Kestavon" / "Missing"},
    };
    for (const Case& c : cases) {
        fs::path host;
        ASSERT_EQ(hostPath(c.path, host), ERROR_SUCCESS) << c.path;
        // Both sides are normalised as text, so a leftover dot or doubled separator makes no
        // difference.
        EXPECT_EQ(host.lexically_normal(), c.expected.lexically_normal()) << c.path;
    }
}

TEST_F(FileSystem, RefusedNamesMissingDrivesAndMissingFolders) {
    // Refused characters, a colon past the drive, a tab and a server path are invalid names. A
    // drive without a folder, a missing folder in the middle and an empty path are paths not
    // found.
    struct Case {
        const char* path;
        DWORD error;
    } cases[] = {
        {"C:\\a<b", ERROR_INVALID_NAME},
        {"C:\\a|b", ERROR_INVALID_NAME},
        {"C:\\what?", ERROR_INVALID_NAME},
        {"C:\\x\\y:z", ERROR_INVALID_NAME},
        {"C:\\tab\there", ERROR_INVALID_NAME},
        {"\\\\server\\share", ERROR_INVALID_NAME},
        {"Q:\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\no\\such\\file", ERROR_PATH_NOT_FOUND},
        {"", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        fs::path host;
        EXPECT_EQ(hostPath(c.path, host), c.error) << c.path;
    }
}

TEST_F(FileSystem, ExistingNamesAreFoundWithoutRegardToCase) {
    writeFile("C:\\Data\\ReadMe.TXT", "hello");
    EXPECT_EQ(readFile("c:\\data\\readme.txt"), "hello");
    // The pattern matches in any case, but the name comes back as it is spelled on disk.
    EXPECT_EQ(names("C:\\DATA\\*.txt", 0), (std::vector<std::string>{"ReadMe.TXT"}));
    EXPECT_EQ(createDirectory("C:\\DATA"), ERROR_ALREADY_EXISTS);
}

TEST_F(FileSystem, SymbolicLinksAreNeverFollowed) {
    fs::path outside = machine() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    makeFolder("C:\\Tree");
    fs::create_directory_symlink(outside, drive() / "Tree" / "link");
    fs::path host;
    // The target exists on the host, yet a path that passes through a link counts as missing.
    EXPECT_EQ(hostPath("C:\\Tree\\link\\secret.txt", host), ERROR_PATH_NOT_FOUND);
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\Tree\\link", attributes), ERROR_SUCCESS);
    // The reparse bit stands alone: the directory bit is not set, although the link points to a
    // folder.
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_REPARSE_POINT);
    File file;
    EXPECT_EQ(file.open("C:\\Tree\\link", OpenMode::Read), ERROR_ACCESS_DENIED);
    // The source is a link, so nothing is copied; the link's target is not read in its place.
    EXPECT_EQ(copyFile("C:\\Tree\\link", "C:\\copy", false), ERROR_ACCESS_DENIED);
    EXPECT_EQ(deleteFile("C:\\Tree\\link"), ERROR_SUCCESS); // the link, not what it points to
    EXPECT_TRUE(fs::exists(outside / "secret.txt"));
}

TEST_F(FileSystem, AttributesAndTheirEnforcement) {
    writeFile("C:\\A\\plain.txt", "p");
    writeFile("C:\\A\\locked.txt", "l");
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\A\\plain.txt", attributes), ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_EQ(getAttributes("C:\\A", attributes), ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY);
    // Zero clears the archive bit that a new file starts with. With no bit left, the file reads
    // back as FILE_ATTRIBUTE_NORMAL rather than 0.
    EXPECT_EQ(setAttributes("C:\\A\\plain.txt", 0), ERROR_SUCCESS);
    ASSERT_EQ(getAttributes("C:\\A\\plain.txt", attributes), ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_NORMAL);
    const DWORD hrs = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_EQ(setAttributes("C:\\A\\locked.txt", hrs), ERROR_SUCCESS);
    ASSERT_EQ(getAttributes("C:\\A\\locked.txt", attributes), ERROR_SUCCESS);
    // The new set replaces the old one: the archive bit is gone because hrs does not include it.
    EXPECT_EQ(attributes, hrs);
    // Read-only holds even for a process with root rights.
    EXPECT_EQ(deleteFile("C:\\A\\locked.txt"), ERROR_ACCESS_DENIED);
    File file;
    EXPECT_EQ(file.open("C:\\A\\locked.txt", OpenMode::ReadWrite), ERROR_ACCESS_DENIED);
    // Allowing an existing target to be overwritten does not override its read-only bit.
    EXPECT_EQ(copyFile("C:\\A\\plain.txt", "C:\\A\\locked.txt", false), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile("C:\\A\\locked.txt"), "l");
    // A folder is refused by deleteFile whatever it holds; removeDirectory on the next line fails
    // for another reason, its contents.
    EXPECT_EQ(deleteFile("C:\\A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(removeDirectory("C:\\A"), ERROR_DIR_NOT_EMPTY);
    // The read-only bit has to be cleared before the file can be deleted.
    EXPECT_EQ(setAttributes("C:\\A\\locked.txt", 0), ERROR_SUCCESS);
    EXPECT_EQ(deleteFile("C:\\A\\locked.txt"), ERROR_SUCCESS);
    // A read-only folder cannot be removed either.
    makeFolder("C:\\A\\Locked");
    ASSERT_EQ(setAttributes("C:\\A\\Locked", FILE_ATTRIBUTE_READONLY), ERROR_SUCCESS);
    ASSERT_EQ(getAttributes("C:\\A\\Locked", attributes), ERROR_SUCCESS);
    // Setting read-only alone does not take the directory bit away; a folder keeps it.
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(removeDirectory("C:\\A\\Locked"), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(exists("C:\\A\\Locked"));
}

TEST_F(FileSystem, ListingFollowsTheAttributeMask) {
    writeFile("C:\\L\\normal.txt", "n");
    writeFile("C:\\L\\hidden.txt", "h");
    writeFile("C:\\L\\system.dat", "s");
    writeFile("C:\\L\\NoExtension", "x");
    makeFolder("C:\\L\\Sub");
    setAttributes("C:\\L\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    setAttributes("C:\\L\\system.dat", FILE_ATTRIBUTE_SYSTEM);
    // With mask 0 hidden files, system files and folders are left out. "*.*" also takes
    // NoExtension, which has no dot.
    EXPECT_EQ(names("C:\\L\\*.*", 0), (std::vector<std::string>{"NoExtension", "normal.txt"}));
    // The mask adds kinds to the plain files, it does not restrict the list to them. Sorting
    // ignores case: hidden.txt comes before NoExtension, which plain byte order would put first.
    EXPECT_EQ(names("C:\\L\\*.*",
                    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN),
              (std::vector<std::string>{".", "..", "hidden.txt", "NoExtension", "normal.txt", "Sub",
                                        "system.dat"}));
    EXPECT_EQ(names("C:\\L\\*.TXT", FILE_ATTRIBUTE_HIDDEN),
              (std::vector<std::string>{"hidden.txt", "normal.txt"}));
    // The question mark stands for one character, here the "o" of normal.
    EXPECT_EQ(names("C:\\L\\n?rmal.*", 0), (std::vector<std::string>{"normal.txt"}));
    // A fresh machine's drive C holds the Windows folder with the shell folders and the
    // folder for temporary files.
    EXPECT_EQ(names("C:\\*.*", FILE_ATTRIBUTE_DIRECTORY),
              (std::vector<std::string>{"L", "TEMP", "WINNT"}));
    std::vector<FoundEntry> found;
    // A missing folder is an error, not an empty list.
    EXPECT_EQ(findFiles("C:\\Nowhere\\*.*", 0, found), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileSystem, WildcardsMatchAsOnWindows) {
    // "*.*" and "file.*" match names without a dot, and a star may run across dots, as in "a.b.c"
    // with "*.c". "ab" fails against "a?c" because the question mark takes the "b" and nothing is
    // left for the "c".
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"readme.txt", "*.*", true},  {"README", "*.*", true},      {"a.b.c", "*.c", true},
        {"file.TXT", "*.txt", true},  {"file.txt", "f?le.*", true}, {"file", "file.*", true},
        {"file.txt", "*.doc", false}, {"ab", "a?c", false},         {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST_F(FileSystem, FoldersAreMadeAndRemovedOneLevelAtATime) {
    // The parent is missing, and createDirectory does not make it along the way.
    EXPECT_EQ(createDirectory("C:\\One\\Two"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(createDirectory("C:\\One"), ERROR_SUCCESS);
    EXPECT_EQ(createDirectory("C:\\One\\Two"), ERROR_SUCCESS);
    EXPECT_EQ(removeDirectory("C:\\One"), ERROR_DIR_NOT_EMPTY);
    // A trailing backslash is accepted and names the same folder.
    EXPECT_EQ(removeDirectory("C:\\One\\Two\\"), ERROR_SUCCESS);
    // The parent One still exists and just the last name is missing, hence file not found rather
    // than path not found.
    EXPECT_EQ(removeDirectory("C:\\One\\Two"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(removeDirectory("C:\\"), ERROR_ACCESS_DENIED);
    writeFile("C:\\One\\f", "");
    // The name exists but is a file, which has an error code of its own.
    EXPECT_EQ(removeDirectory("C:\\One\\f"), ERROR_DIRECTORY);
}

TEST_F(FileSystem, CopyKeepsContentAndAttributes) {
    // The length is given because the content holds a zero byte, where a plain literal would end
    // after "a".
    writeFile("C:\\S\\source.bin", std::string("a\0b", 3));
    setAttributes("C:\\S\\source.bin", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(copyFile("C:\\S\\source.bin", "C:\\S\\copy.bin", true), ERROR_SUCCESS);
    EXPECT_EQ(readFile("C:\\S\\copy.bin"), std::string("a\0b", 3));
    DWORD attributes = 0;
    getAttributes("C:\\S\\copy.bin", attributes);
    // The source was set to hidden alone; the copy gains the archive bit on top of that.
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    // With true as the last argument an existing target is refused; with false it may be replaced.
    EXPECT_EQ(copyFile("C:\\S\\source.bin", "C:\\S\\copy.bin", true), ERROR_FILE_EXISTS);
    // The target is the source itself in other letter case. The next check makes sure that the
    // refused copy has not emptied it.
    EXPECT_EQ(copyFile("C:\\S\\source.bin", "c:\\s\\SOURCE.BIN", false), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(readFile("C:\\S\\source.bin"), std::string("a\0b", 3));
    EXPECT_EQ(copyFile("C:\\S\\missing", "C:\\S\\x", false), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystem, PositionedReadsAndWrites) {
    File file;
    // Read does not create a missing file, ReadWrite does.
    ASSERT_EQ(file.open("C:\\data.bin", OpenMode::Read), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(file.open("C:\\data.bin", OpenMode::ReadWrite), ERROR_SUCCESS);
    // Writing at offset 4 first leaves a gap of four bytes, which the second write fills, for 8
    // bytes in all.
    ASSERT_EQ(file.write(4, "tail", 4), ERROR_SUCCESS);
    ASSERT_EQ(file.write(0, "head", 4), ERROR_SUCCESS);
    std::uint64_t size = 0;
    ASSERT_EQ(file.size(size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    char buffer[16];
    DWORD done = 0;
    // Asking for 16 bytes from offset 2 of "headtail" gives the 6 that remain, and done holds that
    // count. Reading past the end is no error.
    ASSERT_EQ(file.read(2, buffer, 16, done), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer, done), "adtail");
    file.close();
    ASSERT_EQ(file.open("C:\\data.bin", OpenMode::ReadWrite), ERROR_SUCCESS);
    ASSERT_EQ(file.size(size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u); // ReadWrite keeps the content
    // The same File is opened again without a close; from here on it has read access alone, so the
    // write below fails.
    ASSERT_EQ(file.open("C:\\data.bin", OpenMode::Read), ERROR_SUCCESS);
    EXPECT_EQ(file.write(0, "x", 1), ERROR_INVALID_HANDLE);
    // CreateAlways empties the existing file, unlike ReadWrite above.
    ASSERT_EQ(file.open("C:\\data.bin", OpenMode::CreateAlways), ERROR_SUCCESS);
    ASSERT_EQ(file.size(size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(file.open("C:\\", OpenMode::Read), ERROR_ACCESS_DENIED);
}

TEST_F(FileSystem, UnnamedFileAppearsWholeUnderItsNameOrNotAtAll) {
    makeFolder("C:\\dir");
    File file;
    // Takes the folder, not a file name; the name is given later by linkAs.
    ASSERT_EQ(file.openUnnamed("C:\\dir"), Platform::ERROR_SUCCESS);
    ASSERT_EQ(file.write(0, "body", 4), Platform::ERROR_SUCCESS);
    // Content is already written, but the folder on the host shows no entry yet.
    EXPECT_TRUE(std::filesystem::is_empty(host("C:\\dir")));
    writeFile("C:\\dir\\taken", "old");
    // The clash is found without regard to case, and the existing file is not replaced. The File
    // stays usable after the refusal, so the same content can be linked under another name.
    EXPECT_EQ(file.linkAs("C:\\dir\\TAKEN"), Platform::ERROR_FILE_EXISTS);
    EXPECT_EQ(readFile("C:\\dir\\taken"), "old");
    ASSERT_EQ(file.linkAs("C:\\dir\\new"), Platform::ERROR_SUCCESS);
    file.close();
    EXPECT_EQ(readFile("C:\\dir\\new"), "body");
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\dir\\new", attributes), Platform::ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);
    // Closed without a name, it leaves nothing behind.
    ASSERT_EQ(file.openUnnamed("C:\\dir"), Platform::ERROR_SUCCESS);
    file.close();
    // The two entries are taken and new; the second unnamed file added none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("C:\\dir")),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_EQ(file.openUnnamed("C:\\missing"), Platform::ERROR_PATH_NOT_FOUND);
}
