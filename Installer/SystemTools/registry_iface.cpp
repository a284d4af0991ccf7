// Registry folders and items below one root key.
#include "registry_iface.h"

#include "main_module.h"
#include "standard_functions.h"

#include "platform/error.h"
#include "platform/text.h"

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::Variant;
using Automation::VarType;
using namespace Platform::Registry;
using Platform::DWORD;
using Platform::ERROR_SUCCESS;

namespace {

// Maps folder and item paths to keys and values below the root handle that Initialise stores,
// through the ANSI registry calls. Item members split the path into a folder and a value name,
// whereas the default-item members take the whole path as the folder and use the empty value name.
// Each operation opens its key and closes it again before it returns, so root_ is the only state
// between calls and Initialise has to come first. Copying and deleting collect all names of a
// folder before they change anything in it.
constexpr DWORD kNameBuffer = 1024;

std::string withoutLeadingSlashes(const Variant& path) {
    std::string text = path.toString();
    RemoveLeadingSlash(text);
    return text;
}

// Used to compare folders in CopyFolder, where "A\B\" and "A\B" must count as the same one.
std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

void appendTo(Variant& collection, const std::vector<std::string>& names) {
    Automation::ObjectRef target = collection.toObject();
    // A variant without an object raises here, even when there are no names to add.
    if (!target)
        throw Automation::Error(Automation::ErrorNumber::kObjectRequired);
    for (const std::string& name : names)
        target->call("Add", {name});
}

} // namespace

RegistryIface::RegistryIface() : Object("VeskInstallerSystem.RegistryIface") {
    // The handlers copy this helper and capture `this`, so they may run only while the object
    // lives.
    auto result = [](bool ok) { return Variant(ok); };
    method("CopyFolder", {byVal("SourceFolder"), byVal("DestinationFolder")},
           [=](Arguments& a) { return result(CopyFolder(a[0], a[1])); });
    method("CopyItem", {byVal("SourcePath"), byVal("DestinationPath")},
           [=](Arguments& a) { return result(CopyItem(a[0], a[1])); });
    method("DeleteFolder", {byVal("FolderPath")},
           [=](Arguments& a) { return result(DeleteFolder(a[0])); });
    method("DeleteItem", {byVal("ItemPath")},
           [=](Arguments& a) { return result(DeleteItem(a[0])); });
    method("GetDefaultItem", {byVal("ItemPath"), byRef("ItemValue")},
           [=](Arguments& a) { return result(GetDefaultItem(a[0], a[1])); });
    method("GetItem", {byVal("ItemPath"), byRef("ItemValue")},
           [=](Arguments& a) { return result(GetItem(a[0], a[1])); });
    method("GetItemsAndFolders", {byVal("FolderPath"), byRef("ItemsFound"), byRef("FoldersFound")},
           [=](Arguments& a) { return result(GetItemsAndFolders(a[0], a[1], a[2])); });
    // The handle travels as a signed Long: HKEY_CURRENT_USER, 80000001 in hex, arrives as
    // -2147483647.
    method("Initialise", {byVal("HandleToRoot", VarType::Long)}, [this](Arguments& a) {
        Initialise(a[0].toLong());
        return Variant();
    });
    method("NewFolder", {byVal("FolderPath")},
           [=](Arguments& a) { return result(NewFolder(a[0])); });
    method("SetDefaultItem", {byVal("ItemPath"), byVal("NewItemValue")},
           [=](Arguments& a) { return result(SetDefaultItem(a[0], a[1])); });
    method("SetItem", {byVal("ItemPath"), byVal("NewItemValue")},
           [=](Arguments& a) { return result(SetItem(a[0], a[1])); });
}

void RegistryIface::Initialise(std::int32_t handleToRoot) {
    root_ = static_cast<HKEY>(handleToRoot);
}

