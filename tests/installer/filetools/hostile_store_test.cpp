// Stores and machines set up by a hostile user against the folder and file passes: a store
// cut at any byte, hard links planted beside a target, and an empty install location.
#include "catalogue_fixture.h"

#include <unistd.h>

using namespace filetools_test;

namespace {

class HostileStoreTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        makeFolder(kInstall);
        record();
    }
};

// Two file records, the store cut at every byte: an edited \a.txt is never replaced, and a
// pass that cannot read its list or bodies whole installs nothing.
TEST_F(HostileStoreTest, StoreCutAtAnyByteNeverOverwritesAnInstalledFile) {
    saveStore({{"\\a.txt", "first", {}}, {"\\b.txt", "second", {}}}, {});
    const Bytes whole = bytesOf(kStore);
    const std::string a = std::string(kInstall) + "\\a.txt";
    const std::string b = std::string(kInstall) + "\\b.txt";
    for (std::size_t keep = 0; keep < whole.size(); ++keep) {
        SCOPED_TRACE("store cut to " + std::to_string(keep) + " bytes");
        writeBytes(kStore, Bytes(whole.begin(), whole.begin() + static_cast<long>(keep)));
        writeFile(a, "edited");
        std::filesystem::remove(host(b));
        EXPECT_FALSE(install());
        EXPECT_EQ(readFile(a), "edited");
        EXPECT_FALSE(exists(b));
        if (HasFailure())
            break;
    }
}

// A hard link planted where a temporary file used to be made, to a file outside the machine
// folder, keeps that file's content through an update and a removal.
TEST_F(HostileStoreTest, HardLinksBesideATargetAreNeverWrittenThrough) {
    saveStore({{"\\a.txt", "new", {}}, {"\\zeb.ini", "home=%ZEB%", {0, 0, true}}}, {});
    const std::filesystem::path outside =
        machine().parent_path() / ("kz-outside-" + std::to_string(::getpid()));
    std::ofstream(outside) << "precious";
    writeFile(std::string(kInstall) + "\\a.txt", "edited");
    writeFile(std::string(kInstall) + "\\zeb.ini", "edited");
    for (const char* name : {"\\a.txt", "\\zeb.ini"})
        std::filesystem::create_hard_link(outside, host(std::string(kInstall) + name + ".kz-new"));
    ASSERT_TRUE(install());
    EXPECT_EQ(installed("\\a.txt"), "new");
    EXPECT_EQ(installed("\\zeb.ini"), std::string("home=") + kInstall);
    ASSERT_TRUE(remove());
    EXPECT_FALSE(exists(std::string(kInstall) + "\\zeb.ini"));
    std::ifstream in(outside);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "precious");
    std::filesystem::remove(outside);
}

TEST_F(HostileStoreTest, EmptyOrDriveRootLocationInstallsNothingAtTheRoot) {
    saveStore({{"\\a.txt", "new", {}}}, {"\\dir"});
    for (const char* location : {"", "C:", "C:\\", "relative"}) {
        SCOPED_TRACE(location);
        record(location);
        EXPECT_FALSE(install());
        EXPECT_FALSE(exists("C:\\a.txt"));
        EXPECT_FALSE(exists("C:\\dir"));
        writeFile("C:\\a.txt", "new");
        EXPECT_FALSE(remove());
        EXPECT_TRUE(exists("C:\\a.txt"));
        std::filesystem::remove(host("C:\\a.txt"));
    }
}

} // namespace
