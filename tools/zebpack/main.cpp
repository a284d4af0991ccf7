// zebpack [--machine DIR] [--import HOSTDIR] MANIFEST STORE
//   Builds the catalogue that the manifest (a file of the host) describes from its source
//   folder and saves it as the store file STORE (a full Windows path of the machine).
//   --machine DIR    use DIR as the machine folder, laying out a new machine there when it
//                    holds none (otherwise KZ_MACHINE_FOLDER names the machine)
//   --import HOSTDIR first copy the host folder HOSTDIR into the manifest's source folder
//   --help           show how to use it
//   The folder of STORE is created when it is missing.
// Exit status: 0 saved (or the help shown), 1 usage or manifest error (a bad or missing
// argument, machine, manifest or import folder, a store path that is no full Windows path on
// a drive of the machine, a manifest entry that a store may not hold), 2 the catalogue could
// not be built or saved.
#include "manifest.h"
#include "names.h"
#include "pack.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/machine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
namespace Files = Platform::Files;

namespace {

constexpr const char* kUsage = "usage: zebpack [--machine DIR] [--import HOSTDIR] MANIFEST STORE\n";

constexpr const char* kHelp =
    "Builds the install catalogue that MANIFEST describes from its source folder and saves it\n"
    "as the store file STORE, a full Windows path of the machine (such as C:\\dist\\zeb.bin).\n"
    "  --machine DIR     the machine folder, laid out when new (else KZ_MACHINE_FOLDER)\n"
    "  --import HOSTDIR  first copy the host folder HOSTDIR into the source folder\n"
    "MANIFEST is plain text, one entry a line; blank lines and lines starting with # are\n"
    "skipped; fields are separated by |:\n"
    "  source C:\\addon                      the folder the catalogue is made from (once)\n"
    "  autoload NAME|MODULE|COMMAND\n"
    "  shortcut TITLE|TARGET|ARGUMENTS|FOLDER|ICON|PLACES\n"
    "                                       PLACES: machine, desktop, startmenu, group\n"
    "  folder \\support                      a folder below the install folder\n"
    "  file \\support\\zeb.ini|OPTION|...     a file of the source folder; options: level=N,\n"
    "                                       backup=replace|backup-and-replace|leave|backup-only,\n"
    "                                       process-paths, unix\n"
    "Exit status: 0 saved, 1 usage or manifest error, 2 the catalogue could not be built or\n"
    "saved.\n";

// A command line, machine or input that cannot be used; the message says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string machine, import, manifest, store;
    bool help = false;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--machine" || a == "--import") {
            std::string& value = a == "--machine" ? o.machine : o.import;
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                throw UsageError(a + " needs a folder");
            if (!value.empty())
                throw UsageError(a + " is given twice");
            value = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            throw UsageError("unknown option " + zebpack::shown(a));
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() < 2)
        throw UsageError(rest.empty() ? "a manifest and a store path are needed"
                                      : "a store path is needed after the manifest");
    if (rest.size() > 2)
        throw UsageError("one manifest and one store path, not " + std::to_string(rest.size()) +
                         " names");
    o.manifest = rest[0];
    o.store = rest[1];
    return o;
}

// Names the machine for the file calls: `folder`, laid out when it holds no machine, or the
// one KZ_MACHINE_FOLDER names.
void useMachine(const std::string& folder) {
    namespace Machine = Platform::Machine;
    if (folder.empty()) {
        const char* named = std::getenv(Machine::kFolderVariable);
        if (!named || !*named)
            throw UsageError(std::string("no machine: give --machine DIR or set ") +
                             Machine::kFolderVariable);
        if (!fs::exists(fs::path(named) / "machine.ini"))
            throw UsageError(std::string(Machine::kFolderVariable) + " names no machine folder (" +
                             named + " holds no machine.ini)");
        return;
    }
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        throw UsageError("the machine folder " + folder + " is a file");
    if (!fs::exists(fs::path(folder) / "machine.ini", ec)) {
        try {
            Machine::create(folder);
        } catch (const fs::filesystem_error& e) {
            throw UsageError("cannot lay out a machine in " + folder + ": " + e.code().message());
        }
    }
    ::setenv(Machine::kFolderVariable, fs::absolute(folder).c_str(), 1);
}

