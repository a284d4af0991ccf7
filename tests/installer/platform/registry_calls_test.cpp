// The registry calls over hive files: value types, embedded NULs, names, enumeration,
// deletion, handles and the readable hive text.
#include "machine_test.h"

#include "platform/registry.h"

#include <cstring>

using namespace Platform;
using namespace Platform::Registry;

namespace {

// Exercises the registry calls over hive files, partly through the fixture's seed and read helpers
// and partly through the calls themselves with their handles and buffers. Several tests also look
// at the hive as text, and two put a file of their own in its place, so the written form is
// checked along with the results. Handles from create or open are closed with RegCloseKey. For
// names and data alike, the length goes in as the room in the buffer and comes back as the size of
// the result.
class RegistryCalls : public installer_test::MachineTest {
  protected:
    // Creates the key and its missing parents if need be, so it can't be used to test whether a
    // key exists. A failure is recorded without ending the test and leaves the handle 0. The
    // caller closes the key.
    HKEY openKey(const char* path, HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
};

// The size is given because a string built from a plain literal would stop at its first NUL.
std::string bytes(const char* text, std::size_t size) {
    return std::string(text, size);
}

} // namespace

TEST_F(RegistryCalls, EveryValueTypeKeepsItsTypeAndBytes) {
    // Data is kept as given and never mended to suit its type: text without a NUL stays 3 bytes, a
    // one-byte dword stays one byte, and type numbers without a name are kept too.
    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    } cases[] = {
        {"Text", REG_SZ, bytes("R14\0", 4)},
        {"Empty text", REG_SZ, bytes("\0", 1)},
        {"Unterminated", REG_SZ, "abc"},
        {"Expand", REG_EXPAND_SZ, bytes("%windir%\\x\0", 11)},
        {"Binary", REG_BINARY, bytes("\x01\x00\xff\"\\", 5)},
        {"Count", REG_DWORD, bytes("\x0a\x00\x00\x80", 4)},
        {"Short dword", REG_DWORD, "\x01"},
        {"Nothing", REG_NONE, ""},
        {"Multi", 7, bytes("a\0b\0\0", 5)},
        {"Odd type", 0x1234, "z"},
        {"Quote \" and \\ and \x7f", REG_SZ, bytes("line\nnext\ttab\r\xe9\0", 15)},
    };
    // All values are written before the first is read, so each write must also preserve the ones
    // already in the key.
    for (const Case& c : cases)
        seedValue(HKEY_LOCAL_MACHINE, "Software\\Types", c.name, c.type, c.data);
    for (const Case& c : cases) {
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, "Software\\Types", c.name, type, data)) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
}

TEST_F(RegistryCalls, EmbeddedNulsSurviveInTextAndNames) {
    seedValue(HKEY_LOCAL_MACHINE, "Software\\Nul", "ab", REG_SZ, bytes("ab\0cd\0", 6));
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, "Software\\Nul", "AB", type, data));
    EXPECT_EQ(data, bytes("ab\0cd\0", 6));
    // In the hive text the inner NUL is written as \0 and the closing one is left out, so these
    // six bytes appear as "ab\0cd".
    EXPECT_NE(hiveText("HKEY_LOCAL_MACHINE").find("\"ab\"=sz:\"ab\\0cd\"\n"), std::string::npos);
}

