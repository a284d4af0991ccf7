// Environment-variable expansion with the count arithmetic of each platform family.
#include "windows_class.h"

#include "main_module.h"

#include "platform/environment.h"

#include <vector>

namespace VeskInstallerSystem {

namespace {
constexpr Platform::DWORD kBufferSize = 10240;
}

Windows::Windows() : Object("VeskInstallerSystem.Windows") {
    method("ExpandEnvironmentVariables", {Automation::byVal("StringToExpand")},
           [this](Automation::Arguments& a) {
               return Automation::Variant(ExpandEnvironmentVariables(a[0]));
           });
}

std::string Windows::ExpandEnvironmentVariables(const Automation::Variant& stringToExpand) {
    std::string text = stringToExpand.toString();
    std::vector<char> buffer(kBufferSize, '\0');
    Platform::DWORD n =
        Platform::ExpandEnvironmentStringsA(text.c_str(), buffer.data(), kBufferSize);
    if (n == 0)
        return "";
    // The Windows 95 family counts characters with the terminator, Windows NT two bytes per
    // character with the terminator.
    Platform::DWORD withTerminator = IsWindows95() ? n : n / 2;
    if (withTerminator == 0 || withTerminator > kBufferSize)
        return ""; // the expansion did not fit: no partial path
    return std::string(buffer.data(), withTerminator - 1);
}

} // namespace VeskInstallerSystem
