// The host's releases and profiles on a seeded host registry.
#include "machine_test.h"

#include "platform/error.h"

using namespace Automation;
using namespace Platform::Registry;
using installer_test::create;
using Platform::DWORD;

namespace {

// The same path is used under two roots: the local machine holds the release data, the current
// user holds the profiles.
const std::string kRelease = "Software\\Kestavon\\Korvane\\Q7.0";
const std::string kProfiles = kRelease + "\\R14\\Profiles";
const std::string kProfilesPath = "\\" + kProfiles; // as the members give it
// Put into a by-reference argument before a call; if it is still there afterwards, the member did
// not write to the argument.
const Variant kMarker = Variant("marker");

// A host with release R14 and the current profile "Standard".
class HostProfiles : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // CurVer names the subkey that holds the rest: "R14" leads to R14 under the local machine
        // and to R14\Profiles under the current user.
        seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "R14");
        seedText(HKEY_LOCAL_MACHINE, kRelease + "\\R14", "KorvLocation",
                 "C:\\Program Files\\Korvane");
        // The unnamed value of Profiles holds the current profile's name. The unnamed value of a
        // profile's own key, seeded next, is what makes Has report that profile as present.
        seedText(HKEY_CURRENT_USER, kProfiles, "", "Standard");
        seedText(HKEY_CURRENT_USER, kProfiles + "\\Standard", "", "");
        seedText(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "KORV",
                 "C:\\Korvane\\Support;C:\\Korvane\\Fonts");
        seedDword(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "NoStartUpDialog", 1);
        seedText(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General Configuration", "MenuFile",
                 "C:\\Korvane\\korv");
        profiles_ = create("VeskInstallerSystem.KorvaneProfiles");
    }
    // Removes only the CurVer value. The R14 key and the profile tree stay, so what fails
    // afterwards fails for want of the release name alone.
    void forgetRelease() {
        HKEY key = 0;
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRelease.c_str(), 0, KEY_ALL_ACCESS, &key);
        RegDeleteValueA(key, "CurVer");
        RegCloseKey(key);
    }
    // Calls a member that must answer with a Boolean. The type is checked before the conversion,
    // so a result of another type that would convert to true is still reported. Arguments wrapped
    // in ref() can be changed by the member.
    bool ok(const char* member, std::vector<Argument> args) {
        Variant result = profiles_->call(member, std::move(args));
        EXPECT_EQ(result.type(), VarType::Boolean) << member;
        return result.toBool();
    }
    // Reads past the members under test, straight from the registry. The stored data may include
    // its terminator, so the text is cut at the first NUL; "<missing>" tells an absent value from
    // an empty one.
    std::string userText(const std::string& path, const std::string& name) {
        DWORD type = 0;
        std::string data;
        if (!readValue(HKEY_CURRENT_USER, path, name, type, data))
            return "<missing>";
        return data.substr(0, data.find('\0'));
    }
    // An object is given even for a profile that has no key, which the tests of "Bare" rely on.
    ObjectRef profile(const char* name) {
        Variant n = name;
        return profiles_->call("GetProfileObject", {ref(n)}).toObject();
    }
    ObjectRef profiles_;
};

} // namespace

TEST_F(HostProfiles, ReleaseLocationAndCurrentProfile) {
    Variant value = kMarker;
    EXPECT_TRUE(ok("GetCurrentVersion", {ref(value)}));
    EXPECT_EQ(value, Variant("R14"));
    EXPECT_TRUE(ok("GetKorvaneLocation", {ref(value)}));
    EXPECT_EQ(value, Variant("C:\\Program Files\\Korvane"));
    EXPECT_TRUE(ok("GetProfilesRegPath", {ref(value)}));
    EXPECT_EQ(value, Variant(kProfilesPath));
    EXPECT_TRUE(ok("GetCurrentProfile", {ref(value)}));
    EXPECT_EQ(value, Variant("Standard"));
}

