// A minimal host for test programs that link the module directly: it offers
// the services the module imports and starts the module before any test runs.
#include "test_host.h"

#include "kvhost.h"

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" int _SetkvrxPtp();

namespace testhost {
std::vector<std::string>& registeredServices() {
    static std::vector<std::string> names;
    return names;
}
} // namespace testhost

extern "C" int kvrxRegisterService(const char* serviceName) {
    testhost::registeredServices().emplace_back(serviceName ? serviceName : "");
    return 1;
}
extern "C" void* kvdbAlloc(size_t size) {
    return std::malloc(size);
}
extern "C" void kvdbFree(void* p) {
    std::free(p);
}

namespace {
// Starts the module once, as the host does right after loading it.
class ModuleStart : public ::testing::Environment {
  public:
    void SetUp() override { _SetkvrxPtp(); }
};
const auto* const gModuleStart = ::testing::AddGlobalTestEnvironment(new ModuleStart);
} // namespace
