// Hives across processes: what one process writes another reads, concurrent writers lose
// nothing, and a process killed in the middle of writing leaves the hive whole.
#include "machine_test.h"

#include "platform/registry.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
using namespace Platform::Registry;

namespace {

// Forks child processes that write registry values through the fixture's seed calls, then reads
// the hives back in the parent, so a value can only arrive by way of the hive files and not
// through memory. Children are meant to leave by _exit or by a signal and never to return into the
// test runner. The parent waits for each child before it reads anything. For the crash case a hook
// set inside the child kills it during a write, and the parent compares the hive text with a copy
// taken beforehand.
class HivePersistence : public installer_test::MachineTest {
  protected:
    // Runs `work` in a child process and gives its wait status.
    template <class Work> int inChild(Work work) {
        pid_t pid = ::fork();
        // _exit skips the exit handlers, static destructors and stdio buffers that the child
        // inherited from the parent, so none of them run or print twice.
        if (pid == 0) {
            work();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This is the raw wait status, not an exit code: callers take it apart with WIFEXITED,
        // WEXITSTATUS, WIFSIGNALED and WTERMSIG.
        return status;
    }
};

// SIGKILL can't be caught or blocked, so no destructor or cleanup runs after this point.
void endHere() {
    ::raise(SIGKILL);
}

} // namespace

TEST_F(HivePersistence, ValuesWrittenByOneProcessAreReadByAnother) {
    int status = inChild([this] {
        seedText(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane Zeb", "Locations", "C:\\Zeb");
        seedDword(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane Zeb", "Installation Level", 1);
        seedValue(HKEY_CURRENT_USER, "Bin", "b", REG_BINARY, std::string("\0\1", 2));
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(
        readValue(HKEY_LOCAL_MACHINE, "software\\kestavon\\korvane zeb", "locations", type, data));
    EXPECT_EQ(type, REG_SZ);
    // Six characters and the NUL that is stored with the text make 7 bytes.
    EXPECT_EQ(data, std::string("C:\\Zeb\0", 7));
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane Zeb",
                          "Installation Level", type, data));
    // A DWORD is stored with its low byte first, so 1 reads back as 01 00 00 00.
    EXPECT_EQ(data, std::string("\1\0\0\0", 4));
    ASSERT_TRUE(readValue(HKEY_CURRENT_USER, "Bin", "b", type, data));
    EXPECT_EQ(data, std::string("\0\1", 2));
}

TEST_F(HivePersistence, ConcurrentWritersLoseNoValue) {
    constexpr int kWriters = 4, kValues = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // The writers are all started before the first wait, so their writes can overlap on the
        // one hive. The 4 x 25 names differ, so each of the 100 values must survive.
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int v = 0; v < kValues; ++v)
                seedDword(HKEY_LOCAL_MACHINE, "Shared",
                          "w" + std::to_string(w) + "v" + std::to_string(v),
                          static_cast<DWORD>(w * 100 + v));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < kWriters; ++w)
        for (int v = 0; v < kValues; ++v) {
            DWORD type = 0;
            std::string data;
            std::string name = "w" + std::to_string(w) + "v" + std::to_string(v);
            ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, "Shared", name, type, data)) << name;
            // Only the low byte is compared, with both sides cut to it: writer 3, value 24 gives
            // 324, whose low byte is 68.
            EXPECT_EQ(static_cast<unsigned char>(data[0]), static_cast<unsigned char>(w * 100 + v));
        }
}

TEST_F(HivePersistence, AProcessKilledInTheMiddleOfAWriteLeavesTheHiveWhole) {
    seedText(HKEY_LOCAL_MACHINE, "Software\\Before", "kept", "old value");
    const std::string before = hiveText("HKEY_LOCAL_MACHINE");
    int status = inChild([this] {
        // The probe is set after the fork, in the child's own copy of memory, so the parent's
        // later write isn't killed.
        Registry::testing::setWriteProbe(&endHere);
        seedText(HKEY_LOCAL_MACHINE, "Software\\During", "lost", std::string(4096, 'x'));
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), before);
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Before"));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software\\During"));
    // The lock died with the process: this one writes at once.
    seedText(HKEY_LOCAL_MACHINE, "Software\\After", "v", "new");
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\After"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Before"));
}
