// The host services a benchmark program needs to link and start the module.
#include "kvhost.h"

#include <cstdlib>

extern "C" int _SetkvrxPtp();
extern "C" int kvrxRegisterService(const char*) {
    return 1;
}
extern "C" void* kvdbAlloc(size_t size) {
    return std::malloc(size);
}
extern "C" void kvdbFree(void* p) {
    std::free(p);
}

namespace {
const int gStarted = _SetkvrxPtp();
}