TEST_F(HostProfiles, WithoutARecordedReleaseEveryMemberThatNeedsItFails) {
    forgetRelease();
    Variant value = kMarker;
    EXPECT_FALSE(ok("GetCurrentVersion", {ref(value)}));
    EXPECT_EQ(value, Variant(""));
    // The marker is set again because the members differ on failure: GetCurrentVersion overwrites
    // its argument, while GetKorvaneLocation leaves it as it was.
    value = kMarker;
    EXPECT_FALSE(ok("GetKorvaneLocation", {ref(value)}));
    EXPECT_EQ(value, kMarker);
    EXPECT_FALSE(ok("GetCurrentProfile", {ref(value)}));
    EXPECT_EQ(value, Variant(""));
    EXPECT_FALSE(ok("GetProfilesRegPath", {ref(value)}));
    EXPECT_EQ(value, Variant(""));
    Variant name = "Standard";
    EXPECT_FALSE(ok("Has", {ref(name)}));
    EXPECT_FALSE(ok("CopyCurrentProfile", {"Zeb"}));
    EXPECT_FALSE(ok("CopyProfile", {"Standard", "Zeb"}));
    EXPECT_FALSE(ok("SetCurrentProfile", {"Zeb"}));
    // Without a release the profile object is still handed out; its settings just read as empty.
    EXPECT_EQ(profile("Standard")->get("KorvPath"), Variant(""));
    // An empty release name counts as none.
    seedText(HKEY_LOCAL_MACHINE, kRelease, "CurVer", "");
    EXPECT_FALSE(ok("GetCurrentProfile", {ref(value)}));
}

TEST_F(HostProfiles, APresentProfileHasAnUnnamedValueOfAnyType) {
    // Makes a key with no values at all. The lambda returns the open handle and the outer call
    // closes it; seeding a value instead would defeat the case.
    RegCloseKey([&] {
        HKEY key = 0;
        RegCreateKeyExA(HKEY_CURRENT_USER, (kProfiles + "\\KeyOnly").c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return key;
    }());
    seedDword(HKEY_CURRENT_USER, kProfiles + "\\Numbered", "", 0);
    seedValue(HKEY_CURRENT_USER, kProfiles + "\\Binary", "", REG_BINARY, "\x01");
    // What counts is that the unnamed value exists, not its type or content: a number 0 and a
    // single binary byte both pass, while a key without that value does not. Profile names match
    // in any case.
    struct Case {
        const char* name;
        bool present;
    } cases[] = {{"Standard", true}, {"standard", true}, {"Numbered", true},
                 {"Binary", true},   {"KeyOnly", false}, {"Missing", false}};
    for (const Case& c : cases) {
        Variant name = c.name;
        EXPECT_EQ(ok("Has", {ref(name)}), c.present) << c.name;
    }
}

TEST_F(HostProfiles, CopyCurrentProfileCopiesTheTreeAndOverwritesAnExistingKey) {
    // These seeds create the Zeb key but no unnamed value in it, so Has is false until the copy
    // brings one over from Standard.
    seedText(HKEY_CURRENT_USER, kProfiles + "\\Zeb\\General", "KORV", "old");
    seedText(HKEY_CURRENT_USER, kProfiles + "\\Zeb\\General", "Extra", "kept");
    Variant zeb = "Zeb";
    EXPECT_FALSE(ok("Has", {ref(zeb)}));
    EXPECT_TRUE(ok("CopyCurrentProfile", {"Zeb"}));
    EXPECT_TRUE(ok("Has", {ref(zeb)}));
    EXPECT_EQ(userText(kProfiles + "\\Zeb\\General", "KORV"),
              "C:\\Korvane\\Support;C:\\Korvane\\Fonts");
    // The copy merges into the target: KORV is replaced, but a value the source lacks survives.
    EXPECT_EQ(userText(kProfiles + "\\Zeb\\General", "Extra"), "kept");
    EXPECT_EQ(userText(kProfiles + "\\Zeb\\General Configuration", "MenuFile"),
              "C:\\Korvane\\korv");
    EXPECT_EQ(profile("Zeb")->get("NoStartUpDialog"), Variant(1));
}

TEST_F(HostProfiles, CopyProfileOfAMissingSourceCreatesAnEmptyTarget) {
    // A missing source is not an error. The target key is created with nothing in it, so it exists
    // in the registry and Has still denies it.
    EXPECT_TRUE(ok("CopyProfile", {"Nobody", "Empty"}));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kProfiles + "\\Empty"));
    Variant name = "Empty";
    EXPECT_FALSE(ok("Has", {ref(name)}));
}

