// ZebTools.FileTools: deleting files and folder trees, and checksums of known files.
#include "machine_test.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/libraries.h"

using namespace Automation;
using namespace Platform::Files;
using installer_test::create;
namespace fs = std::filesystem;

namespace {

class FileToolsTest : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        tools_ = create("ZebTools.FileTools");
    }
    bool delTree(const char* path) {
        Variant name = path;
        Variant result = tools_->call("DelTree", {ref(name)});
        EXPECT_EQ(result.type(), VarType::Boolean);
        return result.toBool();
    }
    Variant checksum(const char* path) {
        Variant name = path;
        return tools_->call("GetChecksum", {ref(name)});
    }
    // C:\Tree with files at two levels, hidden and system ones among them.
    void makeTree() {
        writeFile("C:\\Tree\\a.txt", "a");
        writeFile("C:\\Tree\\Hidden.sys", "h");
        writeFile("C:\\Tree\\Sub\\b.txt", "b");
        writeFile("C:\\Tree\\Sub\\system.dat", "s");
        writeFile("C:\\Tree\\Sub\\Deeper\\c.txt", "c");
        setAttributes("C:\\Tree\\Hidden.sys", FILE_ATTRIBUTE_HIDDEN);
        setAttributes("C:\\Tree\\Sub\\system.dat", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
        setAttributes("C:\\Tree\\Sub\\Deeper", FILE_ATTRIBUTE_HIDDEN);
    }
    ObjectRef tools_;
};

} // namespace

TEST_F(FileToolsTest, DelTreeOfAMissingPathFails) {
    EXPECT_FALSE(delTree("C:\\Nothing"));
    EXPECT_FALSE(delTree("C:\\Nothing\\Below"));
    // The bar is not allowed in a Windows file name, so this covers a path that cannot exist at
    // all. It gives False like a missing one and raises nothing.
    EXPECT_FALSE(delTree("C:\\bad|name"));
}

TEST_F(FileToolsTest, DelTreeOfAPlainFileDeletesIt) {
    writeFile("C:\\Dir\\file.txt", "x");
    // The path differs from the written one in letter case only and must still find the file. Just
    // the file goes; its folder stays even though it is now empty.
    EXPECT_TRUE(delTree("c:\\dir\\FILE.TXT"));
    EXPECT_FALSE(exists("C:\\Dir\\file.txt"));
    EXPECT_TRUE(exists("C:\\Dir"));
}

TEST_F(FileToolsTest, DelTreeDeletesHiddenAndSystemEntriesWithOrWithoutTrailingBackslash) {
    for (const char* path : {"C:\\Tree", "C:\\Tree\\"}) {
        makeTree();
        EXPECT_TRUE(delTree(path)) << path;
        EXPECT_FALSE(exists("C:\\Tree")) << path;
        // With the trailing backslash the path must still mean the folder itself, and the deletion
        // must not climb to its parent.
        EXPECT_TRUE(exists("C:\\"));
    }
}

