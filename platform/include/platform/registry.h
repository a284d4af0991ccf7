// The registry: the Windows registry calls the installer makes, over hive files in the
// machine folder (registry/HKEY_LOCAL_MACHINE.hive, registry/HKEY_CURRENT_USER.hive).
//
// Keys and values carry Windows types and results; names compare without regard to letter
// case and keep the case they were created with. Values enumerate in the order they were
// created, sub-keys in name order. Every call reads its hive afresh; every change rewrites
// the hive atomically (temporary file, flush, rename) under a lock file, so another process
// or a crash never sees a torn hive. Differences from the original: access rights, options,
// classes and security are accepted and ignored (every handle has full access); a key
// cannot be deleted while it has sub-keys; no notifications, no volatile keys.
#pragma once

#include "platform/win_types.h"

namespace Platform::Registry {

using HKEY = DWORD;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The longest key name and value name the registry stores.
constexpr DWORD kMaxKeyNameLength = 255;
constexpr DWORD kMaxValueNameLength = 16383;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// Opens `subKey` below `key` ("" opens `key` again). ERROR_FILE_NOT_FOUND for a missing
// key, ERROR_BAD_PATHNAME for a path with a leading or doubled backslash.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD samDesired, HKEY* result);
// Opens `subKey`, creating every missing level; `disposition` (may be null) tells which.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, const char* keyClass,
                     DWORD options, DWORD samDesired, const void* securityAttributes, HKEY* result,
                     DWORD* disposition);
// Type and data of a value (null or "" names the unnamed value). With `data` null only
// type and size are given; with a buffer shorter than the data, ERROR_MORE_DATA and the size.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
// The value at `index`: its name into `name` (`nameLength` in: buffer size in characters; out:
// characters copied, without the NUL). ERROR_MORE_DATA when the name does not fit with its
// NUL, ERROR_NO_MORE_ITEMS past the last value. `type`, `data`, `dataSize` may be null.
LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD* reserved,
                   DWORD* type, BYTE* data, DWORD* dataSize);
// The sub-key at `index`, with the same name rules as RegEnumValueA.
LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD* reserved,
                   char* keyClass, DWORD* classLength, FILETIME* lastWriteTime);
LONG RegDeleteValueA(HKEY key, const char* valueName);
// Deletes the leaf key `subKey`; ERROR_ACCESS_DENIED while it has sub-keys.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
// Closes an opened key; the root keys close without effect.
LONG RegCloseKey(HKEY key);

namespace testing {
// Runs `probe` each time a hive's temporary file is half written (tests end the process
// there to show that the hive survives); null removes it.
void setWriteProbe(void (*probe)());
} // namespace testing

} // namespace Platform::Registry
