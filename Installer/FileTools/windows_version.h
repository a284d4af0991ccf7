// The library's platform tests, asked afresh of the system-information control each time.
#pragma once

namespace VeskInstallerFileTools {

// True exactly when the control reports the Windows 95 family.
bool IsWindows95();
// True on Windows NT 3.51: not the Windows 95 family, and the operating-system version,
// written as a decimal number ("3.51", "4"), contains "3.51".
bool IsWindowsNT351();

} // namespace VeskInstallerFileTools
