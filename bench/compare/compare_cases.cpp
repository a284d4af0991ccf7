/*
 * Builds the table of benchmark operations, pairing each name and operation with a maker function
 * and its size. Bodies are made only when a case's maker is called, so the table itself stays
 * cheap. The order of the bodies matters, as the first is the one the others are subtracted from
 * or added to.
 */
#include "compare_cases.h"
#include <cmath>

using namespace Facetrix;

namespace compare {

namespace {

std::vector<Body> boxMinusPrism(int n) {
    std::vector<Body> bodies;
    bodies.push_back(Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2)));
    // The prism runs from z = -1.5 to 1.5, past the box's -1 to 1, so its end caps never lie in a
    // box face.
    bodies.push_back(Body::cylinder(Line3d(Point3d(0, 0, -1.5), Vector3d(0, 0, 3)), 0.5, n));
    return bodies;
}

std::vector<Body> offsetSpheres(int n) {
    std::vector<Body> bodies;
    bodies.push_back(Body::sphere(Point3d(0, 0, 0), 1.0, n));
    // The centres are about 0.86 apart, less than the radii's sum of 2, so the spheres overlap.
    bodies.push_back(Body::sphere(Point3d(0.7, 0.4, 0.3), 1.0, n));
    return bodies;
}

// 100 cylinders of 32 facets along the chords of a helix, each reaching a little past both
// ends of its chord so that neighbours overlap at the joints.
std::vector<Body> cylinderChain(int count) {
    std::vector<Body> bodies;
    auto at = [](int i) {
        const double t = 0.45 * i;
        return Point3d(3.0 * std::cos(t), 3.0 * std::sin(t), 0.25 * i);
    };
    for (int i = 0; i < count; ++i) {
        const Point3d p = at(i), q = at(i + 1);
        const Vector3d d = q - p;
        // The axis starts 0.15 d before p and is 1.3 d long, so it ends 0.15 d beyond q.
        bodies.push_back(Body::cylinder(Line3d(p - d * 0.15, d * 1.3), 0.35, 32));
    }
    return bodies;
}

} // namespace

std::vector<Case> comparisonCases(int maxPrism) {
    std::vector<Case> cases;
    // A maxPrism of 1000 gives 16, 64 and 256; one below 16 gives no prism case.
    for (int n = 16; n <= maxPrism && n <= 65536; n *= 4)
        cases.push_back(
            Case{"box-minus-prism-" + std::to_string(n), "difference", boxMinusPrism, n});
    for (int n = 16; n <= 512; n *= 2)
        cases.push_back(Case{"sphere-union-" + std::to_string(n), "union", offsetSpheres, n});
    cases.push_back(Case{"cylinder-chain-100", "chain", cylinderChain, 100});
    return cases;
}

} // namespace compare
