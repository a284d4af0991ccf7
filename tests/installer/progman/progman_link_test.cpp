// The Program Manager link over the emulator: the exact command texts it sends, the help
// file rule, item replacement, a Program Manager that is not running, texts that would add
// commands of their own if spliced in as they stand, and texts that cannot be carried.
#include "machine_test.h"

#include "platform/progman.h"

using namespace Automation;
namespace ProgMan = Platform::ProgMan;

namespace {

class ProgManLinkTest : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        useWindowsNT("3.51");
        link_ = installer_test::create("VeskInstallerProgMan.ProgManLink");
    }
    void open(const std::string& group) {
        Variant name(group);
        link_->call("OpenGroup", {ref(name)});
    }
    void icon(const std::string& commandLine, const std::string& name, const std::string& iconPath,
              const std::string& workDir) {
        link_->call("CreateIcon",
                    {Variant(commandLine), Variant(name), Variant(iconPath), Variant(workDir)});
    }
    void close() { link_->call("CloseGroup"); }
    void deleteGroup(const std::string& group) {
        Variant name(group);
        link_->call("DeleteGroup", {ref(name)});
    }
    // The transcript as "+ text" (acknowledged) or "- text" (refused) lines.
    static std::vector<std::string> sent() {
        std::vector<std::string> lines;
        for (const ProgMan::TranscriptEntry& e : ProgMan::transcript())
            lines.push_back((e.acknowledged ? "+ " : "- ") + e.command);
        return lines;
    }
    static std::vector<std::string> itemNames(const std::string& group) {
        for (const ProgMan::Group& g : ProgMan::groups())
            if (g.name == group) {
                std::vector<std::string> names;
                for (const ProgMan::Item& i : g.items)
                    names.push_back(i.name);
                return names;
            }
        ADD_FAILURE() << "no group " << group;
        return {};
    }

    ObjectRef link_;
};

// Each item costs two commands. ReplaceItem goes first and is refused when no item has that name;
// AddItem then follows. The command line and name are sent bare, the icon path and folder in
// quotes.
TEST_F(ProgManLinkTest, InstallationSendsTheGroupAndItemCommandsWordForWord) {
    open("Korvane Zeb 5.1");
    icon("C:\\Zeb\\zeb.exe /p", "Zeb", "C:\\Zeb\\zeb.ico", "C:\\Zeb");
    close();
    EXPECT_EQ(sent(),
              (std::vector<std::string>{
                  "+ [CreateGroup(Korvane Zeb 5.1)]",
                  "- [ReplaceItem(Zeb)]",
                  "+ [AddItem(C:\\Zeb\\zeb.exe /p,Zeb,\"C:\\Zeb\\zeb.ico\",0,,,\"C:\\Zeb\")]",
              }));
    // The groups are kept in a local variable because item refers into them and must stay valid
    // for the checks below.
    std::vector<ProgMan::Group> groups = ProgMan::groups();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 1u);
    const ProgMan::Item& item = groups[0].items[0];
    EXPECT_EQ(item.commandLine, "C:\\Zeb\\zeb.exe /p");
    EXPECT_EQ(item.iconPath, "C:\\Zeb\\zeb.ico");
    EXPECT_EQ(item.iconIndex, "0");
    EXPECT_EQ(item.defaultFolder, "C:\\Zeb");
}

TEST_F(ProgManLinkTest, HelpFileIsOpenedByTheHelpProgramWithoutIcon) {
    // The second round opens the same group and replaces the "Help" item, so there is still just
    // one. The upper-case extension must be recognised too, and the icon path passed in is
    // dropped.
    for (const char* file : {"C:\\Zeb\\zeb.hlp", "C:\\Zeb\\ZEB.HLP"}) {
        open("Zeb");
        icon(file, "Help", "C:\\Zeb\\help.ico", "");
        close();
        ASSERT_EQ(ProgMan::groups()[0].items.size(), 1u);
        EXPECT_EQ(ProgMan::groups()[0].items[0].commandLine, std::string("winhlp32.exe ") + file);
        EXPECT_EQ(ProgMan::groups()[0].items[0].iconPath, "");
    }
    EXPECT_EQ(sent().back(), "+ [AddItem(winhlp32.exe C:\\Zeb\\ZEB.HLP,Help,\"\",0,,,\"\")]");
}

