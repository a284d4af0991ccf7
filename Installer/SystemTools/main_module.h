// The library's module-level procedures: text truncation and the platform test.
#pragma once

#include "platform/variant.h"

namespace VeskInstallerSystem {

// Cuts the text before its first NUL; text without a NUL stays as it is.
void TruncateAtNull(Automation::Variant& text);
// True exactly when the system-information control reports the Windows 95 family. Asks the
// control afresh on every call; raises whatever creating or reading the control raises.
bool IsWindows95();

} // namespace VeskInstallerSystem