TEST_F(RegistryCalls, HiveIsReadableText) {
    seedText(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0", "CurVer", "R14");
    // The empty name is the key's default value, which the hive writes as @; the number 10 appears
    // as eight hex digits.
    seedDword(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0", "", 10);
    std::string text = hiveText("HKEY_LOCAL_MACHINE");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("KZ-REGISTRY-HIVE 1 HKEY_LOCAL_MACHINE\n", 0), 0u);
    EXPECT_NE(
        text.find("[Software\\Kestavon\\Korvane\\Q7.0]\n\"CurVer\"=sz:\"R14\"\n@=dword:0000000a\n"),
        std::string::npos)
        << text;
    // The other hive holds only what a fresh machine starts with.
    EXPECT_EQ(hiveText("HKEY_CURRENT_USER").find("Kestavon"), std::string::npos);
}

TEST_F(RegistryCalls, AHiveWrittenByHandInTheDocumentedFormIsRead) {
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before the first read.
    std::ofstream(machine() / "registry" / "HKEY_LOCAL_MACHINE.hive")
        << "KZ-REGISTRY-HIVE 1 HKEY_LOCAL_MACHINE\n"
           "[]\n"
           "[Software\\Kestavon\\Korvane\\Q7.0]\n"
           "\"CurVer\"=sz:\"R14\"\n"
           "@=dword:0000000a\n"
           "\"Raw\"=binary:hex:01,02,ff\n"
           "\"Odd\"=sz:hex:61,62\n"
           "\"Other\"=11:hex:00\n";
    // Quoted text is read with a NUL added, so R14 gives 4 bytes. The hex form is taken exactly,
    // so 61,62 gives the two bytes of "ab". A type without a word of its own is written as its
    // number, here 11.
    struct Case {
        const char* name;
        DWORD type;
        std::string data;
    } cases[] = {
        {"CurVer", REG_SZ, bytes("R14\0", 4)}, {"", REG_DWORD, bytes("\x0a\0\0\0", 4)},
        {"Raw", REG_BINARY, "\x01\x02\xff"},   {"Odd", REG_SZ, "ab"},
        {"Other", 11, bytes("\0", 1)},
    };
    for (const Case& c : cases) {
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(
            readValue(HKEY_LOCAL_MACHINE, "Software\\Kestavon\\Korvane\\Q7.0", c.name, type, data))
            << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // A change writes the same forms back.
    seedText(HKEY_LOCAL_MACHINE, "Software", "New", "n");
    std::string text = hiveText("HKEY_LOCAL_MACHINE");
    // The new value forces the hive to be written again. Odd has to stay in hex form, because
    // quoted text would gain a NUL when read back.
    EXPECT_NE(text.find("\"Raw\"=binary:hex:01,02,ff\n\"Odd\"=sz:hex:61,62\n\"Other\"=11:hex:00\n"),
              std::string::npos)
        << text;
}

TEST_F(RegistryCalls, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    seedText(HKEY_LOCAL_MACHINE, "Software\\MixedCase", "ValueName", "one");
    // This reaches the same key and value in other letter case: the data becomes "two" while both
    // names stay as first written.
    seedText(HKEY_LOCAL_MACHINE, "SOFTWARE\\mixedcase", "VALUENAME", "two");
    HKEY key = openKey("software\\MIXEDCASE");
    char name[64];
    DWORD length = sizeof name;
    ASSERT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, length), "ValueName");
    // The call before replaced length with the size of the name, 9, so the room must be set again.
    length = sizeof name;
    // Nothing at index 1 proves that the second spelling didn't add a second value.
    EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    // An empty path opens the root itself, so its top-level keys can be listed.
    key = openKey("");
    length = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Software");
    RegCloseKey(key);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(readValue(HKEY_LOCAL_MACHINE, "Software\\MixedCase", "valuename", type, data));
    EXPECT_EQ(data, bytes("two\0", 4));
}

TEST_F(RegistryCalls, EnumerationOrderAndBufferRules) {
    for (const char* v : {"zeta", "alpha", "Mid"})
        seedText(HKEY_CURRENT_USER, "E", v, v);
    // Each key is only made here, so its handle is closed at once.
    for (const char* k : {"kb", "KA", "kc"})
        ASSERT_EQ(RegCloseKey(openKey((std::string("E\\") + k).c_str(), HKEY_CURRENT_USER)),
                  ERROR_SUCCESS);
    HKEY key = openKey("E", HKEY_CURRENT_USER);
    std::vector<std::string> values, keys;
    char name[8];
    for (DWORD i = 0;; ++i) {
        // The length is both input and output, so it is reset on each round; otherwise a short
        // name would shrink the room for the next.
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        values.emplace_back(name, length);
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        keys.emplace_back(name, length);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"zeta", "alpha", "Mid"})); // creation order
    EXPECT_EQ(keys, (std::vector<std::string>{"KA", "kb", "kc"}));         // name order
    // A name must fit with its NUL.
    DWORD four = 4;
    // The first value is "zeta", which needs 5 bytes. Room for 4 is refused; room for 5 succeeds
    // and comes back as 4, since the returned length leaves the NUL out.
    EXPECT_EQ(RegEnumValueA(key, 0, name, &four, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    DWORD five = 5;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &five, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(five, 4u);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, QueryGivesSizeFirstAndRefusesShortBuffers) {
    seedText(HKEY_LOCAL_MACHINE, "Q", "v", "hello");
    HKEY key = openKey("Q");
    DWORD type = 0, size = 0;
    // Without a data buffer the call succeeds and gives only the type and size: five letters and
    // the NUL make 6.
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    BYTE small[3];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, small, &size), ERROR_MORE_DATA);
    // The short buffer's 3 is replaced by the full size, so a caller can make room and ask again.
    EXPECT_EQ(size, 6u);
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, &type, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
}

