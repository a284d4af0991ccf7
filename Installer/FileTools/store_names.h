// The names a store file may hold and the form of an install folder, kept in one header so
// that the authoring tool, which never links the file tools, refuses what they would refuse.
#pragma once

#include <cctype>
#include <string>

namespace VeskInstallerFileTools {

// Whether a stored folder or file name stays inside the install folder: it begins with "\"
// and each of its components is non-empty, neither "." nor "..", and holds no ":" or "/".
inline bool isConfinedName(const std::string& name) {
    if (name.empty() || name[0] != '\\')
        return false;
    std::size_t start = 1;
    for (;;) {
        std::size_t end = name.find('\\', start);
        std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(":/") != std::string::npos)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Whether a shortcut title (or a group name) stays inside the shell folder it is put in: no
// ":" (a drive), and no component, between "\" or "/", that is "." or "..".
inline bool staysInShellFolder(const std::string& title) {
    if (title.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = title.find_first_of("\\/", start);
        std::string part = title.substr(start, end == std::string::npos ? end : end - start);
        if (part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Whether `folder` can be an install folder: a drive letter, ":" and a confined name below
// that drive's root ("C:\\Korvane Zeb"); never empty, relative, on the current drive only or a
// drive root.
inline bool isInstallFolder(const std::string& folder) {
    if (folder.size() < 4 || folder[1] != ':')
        return false;
    auto drive = static_cast<unsigned char>(folder[0]);
    return std::isalpha(drive) && drive < 0x80 && isConfinedName(folder.substr(2));
}

} // namespace VeskInstallerFileTools
