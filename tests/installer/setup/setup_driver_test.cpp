// The setup driver, VeskInstaller.Installer, driven by the scripted wizard's window: which
// requests it runs, the pages it turns to, and how a run's error ends the call.
#include "setup_fixture.h"

using namespace setup_test;
using installer_test::ScriptedWindow;
using Platform::Registry::HKEY_LOCAL_MACHINE;

namespace {

// Plays a script through VeskInstaller.Installer by registering a ready-made window under the
// class name VeskInstaller.InstallationWindows. The test keeps a shared hold on that window, so
// its events and captions can still be read after the call has ended. The registration must be
// emptied again after a run, which TearDown does, and runSetup does already when the call throws.
class SetupDriverTest : public SetupTest {
  protected:
    // Runs Installer.Install with a window that plays `script`; gives the window.
    std::shared_ptr<ScriptedWindow> runSetup(const std::string& script) {
        auto window = std::make_shared<ScriptedWindow>(ScriptedWindow::parse(script));
        Automation::registerBuiltin("VeskInstaller.InstallationWindows",
                                    [window] { return ObjectRef(window); });
        ObjectRef installer = installer_test::create("VeskInstaller.Installer");
        Variant path = kStore;
        // The catch empties the registration and rethrows, so the caller still sees the run's own
        // error.
        try {
            installer->call("Install", {ref(path)});
        } catch (...) {
            Automation::registerBuiltin("VeskInstaller.InstallationWindows", {});
            throw;
        }
        // The path went in by reference, so this checks that the call left it as it was.
        EXPECT_EQ(path, Variant(kStore));
        return window;
    }
    void TearDown() override {
        Automation::registerBuiltin("VeskInstaller.InstallationWindows", {});
        SetupTest::TearDown();
    }
};

using Events = std::vector<std::string>;

TEST_F(SetupDriverTest, ClosingOnTheFirstPageRunsNothing) {
    auto window = runSetup("Close\n");
    EXPECT_EQ(window->events(), (Events{"Show", "Post Close", "Unload"}));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

TEST_F(SetupDriverTest, AnInstallRequestRunsAndEndsOnTheInstalledPage) {
    auto window = runSetup(installRequest(true, true, false, false) + "Close\n");
    // Only the first and last captions are checked below; the order of the pages is what matters
    // here.
    EXPECT_EQ(window->events(), (Events{"Show", "Post Install", "Page 7 hidden", "Page 8 shown",
                                        "ZOrder", "Post Close", "Unload"}));
    EXPECT_EQ(window->captions().front(), "Installing ...");
    EXPECT_EQ(window->captions().back(), "Installation Complete");
    EXPECT_EQ(readFile(std::string(kInstall) + "\\readme.txt"), "read me\n");
}

TEST_F(SetupDriverTest, ARemoveRequestEndsOnTheRemovedPage) {
    // Both requests are played in one call, so the driver must go on taking requests after the
    // installed page until "Close".
    auto window = runSetup(installRequest(true, false, false, false) + removeRequest() + "Close\n");
    EXPECT_EQ(window->events(), (Events{"Show", "Post Install", "Page 7 hidden", "Page 8 shown",
                                        "ZOrder", "Post Remove", "Page 7 hidden", "Page 11 shown",
                                        "ZOrder", "Post Close", "Unload"}));
    EXPECT_EQ(window->captions().back(), "Remove Complete");
    EXPECT_FALSE(exists(std::string(kInstall) + "\\readme.txt"));
}

TEST_F(SetupDriverTest, RequestWordsAreComparedExactlyAndClearedInTheirPass) {
    // Three words in the wrong case are posted but start no run and turn no page, and only the
    // exact "Close" ends the loop. Each appears once in the events, so a word is not met again in
    // the next pass.
    auto window = runSetup("install\nREMOVE\nclose\nClose\n");
    EXPECT_EQ(window->events(), (Events{"Show", "Post install", "Post REMOVE", "Post close",
                                        "Post Close", "Unload"}));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

TEST_F(SetupDriverTest, ARunsErrorEndsTheCallWithTheWindowUnloaded) {
    std::shared_ptr<ScriptedWindow> window;
    const std::int32_t error = installer_test::errorNumberOf([&] {
        // The window is built here and not by runSetup, which returns it only when the call
        // succeeds; assigning it to the outer variable keeps it readable after the error. The
        // folder "C:\" is what makes the install fail.
        window = std::make_shared<ScriptedWindow>(
            ScriptedWindow::parse(installRequest(true, true, false, false, "C:\\") + "Close\n"));
        Automation::registerBuiltin("VeskInstaller.InstallationWindows",
                                    [window] { return ObjectRef(window); });
        Variant path = kStore;
        installer_test::create("VeskInstaller.Installer")->call("Install", {ref(path)});
    });
    EXPECT_EQ(error, ErrorNumber::kInvalidProcedureCall);
    // No page event follows the request, and the script's "Close" is never posted: the error
    // leaves the loop at once, yet the window is still unloaded.
    EXPECT_EQ(window->events(), (Events{"Show", "Post Install", "Unload"}));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

} // namespace
