// A registry hive in memory, its text file format and the locked, atomic file access.
//
// The file is line oriented and meant to be read and diffed by a person:
//   KZ-REGISTRY-HIVE 1 HKEY_LOCAL_MACHINE
//   []                                  the root key
//   [Software\Kestavon\Korvane\Q7.0]    a key, by its full path, after its parent
//   "CurVer"=sz:"R14"                   REG_SZ: the text; its terminating NUL is implied
//   @=sz:"Default"                      the unnamed value
//   "Count"=dword:0000000a              REG_DWORD of 4 bytes
//   "Raw"=binary:hex:01,02,ff           REG_BINARY (also none, expand_sz, multi_sz)
//   "Odd"=sz:hex:61,62                  any data the short forms cannot show exactly
//   "Other"=11:hex:00                   a type without a name, by number
// Text is quoted with \\, \", \0, \t, \n, \r and \xHH escapes; key names escape "%", "[",
// "]" and non-printing bytes as %HH.
#pragma once

#include "platform/win_types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::internal {

struct HiveValue {
    std::string name;
    DWORD type;
    std::vector<BYTE> data;
};

struct HiveKey {
    std::string name;
    std::vector<HiveValue> values;              // in creation order
    std::vector<std::unique_ptr<HiveKey>> keys; // in name order

    HiveKey* findKey(std::string_view keyName) const;
    HiveValue* findValue(std::string_view valueName);
    // The sub-key of that name, created in name order when missing.
    HiveKey& obtainKey(std::string_view keyName, bool& created);
    bool removeKey(std::string_view keyName);
};

std::string formatHive(const HiveKey& root, const std::string& rootName);
// False for text that is not a well-formed hive.
bool parseHive(const std::string& text, HiveKey& root);

// One hive file in the machine's registry folder, with its lock file beside it.
class HiveFile {
  public:
    explicit HiveFile(std::string rootName);
    // Runs `look` on the hive under a shared lock; ERROR_BADDB when it cannot be read.
    DWORD read(const std::function<DWORD(const HiveKey&)>& look) const;
    // Runs `change` under an exclusive lock; when it returns ERROR_SUCCESS with `changed`
    // set, the hive is written back atomically (ERROR_CANTWRITE when that fails).
    DWORD modify(const std::function<DWORD(HiveKey&, bool& changed)>& change) const;

  private:
    std::string rootName_;
};

extern void (*gHiveWriteProbe)();

} // namespace Platform::internal
