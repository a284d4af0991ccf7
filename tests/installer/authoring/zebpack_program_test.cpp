// The zebpack program as its user meets it: its exit status and what it says, for good and
// bad command lines and input.
#include "machine_test.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* kGoodManifest = "source C:\\addon\nfile \\a.txt\n";

// A command line, the manifest it reads as "{m}" (none when empty), and the exit status and a
// part of the output expected.
struct ProgramCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string manifest;
    int status;
    const char* output;
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class ZebpackProgramTest : public installer_test::MachineTest,
                           public ::testing::WithParamInterface<ProgramCase> {
  protected:
    // Runs zebpack with `arguments` ("{m}" standing for the manifest file); gives its exit
    // status and its output (both streams) in `output`.
    int run(std::vector<std::string> arguments, std::string& output) {
        const fs::path manifest = machine() / "manifest.txt";
        const fs::path said = machine() / "said.txt";
        std::string program = ZEBPACK_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (std::string& a : arguments) {
            if (a == "{m}")
                a = manifest.string();
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        std::ifstream in(said);
        std::ostringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(ZebpackProgramTest, ExitsWithItsStatusAndSaysWhy) {
    const ProgramCase& c = GetParam();
    writeFile("C:\\addon\\a.txt", "a");
    makeFolder("C:\\dist\\zeb.bin");
    if (!c.manifest.empty())
        std::ofstream(machine() / "manifest.txt", std::ios::binary) << c.manifest;
    std::string output;
    EXPECT_EQ(run(c.arguments, output), c.status) << output;
    EXPECT_NE(output.find(c.output), std::string::npos) << output;
    for (char ch : output)
        ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << output;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ZebpackProgramTest,
    ::testing::Values(
        ProgramCase{
            "saved", {"{m}", "C:\\new\\zeb.bin"}, kGoodManifest, 0, "saved C:\\new\\zeb.bin"},
        ProgramCase{"help", {"--help"}, "", 0, "usage: zebpack"},
        ProgramCase{"no arguments", {}, "", 1, "a manifest and a store path are needed"},
        ProgramCase{"unknown option",
                    {"--verbose", "{m}", "C:\\a.bin"},
                    kGoodManifest,
                    1,
                    "unknown option --verbose"},
        ProgramCase{"option without its folder",
                    {"{m}", "C:\\a.bin", "--import"},
                    kGoodManifest,
                    1,
                    "--import needs a folder"},
        ProgramCase{"missing manifest", {"{m}", "C:\\a.bin"}, "", 1, "does not exist"},
        ProgramCase{"binary manifest",
                    {"{m}", "C:\\a.bin"},
                    std::string("\x7F"
                                "ELF\x02\x01\x01\0\0\xFF\x9B"
                                "2J\n",
                                14),
                    1,
                    "manifest.txt:1: not text"},
        ProgramCase{"refused name",
                    {"{m}", "C:\\a.bin"},
                    "source C:\\addon\n\nfolder \\..\\evil\n",
                    1,
                    "manifest.txt:3: the name \"\\..\\evil\" is refused"},
        ProgramCase{"relative store path", {"{m}", "a.bin"}, kGoodManifest, 1, "no drive letter"},
        ProgramCase{"host store path", {"{m}", "/tmp/a.bin"}, kGoodManifest, 1, "host path"},
        ProgramCase{"store on a missing drive",
                    {"{m}", "D:\\a.bin"},
                    kGoodManifest,
                    1,
                    "the machine has no drive D:"},
        ProgramCase{"source on a missing drive",
                    {"{m}", "C:\\a.bin"},
                    "source Q:\\addon\n",
                    1,
                    "manifest.txt:1: the machine has no drive Q:"},
        ProgramCase{"missing import folder",
                    {"--import", "/nonexistent/kz", "{m}", "C:\\a.bin"},
                    kGoodManifest,
                    1,
                    "the import folder /nonexistent/kz does not exist"},
        ProgramCase{"store path naming a folder",
                    {"{m}", "C:\\dist\\zeb.bin"},
                    kGoodManifest,
                    2,
                    "could not be saved: it names a folder"},
        ProgramCase{"store below a file",
                    {"{m}", "C:\\addon\\a.txt\\zeb.bin"},
                    kGoodManifest,
                    2,
                    "C:\\addon\\a.txt is a file, not a folder"},
        ProgramCase{"missing source file",
                    {"{m}", "C:\\a.bin"},
                    "source C:\\addon\nfile \\b.txt\n",
                    2,
                    "File not found: C:\\addon\\b.txt"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
