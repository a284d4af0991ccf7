// The registry calls over the machine's hive files.
#include "platform/registry.h"

#include "hive.h"
#include "platform/text.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Registry {

using internal::HiveFile;
using internal::HiveKey;
using internal::HiveValue;

namespace {

// An opened key: its root and the stored names of the path below it.
struct OpenKey {
    HKEY root = 0;
    // Names and not a pointer into the tree, since the hive is reached anew on each call. Empty
    // for the root itself.
    std::vector<std::string> path;
};

// Guards the handle table and the counter below. It is held only inside lookup, newHandle and
// RegCloseKey, not while a hive is read or changed.
std::mutex gLock;
std::map<HKEY, OpenKey> gOpen;
// Grows by 4 for each opened key, so the handles run 0x100, 0x104, 0x108, and closing one does not
// free its number for the next.
HKEY gNextHandle = 0x100;

const char* rootName(HKEY root) {
    switch (root) {
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    default:
        return nullptr;
    }
}

// Turns a handle into a root and a path. The two predefined roots are recognised by value and need
// no table entry, so they work without being opened. The caller gets a copy, which stays valid if
// another thread closes the handle meanwhile.
bool lookup(HKEY key, OpenKey& out) {
    if (rootName(key)) {
        out = {key, {}};
        return true;
    }
    std::lock_guard<std::mutex> hold(gLock);
    auto found = gOpen.find(key);
    if (found == gOpen.end())
        return false;
    out = found->second;
    return true;
}

HKEY newHandle(OpenKey key) {
    std::lock_guard<std::mutex> hold(gLock);
    HKEY handle = gNextHandle;
    gNextHandle += 4;
    gOpen[handle] = std::move(key);
    return handle;
}

// Splits a sub-key path into its names. A single trailing backslash is allowed; a leading
// or doubled one is not.
DWORD splitPath(const char* subKey, std::vector<std::string>& names) {
    names.clear();
    if (!subKey || !*subKey)
        return ERROR_SUCCESS;
    std::string path(subKey);
    // Only one backslash is removed, so "A\B\" gives A and B, while "A\\" leaves an empty last
    // name and is refused below. A lone backslash is refused too.
    if (path.back() == '\\')
        path.pop_back();
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        if (name.size() > kMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
        names.push_back(std::move(name));
        if (end == std::string::npos)
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

// The key at `path` below `root`, or nullptr; `stored` receives the names as stored.
HiveKey* walk(const HiveKey& root, const std::vector<std::string>& path,
              std::vector<std::string>* stored = nullptr) {
    const HiveKey* key = &root;
    for (const std::string& name : path) {
        // findKey is asked one level at a time; an empty path returns the root itself. On a miss,
        // the names already put in stored remain there, so callers must discard them.
        key = key->findKey(name);
        if (!key)
            return nullptr;
        if (stored)
            stored->push_back(key->name);
    }
    // The cast lets one function serve both reading and changing. A key reached from a root passed
    // to read() must not be altered; changes belong in modify().
    return const_cast<HiveKey*>(key);
}

// Runs `look` on the opened key `key`.
template <class Look> LONG readKey(HKEY key, Look look) {
    OpenKey open;
    if (!lookup(key, open))
        return ERROR_INVALID_HANDLE;
    return HiveFile(rootName(open.root)).read([&](const HiveKey& root) -> DWORD {
        // The path is walked again on every call, so a handle whose key was deleted through
        // another one gets ERROR_KEY_DELETED here, and works again once a key of that path exists.
        HiveKey* k = walk(root, open.path);
        return k ? look(*k) : ERROR_KEY_DELETED;
    });
}

// The changing counterpart of readKey. The callback must set changed when it has altered the key,
// and leave it alone when it returns an error without touching anything.
template <class Change> LONG changeKey(HKEY key, Change change) {
    OpenKey open;
    if (!lookup(key, open))
        return ERROR_INVALID_HANDLE;
    return HiveFile(rootName(open.root)).modify([&](HiveKey& root, bool& changed) -> DWORD {
        HiveKey* k = walk(root, open.path);
        return k ? change(*k, changed) : ERROR_KEY_DELETED;
    });
}

// Gives a name through a caller's buffer as the enumeration calls do.
LONG giveName(const std::string& name, char* buffer, DWORD* length) {
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    // On entry the length counts the terminating zero, on return it does not. A name of 3
    // characters needs a length of at least 4 and comes back as 3. When it does not fit, neither
    // the buffer nor the length is touched.
    if (name.size() >= *length)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Gives type and data through a caller's buffers as the query calls do.
LONG giveData(const HiveValue& v, DWORD* type, BYTE* data, DWORD* dataSize) {
    // The type is given before the size is checked, so a caller learns it even when the data does
    // not fit.
    if (type)
        *type = v.type;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    if (!dataSize)
        return ERROR_SUCCESS;
    auto size = static_cast<DWORD>(v.data.size());
    // Too small a buffer gets no partial data, only the size needed: with 2 offered for 4 bytes,
    // the size becomes 4 and the result is ERROR_MORE_DATA. A null data pointer with a size is a
    // plain question for the size and succeeds.
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data && size)
        std::memcpy(data, v.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

// Shared by opening and creating. It resolves the handle, walks or builds the path below it, and
// registers a new handle only once the hive call has succeeded, so on failure neither result nor
// disposition is written. An empty sub-key gives a second handle to the same key, to be closed on
// its own.
LONG openOrCreate(HKEY key, const char* subKey, HKEY* result, DWORD* disposition, bool create) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    if (DWORD bad = splitPath(subKey, names))
        return static_cast<LONG>(bad);
    OpenKey open;
    if (!lookup(key, open))
        return ERROR_INVALID_HANDLE;
    // Starts from the path of the parent handle; the names below are appended as they are found or
    // made.
    OpenKey opened{open.root, open.path};
    DWORD outcome = REG_OPENED_EXISTING_KEY;
    HiveFile hive(rootName(open.root));
    LONG status;
    if (create) {
        status = hive.modify([&](HiveKey& root, bool& changed) -> DWORD {
            HiveKey* k = walk(root, open.path);
            if (!k)
                return ERROR_KEY_DELETED;
            // Creates every missing level on the way. With A present, "A\B\C" opens A and adds B
            // and C.
            for (const std::string& name : names) {
                bool created;
                k = &k->obtainKey(name, created);
                // The stored name is kept and not the caller's spelling, so the handle's path
                // matches the hive even when the case differs.
                opened.path.push_back(k->name);
                // One new level is enough to report the key as created and to mark the hive as
                // changed; opening a path that exists in full does neither.
                if (created)
                    changed = true, outcome = REG_CREATED_NEW_KEY;
            }
            return ERROR_SUCCESS;
        });
    } else {
        status = hive.read([&](const HiveKey& root) -> DWORD {
            HiveKey* base = walk(root, open.path);
            if (!base)
                return ERROR_KEY_DELETED;
            // A miss may leave part of the path in opened, which does no harm because the function
            // returns before a handle is made from it.
            return walk(*base, names, &opened.path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
    }
    if (status != ERROR_SUCCESS)
        return status;
    *result = newHandle(std::move(opened));
    if (disposition)
        *disposition = outcome;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, DWORD, HKEY* result) {
    return openOrCreate(key, subKey, result, nullptr, false);
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, const char*, DWORD, DWORD, const void*,
                     HKEY* result, DWORD* disposition) {
    return openOrCreate(key, subKey, result, disposition, true);
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    // A std::string cannot be built from a null pointer, so null is mapped first; the same is done
    // when setting and deleting.
    std::string name = valueName ? valueName : "";
    return readKey(key, [&](HiveKey& k) -> DWORD {
        HiveValue* v = k.findValue(name);
        return v ? giveData(*v, type, data, dataSize) : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    std::string name = valueName ? valueName : "";
    // A null pointer is accepted only with a size of zero, which stores a value without data. The
    // check has to precede the copy below, which reads dataSize bytes.
    if (name.size() > kMaxValueNameLength || (!data && dataSize))
        return ERROR_INVALID_PARAMETER;
    std::vector<BYTE> bytes(data, data + dataSize);
    return changeKey(key, [&](HiveKey& k, bool& changed) -> DWORD {
        // An existing value is overwritten in place and keeps its index and its stored spelling; a
        // new one goes to the end of the enumeration order.
        if (HiveValue* v = k.findValue(name)) {
            v->type = type;
            v->data = bytes;
        } else {
            k.values.push_back({name, type, bytes});
        }
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
    return readKey(key, [&](HiveKey& k) -> DWORD {
        // The index is a plain position in the list. Deleting a value moves the later ones down by
        // one, so a caller that deletes while counting upwards would skip some.
        if (index >= k.values.size())
            return ERROR_NO_MORE_ITEMS;
        const HiveValue& v = k.values[index];
        // A name that fits is written, and its length replaced, before the data is looked at. If
        // the data then proves too large, the caller must reset the name length before trying
        // again: a length of 10 has become 3 for "abc", and 3 is too short for it.
        if (LONG bad = giveName(v.name, name, nameLength))
            return static_cast<DWORD>(bad);
        return giveData(v, type, data, dataSize);
    });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD*, char* keyClass,
                   DWORD* classLength, FILETIME* lastWriteTime) {
    return readKey(key, [&](HiveKey& k) -> DWORD {
        if (index >= k.keys.size())
            return ERROR_NO_MORE_ITEMS;
        if (LONG bad = giveName(k.keys[index]->name, name, nameLength))
            return static_cast<DWORD>(bad);
        // Keys have no class or write time here, so callers that ask get an empty class and a zero
        // time.
        if (keyClass && classLength && *classLength > 0)
            keyClass[0] = '\0';
        if (classLength)
            *classLength = 0;
        if (lastWriteTime)
            *lastWriteTime = {0, 0};
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, const char* valueName) {
    std::string name = valueName ? valueName : "";
    return changeKey(key, [&](HiveKey& k, bool& changed) -> DWORD {
        for (auto it = k.values.begin(); it != k.values.end(); ++it)
            if (Text::equalNoCase(it->name, name)) {
                k.values.erase(it);
                changed = true;
                return ERROR_SUCCESS;
            }
        return ERROR_FILE_NOT_FOUND;
    });
}

// Removes a key below the handle by finding its parent first, as removal is done on the parent.
// Only a key without sub-keys goes; its values are no obstacle and go with it.
LONG RegDeleteKeyA(HKEY key, const char* subKey) {
    std::vector<std::string> names;
    if (DWORD bad = splitPath(subKey, names))
        return static_cast<LONG>(bad);
    // An empty path would mean the handle's own key, whose parent is not reachable from it.
    if (names.empty())
        return ERROR_BADKEY;
    // Copied before pop_back destroys the element.
    std::string last = names.back();
    names.pop_back();
    return changeKey(key, [&](HiveKey& k, bool& changed) -> DWORD {
        HiveKey* parent = walk(k, names);
        HiveKey* victim = parent ? parent->findKey(last) : nullptr;
        if (!victim)
            return ERROR_FILE_NOT_FOUND;
        if (!victim->keys.empty())
            return ERROR_ACCESS_DENIED;
        parent->removeKey(last);
        changed = true;
        return ERROR_SUCCESS;
    });
}

// Closing a predefined root succeeds and does nothing, so it stays usable. For other handles the
// count from erase tells whether it was open, and a second close gives ERROR_INVALID_HANDLE.
LONG RegCloseKey(HKEY key) {
    if (rootName(key))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> hold(gLock);
    return gOpen.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace testing {
void setWriteProbe(void (*probe)()) {
    internal::gHiveWriteProbe = probe;
}
} // namespace testing

} // namespace Platform::Registry
