// Booleans of operands whose features lie a fraction of the tolerance to 1.5 tolerances apart:
// the coincidences are settled once per operation, so the results are valid in either operand
// order, and a face lifted by less than the tolerance gives what the unlifted one gives.
#include <cmath>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "sweep.h"

namespace {

using namespace Facetrix;
using namespace fixtures;
using solidchecks::kAnyEuler;

const int kMotions = 12;

// A unit cube and a box that runs from its middle out of it, its four sides d inside the
// cube's (the near-tolerance sweep's ShiftedBox).
Body unitCube() {
    return makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
}
Body boxBesideFaces(double d) {
    return makeBox(Point3d(0.5, d, d), Point3d(1.5, 1 + d, 1 - d));
}
// A box and a 24-sided prism that stands d above its bottom with four side edges d inside
// its sides (the near-tolerance sweep's TangentCylinder).
Body boxAroundCylinder() {
    return Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
}
Body cylinderInsideBox(double d) {
    return Body::cylinder(Line3d(Point3d(0, 0, -1 + d), Vector3d(0, 0, 3)), 1.0 - d, 24);
}
// A unit cube turned by 0.01 rad about the normal of its top through the top's centre, then
// lifted by d: its bottom and top lie d off the first cube's.
Body cubeTurnedAndLifted(double d) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    b.rotate(Line3d(Point3d(0.5, 0.5, 1), Vector3d(0, 0, 1)), 0.01);
    b.translate(Vector3d(0, 0, d));
    return b;
}

struct NearCase {
    const char* name;
    double d;
    Body (*first)();
    Body (*second)(double);
};

const NearCase kCases[] = {
    {"BoxBesideFaces", 3e-9, unitCube, boxBesideFaces},
    {"BoxBesideFaces", 9e-9, unitCube, boxBesideFaces},
    {"BoxBesideFaces", 1.1e-8, unitCube, boxBesideFaces},
    {"BoxBesideFaces", 1.4e-8, unitCube, boxBesideFaces},
    {"CylinderInsideBox", 3e-9, boxAroundCylinder, cylinderInsideBox},
    {"CylinderInsideBox", 9e-9, boxAroundCylinder, cylinderInsideBox},
    {"CubeTurnedAndLifted", 1e-9, unitCube, cubeTurnedAndLifted},
    {"CubeTurnedAndLifted", 1e-8, unitCube, cubeTurnedAndLifted},
};

TEST(NearCoincidentBoolean, FeaturesWithinOneAndAHalfTolerancesGiveValidBodiesInEitherOrder) {
    for (const NearCase& c : kCases) {
        for (int order = 0; order < 2; ++order) {
            const double d = c.d;
            const std::function<Body()> first = c.first;
            const std::function<Body()> second = [&c, d] { return c.second(d); };
            const PairCase pair{c.name,
                                order == 0 ? first : second,
                                order == 0 ? second : first,
                                {kAnyEuler, kAnyEuler, kAnyEuler},
                                {NAN, NAN, NAN},
                                // The results may touch themselves along an edge.
                                7};
            const SweepTally tally = sweepCase(pair, kMotions, 11u);
            EXPECT_EQ(tally.succeeded, tally.operations)
                << c.name << " d=" << d << (order ? " second first" : "") << tally.failureText();
        }
    }
}

TEST(NearCoincidentBoolean, SidesMovedIntoTheOtherPrismsSidesTurnNoParallelSide) {
    // Coaxial prisms of one radius, the second moved by 2.4e-8 across: seven of its sides lie
    // within 1.5 tolerances of the first's and are moved into them, the next ones would be
    // turned against the first's parallel sides by 2e-8 rad (the difference came back empty).
    // The operations may throw, but never return a wrong volume.
    const PairCase pair{"CoaxialPrismsMovedAcross",
                        [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 0, 2); },
                        [] {
                            Body b = makePrism(Point3d(0, 0, 0), 1.0, 12, 1, 3);
                            b.translate(Vector3d(0.6, -0.48, 0.64) * 2.4e-8);
                            return b;
                        },
                        {kAnyEuler, kAnyEuler, kAnyEuler}};
    const SweepTally tally = sweepCase(pair, 20, 3u);
    EXPECT_EQ(tally.failures.count("volume"), 0u);
    EXPECT_EQ(tally.failures.count("invalid"), 0u);
}

TEST(NearCoincidentBoolean, AFaceLiftedWithinTheToleranceGivesTheUnliftedVolume) {
    // The common part of the unlifted cubes: the octagon of two unit squares turned by 0.01
    // rad against each other, one unit high.
    const double unlifted = 2.0 / (1.0 + std::sin(0.01) + std::cos(0.01));
    for (double lift : {1e-9, 1e-8}) {
        Body a = unitCube(), b = cubeTurnedAndLifted(lift);
        const Body r = a * b;
        EXPECT_EQ(r.isValid(), 1) << lift;
        EXPECT_NEAR(r.volume(), unlifted, 1e-12) << lift;
    }
}

} // namespace