TEST_F(RegistryCalls, OpenCreateAndPathRules) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Missing", 0, KEY_ALL_ACCESS, &key),
              ERROR_FILE_NOT_FOUND);
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    // The missing parents A and A\B are made on the way, and the disposition reports the new key.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // One backslash at the end is accepted, unlike the leading and the doubled ones tried below.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "a\\b\\c\\", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "\\A", 0, KEY_ALL_ACCESS, &key),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A\\\\B", 0, KEY_ALL_ACCESS, &key),
              ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExA(0, "A", 0, KEY_ALL_ACCESS, &key), ERROR_INVALID_HANDLE);
    // A single key name may have at most 255 characters, so 256 is the first length refused.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, std::string(256, 'k').c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
    // A key opened below an opened key.
    HKEY a = openKey("A");
    // The path is taken relative to the open key, so "b" means A\B, whose only sub-key is C.
    ASSERT_EQ(RegOpenKeyExA(a, "b", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    char name[8];
    DWORD length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "C");
    RegCloseKey(key);
    RegCloseKey(a);
    // A handle is good for one close; the second finds it no longer valid.
    EXPECT_EQ(RegCloseKey(a), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryCalls, DeletionOfValuesAndLeafKeys) {
    seedText(HKEY_LOCAL_MACHINE, "D\\Leaf", "v", "x");
    HKEY d = openKey("D");
    HKEY leaf = openKey("D\\Leaf");
    EXPECT_EQ(RegDeleteValueA(leaf, "V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(leaf, "v"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "D"), ERROR_ACCESS_DENIED); // it has a sub-key
    // A key can also be deleted by a path below an open handle, even while another handle to it is
    // open.
    EXPECT_EQ(RegDeleteKeyA(d, "leaf"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(d, "leaf"), ERROR_FILE_NOT_FOUND);
    // The handle to the deleted key now fails.
    DWORD size = 0;
    // The answer is ERROR_KEY_DELETED and not ERROR_INVALID_HANDLE: the handle outlives its key
    // and is still closed below.
    EXPECT_EQ(RegQueryValueExA(leaf, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    RegCloseKey(leaf);
    // With its leaf gone D has no sub-key left, so the deletion refused above now succeeds,
    // although d is still open.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "D"), ERROR_SUCCESS);
    RegCloseKey(d);
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "D"));
}

TEST_F(RegistryCalls, TheTwoRootsAreSeparateHives) {
    seedText(HKEY_CURRENT_USER, "Only\\User", "v", "u");
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Only\\User"));
    // Creating Only\User also makes its parent, so the parent is the key to look for in the other
    // hive.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Only"));
    EXPECT_NE(hiveText("HKEY_CURRENT_USER").find("[Only\\User]"), std::string::npos);
}

TEST_F(RegistryCalls, AMalformedHiveReportsABadDatabaseAndIsNotOverwritten) {
    std::ofstream(machine() / "registry" / "HKEY_LOCAL_MACHINE.hive") << "not a hive\n";
    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_BADDB);
    // The create call fails on reading the hive and writes nothing, so the file keeps its text for
    // whoever has to repair it.
    EXPECT_EQ(hiveText("HKEY_LOCAL_MACHINE"), "not a hive\n");
}
