/*
 * Builds benchmark bodies and lists them as scenes holding a maker function and its size, so
 * listing them builds no body until a caller runs the maker.
 */
#include "hlr_scenes.h"

using namespace Facetrix;

namespace compare {

Body boxMinusCylinders(int k) {
    int cols = 1;
    while (cols * cols < k)
        ++cols;
    // Rounds up: k = 8 gives 3 columns, 3 rows and one undrilled cell.
    const int rows = (k + cols - 1) / cols;
    Body slab = Body::box(Point3d(0, 0, 0), Vector3d(2.0 * cols, 2.0 * rows, 1.5));
    for (int i = 0; i < k; ++i) {
        // Starts at z = -0.5 and ends at 2, past both slab faces, so no cap coincides with them.
        const Point3d base(2.0 * (i % cols) + 1.0, 2.0 * (i / cols) + 1.0, -0.5);
        slab -= Body::cylinder(Line3d(base, Vector3d(0, 0, 2.5)), 0.6, 24);
    }
    return slab;
}

Body facetedSphere(int segments) {
    return Body::sphere(Point3d(0, 0, 0), 1.0, segments);
}

std::vector<HlrScene> hiddenLineScenes() {
    std::vector<HlrScene> scenes;
    for (int k = 1; k <= 64; k *= 2)
        scenes.push_back({"box-minus-cylinders-" + std::to_string(k), boxMinusCylinders, k});
    for (int n = 16; n <= 256; n *= 2)
        scenes.push_back({"sphere-" + std::to_string(n), facetedSphere, n});
    return scenes;
}

} // namespace compare
