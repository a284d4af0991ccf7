// VeskInstallerSystem.RegistryIface: registry folders (keys) and items (values) below one
// root key. Every member reports success as a Boolean; a registry failure never raises.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

#include <string>
#include <vector>

namespace VeskInstallerSystem {

class RegistryIface : public Automation::Object {
  public:
    RegistryIface();

    // Copies the folder's sub-folders (first) and its text and 32-bit items to the
    // destination, recursively; false when the source cannot be listed or when the
    // destination lies inside the source (which would copy for ever).
    bool CopyFolder(const Automation::Variant& sourceFolder,
                    const Automation::Variant& destinationFolder);
    // Reads the source item and writes it to the destination (REG_EXPAND_SZ arrives as
    // REG_SZ, unreadable types write nothing).
    bool CopyItem(const Automation::Variant& sourcePath,
                  const Automation::Variant& destinationPath);
    // Deletes the folder with everything below it; false for the root, a missing folder or
    // when the folder itself could not be deleted.
    bool DeleteFolder(const Automation::Variant& folderPath);
    bool DeleteItem(const Automation::Variant& itemPath);
    // The unnamed item of the folder named by the whole path: REG_SZ as text, REG_DWORD as a
    // Long; another type gives true and leaves `itemValue` unchanged.
    bool GetDefaultItem(const Automation::Variant& itemPath, Automation::Variant& itemValue);
    // REG_SZ and REG_EXPAND_SZ (unexpanded) as text up to the first NUL, REG_DWORD as a
    // Long; another type gives true and leaves `itemValue` unchanged; false when missing.
    bool GetItem(const Automation::Variant& itemPath, Automation::Variant& itemValue);
    // Appends the item names and sub-folder names to the two collections; true exactly
    // when the folder opened and closed again.
    bool GetItemsAndFolders(const Automation::Variant& folderPath, Automation::Variant& itemsFound,
                            Automation::Variant& foldersFound);
    void Initialise(std::int32_t handleToRoot);
    // Creates the folder with every missing level (an existing one and "" give true).
    bool NewFolder(const Automation::Variant& folderPath);
    bool SetDefaultItem(const Automation::Variant& itemPath,
                        const Automation::Variant& newItemValue);
    // Writes text as REG_SZ and a Long as REG_DWORD, creating the folder; any other kind
    // writes nothing and gives true.
    bool SetItem(const Automation::Variant& itemPath, const Automation::Variant& newItemValue);

  private:
    using HKEY = Platform::Registry::HKEY;
    bool open(const std::string& folder, HKEY& key) const;
    // Appends the value and sub-key names of an open key, in enumeration order.
    void listOpen(HKEY key, std::vector<std::string>& items,
                  std::vector<std::string>& folders) const;
    // The same for a folder path; false when it does not open or does not close.
    bool list(const std::string& folder, std::vector<std::string>& items,
              std::vector<std::string>& folders) const;
    bool read(const std::string& folder, const std::string& name, bool expandAsText,
              Automation::Variant& value) const;
    bool write(const std::string& folder, const std::string& name,
               const Automation::Variant& value);

    HKEY root_ = 0;
};

} // namespace VeskInstallerSystem
