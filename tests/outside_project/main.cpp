// Plays the host: offers the service the module imports, starts the module
// and uses one of its classes.
#include <facetrix.h>

#include <cstdio>
#include <cstdlib>

extern "C" int kvrxRegisterService(const char* name) {
    std::printf("outside: registered %s\n", name);
    return 1;
}
extern "C" void* kvdbAlloc(size_t size) {
    return std::malloc(size);
}
extern "C" void kvdbFree(void* p) {
    std::free(p);
}
extern "C" int _SetkvrxPtp();
extern "C" int kvrxEntryPoint(int message, void* data);

int main() {
    _SetkvrxPtp();
    kvrxEntryPoint(1, nullptr);
    std::printf("outside: Transf3d::isError = %d\n", Facetrix::Transf3d::isError);
    return Facetrix::Transf3d::isError;
}