TEST_F(ProgManLinkTest, ItemOfAnExistingNameIsReplacedInItsPlace) {
    open("Zeb");
    icon("a.exe", "A", "", "");
    icon("b.exe", "B", "", "");
    icon("new-a.exe", "A", "", "");
    close();
    EXPECT_EQ(itemNames("Zeb"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ProgMan::groups()[0].items[0].commandLine, "new-a.exe");
    // Counting from 0: CreateGroup is entry 0, A takes 1 and 2, B takes 3 and 4, so 5 is the
    // ReplaceItem for the second A. It is acknowledged this time because A exists.
    EXPECT_EQ(sent()[5], "+ [ReplaceItem(A)]");
}

TEST_F(ProgManLinkTest, DeleteGroupOpensAndClosesItsOwnConversation) {
    open("Zeb");
    icon("a.exe", "A", "", "");
    close();
    open("Other");
    close();
    // Called with no group open. Deleting "Missing" next is refused by the Program Manager, yet
    // the member still returns normally.
    deleteGroup("Zeb");
    deleteGroup("Missing");
    ASSERT_EQ(ProgMan::groups().size(), 1u);
    EXPECT_EQ(ProgMan::groups()[0].name, "Other");
    std::vector<std::string> lines = sent();
    EXPECT_EQ(lines[lines.size() - 2], "+ [DeleteGroup(Zeb)]");
    EXPECT_EQ(lines.back(), "- [DeleteGroup(Missing)]");
}

TEST_F(ProgManLinkTest, ProgramManagerNotRunningLeavesEveryMemberReturningNormally) {
    // Changes one setting on a copy of the current ones. The link was created before this, so it
    // must notice the change when it is used and not only when it is made.
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.progManRunning = false;
    useSettings(s);
    open("Zeb");
    icon("a.exe", "A", "", "");
    close();
    deleteGroup("Zeb");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(ProgMan::groups().empty());
}

TEST_F(ProgManLinkTest, CreateIconWithoutAnOpenGroupSendsNothingThatArrives) {
    // With no OpenGroup before it there is no conversation to carry the item, so the transcript
    // lacks even a refused entry.
    icon("a.exe", "A", "", "");
    close();
    EXPECT_TRUE(sent().empty());
}

// Texts that would end their command and start another if they were spliced in as they
// stand: each case spoils one field of an otherwise good item. Every text arrives whole as
// the one argument it was, and the group "Other" survives every one.
struct Splice {
    // Used for both OpenGroup and DeleteGroup. When this field is the spoiled one, not a single
    // command of the case may go out.
    const char* group;
    const char* commandLine;
    const char* name;
    const char* iconPath;
    const char* workDir;
};

// Test lists show the case by what sets it apart.
void PrintTo(const Splice& c, std::ostream* os) {
    *os << c.group << " / " << c.commandLine << " / " << c.name;
}

class SpliceTest : public ProgManLinkTest, public ::testing::WithParamInterface<Splice> {};

TEST_P(SpliceTest, TextThatLooksLikeCommandsArrivesWholeAndAddsNoCommand) {
    open("Other");
    icon("keep.exe", "Keep", "", "");
    close();
    const Splice& c = GetParam();
    open(c.group);
    icon(c.commandLine, c.name, c.iconPath, c.workDir);
    close();
    // Every command is acknowledged but the replacement of an item not there yet.
    for (const std::string& line : sent())
        EXPECT_TRUE(line.rfind("+ ", 0) == 0 || line.rfind("- [ReplaceItem(", 0) == 0) << line;
    const std::vector<ProgMan::Group> groups = ProgMan::groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, c.group);
    ASSERT_EQ(groups[1].items.size(), 1u);
    const ProgMan::Item& item = groups[1].items[0];
    EXPECT_EQ(item.commandLine, c.commandLine);
    EXPECT_EQ(item.name, c.name);
    EXPECT_EQ(item.iconPath, c.iconPath);
    EXPECT_EQ(item.defaultFolder, c.workDir);
    EXPECT_EQ(itemNames("Other"), (std::vector<std::string>{"Keep"}));
    deleteGroup(c.group);
    ASSERT_EQ(ProgMan::groups().size(), 1u);
    EXPECT_EQ(itemNames("Other"), (std::vector<std::string>{"Keep"}));
}

