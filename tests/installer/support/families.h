// The three platform families the installer tells apart, and a fresh machine of each: the
// Windows 95 family, Windows NT 4 and Windows NT 3.51 (where shortcuts become Program
// Manager items).
#pragma once

#include "platform/machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace installer_test {

struct Family {
    const char* name;
    int platform;
    const char* version;
};

inline const Family kWindows95{"Windows95", Platform::Machine::kWindows95Family, "4.0"};
inline const Family kWindowsNT4{"WindowsNT4", Platform::Machine::kWindowsNtFamily, "4.0"};
inline const Family kWindowsNT351{"WindowsNT351", Platform::Machine::kWindowsNtFamily, "3.51"};

// Lays the machine in `folder` out afresh for `family` (its shell folders as that family's
// shell records them; the Windows 95 family's system folder is C:\WINDOWS).
inline void recreateMachine(const std::filesystem::path& folder, const Family& family) {
    std::filesystem::remove_all(folder);
    Platform::Machine::Settings settings;
    settings.platform = family.platform;
    settings.version = family.version;
    if (family.platform == Platform::Machine::kWindows95Family)
        for (auto& [name, value] : settings.environment)
            if (name == "windir" || name == "SystemRoot")
                value = "C:\\WINDOWS";
    Platform::Machine::create(folder, settings);
}

inline void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

inline std::string familyName(const ::testing::TestParamInfo<Family>& info) {
    return info.param.name;
}

} // namespace installer_test
