// Programs of the machine folder, run to completion with their exit codes.
#include "machine_test.h"

#include "platform/files.h"
#include "platform/process.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Starts programs through the Windows process calls inside the machine's folders, and checks
// separately how a command line is split into words. Each fixture test begins with a copy of the
// probe program in C:\Tools and a folder C:\Work to run it in. A successful start gives a process
// and a thread handle; the caller waits, reads the exit code and then closes both. The probe ends
// with its first argument as exit code and leaves the file named by the second in its working
// folder.
class Processes : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        makeFolder("C:\\Tools");
        fs::copy_file(INSTALLER_PROBE_PROGRAM, host("C:\\Tools\\probe.exe"));
        makeFolder("C:\\Work");
    }
    // Runs the command line to its end; false when it does not start.
    bool run(const char* commandLine, const char* folder, DWORD& exitCode) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // With no application name, the program is taken from the first word of the command line.
        // When the start fails, exitCode keeps the caller's value.
        if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, 1, NORMAL_PRIORITY_CLASS,
                            nullptr, folder, &startup, &info))
            return false;
        // The wait has to come before the exit code is read, since a program still running would
        // report STILL_ACTIVE.
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
        EXPECT_TRUE(CloseHandle(info.hThread));
        EXPECT_TRUE(CloseHandle(info.hProcess));
        return true;
    }
};

} // namespace

// A backslash is special only in front of a quote. There, two of them give one backslash and leave
// the quote to open or close a string, as in a\\"b c" giving a\b c, while a single one makes the
// quote literal. Elsewhere a\\b keeps both. A doubled quote inside quotes stands for one quote,
// and a pair of quotes alone is an empty word.
TEST(CommandLine, SplitsAsWindowsProgramsDo) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog   a  ", {"prog", "a"}},
        {"\"C:\\Program Files\\p.exe\" x", {"C:\\Program Files\\p.exe", "x"}},
        {"C:\\dir\\p.exe \"two words\"", {"C:\\dir\\p.exe", "two words"}},
        {"p a\\\\\"b c\" d", {"p", "a\\b c", "d"}},
        {"p a\\\"b", {"p", "a\"b"}},
        {"p a\\\\b", {"p", "a\\\\b"}},
        {"p \"a \"\"quoted\"\" word\"", {"p", "a \"quoted\" word"}},
        {"p \"\"", {"p", ""}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST_F(Processes, RunsToCompletionWithItsExitCode) {
    DWORD code = 0;
    ASSERT_TRUE(run("C:\\Tools\\probe.exe 7 out.txt 50", "C:\\Work", code));
    EXPECT_EQ(code, 7u);
    // The file lists the probe's own words one to a line, so it proves how the arguments arrived;
    // its relative name proves the working folder.
    EXPECT_EQ(readFile("C:\\Work\\out.txt"), "C:\\Tools\\probe.exe\n7\nout.txt\n50\n");
}

TEST_F(Processes, FindsTheProgramWithoutExtensionInTheWorkingFolderOrOnThePath) {
    DWORD code = 0;
    ASSERT_TRUE(run("probe 3 \"with blank.txt\"", "C:\\Tools", code));
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(exists("C:\\Tools\\with blank.txt"));
    Machine::Settings s = Machine::settings();
    // C:\Work holds no probe, so the search goes on to PATH, passes the folder that doesn't exist
    // and matches the second entry in spite of its lower case.
    s.environment = {{"PATH", "C:\\Nowhere;c:\\tools"}};
    useSettings(s);
    ASSERT_TRUE(run("PROBE.EXE 0 found.txt", "C:\\Work", code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(exists("C:\\Work\\found.txt"));
}

TEST_F(Processes, AStartThatFailsGivesNoHandles) {
    struct Case {
        const char* line;
        const char* folder;
        DWORD error;
    } cases[] = {
        {"C:\\Tools\\missing.exe", "C:\\Work", ERROR_FILE_NOT_FOUND},
        {"C:\\Tools\\probe.exe 0", "C:\\NoFolder", ERROR_DIRECTORY},
        {"C:\\Tools\\data.txt", "C:\\Work", ERROR_BAD_EXE_FORMAT},
        {"", "C:\\Work", ERROR_FILE_NOT_FOUND},
    };
    // The file must exist, so that this case fails for not being a program and not for being
    // absent.
    writeFile("C:\\Tools\\data.txt", "not a program");
    for (const Case& c : cases) {
        STARTUPINFOA startup{};
        // The fields start out nonzero, so the zero handle checked below shows that the failed
        // call cleared it.
        PROCESS_INFORMATION info{1, 2, 3, 4};
        EXPECT_FALSE(CreateProcessA(nullptr, c.line, nullptr, nullptr, 1, 0, nullptr, c.folder,
                                    &startup, &info))
            << c.line;
        EXPECT_EQ(GetLastError(), c.error) << c.line;
        EXPECT_EQ(info.hProcess, 0u);
        // Even an endless wait returns at once when the handle is 0.
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_FAILED);
    }
}

TEST_F(Processes, ATimedWaitEndsBeforeTheProgram) {
    STARTUPINFOA startup{};
    PROCESS_INFORMATION info{};
    // The program runs until the test opens its gate.
    ASSERT_TRUE(CreateProcessA(nullptr, "C:\\Tools\\probe.exe 5 slow.txt @gate", nullptr, nullptr,
                               1, 0, nullptr, "C:\\Work", &startup, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    // While the program runs, the call itself succeeds and gives STILL_ACTIVE in place of an exit
    // code.
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_FALSE(exists("C:\\Work\\slow.txt"));
    writeFile("C:\\Work\\gate", "");
    // The thread handle can be waited on too, and once it is signalled the exit code is final.
    EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 5u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    EXPECT_FALSE(CloseHandle(info.hProcess));
}
