// The modeler's road, run inside korv: the host's own code calling the
// modeler's exported classes once the module is loaded and started.
#include "facetrix.h"

#include <cstdio>
#include <string>

using namespace Facetrix;

namespace {
void printPoint(const char* label, Point3d const& p) {
    std::printf("demo: %-44s (%.6f, %.6f, %.6f)\n", label, p.x, p.y, p.z);
}
} // namespace

extern "C" int korvExtensionRun(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : ".";
    std::printf("demo: output folder %s\n", outDir.c_str());
    std::printf("demo: Transf3d::isError after start-up = %d\n", Transf3d::isError);

    // A quarter turn about the vertical line through (1, 0, 0), then a lift by 2.
    Point3d p(2, 0, 0);
    Transf3d turn = Transf3d::rotation(Line3d(Point3d(1, 0, 0), Vector3d::kZDir), kHalfPi);
    Transf3d lift = Transf3d::translation(Vector3d(0, 0, 2));
    printPoint("(2, 0, 0) turned about x = 1 and lifted by 2:", (lift * turn) * p);

    // Corners of a unit cube in two of the standard views.
    printPoint("corner (1, 0, 0) in the isometric view:",
               Transf3d::kIsometricView * Point3d(1, 0, 0));
    printPoint("corner (1, 1, 1) in the isometric view:",
               Transf3d::kIsometricView * Point3d(1, 1, 1));
    printPoint("corner (1, 0, 1) in the front view:", Transf3d::kFrontView * Point3d(1, 0, 1));

    // A perspective view from (0, 0, 10): nearer points come out larger.
    Transf3d eye(Transf3d::ePerspective, Point3d(0, 0, 10), Point3d::kNull, Vector3d::kNull);
    printPoint("(1, 0, 5) seen in perspective from (0, 0, 10):", eye.project(Point3d(1, 0, 5)));

    // A degenerate request is reported through the shared flag, not thrown.
    Transf3d zero = Transf3d::scaling(Point3d::kNull, 0.0);
    zero.invert(0);
    std::printf("demo: inverting a zero scaling sets Transf3d::isError = %d\n", Transf3d::isError);

    try {
        setEpsAbs(0);
    } catch (ErrorCode e) {
        std::printf("demo: setEpsAbs(0) throws %s\n", errorString(e));
    }
    return 0;
}
