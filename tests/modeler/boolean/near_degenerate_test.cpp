// Booleans of bodies whose features nearly coincide: the results the engine returns pass the
// validity test and keep the volume identities.
#include <gtest/gtest.h>
#include "facetrix.h"

using namespace Facetrix;

namespace {

// Two unit cubes sharing the corner at the origin, the second turned about an axis through it.
struct TurnedCubes {
    Body a, b;
    TurnedCubes(const Vector3d& axis, double degrees) {
        a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
        b = a.copy();
        b.rotate(Line3d(Point3d(0, 0, 0), axis), degrees * kPi / 180);
    }
};

TEST(NearDegenerateBoolean, MergedFacesStayWithinTheToleranceOfTheirPlane) {
    // Turned 89 degrees about an axis 1e-4 off the y axis, the cubes' faces along the shared
    // corner are parallel within the angle tolerance but part by more than gEpsAbs across the
    // face: merging them made a face the validity test rejects.
    const Vector3d axis(0, 1, 1.745e-4);
    double volume[3];
    for (int op = 0; op < 3; ++op) {
        TurnedCubes c(axis, 89);
        Body r = op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
        EXPECT_EQ(r.isValid(), 1) << op;
        volume[op] = r.volume();
    }
    EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-9);
    EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-9);
    EXPECT_GT(volume[1], 1e-3);
}

} // namespace