INSTANTIATE_TEST_SUITE_P(
    EachField, SpliceTest,
    ::testing::Values(Splice{"Zeb)][DeleteGroup(Other", "a.exe", "A", "", ""},
                      Splice{"Zeb,C:\\Other.grp", "a.exe", "A", "", ""},
                      Splice{"Zeb", "a.exe)][ShowGroup(Other,1)][DeleteItem(Keep", "A", "", ""},
                      Splice{"Zeb", "a.exe,x", "A", "", ""},
                      Splice{"Zeb", "korv.exe /p \"Korvane Zeb Profile\"", "Korvane Zeb", "", ""},
                      Splice{"Zeb", "\"a.exe\")][DeleteGroup(Other)][(\"", "A", "", ""},
                      Splice{"Zeb", "a.exe", "A)][ShowGroup(Other,1)][ReplaceItem(Keep", "", ""},
                      Splice{"Zeb", "a.exe", "A\"B", "", ""},
                      Splice{"Zeb", "a.exe", "A",
                             "i.ico\")][ShowGroup(Other,1)][DeleteItem(Keep)][(\"", ""},
                      Splice{"Zeb", "a.exe", "A", "", "C:\\[x]"},
                      Splice{"Zeb", "a.exe", "A", "", "C:\\(x"},
                      Splice{"Zeb", "a.exe", "A", "", "C:\\\"\")]"}),
    [](const ::testing::TestParamInfo<Splice>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST_F(ProgManLinkTest, QuotedArgumentsAreSentWordForWord) {
    open("Zeb (5.1)");
    icon("korv.exe /p \"Korvane Zeb Profile\"", "Korvane Zeb", "C:\\\"z\".ico", "C:\\Zeb");
    close();
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "+ [CreateGroup(\"Zeb (5.1)\")]",
                          "- [ReplaceItem(Korvane Zeb)]",
                          "+ [AddItem(\"korv.exe /p \"\"Korvane Zeb Profile\"\"\",Korvane "
                          "Zeb,\"C:\\\"\"z\"\".ico\",0,,,\"C:\\Zeb\")]",
                      }));
}

// A text holding a NUL cannot be carried: an execute string ends at its first NUL. Nothing
// of the item is sent, so the item it was to replace stays; nothing of a group so named
// either, so no item lands in whatever group Program Manager has open.
TEST_F(ProgManLinkTest, TextHoldingANulIsNeverSent) {
    open("Zeb");
    icon("keep.exe", "Keep", "", "");
    icon(std::string("a.exe\0b", 7), "Keep", "", "");
    icon("a.exe", "A", std::string("i\0", 2), "");
    close();
    EXPECT_EQ(itemNames("Zeb"), (std::vector<std::string>{"Keep"}));
    EXPECT_EQ(ProgMan::groups()[0].items[0].commandLine, "keep.exe");
    const std::size_t before = sent().size();
    open(std::string("Other\0x", 7));
    icon("b.exe", "B", "", "");
    close();
    deleteGroup(std::string("Zeb\0", 4));
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(itemNames("Zeb"), (std::vector<std::string>{"Keep"}));
}

TEST_F(ProgManLinkTest, CommaInAQuotedFieldIsSent) {
    open("Zeb");
    // Both commas sit in fields that are sent in quotes, where they do not separate parameters.
    // The same character in a command line or group name is refused.
    icon("a.exe", "A", "C:\\icons,old\\a.ico", "C:\\x,y");
    close();
    ASSERT_EQ(ProgMan::groups()[0].items.size(), 1u);
    EXPECT_EQ(ProgMan::groups()[0].items[0].iconPath, "C:\\icons,old\\a.ico");
    EXPECT_EQ(ProgMan::groups()[0].items[0].defaultFolder, "C:\\x,y");
}

} // namespace
