// Writes the comparison's inputs as OFF files from the modeler's own triangulation, with a
// manifest of the cases, then times the same operations on the modeler's own bodies.
//
//   compare_facetrix <folder> [largest prism, 65536 unless given]
//
// Prints one line per case: "RESULT <case> <seconds> <volume>", the time being the best of
// up to five runs (fewer once they take a second in all) of the operation alone; making the
// operands is not timed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "compare_cases.h"
#include "off_writer.h"

using namespace Facetrix;

namespace {

double runOnce(const compare::Case& c, double& volume) {
    std::vector<Body> bodies = c.make(c.size);
    const auto start = std::chrono::steady_clock::now();
    Body result = bodies[0];
    for (size_t i = 1; i < bodies.size(); ++i) {
        if (c.op == "difference")
            result -= bodies[i];
        else
            result += bodies[i];
    }
    const auto end = std::chrono::steady_clock::now();
    volume = result.volume();
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: compare_facetrix <folder> [largest prism]\n");
        return 2;
    }
    const int maxPrism = argc == 3 ? std::atoi(argv[2]) : 65536;
    const std::string folder = argv[1];
    FILE* manifest = std::fopen((folder + "/cases.txt").c_str(), "w");
    if (!manifest) {
        std::fprintf(stderr, "cannot write %s/cases.txt\n", folder.c_str());
        return 1;
    }
    const std::vector<compare::Case> cases = compare::comparisonCases(maxPrism);
    for (const compare::Case& c : cases) {
        std::vector<Body> bodies = c.make(c.size);
        std::fprintf(manifest, "%s %s", c.name.c_str(), c.op.c_str());
        for (size_t i = 0; i < bodies.size(); ++i) {
            const std::string file = c.name + "-" + std::to_string(i) + ".off";
            if (!compare::writeOff(bodies[i], folder + "/" + file)) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                return 1;
            }
            std::fprintf(manifest, " %s", file.c_str());
        }
        std::fprintf(manifest, "\n");
    }
    std::fclose(manifest);

    for (const compare::Case& c : cases) {
        double best = 1e30, volume = 0.0, total = 0.0;
        try {
            for (int run = 0; run < 5 && total < 1.0; ++run) {
                const double t = runOnce(c, volume);
                total += t;
                if (t < best)
                    best = t;
            }
            std::printf("RESULT %s %.6g %.12g\n", c.name.c_str(), best, volume);
        } catch (ErrorCode code) {
            std::printf("FAILED %s %s\n", c.name.c_str(), errorString(code));
        }
        std::fflush(stdout);
    }
    return 0;
}