bool RegistryIface::open(const std::string& folder, HKEY& key) const {
    // An empty folder name opens the root key itself, which is how items directly below the root
    // are reached.
    return RegOpenKeyExA(root_, folder.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS;
}

bool RegistryIface::NewFolder(const Variant& folderPath) {
    std::string folder = withoutLeadingSlashes(folderPath);
    HKEY key = 0;
    // Opens the key if it exists and creates it otherwise. The disposition is not asked for, so
    // the caller cannot tell the two cases apart.
    if (RegCreateKeyExA(root_, folder.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool RegistryIface::read(const std::string& folder, const std::string& name, bool expandAsText,
                         Variant& value) const {
    HKEY key = 0;
    if (!open(folder, key))
        return false;
    bool ok = false;
    DWORD type = 0, size = 0;
    // Asks for type and size only. The result needs no test, because a missing value leaves the
    // size at 0.
    RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    // A value that exists but holds no data is treated like a missing one.
    if (size == 0) {
        ok = false;
    } else if (type == REG_SZ || (expandAsText && type == REG_EXPAND_SZ)) {
        // The size counts stored bytes, normally with the closing NUL: "abc" reports 4.
        // TruncateAtNull then cuts the text back to 3 characters, and text stored without a NUL
        // stays whole.
        std::string buffer(size, '\0');
        ok = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<Platform::BYTE*>(buffer.data()),
                              &size) == ERROR_SUCCESS;
        if (ok) {
            value = buffer;
            TruncateAtNull(value);
        }
    } else if (type == REG_DWORD) {
        Platform::BYTE data[4] = {0, 0, 0, 0};
        DWORD four = 4;
        ok = RegQueryValueExA(key, name.c_str(), nullptr, &type, data, &four) == ERROR_SUCCESS;
        // The lowest byte comes first: 01 02 00 00 gives 1 + 512 = 513, and four FF bytes give -1.
        // The top byte is widened to DWORD before the shift, because shifting it as an int could
        // overflow into the sign bit.
        if (ok)
            value = static_cast<std::int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                              (static_cast<DWORD>(data[3]) << 24));
    } else {
        ok = true; // a type these members do not read: the value stays as it was
    }
    RegCloseKey(key);
    return ok;
}

bool RegistryIface::GetItem(const Variant& itemPath, Variant& itemValue) {
    std::string folder, name;
    SplitPath(itemPath.toString(), folder, name);
    return read(folder, name, true, itemValue);
}

bool RegistryIface::GetDefaultItem(const Variant& itemPath, Variant& itemValue) {
    // With expandAsText false a REG_EXPAND_SZ value falls among the types not read, so the result
    // is true and the value is unchanged.
    return read(withoutLeadingSlashes(itemPath), "", false, itemValue);
}

bool RegistryIface::write(const std::string& folder, const std::string& name,
                          const Variant& value) {
    // The result is not needed: if the folder could not be created, the open below fails and
    // reports it.
    NewFolder(folder);
    HKEY key = 0;
    if (!open(folder, key))
        return false;
    // Starts as success, so a variant that is neither text nor Long writes nothing and still gives
    // true. The folder has been created by then.
    Platform::LONG status = ERROR_SUCCESS;
    if (value.type() == VarType::String) {
        std::string text = value.toString();
        // The extra byte stores the closing NUL, so "abc" is written as 4 bytes.
        status = RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const Platform::BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1));
    } else if (value.type() == VarType::Long) {
        // Goes through an unsigned type so that the shifts work on the plain bit pattern: 258 is
        // stored as 02 01 00 00 and -1 as four FF bytes.
        auto d = static_cast<DWORD>(value.toLong());
        Platform::BYTE data[4] = {
            static_cast<Platform::BYTE>(d), static_cast<Platform::BYTE>(d >> 8),
            static_cast<Platform::BYTE>(d >> 16), static_cast<Platform::BYTE>(d >> 24)};
        status = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, data, 4);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool RegistryIface::SetItem(const Variant& itemPath, const Variant& newItemValue) {
    std::string folder, name;
    SplitPath(itemPath.toString(), folder, name);
    return write(folder, name, newItemValue);
}

bool RegistryIface::SetDefaultItem(const Variant& itemPath, const Variant& newItemValue) {
    return write(withoutLeadingSlashes(itemPath), "", newItemValue);
}

bool RegistryIface::DeleteItem(const Variant& itemPath) {
    std::string folder, name;
    SplitPath(itemPath.toString(), folder, name);
    HKEY key = 0;
    if (!open(folder, key))
        return false;
    bool ok = RegDeleteValueA(key, name.c_str()) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

void RegistryIface::listOpen(HKEY key, std::vector<std::string>& items,
                             std::vector<std::string>& folders) const {
    // Each listing stops at the first index that does not answer with success, also at a
    // name too long for the buffer.
    for (DWORD index = 0;; ++index) {
        char name[kNameBuffer];
        // The call overwrites the length with that of the name, without its NUL, so it must be set
        // back to the full buffer size in every round.
        DWORD length = kNameBuffer;
        if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        items.emplace_back(name, length);
    }
    for (DWORD index = 0;; ++index) {
        char name[kNameBuffer];
        DWORD length = kNameBuffer;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        folders.emplace_back(name, length);
    }
}

bool RegistryIface::list(const std::string& folder, std::vector<std::string>& items,
                         std::vector<std::string>& folders) const {
    HKEY key = 0;
    if (!open(folder, key))
        return false;
    listOpen(key, items, folders);
    return RegCloseKey(key) == ERROR_SUCCESS;
}

bool RegistryIface::GetItemsAndFolders(const Variant& folderPath, Variant& itemsFound,
                                       Variant& foldersFound) {
    HKEY key = 0;
    if (!open(withoutLeadingSlashes(folderPath), key))
        return false; // both collections stay untouched
    std::vector<std::string> items, folders;
    listOpen(key, items, folders);
    // Closed before the names are handed over, because appendTo can raise and would otherwise
    // leave the key open.
    bool closed = RegCloseKey(key) == ERROR_SUCCESS;
    // Items go first: if foldersFound holds no object, itemsFound has already been filled when the
    // error is raised.
    appendTo(itemsFound, items);
    appendTo(foldersFound, folders);
    return closed;
}

bool RegistryIface::DeleteFolder(const Variant& folderPath) {
    std::string folder = withoutLeadingSlashes(folderPath);
    if (folder.empty())
        return false; // never the root itself
    HKEY key = 0;
    if (!open(folder, key))
        return false;
    std::vector<std::string> items, folders;
    // Names are collected before anything is deleted. Deleting while counting up an index would
    // move later entries down and skip some of them.
    listOpen(key, items, folders);
    for (const std::string& item : items)
        RegDeleteValueA(key, item.c_str());
    // Closed before the key is deleted, since a deleted key does not go away until its last handle
    // is closed.
    RegCloseKey(key);
    // Sub-folders go first because RegDeleteKeyA on the NT family refuses a key that still has
    // sub-keys. One that cannot be deleted therefore makes this folder fail as well.
    for (const std::string& sub : folders)
        DeleteFolder(Variant(folder + "\\" + sub));
    std::string parent, last;
    SplitPath(folder, parent, last);
    if (last.empty())
        return false;
    HKEY parentKey = 0;
    if (!open(parent, parentKey))
        return false;
    bool ok = RegDeleteKeyA(parentKey, last.c_str()) == ERROR_SUCCESS;
    RegCloseKey(parentKey);
    return ok;
}

bool RegistryIface::CopyItem(const Variant& sourcePath, const Variant& destinationPath) {
    Variant value;
    // For a type it does not read, GetItem gives true and leaves the variant empty. SetItem then
    // writes no value and also gives true.
    if (!GetItem(sourcePath, value))
        return false;
    return SetItem(destinationPath, value);
}

bool RegistryIface::CopyFolder(const Variant& sourceFolder, const Variant& destinationFolder) {
    // The trimmed forms serve only the test below. From "A" to "a\B" is refused, because a
    // backslash follows the matching first character; from "A" to "AB" is allowed, because a "B"
    // stands there.
    std::string source = withoutTrailingSlashes(withoutLeadingSlashes(sourceFolder));
    std::string destination = withoutTrailingSlashes(withoutLeadingSlashes(destinationFolder));
    // A destination inside the source would receive its own copy again at every level.
    if (destination.size() > source.size() &&
        (source.empty() || destination[source.size()] == '\\') &&
        Platform::Text::equalNoCase(destination.substr(0, source.size()), source))
        return false;
    // Created before the source is listed, so an empty source folder still arrives as an empty
    // folder. A destination that already exists is not cleared: items of the same name are
    // overwritten and others stay.
    NewFolder(destinationFolder);
    std::vector<std::string> items, folders;
    if (!list(withoutLeadingSlashes(sourceFolder), items, folders))
        return false;
    std::string from = sourceFolder.toString(), to = destinationFolder.toString();
    for (const std::string& sub : folders)
        CopyFolder(Variant(from + "\\" + sub), Variant(to + "\\" + sub));
    for (const std::string& item : items)
        CopyItem(Variant(from + "\\" + item), Variant(to + "\\" + item));
    // Tells that this source folder was listed; the results of the single copies do not enter into
    // it.
    return true;
}

} // namespace VeskInstallerSystem
