// New files without macros are made and filled straight from the store; a failure on the
// way leaves no file behind.
#include "catalogue_fixture.h"

using namespace filetools_test;

namespace {

// Installs small stores into a folder that is made and recorded before each test, then checks the
// host disk for what a failed or a case-differing install leaves there.
class StraightInstallTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        makeFolder(kInstall);
        record();
    }
};

TEST_F(StraightInstallTest, MissingCaptionObjectLeavesNoMadeFileBehind) {
    saveStore({{"\\a.txt", "a", {}}});
    Sections s = readSections();
    // Outside errorNumberOf, so an error raised here fails the test rather than passing for the
    // expected one.
    s.directories->call("Install", {Variant(ObjectRef(picture_))});
    EXPECT_EQ(installer_test::errorNumberOf([&] {
                  s.files->call("Install", {ref(s.number), Variant(ObjectRef()),
                                            Variant(ObjectRef(picture_))});
              }),
              ErrorNumber::kObjectRequired);
    EXPECT_FALSE(exists(std::string(kInstall) + "\\a.txt"));
}

TEST_F(StraightInstallTest, FileOfTheSameNameInAnotherCaseIsUpdatedUnderItsOwnName) {
    saveStore({{"\\ReadMe.txt", "new", {}}}, {});
    writeFile(std::string(kInstall) + "\\README.TXT", "old");
    ASSERT_TRUE(install());
    // The caption shows the name in lower case, neither the store's ReadMe.txt nor the disk's
    // README.TXT.
    EXPECT_EQ(label_->shown(), std::vector<std::string>{"Updating - readme.txt"});
    // Lists the host folder directly: exact spelling matters, and a second file would show too.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host(kInstall)))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"README.TXT"}); // replaced under its own name
    EXPECT_EQ(readFile(std::string(kInstall) + "\\README.TXT"), "new");
}

} // namespace
