// The setup wizard's window as the driver sees it: an automation object created by its
// class name, polled through its tag. The driver uses only these members of it:
//   Show(Modal)                      shows the window (0: without waiting); its load runs
//   Tag                              the request word, read and cleared by the driver
//   mInstallDirectory, mIconGroupName, mInstallationLevel, mInstallFiles, mInstallProfile,
//   mInstallIcons, mInstallAutoLoader
//                                    the choices the wizard set before posting a request
//   mCreatedInstallDirectory         the wizard made the install folder for the request
//   ProgressText, ProgressBar        the progress page's label and picture box
//   InstallWindow(Index)             a page of the wizard, property Visible
//   ZOrder()                         brings the window to the front
//   Unload()                         closes the window and releases what it holds
#pragma once

#include <cstdint>

namespace VeskInstaller {

constexpr const char* kWindowClass = "VeskInstaller.InstallationWindows";

// The request words of the window's tag, compared exactly.
constexpr const char* kInstallRequest = "Install";
constexpr const char* kRemoveRequest = "Remove";
constexpr const char* kCloseRequest = "Close";

// Pages of the window's page array.
constexpr std::int16_t kProgressPage = 7;
constexpr std::int16_t kInstalledPage = 8;
constexpr std::int16_t kRemovedPage = 11;

} // namespace VeskInstaller
