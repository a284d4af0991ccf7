// Fuzz target: Body::restore from arbitrary bytes. A stream is either refused with an ErrorCode
// or restored into a body that saves, restores and copies again.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "facetrix.h"
#include "memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Facetrix;
    fixtures::MemoryStream in(std::vector<unsigned char>(data, data + size));
    Body body;
    try {
        body = Body::restore(&in);
    } catch (ErrorCode) {
        return 0;
    }
    // What restore accepts, save must write and restore must read back unchanged in size.
    fixtures::MemoryStream out;
    fixtures::MemoryStream again;
    try {
        body.save(&out);
        again.mData = out.mData;
        Body back = Body::restore(&again);
        fixtures::MemoryStream third;
        back.copy().save(&third);
        if (third.mData.size() != out.mData.size())
            __builtin_trap();
    } catch (ErrorCode) {
        __builtin_trap();
    }
    (void)body.interval();
    (void)body.triangleCount();
    return 0;
}
