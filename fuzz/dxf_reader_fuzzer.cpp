// Fuzz target: dxfPolylineToAugmentedPolygon on arbitrary bytes. A file is either refused with
// an ErrorCode, leaving the outputs empty and a message that opens with the code's name, or
// read into at least two finite points on a plane of unit normal, leaving no message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "facetrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Facetrix;
    FILE* file = std::tmpfile();
    if (!file)
        return 0;
    if (size)
        std::fwrite(data, 1, size, file);
    std::rewind(file);
    Point3d* points = nullptr;
    PolygonVertexData** vertexData = nullptr;
    int count = 0;
    Vector3d normal;
    try {
        dxfPolylineToAugmentedPolygon(file, 8, points, vertexData, count, normal);
    } catch (ErrorCode code) {
        std::fclose(file);
        const char* name = errorString(code);
        if (points || vertexData || count ||
            std::strncmp(dxfReaderMessage(), name, std::strlen(name)) != 0)
            __builtin_trap();
        return 0;
    }
    std::fclose(file);
    if (count < 2 || std::fabs(normal.length() - 1.0) > 1e-9 || *dxfReaderMessage())
        __builtin_trap();
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) ||
            !std::isfinite(points[i].z))
            __builtin_trap();
        delete vertexData[i];
    }
    delete[] vertexData;
    delete[] points;
    return 0;
}