zebpack::Manifest readManifest(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw UsageError("the manifest " + path + " does not exist");
    if (fs::is_directory(path, ec))
        throw UsageError("the manifest " + path + " is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UsageError("cannot read the manifest " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    zebpack::Manifest manifest = zebpack::parseManifest(text.str());
    Platform::Machine::Settings settings = Platform::Machine::settings();
    if (!settings.hasDrive(manifest.source[0]))
        throw zebpack::ManifestError(manifest.sourceLine,
                                     "the machine has no drive " + manifest.source.substr(0, 2) +
                                         " (its drives: " + settings.drives + ")");
    return manifest;
}

// Creates a folder of the machine with every missing level.
void makeFolders(const std::string& windowsFolder) {
    for (std::size_t i = 3; i <= windowsFolder.size(); ++i)
        if (i == windowsFolder.size() || windowsFolder[i] == '\\')
            Files::createDirectory(windowsFolder.substr(0, i));
}

std::string folderOf(const std::string& windowsPath) {
    return windowsPath.substr(0, windowsPath.rfind('\\'));
}

// Copies a host folder's tree into a folder of the machine (created with its parents).
void importFolder(const fs::path& from, const std::string& windowsFolder) {
    std::error_code ec;
    if (!fs::exists(from, ec))
        throw UsageError("the import folder " + from.string() + " does not exist");
    if (!fs::is_directory(from, ec))
        throw UsageError("the import folder " + from.string() + " is not a folder");
    makeFolders(windowsFolder);
    fs::path to;
    Platform::DWORD attributes = 0;
    if (Files::getAttributes(windowsFolder, attributes) != Platform::ERROR_SUCCESS ||
        !(attributes & Files::FILE_ATTRIBUTE_DIRECTORY) ||
        Files::hostPath(windowsFolder, to) != Platform::ERROR_SUCCESS)
        throw std::runtime_error("cannot make the source folder " + windowsFolder +
                                 " (a file is in its way)");
    try {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } catch (const fs::filesystem_error& e) {
        throw std::runtime_error("cannot import " + from.string() + " into " + windowsFolder +
                                 ": " + e.code().message());
    }
}

// Why the store could not be saved at `store`, as far as the machine shows it.
std::string whyNotSaved(const std::string& store) {
    Platform::DWORD attributes = 0;
    if (Files::getAttributes(store, attributes) == Platform::ERROR_SUCCESS) {
        if (attributes & Files::FILE_ATTRIBUTE_DIRECTORY)
            return "it names a folder";
        if (attributes & Files::FILE_ATTRIBUTE_READONLY)
            return "it is read-only";
    }
    const std::string folder = folderOf(store);
    if (folder.size() > 2 && Files::getAttributes(folder, attributes) != Platform::ERROR_SUCCESS)
        return "its folder " + folder + " cannot be made (a file is in its way)";
    if (folder.size() > 2 && !(attributes & Files::FILE_ATTRIBUTE_DIRECTORY))
        return folder + " is a file, not a folder";
    return "the machine's file system refused to write it";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "zebpack: " << e.what() << "\n" << kUsage << "(zebpack --help tells more)\n";
        return 1;
    }
    if (options.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    try {
        useMachine(options.machine);
        zebpack::Manifest manifest = readManifest(options.manifest);
        std::string why = zebpack::storePathProblem(options.store, Platform::Machine::settings());
        if (!why.empty())
            throw UsageError("the store path \"" + zebpack::shown(options.store) +
                             "\" is refused: " + why);
        if (!options.import.empty())
            importFolder(options.import, manifest.source);
        makeFolders(folderOf(options.store));
        if (!zebpack::pack(manifest, options.store)) {
            std::cerr << "zebpack: the store " << options.store
                      << " could not be saved: " << whyNotSaved(options.store) << "\n";
            return 2;
        }
    } catch (const UsageError& e) {
        std::cerr << "zebpack: " << e.what() << "\n";
        return 1;
    } catch (const zebpack::ManifestError& e) {
        std::cerr << "zebpack: " << options.manifest;
        if (e.line() > 0)
            std::cerr << ":" << e.line();
        std::cerr << ": " << e.reason() << "\n";
        return 1;
    } catch (const Automation::Error& e) {
        std::cerr << "zebpack: " << e.description() << " (error " << e.number() << ")\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zebpack: " << e.what() << "\n";
        return 2;
    }
    std::cout << "zebpack: saved " << options.store << "\n";
    return 0;
}
