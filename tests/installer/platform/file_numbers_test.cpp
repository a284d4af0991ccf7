// Files open by number, renaming over an existing file, and the progress controls.
#include "machine_test.h"

#include "platform/controls.h"
#include "platform/file_numbers.h"
#include "platform/files.h"
#include "platform/move_file.h"

using namespace Platform;
namespace Numbers = Platform::FileNumbers;

namespace {

// Covers three separate helpers. Files open by number share one position between reading and
// writing, moves replace an existing file under stated conditions, and the label and picture
// controls remember what was put on them so that other tests can look at it.
class FileNumbersTest : public installer_test::MachineTest {};

TEST_F(FileNumbersTest, ReadsAndWritesMoveOnePositionAndStopAtTheEnd) {
    std::int32_t n = Numbers::freeFile();
    ASSERT_EQ(Numbers::open(n, "C:\\f.bin", Files::OpenMode::CreateAlways), ERROR_SUCCESS);
    // Opening is what takes a number, so the next free one is now n + 1.
    EXPECT_EQ(Numbers::freeFile(), n + 1);
    // A number in use cannot be given to a second file; the first stays open under it, as the
    // write below shows.
    EXPECT_EQ(Numbers::open(n, "C:\\g.bin", Files::OpenMode::CreateAlways), ERROR_INVALID_HANDLE);
    ASSERT_EQ(Numbers::write(n, "abcdef", 6), ERROR_SUCCESS);
    // The write left the position at 6, the end of the file, so it must go back before anything
    // can be read.
    ASSERT_EQ(Numbers::seek(n, 2), ERROR_SUCCESS);
    char got[4] = {};
    ASSERT_EQ(Numbers::read(n, got, 3), ERROR_SUCCESS);
    EXPECT_EQ(std::string(got, 3), "cde");
    // Two bytes asked, one left: nothing is consumed.
    EXPECT_EQ(Numbers::read(n, got, 2), Numbers::ERROR_HANDLE_EOF);
    std::uint64_t at = 0;
    Numbers::position(n, at);
    // The position is still 2 + 3 = 5, because the short read did not move it.
    EXPECT_EQ(at, 5u);
    EXPECT_EQ(Numbers::close(n), ERROR_SUCCESS);
    EXPECT_EQ(Numbers::close(n), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Numbers::read(n, got, 1), ERROR_INVALID_HANDLE);
}

TEST_F(FileNumbersTest, MoveReplacesOnlyWhenAskedAndNeverAReadOnlyFile) {
    writeFile("C:\\new.txt", "new");
    writeFile("C:\\old.txt", "old");
    EXPECT_EQ(Files::moveFileEx("C:\\new.txt", "C:\\old.txt", 0), ERROR_ALREADY_EXISTS);
    Files::setAttributes("C:\\old.txt", Files::FILE_ATTRIBUTE_READONLY);
    // The read-only attribute wins over the replace flag. It has to be cleared before the same
    // move succeeds.
    EXPECT_EQ(Files::moveFileEx("C:\\new.txt", "C:\\old.txt", Files::MOVEFILE_REPLACE_EXISTING),
              ERROR_ACCESS_DENIED);
    Files::setAttributes("C:\\old.txt", Files::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Files::moveFileEx("C:\\new.txt", "C:\\old.txt", Files::MOVEFILE_REPLACE_EXISTING),
              ERROR_SUCCESS);
    EXPECT_EQ(readFile("C:\\old.txt"), "new");
    EXPECT_FALSE(exists("C:\\new.txt"));
    EXPECT_EQ(Files::moveFileEx("C:\\none.txt", "C:\\x.txt", 0), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileNumbersTest, ControlsKeepWhatWasShownOnThem) {
    auto label = std::make_shared<Label>();
    label->put("Caption", Automation::Variant("Installing ..."));
    label->call("Refresh");
    // Setting the caption and then refreshing leaves one entry, not two.
    EXPECT_EQ(label->shown(), std::vector<std::string>{"Installing ..."});
    auto picture = std::make_shared<PictureBox>(100, 10);
    // Draws a filled box from (0, 0) to (50, 10), which is half the width of the 100 by 10
    // picture.
    picture->call("Line", {Automation::Variant(0.0), Automation::Variant(0.0),
                           Automation::Variant(50.0), Automation::Variant(10.0),
                           Automation::Variant(std::int32_t(0)), Automation::Variant("BF")});
    ASSERT_EQ(picture->shapes().size(), 1u);
    EXPECT_EQ(picture->shapes()[0].flags, "BF");
    picture->call("Cls");
    EXPECT_TRUE(picture->shapes().empty());
    // Clearing removes the shapes but leaves the size alone.
    EXPECT_EQ(picture->get("Width"), Automation::Variant(100.0));
}

} // namespace
