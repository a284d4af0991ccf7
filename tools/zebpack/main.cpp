// zebpack [--machine DIR] [--import HOSTDIR] MANIFEST STORE
//   Builds the catalogue that the manifest (a file of the host) describes from its source
//   folder and saves it as the store file STORE (a Windows path of the machine).
//   --machine DIR    use DIR as the machine folder, laying out a new machine there when it
//                    holds none (otherwise KZ_MACHINE_FOLDER names the machine)
//   --import HOSTDIR first copy the host folder HOSTDIR into the manifest's source folder
//   The folder of STORE is created when it is missing.
// Exit status: 0 saved, 1 usage or manifest error, 2 the catalogue could not be built or saved.
#include "manifest.h"
#include "pack.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: zebpack [--machine DIR] [--import HOSTDIR] MANIFEST STORE\n";
    return 1;
}

// Creates a folder of the machine with every missing level.
void makeFolders(const std::string& windowsFolder) {
    for (std::size_t i = 3; i <= windowsFolder.size(); ++i)
        if (i == windowsFolder.size() || windowsFolder[i] == '\\')
            Platform::Files::createDirectory(windowsFolder.substr(0, i));
}

// Copies a host folder's tree into a folder of the machine (created with its parents).
void importFolder(const fs::path& from, const std::string& windowsFolder) {
    makeFolders(windowsFolder);
    fs::path to;
    if (Platform::Files::hostPath(windowsFolder, to) != Platform::ERROR_SUCCESS)
        throw std::runtime_error("cannot reach the source folder " + windowsFolder);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

int main(int argc, char** argv) {
    std::string machine, import;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--machine" || a == "--import") && i + 1 < argc)
            (a == "--machine" ? machine : import) = argv[++i];
        else
            rest.push_back(a);
    }
    if (rest.size() != 2)
        return usage();
    try {
        if (!machine.empty()) {
            if (!fs::exists(fs::path(machine) / "machine.ini"))
                Platform::Machine::create(machine);
            ::setenv(Platform::Machine::kFolderVariable, fs::absolute(machine).c_str(), 1);
        }
        std::ifstream in(rest[0], std::ios::binary);
        if (!in)
            throw zebpack::ManifestError("cannot read the manifest " + rest[0]);
        std::ostringstream text;
        text << in.rdbuf();
        zebpack::Manifest manifest = zebpack::parseManifest(text.str());
        if (!import.empty())
            importFolder(import, manifest.source);
        std::size_t slash = rest[1].rfind('\\');
        if (slash != std::string::npos && slash > 2)
            makeFolders(rest[1].substr(0, slash));
        if (!zebpack::pack(manifest, rest[1])) {
            std::cerr << "zebpack: the store " << rest[1] << " could not be saved\n";
            return 2;
        }
    } catch (const zebpack::ManifestError& e) {
        std::cerr << "zebpack: " << e.what() << "\n";
        return 1;
    } catch (const Automation::Error& e) {
        std::cerr << "zebpack: " << e.description() << " (error " << e.number() << ")\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zebpack: " << e.what() << "\n";
        return 2;
    }
    std::cout << "zebpack: saved " << rest[1] << "\n";
    return 0;
}
