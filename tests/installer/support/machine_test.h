// The fixture of every installer test: a fresh machine folder, made in SetUp, named by
// KZ_MACHINE_FOLDER for the test's duration and removed in TearDown.
#pragma once

#include "platform/machine.h"
#include "platform/object.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace installer_test {

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Rewrites the machine's settings (platform family, version, environment, ...).
    void useSettings(const Platform::Machine::Settings& settings);
    // Switches the machine to the Windows 95 family (version 4.0) or to Windows NT 4.
    void useWindows95();
    void useWindowsNT(const std::string& version = "4.0");
    // Ends the child of a death test with `code`, removing the machine that the child's own
    // SetUp made first: the child of the "threadsafe" style runs SetUp but never TearDown.
    [[noreturn]] void exitDeathTestChild(int code);

    const std::filesystem::path& machine() const { return folder_; }
    // The host path of a Windows path of the machine; fails the test when it cannot resolve.
    std::filesystem::path host(std::string_view windowsPath) const;
    // Writes a file of the machine, creating its folders.
    void writeFile(std::string_view windowsPath, std::string_view content) const;
    std::string readFile(std::string_view windowsPath) const;
    bool exists(std::string_view windowsPath) const;
    // Creates a folder of the machine with all missing levels.
    void makeFolder(std::string_view windowsPath) const;
    // The text of a hive file ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER").
    std::string hiveText(const std::string& root) const;

    // Registry seeding with the raw calls: a value of any type below `path` (created).
    void seedValue(Platform::Registry::HKEY root, const std::string& path, const std::string& name,
                   Platform::DWORD type, const std::string& data) const;
    void seedText(Platform::Registry::HKEY root, const std::string& path, const std::string& name,
                  const std::string& text) const;
    void seedDword(Platform::Registry::HKEY root, const std::string& path, const std::string& name,
                   Platform::DWORD value) const;
    // Whether a key exists; the type and bytes of a value (false when missing).
    bool keyExists(Platform::Registry::HKEY root, const std::string& path) const;
    bool readValue(Platform::Registry::HKEY root, const std::string& path, const std::string& name,
                   Platform::DWORD& type, std::string& data) const;

  private:
    std::filesystem::path folder_;
};

// The number of the automation error that `f` raises (0 when it raises none); `source`
// receives the error's source.
std::int32_t errorNumberOf(const std::function<void()>& f, std::string* source = nullptr);

// A new object by programmatic identifier (fails the test on an automation error).
Automation::ObjectRef create(std::string_view progId);
// The names of a collection object, in order.
std::vector<std::string> namesOf(const Automation::Variant& collection);

} // namespace installer_test
