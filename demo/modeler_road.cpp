// The modeler's road, run inside korv: the host's own code calling the
// modeler's exported classes once the module is loaded and started.
#include "facetrix.h"

#include <cstdio>
#include <string>

using namespace Facetrix;

extern "C" int korvExtensionRun(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : ".";
    std::printf("demo: output folder %s\n", outDir.c_str());
    std::printf("demo: Transf3d::isError after start-up = %d\n", Transf3d::isError);
    return 0;
}
