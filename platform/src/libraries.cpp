// Libraries found by name in the library folder.
#include "platform/libraries.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace Platform::Libraries {

namespace {

// Loads shared libraries by plain name from one folder and looks up their entry points. The folder
// is the one given to setFolder() or, by default, that of the binary holding this code. gLock
// guards the folder and the table of handles, which load() fills so that a library already loaded
// is not opened again.
std::mutex gLock;
std::string gFolder;
std::map<std::string, void*> gLoaded;

std::string ownFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

std::string folder() {
    std::lock_guard<std::mutex> hold(gLock);
    if (gFolder.empty())
        gFolder = ownFolder();
    return gFolder;
}

void setFolder(std::string newFolder) {
    std::lock_guard<std::mutex> hold(gLock);
    gFolder = std::move(newFolder);
}

void* load(std::string_view name) {
    // A name is a plain file name; anything that could point elsewhere is refused.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return nullptr;
    // folder() locks gLock itself, so it has to run before the lock below: the mutex is not
    // recursive.
    std::string path = folder() + "/lib" + std::string(name) + ".so";
    std::lock_guard<std::mutex> hold(gLock);
    auto found = gLoaded.find(path);
    if (found != gLoaded.end())
        return found->second;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A failure is not remembered, so the next call tries again.
    if (library)
        gLoaded[path] = library;
    return library;
}

void* entry(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

} // namespace Platform::Libraries
