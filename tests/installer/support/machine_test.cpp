// The fresh-machine fixture and its helpers.
#include "machine_test.h"

#include "platform/collection.h"
#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace installer_test {

namespace fs = std::filesystem;
using namespace Platform::Registry;

// mkdtemp writes the unique name over the X's in place, so pattern holds the real folder
// afterwards. The environment variable points the platform code at this machine, and child
// processes inherit it.
void MachineTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "kz-machine-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Platform::Machine::create(folder_);
    ::setenv(Platform::Machine::kFolderVariable, folder_.c_str(), 1);
}

void MachineTest::TearDown() {
    ::unsetenv(Platform::Machine::kFolderVariable);
    // The error code overloads keep cleaning up from throwing. Symbolic links are skipped because
    // changing permissions follows a link and would alter its target, perhaps outside the folder.
    std::error_code ec;
    // Read-only entries are made writable first, for runs without root rights.
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
}

// std::exit ends the child before the test framework reaches TearDown, so the folder is removed
// here first. The qualified call runs this class's cleanup, not that of a derived fixture.
void MachineTest::exitDeathTestChild(int code) {
    MachineTest::TearDown();
    std::exit(code);
}

void MachineTest::useSettings(const Platform::Machine::Settings& settings) {
    Platform::Machine::saveSettings(settings);
}

// Starts from the current settings and changes two fields, so the environment, windir included,
// stays as it was.
void MachineTest::useWindows95() {
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.platform = Platform::Machine::kWindows95Family;
    s.version = "4.0";
    useSettings(s);
}

void MachineTest::useWindowsNT(const std::string& version) {
    Platform::Machine::Settings s = Platform::Machine::settings();
    s.platform = Platform::Machine::kWindowsNtFamily;
    s.version = version;
    useSettings(s);
}

// A path that cannot be mapped fails the test without stopping it, and the caller still gets a
// path back.
fs::path MachineTest::host(std::string_view windowsPath) const {
    fs::path host;
    Platform::DWORD rc = Platform::Files::hostPath(windowsPath, host);
    EXPECT_EQ(rc, Platform::ERROR_SUCCESS) << windowsPath;
    return host;
}

void MachineTest::makeFolder(std::string_view windowsPath) const {
    std::string path(windowsPath);
    // Starts after "C:\" and creates each level in turn: "C:\dist\sub" gives "C:\dist", then the
    // whole path. Results are ignored because a level may already exist; the attribute check below
    // decides.
    for (std::size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\')
            Platform::Files::createDirectory(path.substr(0, i));
    Platform::DWORD attributes = 0;
    ASSERT_EQ(Platform::Files::getAttributes(windowsPath, attributes), Platform::ERROR_SUCCESS)
        << windowsPath;
}

void MachineTest::writeFile(std::string_view windowsPath, std::string_view content) const {
    std::string path(windowsPath);
    std::size_t slash = path.rfind('\\');
    // For "C:\a.txt" the last backslash is at index 2, so there is no folder to create.
    if (slash != std::string::npos && slash > 2)
        makeFolder(path.substr(0, slash));
    Platform::Files::File file;
    ASSERT_EQ(file.open(path, Platform::Files::OpenMode::CreateAlways), Platform::ERROR_SUCCESS)
        << path;
    ASSERT_EQ(file.write(0, content.data(), static_cast<Platform::DWORD>(content.size())),
              Platform::ERROR_SUCCESS);
}

// A missing file reads as an empty string, just like an empty one; use exists() to tell them
// apart.
std::string MachineTest::readFile(std::string_view windowsPath) const {
    std::ifstream in(host(windowsPath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds for folders as well as files.
bool MachineTest::exists(std::string_view windowsPath) const {
    Platform::DWORD attributes = 0;
    return Platform::Files::getAttributes(windowsPath, attributes) == Platform::ERROR_SUCCESS;
}

std::string MachineTest::hiveText(const std::string& root) const {
    std::ifstream in(folder_ / "registry" / (root + ".hive"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stores the bytes exactly as given, so the caller supplies any terminator. Setting the value uses
// EXPECT so that the key is closed even on failure.
void MachineTest::seedValue(HKEY root, const std::string& path, const std::string& name,
                            Platform::DWORD type, const std::string& data) const {
    HKEY key = 0;
    ASSERT_EQ(
        RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        Platform::ERROR_SUCCESS)
        << path;
    EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type,
                             reinterpret_cast<const Platform::BYTE*>(data.data()),
                             static_cast<Platform::DWORD>(data.size())),
              Platform::ERROR_SUCCESS);
    RegCloseKey(key);
}

void MachineTest::seedText(HKEY root, const std::string& path, const std::string& name,
                           const std::string& text) const {
    // REG_SZ data counts its terminating null: "R14" is stored as 4 bytes.
    seedValue(root, path, name, REG_SZ, text + std::string(1, '\0'));
}

void MachineTest::seedDword(HKEY root, const std::string& path, const std::string& name,
                            Platform::DWORD value) const {
    // The lowest byte goes first, as REG_DWORD has it: 0x12345678 becomes 78 56 34 12.
    std::string data{static_cast<char>(value), static_cast<char>(value >> 8),
                     static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    seedValue(root, path, name, REG_DWORD, data);
}

bool MachineTest::keyExists(HKEY root, const std::string& path) const {
    HKEY key = 0;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != Platform::ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Asks for the size with no buffer, then fetches the bytes. Text keeps its terminating null, so
// "R14" comes back as 4 bytes. A missing key and a missing value both give false.
bool MachineTest::readValue(HKEY root, const std::string& path, const std::string& name,
                            Platform::DWORD& type, std::string& data) const {
    HKEY key = 0;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != Platform::ERROR_SUCCESS)
        return false;
    Platform::DWORD size = 0;
    bool ok = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) ==
              Platform::ERROR_SUCCESS;
    if (ok) {
        data.assign(size, '\0');
        ok = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<Platform::BYTE*>(data.data()),
                              &size) == Platform::ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return ok;
}

// 0 means that nothing was thrown, and source is then left untouched. Only Automation errors are
// caught; other exceptions pass through.
std::int32_t errorNumberOf(const std::function<void()>& f, std::string* source) {
    try {
        f();
    } catch (const Automation::Error& e) {
        if (source)
            *source = e.source();
        return e.number();
    }
    return 0;
}

Automation::ObjectRef create(std::string_view progId) {
    try {
        return Automation::createObject(progId);
    } catch (const Automation::Error& e) {
        ADD_FAILURE() << e.what();
        // Rethrown after the failure is noted, so the caller never goes on without an object.
        throw;
    }
}

std::vector<std::string> namesOf(const Automation::Variant& collection) {
    // The cast gives null for an object of another kind; the test is then marked failed and an
    // empty list returned.
    auto* c = dynamic_cast<Automation::Collection*>(collection.toObject().get());
    if (!c) {
        ADD_FAILURE() << "not a collection";
        return {};
    }
    return c->texts();
}

} // namespace installer_test
