// Folder-tree deletion.
#include "main_code.h"

#include "platform/files.h"
#include "platform/messages.h"

#include <vector>

namespace ZebTools {

namespace Files = Platform::Files;

bool DeleteFolderTree(const std::string& path) {
    std::string folder = path;
    // "C:\Temp" and "C:\Temp\" both search "C:\Temp\*.*".
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    const Platform::DWORD mask = Files::FILE_ATTRIBUTE_DIRECTORY | Files::FILE_ATTRIBUTE_SYSTEM |
                                 Files::FILE_ATTRIBUTE_HIDDEN;
    std::vector<Files::FoundEntry> entries;
    if (Files::findFiles(folder + "*.*", mask, entries) != Platform::ERROR_SUCCESS)
        return false;
    // The listing is complete and sorted into two groups before the first deletion, so removing
    // entries can't disturb the search.
    std::vector<std::string> folders, files;
    for (const Files::FoundEntry& e : entries) {
        // Following "." would recurse into the same folder without end, and ".." would climb out
        // of the tree.
        if (e.name == "." || e.name == "..")
            continue;
        // A link is removed as a link, whatever it points to, so the walk never leaves the tree.
        bool isFolder = (e.attributes & Files::FILE_ATTRIBUTE_DIRECTORY) &&
                        !(e.attributes & Files::FILE_ATTRIBUTE_REPARSE_POINT);
        (isFolder ? folders : files).push_back(folder + e.name);
    }
    for (const std::string& sub : folders)
        if (!DeleteFolderTree(sub))
            return false;
    for (const std::string& file : files) {
        if (Files::deleteFile(file) != Platform::ERROR_SUCCESS)
            return false;
        // Messages get a turn after each deleted file, so other code may run in the middle of the
        // walk.
        Platform::yieldToMessageLoop();
    }
    // This must come last, since Windows removes a directory only when it is empty.
    return Files::removeDirectory(path) == Platform::ERROR_SUCCESS;
}

} // namespace ZebTools
