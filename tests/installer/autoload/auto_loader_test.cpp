// Auto-load registration of the product's modules below the host's current release.
#include "machine_test.h"

using namespace Automation;
using namespace Platform::Registry;
using installer_test::create;

namespace {

const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";
// R14 here must match the CurVer value that SetUp seeds, because the loader finds the release key
// through it.
const std::string kApplication = kRelease + "\\R14\\Applications\\ZebCore";
const std::string kOwn = "Software\\Kestavon\\Korvane Zeb\\Auto Load\\ZebCore";

class AutoLoad : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "R14");
    }
    // Each call creates a new AutoLoader, so what a second registration finds of the first comes
    // from the registry and not from the object.
    Variant registerCommand(const std::string& name, const std::string& path,
                            const std::string& command) {
        return create("VeskInstallerSystem.AutoLoader")
            ->call("RegisterCommand", {Variant(name), Variant(path), Variant(command)});
    }
    // Gives "<missing>" when the value cannot be read, which keeps an absent value apart from an
    // empty one. A value of the wrong type fails the test through the EXPECT, but its data is
    // still returned.
    std::string value(const std::string& path, const std::string& name,
                      Platform::DWORD expectedType = REG_SZ) {
        Platform::DWORD type = 0;
        std::string data;
        if (!readValue(HKEY_LOCAL_MACHINE, path, name, type, data))
            return "<missing>";
        EXPECT_EQ(type, expectedType) << name;
        // Registry text can carry its terminating zero in the data, so text is cut at the first
        // one. Other types come back as raw bytes, where zeros count.
        return expectedType == REG_SZ ? data.substr(0, data.find('\0')) : data;
    }
};

} // namespace

TEST_F(AutoLoad, RegistrationWritesTheApplicationAndModuleEntries) {
    Variant result = registerCommand("ZebCore", "C:\\Zeb\\zebcore.arx", "ZEBSTART");
    EXPECT_EQ(result.type(), VarType::Boolean);
    EXPECT_TRUE(result.toBool());
    // A DWORD is stored low byte first, so 13 reads as 0d 00 00 00. The length 4 is needed because
    // a string built from the literal alone would end at the first zero.
    EXPECT_EQ(value(kApplication, "LOADCTRLS", REG_DWORD), std::string("\x0d\0\0\0", 4));
    EXPECT_EQ(value(kApplication, "REGPATH"),
              "\\\\HKEY_LOCAL_MACHINE\\Software\\Kestavon\\Korvane Zeb\\Auto Load\\ZebCore");
    // The command name serves as both the value's name and its data.
    EXPECT_EQ(value(kOwn + "\\Commands", "ZEBSTART"), "ZEBSTART");
    EXPECT_EQ(value(kOwn + "\\Loader", "Module"), "C:\\Zeb\\zebcore.arx");
    EXPECT_EQ(value(kOwn + "\\Name", "ZebCore"), "ZebCore");
}

TEST_F(AutoLoad, AnEmptyCommandNameWritesNoCommandsKey) {
    EXPECT_TRUE(registerCommand("ZebCore", "C:\\Zeb\\zebcore.arx", "").toBool());
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kOwn + "\\Commands"));
    EXPECT_EQ(value(kOwn + "\\Name", "ZebCore"), "ZebCore");
}

// Module is a single value, so the later path wins, while each command has a value under its own
// name and the earlier one survives.
TEST_F(AutoLoad, ARepeatedRegistrationOverwritesAndAddsCommands) {
    EXPECT_TRUE(registerCommand("ZebCore", "C:\\Old\\zebcore.arx", "ZEBSTART").toBool());
    EXPECT_TRUE(registerCommand("ZebCore", "C:\\New\\zebcore.arx", "ZEBSTOP").toBool());
    EXPECT_EQ(value(kOwn + "\\Loader", "Module"), "C:\\New\\zebcore.arx");
    EXPECT_EQ(value(kOwn + "\\Commands", "ZEBSTART"), "ZEBSTART");
    EXPECT_EQ(value(kOwn + "\\Commands", "ZEBSTOP"), "ZEBSTOP");
}

TEST_F(AutoLoad, WithoutAUsableCurrentReleaseNothingIsWritten) {
    for (const char* release : {"missing", ""}) {
        SCOPED_TRACE(release);
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRelease.c_str(), 0, KEY_ALL_ACCESS, &key), 0);
        // The result is not checked because the second pass finds the value already deleted by the
        // first.
        RegDeleteValueA(key, "CurVer");
        RegCloseKey(key);
        if (std::string(release).empty())
            seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "");
        // Taken after CurVer was changed and before the call, so any difference found later is the
        // loader's doing. Comparing the whole hive also catches a write to an unexpected key.
        std::string before = hiveText("HKEY_LOCAL_MACHINE");
        Variant result = registerCommand("ZebCore", "C:\\Zeb\\zebcore.arx", "ZEBSTART");
        EXPECT_EQ(result.type(), VarType::Boolean);
        EXPECT_FALSE(result.toBool());
        EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), before);
    }
}

TEST_F(AutoLoad, UnregisteringTakesTheProductsOwnRegistrationAway) {
    ASSERT_TRUE(registerCommand("ZebCore", "C:\\Zeb\\zebcore.arx", "ZEBSTART").toBool());
    // A neighbour under the same Applications key, to show that only ZebCore's entry is removed.
    seedText(HKEY_LOCAL_MACHINE, kRelease + "\\R14\\Applications\\Other", "REGPATH", "x");
    EXPECT_TRUE(create("VeskInstallerSystem.AutoLoader")
                    ->call("UnregisterCommand", {Variant("ZebCore")})
                    .toBool());
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kApplication));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kOwn));
    EXPECT_EQ(value(kRelease + "\\R14\\Applications\\Other", "REGPATH"), "x");
}

TEST_F(AutoLoad, UnregisteringLeavesAnEntryThatPointsElsewhere) {
    // Another add-on registered under the same application name, or the user added values.
    seedText(HKEY_LOCAL_MACHINE, kApplication, "REGPATH", "\\\\HKEY_LOCAL_MACHINE\\Software\\X");
    seedDword(HKEY_LOCAL_MACHINE, kApplication, "LOADCTRLS", 13);
    std::string before = hiveText("HKEY_LOCAL_MACHINE");
    // ZebCore has an entry, but its REGPATH does not lead to the product's own key; the empty
    // string names no module. Both must give false and change nothing.
    for (const char* name : {"ZebCore", ""})
        EXPECT_FALSE(create("VeskInstallerSystem.AutoLoader")
                         ->call("UnregisterCommand", {Variant(name)})
                         .toBool());
    EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), before);
    // Registering does not refuse the foreign entry: it points REGPATH at the product's own key,
    // and so the next unregistration succeeds.
    ASSERT_TRUE(registerCommand("ZebCore", "C:\\Zeb\\zebcore.arx", "").toBool());
    // With a value the loader did not write, the key itself has to stay; only the loader's own
    // values go, as the missing REGPATH shows.
    seedText(HKEY_LOCAL_MACHINE, kApplication, "Extra", "kept");
    EXPECT_TRUE(create("VeskInstallerSystem.AutoLoader")
                    ->call("UnregisterCommand", {Variant("ZebCore")})
                    .toBool());
    EXPECT_EQ(value(kApplication, "Extra"), "kept");
    EXPECT_EQ(value(kApplication, "REGPATH"), "<missing>");
}
