// Making a file only when none of its name exists, and copying bodies from file to file,
// directly and from a file open by number.
#include "machine_test.h"

#include "platform/file_numbers.h"
#include "platform/files.h"

using namespace Platform;
using namespace Platform::Files;
namespace Numbers = Platform::FileNumbers;

namespace {

// Makes files that must not exist yet and copies byte ranges into them. A file open by number
// keeps a position that a copy starts from and advances, whereas a File object is told the offset
// for each write. Results are read back by name once the files are closed.
class FileCopyTest : public installer_test::MachineTest {};

TEST_F(FileCopyTest, CreateNewRefusesAnyEntryOfThatNameInAnyCase) {
    writeFile("C:\\Data\\Old.txt", "old");
    makeFolder("C:\\Data\\Sub");
    // The last name belongs to a folder: an entry of either kind blocks the new file, whatever the
    // case.
    for (const char* taken : {"C:\\Data\\Old.txt", "C:\\DATA\\old.TXT", "C:\\data\\SUB"}) {
        File file;
        EXPECT_EQ(file.open(taken, OpenMode::CreateNew), ERROR_FILE_EXISTS) << taken;
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(readFile("C:\\Data\\Old.txt"), "old");
    File file;
    ASSERT_EQ(file.open("C:\\data\\new.txt", OpenMode::CreateNew), ERROR_SUCCESS);
    ASSERT_EQ(file.write(0, "new", 3), ERROR_SUCCESS);
    file.close();
    EXPECT_EQ(readFile("C:\\Data\\new.txt"), "new");
    DWORD attributes = 0;
    ASSERT_EQ(getAttributes("C:\\Data\\new.txt", attributes), ERROR_SUCCESS);
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FileCopyTest, CopyToTakesTheBytesAtThePositionAndMovesPastThem) {
    writeFile("C:\\store.bin", "headBODYtail");
    std::int32_t n = Numbers::freeFile();
    ASSERT_EQ(Numbers::open(n, "C:\\store.bin", OpenMode::Read), ERROR_SUCCESS);
    // Skips the 4 bytes of head, so that the copy begins at BODY.
    ASSERT_EQ(Numbers::seek(n, 4), ERROR_SUCCESS);
    File target;
    ASSERT_EQ(target.open("C:\\body.txt", OpenMode::CreateNew), ERROR_SUCCESS);
    ASSERT_EQ(Numbers::copyTo(n, target, 0, 4), ERROR_SUCCESS);
    std::uint64_t at = 0;
    Numbers::position(n, at);
    // Started at 4 and copied 4 bytes, so the position is 8, at the start of tail.
    EXPECT_EQ(at, 8u);
    // Five bytes asked, four left: a read fault, and the position stays.
    EXPECT_EQ(Numbers::copyTo(n, target, 4, 5), ERROR_READ_FAULT);
    Numbers::position(n, at);
    EXPECT_EQ(at, 8u);
    target.close();
    Numbers::close(n);
    // Just the first four bytes are compared, since the failed copy was aimed at offset 4 and what
    // it leaves there is not fixed by this test.
    EXPECT_EQ(readFile("C:\\body.txt").substr(0, 4), "BODY");
}

TEST_F(FileCopyTest, CopyFromNeedsAWritableTarget) {
    writeFile("C:\\a.txt", "abc");
    File source, target;
    ASSERT_EQ(source.open("C:\\a.txt", OpenMode::Read), ERROR_SUCCESS);
    ASSERT_EQ(target.open("C:\\a.txt", OpenMode::Read), ERROR_SUCCESS);
    // The target is open, but for reading, and that is refused as an invalid handle before the
    // file changes.
    EXPECT_EQ(target.copyFrom(source, 0, 3, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(readFile("C:\\a.txt"), "abc");
}

} // namespace
