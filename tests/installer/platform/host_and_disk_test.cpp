// The host application's automation object over the machine's host state, and free disk
// space per drive.
#include "machine_test.h"

#include "platform/creation.h"
#include "platform/disk_space.h"
#include "platform/error.h"
#include "platform/process.h"

namespace {

using namespace installer_test;
using namespace Platform;

// Checks two services that answer from the state of the machine: the free space call and the
// automation object of the host application. Drives and their space come from the settings,
// whereas the host is found through the registry. For the host the order of steps matters:
// creating it fails until the registry names an installation, attaching fails until it runs, and
// quitting through the attached reference clears the running flag in the settings.
class HostAndDisk : public MachineTest {};

TEST_F(HostAndDisk, FreeSpaceAnswersOnlyForTheRootOfADriveOfTheMachine) {
    Machine::Settings s = Machine::settings();
    s.drives = "CD";
    // D gets 70 x 1,048,576 = 73,400,320 bytes. C has no entry here and so answers with the
    // default.
    s.freeSpace = {{'D', 70ull << 20}};
    useSettings(s);
    struct Case {
        const char* root;
        DWORD error;
        std::uint64_t freeBytes;
    } cases[] = {
        {"C:\\", ERROR_SUCCESS, kDefaultFreeSpace},
        {"d:/", ERROR_SUCCESS, 70ull << 20},
        {"\\", ERROR_SUCCESS, kDefaultFreeSpace}, // the current drive
        {nullptr, ERROR_SUCCESS, kDefaultFreeSpace},
        {"C:\\Program Files", ERROR_DIR_NOT_ROOT, 0},
        {"C:", ERROR_DIR_NOT_ROOT, 0},
        {"E:\\", ERROR_PATH_NOT_FOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root ? c.root : "(none)");
        DWORD perCluster = 0, perSector = 0, free = 0, total = 0;
        BOOL ok = GetDiskFreeSpaceA(c.root, &perCluster, &perSector, &free, &total);
        EXPECT_EQ(ok != 0, c.error == ERROR_SUCCESS);
        if (ok) {
            // The product is widened to 64 bits before multiplying, because a DWORD product would
            // wrap at 4 GiB.
            EXPECT_EQ(std::uint64_t(perCluster) * perSector * free, c.freeBytes);
            EXPECT_GE(total, free);
        } else {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
}

TEST_F(HostAndDisk, HostStartsWhenInstalledAndIsAttachedWhileItRuns) {
    EXPECT_EQ(errorNumberOf([] { Automation::createObject("Korvane.Application"); }),
              Automation::ErrorNumber::kCannotCreateObject)
        << "not installed";
    EXPECT_EQ(errorNumberOf([] { Automation::getObject("Korvane.Application"); }),
              Automation::ErrorNumber::kCannotCreateObject)
        << "not running";
    // CurVer holds R14, which is also the name of the key below it that carries KorvLocation. Both
    // must be there before the object is created.
    seedText(Registry::HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0", "CurVer", "R14");
    seedText(Registry::HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0\\R14", "KorvLocation",
             "C:\\Korvane");
    Automation::ObjectRef host = Automation::createObject("Korvane.Application");
    EXPECT_TRUE(Machine::settings().hostRunning);
    host->put("Visible", true);
    EXPECT_TRUE(host->get("Visible").toBool());
    // The name matches in any letter case, and Quit on this second reference stops the host that
    // was started through the first.
    Automation::ObjectRef attached = Automation::getObject("korvane.application");
    attached->call("Quit");
    EXPECT_FALSE(Machine::settings().hostRunning);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(Registry::HKEY_CURRENT_USER,
                          "Software\\Kestavon\\Korvane\\Q7.0\\R14\\Profiles\\<<Unnamed "
                          "Profile>>\\General",
                          "KORV", type, data));
    // The stored text may end in a NUL, so it is cut there; without one, find gives npos and the
    // whole text is compared. The expected path is the KorvLocation folder with \support added.
    EXPECT_EQ(data.substr(0, data.find('\0')), "C:\\Korvane\\support");
}

} // namespace