TEST_F(HostProfiles, SetCurrentProfile) {
    EXPECT_FALSE(ok("SetCurrentProfile", {""}));
    // The new current profile need not exist; only its name is stored.
    EXPECT_TRUE(ok("SetCurrentProfile", {"Zeb"}));
    Variant current;
    EXPECT_TRUE(ok("GetCurrentProfile", {ref(current)}));
    EXPECT_EQ(current, Variant("Zeb"));
    // "Zeb" has no key of its own: the copy still gives true and makes an empty target.
    EXPECT_TRUE(ok("CopyCurrentProfile", {"Other"}));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, kProfiles + "\\Other"));
}

TEST_F(HostProfiles, AProfileObjectReadsAndWritesItsSettings) {
    ObjectRef standard = profile("Standard");
    EXPECT_EQ(standard->get("ProfileName"), Variant("Standard"));
    EXPECT_EQ(standard->get("KorvPath"), Variant("C:\\Korvane\\Support;C:\\Korvane\\Fonts"));
    EXPECT_EQ(standard->get("MenuFile"), Variant("C:\\Korvane\\korv"));
    EXPECT_EQ(standard->get("NoStartUpDialog"), Variant(1));
    Variant path = kMarker;
    EXPECT_EQ(standard->call("GetProfilePath", {ref(path)}), Variant(true));
    EXPECT_EQ(path, Variant(kProfilesPath + "\\Standard"));
    EXPECT_EQ(standard->call("GetGeneralSectionPath", {ref(path)}), Variant(true));
    EXPECT_EQ(path, Variant(kProfilesPath + "\\Standard\\General"));
    EXPECT_EQ(standard->call("GetGeneralConfigSectionPath", {ref(path)}), Variant(true));
    EXPECT_EQ(path, Variant(kProfilesPath + "\\Standard\\General Configuration"));
    standard->put("MenuFile", "C:\\Zeb\\zeb");
    // The setting is given as text but must be stored as a number, and the mixed-case name on the
    // next line shows that member names ignore case.
    standard->put("NoStartUpDialog", "0");
    standard->put("KORVPATH", "C:\\only");
    EXPECT_EQ(userText(kProfiles + "\\Standard\\General Configuration", "MenuFile"),
              "C:\\Zeb\\zeb");
    EXPECT_EQ(standard->get("NoStartUpDialog"), Variant(0));
    // Reading the setting back through the object would not prove the stored type, since numeric
    // text also reads as a number. The raw value is therefore checked for REG_DWORD.
    DWORD type = 0;
    std::string data;
    readValue(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "NoStartUpDialog", type, data);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(standard->get("KorvPath"), Variant("C:\\only"));
    // ProfileName can be read but not assigned.
    EXPECT_THROW(standard->put("ProfileName", "x"), Error);
}

