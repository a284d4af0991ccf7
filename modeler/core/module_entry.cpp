// The module's entry points for the host: start-up, interface version and
// the message that registers the modeler's service.
#include "kvhost.h"
#include "transf.h"

namespace Facetrix {
// An exported function with an empty body, kept for callers that link it.
void test() {}
} // namespace Facetrix

// The module's static objects are constructed by the C++ run time when the
// library is loaded, before the host can call in; start-up then only has to
// leave the shared transform flag cleared, as if the views had just been set.
extern "C" int _SetkvrxPtp() {
    Facetrix::Transf3d::isError = 0;
    return 0;
}

extern "C" int kvrxGetApiVersion() {
    return 0xE0000;
}

extern "C" int kvrxEntryPoint(int message, void* /*data*/) {
    if (message == kKvrxMsgRegisterServices)
        kvrxRegisterService("KstvFacetrix");
    return 0;
}