TEST_F(FileToolsTest, DelTreeStopsAtAReadOnlyFileAndKeepsWhatWasDeleted) {
    makeTree();
    // Read-only is the one attribute that stops the deletion; hidden and system entries go without
    // complaint.
    setAttributes("C:\\Tree\\Sub\\b.txt", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(delTree("C:\\Tree"));
    // Sub\Deeper went first, then the read-only file stopped the walk.
    EXPECT_FALSE(exists("C:\\Tree\\Sub\\Deeper"));
    EXPECT_TRUE(exists("C:\\Tree\\Sub\\b.txt"));
    EXPECT_TRUE(exists("C:\\Tree\\Sub"));
    // A file of the top folder is still there because the walk goes into Sub before it deletes the
    // files beside it. The failure below ends the whole walk, not just that folder.
    EXPECT_TRUE(exists("C:\\Tree\\a.txt"));
    EXPECT_TRUE(exists("C:\\Tree"));
}

TEST_F(FileToolsTest, DelTreeNeverFollowsASymbolicLinkOutOfTheTree) {
    makeTree();
    // Lies on the real file system beside the simulated drives, so a walk that followed a link
    // would delete files no drive path leads to.
    fs::path outside = machine() / "outside";
    fs::create_directories(outside / "inner");
    std::ofstream(outside / "inner" / "keep.txt") << "keep";
    // Both kinds of link are laid in the tree: one to a folder, which a walk could descend into,
    // and one to a file, which it could delete through.
    fs::create_directory_symlink(outside, host("C:\\Tree\\Sub\\link"));
    fs::create_symlink(outside / "inner" / "keep.txt", host("C:\\Tree\\filelink"));
    EXPECT_TRUE(delTree("C:\\Tree"));
    EXPECT_FALSE(exists("C:\\Tree"));
    EXPECT_TRUE(fs::exists(outside / "inner" / "keep.txt"));
    // A link named directly is deleted as a link.
    makeFolder("C:\\Other");
    fs::create_directory_symlink(outside, host("C:\\Other\\link"));
    EXPECT_TRUE(delTree("C:\\Other\\link"));
    EXPECT_FALSE(fs::is_symlink(host("C:\\Other\\link")));
    EXPECT_TRUE(fs::exists(outside / "inner" / "keep.txt"));
}

TEST_F(FileToolsTest, ChecksumsOfKnownFiles) {
    writeFile("C:\\Sums\\digits.txt", "123456789");
    writeFile("C:\\Sums\\empty.txt", "");
    writeFile("C:\\Sums\\fox.txt", "The quick brown fox jumps over the lazy dog");
    writeFile("C:\\Sums\\copy.txt", "123456789");
    // This is the well-known CRC-32 check value of the text "123456789". The result is a signed
    // 32-bit number, so 0xCBF43926 arrives as -873187034, and the cast makes the expected value
    // match.
    EXPECT_EQ(checksum("C:\\Sums\\digits.txt"), Variant(static_cast<std::int32_t>(0xCBF43926u)));
    EXPECT_EQ(checksum("C:\\Sums\\empty.txt"), Variant(0));
    EXPECT_EQ(checksum("c:\\sums\\FOX.TXT"), Variant(static_cast<std::int32_t>(0x414FA339u)));
    EXPECT_EQ(checksum("C:\\Sums\\copy.txt"), checksum("C:\\Sums\\digits.txt"));
    // A missing file gives 0 just as an empty one does, so a caller cannot tell the two apart by
    // the checksum.
    EXPECT_EQ(checksum("C:\\Sums\\missing.txt"), Variant(0));
}

TEST_F(FileToolsTest, ChecksumOfALargeFileReadsItWhole) {
    // The two files differ only in the byte at 150000, so a reader that stopped before that point
    // would give both the same checksum.
    std::string big(200000, 'z');
    big[150000] = 'y';
    writeFile("C:\\big.bin", big);
    std::string other = big;
    other[150000] = 'x';
    writeFile("C:\\other.bin", other);
    EXPECT_NE(checksum("C:\\big.bin"), checksum("C:\\other.bin"));
}

TEST_F(FileToolsTest, AMissingChecksumLibraryRaisesFileNotFound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path empty = machine() / "no-libraries";
    fs::create_directories(empty);
    EXPECT_EXIT(
        {
            Platform::Libraries::setFolder(empty.string());
            int code = 2;
            try {
                checksum("C:\\x");
            } catch (const Error& e) {
                code = e.number() == ErrorNumber::kFileNotFound && e.source() == "ZebTools" ? 0 : 1;
            }
            exitDeathTestChild(code);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileToolsTest, AChecksumLibraryWithoutTheExportRaisesEntryPointNotFound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path folder = machine() / "wrong-library";
    fs::create_directories(folder);
    fs::copy_file(fs::path(Platform::Libraries::folder()) / "libVeskIST.so",
                  folder / "libchecksum.so");
    EXPECT_EXIT(
        {
            Platform::Libraries::setFolder(folder.string());
            int code = 2;
            try {
                checksum("C:\\x");
            } catch (const Error& e) {
                code = e.number() == ErrorNumber::kEntryPointNotFound ? 0 : 1;
            }
            exitDeathTestChild(code);
        },
        ::testing::ExitedWithCode(0), "");
}
