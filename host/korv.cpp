// korv - the stand-in for the Korvane host application.
//
// It does with an extension module what the host does: loads it by path,
// starts it with _SetkvrxPtp, reads its interface version and sends it the
// message that asks it to register its services. The services it is given
// are recorded and printed. An optional second module is loaded after the
// first and run; it plays the host's own code calling the modeler's classes.
//
//   korv <module> [<extension> [arguments for the extension...]]
#include "kvhost.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gServices;

template <typename Fn> Fn lookup(void* module, const char* module_path, const char* name) {
    void* sym = dlsym(module, name);
    if (!sym) {
        std::fprintf(stderr, "korv: %s does not export %s\n", module_path, name);
        std::exit(2);
    }
    return reinterpret_cast<Fn>(sym);
}
} // namespace

// Services exported from the executable; modules import them by name.
extern "C" int kvrxRegisterService(const char* serviceName) {
    gServices.emplace_back(serviceName ? serviceName : "");
    return 1;
}
extern "C" void* kvdbAlloc(size_t size) {
    return std::malloc(size);
}
extern "C" void kvdbFree(void* p) {
    std::free(p);
}

// An extension run by korv after the module is started exports this.
typedef int (*KorvExtensionRunFn)(int argc, char** argv);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korv <module> [<extension> [arguments...]]\n");
        return 2;
    }
    const char* path = argv[1];
    void* module = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (!module) {
        std::fprintf(stderr, "korv: cannot load %s: %s\n", path, dlerror());
        return 2;
    }
    auto setPtp = lookup<KvrxSetPtpFn>(module, path, "_SetkvrxPtp");
    auto apiVersion = lookup<KvrxGetApiVersionFn>(module, path, "kvrxGetApiVersion");
    auto entryPoint = lookup<KvrxEntryPointFn>(module, path, "kvrxEntryPoint");

    int started = setPtp();
    int version = apiVersion();
    int answer = entryPoint(kKvrxMsgRegisterServices, nullptr);
    std::printf("korv: loaded %s\n", path);
    std::printf("korv: _SetkvrxPtp returned %d, api version 0x%X, entry point returned %d\n",
                started, static_cast<unsigned>(version), answer);
    for (const std::string& name : gServices)
        std::printf("korv: registered service \"%s\"\n", name.c_str());
    std::fflush(stdout);

    if (argc < 3)
        return 0;
    const char* extPath = argv[2];
    void* ext = dlopen(extPath, RTLD_NOW | RTLD_GLOBAL);
    if (!ext) {
        std::fprintf(stderr, "korv: cannot load %s: %s\n", extPath, dlerror());
        return 2;
    }
    auto run = lookup<KorvExtensionRunFn>(ext, extPath, "korvExtensionRun");
    return run(argc - 2, argv + 2);
}
