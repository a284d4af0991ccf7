// Shortcuts and sub-folders below one shell folder.
#include "shell_environment.h"

#include "standard_functions.h"
#include "windows_class.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text.h"

#include <stdexcept>
#include <utility>

namespace VeskInstallerSystem {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::ref;
using Automation::Variant;
namespace Files = Platform::Files;

namespace {

// Creates, reads, finds and deletes shortcuts and folders below one shell folder. Initialise
// supplies a registry object and the path of the item that names this folder, and location() turns
// the two into a directory again whenever one is needed. Shortcut members go through
// SetupShortcut, which prepares the folder and builds the path of the .lnk file, and the making or
// reading of a link is then left to a separate shell-link object. Searches and clean-up walk the
// directories with listFolder. Paths given relative to the shell folder are tested with
// staysInside before the disk is touched.
constexpr const char* kShellLinkClass = "VeskInstallerComponents.ShellInterface";

// Turns a file-system code into the matching run-time error and does not return. Codes other than
// the two not-found ones, such as a refused access, become error 75.
[[noreturn]] void raiseListingError(Platform::DWORD code, const std::string& path) {
    if (code == Platform::ERROR_FILE_NOT_FOUND)
        throw Automation::Error(Automation::ErrorNumber::kFileNotFound, "",
                                "File not found: " + path);
    if (code == Platform::ERROR_PATH_NOT_FOUND)
        throw Automation::Error(76, "", "Path not found: " + path);
    throw Automation::Error(75, "", "Path/File access error: " + path);
}

// A folder's entries as the shell-folder walks see them: files and folders, neither hidden
// nor system, without "." and "..".
struct Listing {
    std::vector<std::string> folders; // full paths, first occurrence only
    std::vector<std::string> files;   // full paths
    std::size_t count = 0;            // every entry listed
};

Listing listFolder(const std::string& folder) {
    std::vector<Files::FoundEntry> found;
    // The directory flag adds folders to the plain files. Hidden and system entries are not asked
    // for and so do not appear.
    Platform::DWORD rc = Files::findFiles(folder + "\\*.*", Files::FILE_ATTRIBUTE_DIRECTORY, found);
    if (rc != Platform::ERROR_SUCCESS)
        raiseListingError(rc, folder);
    Listing listing;
    for (const Files::FoundEntry& entry : found) {
        if (entry.name == "." || entry.name == "..")
            continue;
        ++listing.count;
        std::string full = folder + "\\" + entry.name;
        Platform::DWORD attributes = 0;
        // The attributes are asked for again by full path, so an entry that vanishes after the
        // listing raises an error and ends the whole walk.
        rc = Files::getAttributes(full, attributes);
        if (rc != Platform::ERROR_SUCCESS)
            raiseListingError(rc, full);
        if (attributes & Files::FILE_ATTRIBUTE_DIRECTORY)
            listing.folders.push_back(full);
        else
            listing.files.push_back(full);
    }
    return listing;
}

// "*" stands for any run of characters; everything else matches itself, letter case counting.
bool matchesPattern(const std::string& name, const std::string& pattern) {
    // starAt marks the latest "*" and resumeAt the place in the name where its run ends for now.
    // Matching "a.b.lnk" with "*.lnk", the first "." fits but "l" fails on "b"; the run then grows
    // until the second "." and the rest fits.
    std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, so a "*" in the pattern works as the wildcard even
        // if the name has the same character there.
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            // Lets the latest "*" take one more character and tries the rest of the pattern again.
            // Earlier ones need no second try, since the latest can absorb whatever they would.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left over match an empty run, so "a*" fits "a". Anything else
    // left over means that the name was too short.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Adds `item` under itself as key; a key already present is skipped.
void addOnce(const Automation::ObjectRef& collection, const std::string& item) {
    try {
        // The text also serves as the key, since it is the key that makes the collection refuse a
        // second entry.
        collection->call("Add", {Variant(item), Variant(item)});
    } catch (const Automation::Error& e) {
        if (e.number() != Automation::ErrorNumber::kDuplicateKey)
            throw;
    }
}

std::vector<std::string> textsOf(const Automation::ObjectRef& collection) {
    std::vector<std::string> texts;
    std::int32_t count = collection->call("Count").toLong();
    // Collections count from 1, so the last index is Count itself.
    for (std::int32_t i = 1; i <= count; ++i)
        texts.push_back(collection->call("Item", {Variant(i)}).toString());
    return texts;
}

// Whether a path relative to the shell folder stays inside it: no "." or ".." component,
// with "/" separating components as "\" does.
bool staysInside(const std::string& relative) {
    std::size_t start = 0;
    // With "<=" the part after a final separator is examined too. An empty path has one empty
    // component and passes, which is why NewFolder and RemoveFolderIfEmpty test for empty paths
    // themselves.
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = relative.size();
        std::string component = relative.substr(start, end - start);
        // Compares whole components: "a\..\b" is refused, but a name such as "..a" is accepted.
        if (component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Whether `text` begins with `prefix`, letter case ignored (ANSI, as names compare).
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           Platform::Text::equalNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

} // namespace

// Holds the parameter names and passing modes of the members in one place, and the constructor
// fetches them by member name. A name declared there must also have a row here.
std::vector<Automation::Parameter> shellMemberParameters(const std::string& name) {
    static const std::vector<std::pair<std::string, std::vector<Automation::Parameter>>> table{
        {"DeleteShortcut", {byRef("PathToShortcut")}},
        {"FindAllShortcuts", {byRef("ShortcutsFound")}},
        {"GetShortcutArguments", {byRef("PathToShortcut")}},
        {"GetShortcutPath", {byRef("PathToShortcut")}},
        {"Initialise", {byRef("TheRegistry"), byRef("TheRootPath")}},
        {"InternalRemoveEmptyFolders", {byRef("SearchDirectory")}},
        {"InternalSearch",
         {byRef("SearchDirectory"), byRef("SearchPatterns"), byRef("FoundItems")}},
        {"NewShortcut", {byRef("PathToFile"), byRef("Arguments"), byRef("PathToShortcut")}},
        {"NewFolder", {byVal("PathToFolder")}},
        {"NewShortcutWithIcon",
         {byRef("PathToFile"), byRef("Arguments"), byRef("PathToIcon"), byRef("PathToShortcut")}},
        {"NewShortcutWithWorkingDirectory",
         {byRef("PathToFile"), byRef("Arguments"), byRef("PathToWorkingDirectory"),
          byRef("PathToShortcut")}},
        {"NewShortcutWithWorkingDirectoryAndIcon",
         {byRef("PathToFile"), byRef("Arguments"), byRef("PathToWorkingDirectory"),
          byRef("PathToIcon"), byRef("PathToShortcut")}},
        {"RemoveEmptyFolders", {}},
        {"RemoveFolderIfEmpty", {byRef("PathToFolder")}},
        {"SearchFor", {byRef("SearchPatterns"), byRef("FoundItems")}},
        {"SetupShortcut",
         {byRef("PathToShortcut"), byRef("PathToLinkFile"), byRef("ShortcutDescription"),
          byRef("RemovePrevious")}},
    };
    for (const auto& [member, parameters] : table)
        if (member == name)
            return parameters;
    // Reached when a declared name has no row, so the slip shows as soon as an Environment is
    // constructed.
    throw std::logic_error("no shell-folder member " + name);
}

Environment::Environment() : Object("VeskInstallerSystem.Environment") {
    auto declare = [this](const char* name, Handler handler) {
        method(name, shellMemberParameters(name), std::move(handler));
    };
    // Adapts members without a result to handlers that must return a Variant. The callable is
    // captured by copy because the one passed in is a temporary.
    auto none = [](auto&& f) {
        return [f](Arguments& a) {
            f(a);
            return Variant();
        };
    };
    declare("DeleteShortcut", none([this](Arguments& a) { DeleteShortcut(a[0]); }));
    declare("FindAllShortcuts", none([this](Arguments& a) { FindAllShortcuts(a[0]); }));
    declare("GetShortcutArguments",
            [this](Arguments& a) { return Variant(GetShortcutArguments(a[0])); });
    declare("GetShortcutPath", [this](Arguments& a) { return Variant(GetShortcutPath(a[0])); });
    declare("Initialise", none([this](Arguments& a) { Initialise(a[0], a[1]); }));
    declare("InternalRemoveEmptyFolders",
            none([this](Arguments& a) { InternalRemoveEmptyFolders(a[0]); }));
    declare("InternalSearch", none([this](Arguments& a) { InternalSearch(a[0], a[1], a[2]); }));
    declare("NewShortcut", [this](Arguments& a) { return Variant(NewShortcut(a[0], a[1], a[2])); });
    declare("NewFolder", [this](Arguments& a) { return Variant(NewFolder(a[0])); });
    declare("NewShortcutWithIcon",
            [this](Arguments& a) { return Variant(NewShortcutWithIcon(a[0], a[1], a[2], a[3])); });
    declare("NewShortcutWithWorkingDirectory", [this](Arguments& a) {
        return Variant(NewShortcutWithWorkingDirectory(a[0], a[1], a[2], a[3]));
    });
    declare("NewShortcutWithWorkingDirectoryAndIcon", [this](Arguments& a) {
        return Variant(NewShortcutWithWorkingDirectoryAndIcon(a[0], a[1], a[2], a[3], a[4]));
    });
    declare("RemoveEmptyFolders", none([this](Arguments&) { RemoveEmptyFolders(); }));
    declare("RemoveFolderIfEmpty", none([this](Arguments& a) { RemoveFolderIfEmpty(a[0]); }));
    declare("SearchFor", none([this](Arguments& a) { SearchFor(a[0], a[1]); }));
    declare("SetupShortcut",
            [this](Arguments& a) { return Variant(SetupShortcut(a[0], a[1], a[2], a[3])); });
}

Environment::~Environment() = default;

void Environment::Initialise(const Variant& theRegistry, const Variant& theRootPath) {
    // Nothing is looked up here. An absent registry object shows only when a later member calls
    // location().
    registry_ = theRegistry.toObject();
    rootPath_ = theRootPath.toString();
}

bool Environment::location(std::string& where) {
    if (!registry_)
        throw Automation::Error(Automation::ErrorNumber::kObjectRequired);
    Variant value;
    // The value comes back through ref(value), so this late-bound call needs an object whose
    // GetItem takes a path and an output argument, as RegistryIface's does.
    if (!registry_->call("GetItem", {Variant(rootPath_), ref(value)}).toBool())
        return false;
    // RegistryIface::GetItem hands over REG_EXPAND_SZ text unexpanded, so %NAME% parts have to be
    // replaced before the text can serve as a directory.
    if (!windows_)
        windows_ = std::make_unique<Windows>();
    where = windows_->ExpandEnvironmentVariables(value);
    // An empty folder counts as failure, because callers append "\" and a name, which would then
    // point at the root of the current drive.
    return !where.empty();
}

bool Environment::SetupShortcut(const Variant& pathToShortcut, Variant& pathToLinkFile,
                                Variant& shortcutDescription, const Variant& removePrevious) {
    std::string path = pathToShortcut.toString();
    std::string folder, title;
    SplitPath(path, folder, title);
    // Set before the checks, so the caller gets the description even when the result is false.
    // pathToLinkFile is set only once the location is known.
    shortcutDescription = title;
    if (!staysInside(path))
        return false;
    // The result is ignored because NewFolder also gives false for a folder that already exists.
    if (!folder.empty())
        NewFolder(folder);
    std::string where;
    if (!location(where))
        return false;
    // For "Tools\Edit" this gives the shell folder followed by "\Tools\Edit.lnk". A shortcut
    // without a folder gets no second backslash.
    std::string linkFile = where + "\\" + (folder.empty() ? "" : folder + "\\") + title + ".lnk";
    pathToLinkFile = linkFile;
    if (removePrevious.toBool())
        Files::deleteFile(linkFile); // a missing or locked old link is no failure
    return true;
}

bool Environment::NewFolder(const Variant& pathToFolder) {
    std::string path = pathToFolder.toString();
    if (path.empty() || !staysInside(path))
        return false;
    std::string outer, inner;
    SplitPath(path, outer, inner);
    // Creates the outer levels first, because a directory can only be made inside an existing one:
    // "A\B\C" makes A, then A\B, then A\B\C. An outer level that exists already gives false, which
    // does not matter here.
    if (!outer.empty())
        NewFolder(outer);
    // The backslash is supplied when the path is joined to the shell folder below.
    RemoveLeadingSlash(path);
    std::string where;
    if (!location(where))
        return false;
    // Also false when the folder is there already, so false does not mean that the folder is
    // missing.
    return Files::createDirectory(where + "\\" + path) == Platform::ERROR_SUCCESS;
}

bool Environment::newShortcut(const char* maker, const Variant& pathToFile,
                              const Variant& arguments, std::vector<Variant> extra,
                              const Variant& pathToShortcut) {
    // Created first: if the component is not available, this raises before a folder is made or an
    // old link deleted.
    Automation::ObjectRef shell = Automation::createObject(kShellLinkClass);
    Variant linkFile, description;
    // Passing true deletes an existing link of the same name, so after a failed creation the old
    // one is gone as well.
    if (!SetupShortcut(pathToShortcut, linkFile, description, Variant(true)))
        return false;
    // The order is fixed by the called method: target file, arguments, the extra values, link
    // file, description. An extra value in another place would be taken for a different parameter.
    std::vector<Automation::Argument> args{pathToFile, arguments};
    for (Variant& value : extra)
        args.emplace_back(value);
    args.push_back(ref(linkFile));
    args.push_back(ref(description));
    return shell->call(maker, std::move(args)).toBool();
}

bool Environment::NewShortcut(const Variant& pathToFile, const Variant& arguments,
                              const Variant& pathToShortcut) {
    return newShortcut("CreateShortcut", pathToFile, arguments, {}, pathToShortcut);
}

bool Environment::NewShortcutWithIcon(const Variant& pathToFile, const Variant& arguments,
                                      const Variant& pathToIcon, const Variant& pathToShortcut) {
    return newShortcut("CreateShortcutWithIcon", pathToFile, arguments, {pathToIcon},
                       pathToShortcut);
}

bool Environment::NewShortcutWithWorkingDirectory(const Variant& pathToFile,
                                                  const Variant& arguments,
                                                  const Variant& pathToWorkingDirectory,
                                                  const Variant& pathToShortcut) {
    return newShortcut("CreateShortcutWithWD", pathToFile, arguments, {pathToWorkingDirectory},
                       pathToShortcut);
}

bool Environment::NewShortcutWithWorkingDirectoryAndIcon(const Variant& pathToFile,
                                                         const Variant& arguments,
                                                         const Variant& pathToWorkingDirectory,
                                                         const Variant& pathToIcon,
                                                         const Variant& pathToShortcut) {
    // The working directory has to stand before the icon, since newShortcut passes the extras on
    // in the order given.
    return newShortcut("CreateShortcutWithWDAndIcon", pathToFile, arguments,
                       {pathToWorkingDirectory, pathToIcon}, pathToShortcut);
}

std::string Environment::readShortcut(const char* reader, const Variant& pathToShortcut) {
    Automation::ObjectRef shell = Automation::createObject(kShellLinkClass);
    Variant linkFile, description;
    // Must pass false here, because true would delete the link that is about to be read.
    if (!SetupShortcut(pathToShortcut, linkFile, description, Variant(false)))
        return "";
    return shell->call(reader, {ref(linkFile)}).toString();
}

std::string Environment::GetShortcutPath(const Variant& pathToShortcut) {
    return readShortcut("GetShortcutPath", pathToShortcut);
}

std::string Environment::GetShortcutArguments(const Variant& pathToShortcut) {
    return readShortcut("GetShortcutArguments", pathToShortcut);
}

void Environment::DeleteShortcut(const Variant& pathToShortcut) {
    Variant linkFile, description;
    // The deletion is done by the removePrevious step of SetupShortcut. The result is dropped, so
    // an unknown shell folder or a missing link passes without an error.
    SetupShortcut(pathToShortcut, linkFile, description, Variant(true));
}

void Environment::FindAllShortcuts(Variant& shortcutsFound) {
    std::string where;
    if (!location(where))
        return;
    // The search fills a collection of its own, because it yields full paths and the caller is to
    // get only the shortened ones.
    Automation::ObjectRef found = Automation::createObject("Automation.Collection");
    Variant patterns(Automation::createObject("Automation.Collection"));
    patterns.toObject()->call("Add", {Variant("*.lnk")});
    // Refers to the same collection as `found`, which is why the results can be read from there
    // after the search.
    Variant items(found);
    SearchFor(patterns, items);
    Automation::ObjectRef target = shortcutsFound.toObject();
    for (const std::string& full : textsOf(found)) {
        // With the shell folder "C:\Menu", "C:\Menu\Tools\Edit.lnk" becomes "\Tools\Edit.lnk". The
        // next line drops the 4 characters of ".lnk", which the pattern guarantees, and adds
        // "\Tools\Edit" with its leading backslash.
        std::string relative = full.substr(where.size());
        addOnce(target, relative.substr(0, relative.size() - 4));
    }
}

void Environment::SearchFor(Variant& searchPatterns, Variant& foundItems) {
    std::string where;
    // Without a known shell folder the search finds nothing and raises no error, unless Initialise
    // has set no registry object.
    if (location(where)) {
        Variant folder(where);
        InternalSearch(folder, searchPatterns, foundItems);
    }
}

void Environment::InternalSearch(const Variant& searchDirectory, Variant& searchPatterns,
                                 Variant& foundItems) {
    std::string folder = searchDirectory.toString();
    Automation::ObjectRef patterns = searchPatterns.toObject();
    // Without patterns nothing could match, so the directories are not walked at all.
    if (folder.empty() || !patterns || patterns->call("Count").toLong() == 0)
        return;
    std::vector<std::string> wanted = textsOf(patterns);
    Automation::ObjectRef found = foundItems.toObject();
    Listing listing = listFolder(folder);
    for (const std::string& file : listing.files) {
        // Skips the folder and the backslash that listFolder put between them, so patterns are
        // matched against the bare file name.
        std::string name = file.substr(folder.size() + 1);
        for (const std::string& pattern : wanted)
            if (matchesPattern(name, pattern)) {
                addOnce(found, file);
                break;
            }
    }
    // Goes down after the files of this level have been added, so matches in a folder come before
    // those in its sub-folders. Hidden and system folders are not entered, as listFolder leaves
    // them out.
    for (const std::string& sub : listing.folders)
        InternalSearch(Variant(sub), searchPatterns, foundItems);
}

void Environment::RemoveEmptyFolders() {
    std::string where;
    if (!location(where))
        return;
    // Starts with the sub-folders, so the shell folder itself stays even when it is empty. The
    // loop's reference to the member keeps the temporary Listing alive until the loop ends.
    for (const std::string& sub : listFolder(where).folders) {
        Platform::yieldToMessageLoop();
        removeEmptyBelow(sub);
    }
}

void Environment::RemoveFolderIfEmpty(const Variant& pathToFolder) {
    std::string path = pathToFolder.toString();
    RemoveLeadingSlash(path);
    std::string where;
    // The location is asked for last, so an empty or refused path returns without touching the
    // registry.
    if (path.empty() || !staysInside(path) || !location(where))
        return;
    // Climbs from the innermost folder outwards: for "A\B\C" it removes C, then B if that is now
    // empty, then A. It ends when the path is used up, before the shell folder itself.
    while (!path.empty()) {
        std::string folder = where + "\\" + path;
        std::vector<Files::FoundEntry> found;
        // Hidden and system entries are asked for here, so a folder that holds only such files
        // does not count as empty. A folder that cannot be listed ends the climb without an error.
        if (Files::findFiles(folder + "\\*.*",
                             Files::FILE_ATTRIBUTE_DIRECTORY | Files::FILE_ATTRIBUTE_HIDDEN |
                                 Files::FILE_ATTRIBUTE_SYSTEM,
                             found) != Platform::ERROR_SUCCESS)
            return;
        for (const Files::FoundEntry& entry : found)
            if (entry.name != "." && entry.name != "..")
                return;
        if (Files::removeDirectory(folder) != Platform::ERROR_SUCCESS)
            return;
        std::string outer, inner;
        SplitPath(path, outer, inner);
        path = outer;
    }
}

void Environment::InternalRemoveEmptyFolders(const Variant& searchDirectory) {
    std::string folder = searchDirectory.toString();
    if (folder.empty())
        return;
    // Only folders strictly inside the shell folder are ever removed.
    std::string where;
    // The backslash in the prefix keeps "C:\Menu2\x" from counting as part of "C:\Menu". It must
    // be tested first, since the later parts cut the text at that length. The last part refuses
    // "C:\Menu\", which is the shell folder itself.
    if (!location(where) || !startsWithNoCase(folder, where + "\\") ||
        !staysInside(folder.substr(where.size() + 1)) || folder.size() == where.size() + 1)
        return;
    removeEmptyBelow(folder);
}

void Environment::removeEmptyBelow(const std::string& folder) {
    Listing listing = listFolder(folder);
    for (const std::string& sub : listing.folders) {
        Platform::yieldToMessageLoop();
        removeEmptyBelow(sub);
    }
    // The count dates from before the recursion, so a folder that held only empty folders loses
    // them but stays in this pass. Hidden and system entries are not counted, but the removal
    // fails on a folder that still contains them.
    if (listing.count == 0)
        Files::removeDirectory(folder); // a folder that cannot go stays; no failure
}

} // namespace VeskInstallerSystem