TEST_F(HostProfiles, AddPathToKORVPath) {
    ObjectRef standard = profile("Standard");
    Variant zeb = "C:\\Zeb";
    // A new folder goes to the front of the search path, ahead of the existing ones.
    EXPECT_EQ(standard->call("AddPathToKORVPath", {ref(zeb)}), Variant(true));
    EXPECT_EQ(standard->get("KORVPath"),
              Variant("C:\\Zeb;C:\\Korvane\\Support;C:\\Korvane\\Fonts"));
    // This folder is already listed in other letter case. The call still answers true, and the
    // path keeps its old spelling and order without a duplicate.
    Variant fonts = "c:\\korvane\\FONTS";
    EXPECT_EQ(standard->call("AddPathToKORVPath", {ref(fonts)}), Variant(true));
    EXPECT_EQ(standard->get("KORVPath"),
              Variant("C:\\Zeb;C:\\Korvane\\Support;C:\\Korvane\\Fonts"));
    // Without a search path, or with an empty one, nothing is written.
    ObjectRef bare = profile("Bare");
    EXPECT_EQ(bare->call("AddPathToKORVPath", {ref(zeb)}), Variant(false));
    // The refused call must not create the profile's key as a side effect.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kProfiles + "\\Bare"));
    seedText(HKEY_CURRENT_USER, kProfiles + "\\Bare\\General", "KORV", "");
    EXPECT_EQ(bare->call("AddPathToKORVPath", {ref(zeb)}), Variant(false));
    EXPECT_EQ(userText(kProfiles + "\\Bare\\General", "KORV"), "");
}

TEST_F(HostProfiles, NoStartUpDialogOfOtherTypes) {
    seedValue(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "NoStartUpDialog", REG_BINARY,
              "\x01");
    ObjectRef standard = profile("Standard");
    // Binary data reads as 0 without an error, whereas text is converted: "12" gives 12 and "yes"
    // raises a type mismatch.
    EXPECT_EQ(standard->get("NoStartUpDialog"), Variant(0));
    seedText(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "NoStartUpDialog", "12");
    EXPECT_EQ(standard->get("NoStartUpDialog"), Variant(12));
    seedText(HKEY_CURRENT_USER, kProfiles + "\\Standard\\General", "NoStartUpDialog", "yes");
    EXPECT_EQ(installer_test::errorNumberOf([&] { standard->get("NoStartUpDialog"); }),
              ErrorNumber::kTypeMismatch);
}

TEST_F(HostProfiles, AnUninitialisedProfileFailsEveryMember) {
    // Created directly instead of through GetProfileObject, so it has no profile until Initialise
    // is called at the end of the test.
    ObjectRef bare = create("VeskInstallerSystem.KorvaneProfile");
    EXPECT_EQ(bare->get("ProfileName"), Variant(""));
    EXPECT_EQ(bare->get("KORVPath"), Variant(""));
    EXPECT_EQ(bare->get("MenuFile"), Variant(""));
    EXPECT_EQ(bare->get("NoStartUpDialog"), Variant(0));
    Variant path = kMarker;
    EXPECT_EQ(bare->call("GetProfilePath", {ref(path)}), Variant(false));
    EXPECT_EQ(path, Variant(""));
    // On failure GetProfilePath overwrites its argument but GetGeneralSectionPath leaves it, hence
    // the fresh marker between them.
    path = kMarker;
    EXPECT_EQ(bare->call("GetGeneralSectionPath", {ref(path)}), Variant(false));
    EXPECT_EQ(path, kMarker);
    // The assignments below raise no error, so comparing the whole user hive is what shows that
    // they wrote nothing anywhere.
    const std::string before = hiveText("HKEY_CURRENT_USER");
    bare->put("KORVPath", "x");
    bare->put("MenuFile", "x");
    bare->put("NoStartUpDialog", 1);
    EXPECT_EQ(hiveText("HKEY_CURRENT_USER"), before);
    Variant name = "Standard";
    // The same object becomes usable once initialised, so the earlier failures did no lasting
    // harm.
    bare->call("Initialise", {ref(name)});
    EXPECT_EQ(bare->get("MenuFile"), Variant("C:\\Korvane\\korv"));
}
