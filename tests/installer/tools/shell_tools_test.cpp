// ZebTools.ShellTools: a program run to its end.
#include "machine_test.h"

#include "platform/error.h"

#include <chrono>

using namespace Automation;
using installer_test::create;
namespace fs = std::filesystem;

namespace {

class ShellToolsTest : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        makeFolder("C:\\Tools");
        fs::copy_file(INSTALLER_PROBE_PROGRAM, host("C:\\Tools\\probe.exe"));
        shell_ = create("ZebTools.ShellTools");
    }
    Variant execute(Variant commandLine, Variant folder, Variant style = std::int16_t(1)) {
        return shell_->call("Execute", {ref(commandLine), ref(folder), ref(style)});
    }
    ObjectRef shell_;
};

} // namespace

TEST_F(ShellToolsTest, ReturnsOnlyAfterTheProgramHasEnded) {
    // The clock starts before the call. The probe is told to take 200 ms, so an Execute that
    // returned early would fall short of that.
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(execute("C:\\Tools\\probe.exe 9 done.txt 200", "C:\\Tools").isEmpty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // The probe writes its arguments one to a line, which shows the command line was split at the
    // blanks.
    EXPECT_EQ(readFile("C:\\Tools\\done.txt"), "C:\\Tools\\probe.exe\n9\ndone.txt\n200\n");
}

TEST_F(ShellToolsTest, ACommandLineNamingNoProgramReturnsAtOnce) {
    EXPECT_TRUE(execute("C:\\Tools\\missing.exe", "C:\\Tools").isEmpty());
    // Here the working folder is missing, and again nothing runs and no error is raised.
    EXPECT_TRUE(execute("probe.exe 0 x.txt", "C:\\NoFolder").isEmpty());
    EXPECT_FALSE(exists("C:\\Tools\\x.txt"));
}

TEST_F(ShellToolsTest, AnEmptyWorkingFolderMeansTheMachinesCurrentFolder) {
    EXPECT_TRUE(execute("C:\\Tools\\probe.exe 0 here.txt", "", 3).isEmpty());
    EXPECT_TRUE(exists("C:\\here.txt"));
}

TEST_F(ShellToolsTest, ArgumentsAreConvertedToTheirDeclaredTypes) {
    // Text that is no number cannot become the window style, so the call raises. A plain integer,
    // as in the next call, is converted.
    EXPECT_THROW(execute("C:\\Tools\\probe.exe 0", "C:\\Tools", "not a number"), Error);
    EXPECT_TRUE(execute("C:\\Tools\\probe.exe 0 typed.txt", "C:\\Tools", 1).isEmpty());
    EXPECT_TRUE(exists("C:\\Tools\\typed.txt"));
}
