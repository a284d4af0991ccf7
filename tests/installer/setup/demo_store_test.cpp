// The demo's own store (demo/sample_addon packed as the demo packs it): every changed body
// byte is found before anything is installed, and on Windows NT 3.51 each of its group
// shortcuts becomes a Program Manager item, the product's main one with its arguments.
#include "setup_fixture.h"

#include "platform/progman.h"

using namespace setup_test;

namespace {

constexpr const char* kDemoStore = "C:\\setup\\zeb51.bin";
constexpr const char* kDemoInstall = "C:\\Korvane Zeb 5.1";

// SetUp copies the add-on's files into the test's machine and packs them into one store, which
// each test then opens through demoStore().
class DemoStoreTest : public SetupTest {
  protected:
    void SetUp() override {
        SetupTest::SetUp();
        const std::filesystem::path addon = DEMO_ADDON_FOLDER;
        std::filesystem::copy(addon / "files", host("C:\\addon"),
                              std::filesystem::copy_options::recursive);
        std::ifstream in(addon / "manifest.txt");
        std::ostringstream text;
        text << in.rdbuf();
        makeFolder("C:\\setup");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // store that was not packed.
        ASSERT_TRUE(zebpack::pack(zebpack::parseManifest(text.str()), kDemoStore));
    }
    // Each call makes and initialises a new object, so the byte loop checks the file as just
    // rewritten and not what an earlier object read.
    ObjectRef demoStore() const {
        ObjectRef store = installer_test::create("VeskInstallerFileTools.FileStore");
        store->call("Initialise", {Variant(kDemoStore)});
        return store;
    }
    // The bytes of all bodies, which end the store.
    std::size_t bodyBytes() const {
        // The sum marks where the bodies begin only while each file under C:\addon is packed once
        // and at its own size.
        std::size_t total = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(host("C:\\addon")))
            if (e.is_regular_file())
                total += e.file_size();
        return total;
    }
};

TEST_F(DemoStoreTest, EveryChangedBodyByteFailsTheCheck) {
    EXPECT_TRUE(demoStore()->call("Check").toBool());
    const std::string whole = readFile(kDemoStore);
    const std::size_t bodies = bodyBytes();
    // With a count of zero the loop below would not run at all and the test would pass without
    // checking anything.
    ASSERT_GT(bodies, 100u);
    for (std::size_t at = whole.size() - bodies; at < whole.size(); ++at) {
        // Starting from the whole store each time leaves exactly one byte changed. In a store of
        // 1000 bytes with 300 of bodies, the positions run from 700 to 999.
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        writeFile(kDemoStore, changed);
        EXPECT_FALSE(demoStore()->call("Check").toBool()) << "byte " << at;
    }
    EXPECT_TRUE(std::filesystem::is_empty(host("C:\\TEMP")));
}

TEST_F(DemoStoreTest, CheckMakesAMissingFolderForTemporaryFilesAndLeavesItEmpty) {
    std::filesystem::remove_all(host("C:\\TEMP"));
    EXPECT_TRUE(demoStore()->call("Check").toBool());
    // is_empty throws for a folder that does not exist, so this also needs Check to have made it
    // again.
    EXPECT_TRUE(std::filesystem::is_empty(host("C:\\TEMP")));
}

TEST_F(DemoStoreTest, OnWindowsNT351TheMainShortcutIsAProgramManagerItemWithItsArguments) {
    useWindowsNT("3.51");
    makeFolder(kDemoInstall);
    ObjectRef store = demoStore();
    ASSERT_TRUE(store
                    ->call("Install", {Variant(kDemoInstall), Variant("Korvane Zeb 5.1"),
                                       Variant(std::int32_t(0)), Variant(ObjectRef(label_)),
                                       Variant(ObjectRef(bar_)), Variant(true), Variant(false),
                                       Variant(true), Variant(false)})
                    .toBool());
    const std::vector<Platform::ProgMan::Group> groups = Platform::ProgMan::groups();
    // Fatal, because groups[0] is read below.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Korvane Zeb 5.1");
    std::vector<std::string> names, commandLines;
    for (const Platform::ProgMan::Item& item : groups[0].items) {
        names.push_back(item.name);
        commandLines.push_back(item.commandLine);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Korvane Zeb Read Me", "Korvane Zeb", "Zeb Help"}));
    EXPECT_EQ(commandLines[1], "C:\\Program Files\\Korvane\\korv.exe /p \"Korvane Zeb Profile\"");
    // Index 1 is the Korvane Zeb item, by the order of names expected above.
    EXPECT_EQ(groups[0].items[1].defaultFolder, kDemoInstall);
    EXPECT_EQ(groups[0].items[1].iconPath, std::string(kDemoInstall) + "\\bin\\zeb.kvx");
    // A ReplaceItem command may go unacknowledged, every other one must be. rfind from position 0
    // matches only at the start of the command.
    for (const Platform::ProgMan::TranscriptEntry& e : Platform::ProgMan::transcript())
        EXPECT_TRUE(e.acknowledged || e.command.rfind("[ReplaceItem(", 0) == 0) << e.command;
}

} // namespace
