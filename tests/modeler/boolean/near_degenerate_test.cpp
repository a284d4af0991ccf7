// Booleans of bodies whose features nearly coincide: the results the engine returns pass the
// validity test and keep the volume identities.
#include <cmath>

#include <gtest/gtest.h>
#include "body_fixtures.h"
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

// The volume of a + b, a * b or a - b (op 0, 1, 2) of the turned cubes, expected to be a valid
// body; 0 (and a failure) where the operation throws.
double validVolume(const Vector3d& axis, int degrees, int op) {
    TurnedCubes c(axis, degrees);
    try {
        Body r = op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
        EXPECT_EQ(r.isValid(), 1) << degrees << " " << op;
        return r.volume();
    } catch (ErrorCode code) {
        ADD_FAILURE() << degrees << " " << op << " throws " << code;
        return 0.0;
    }
}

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

TEST(NearDegenerateBoolean, CubesTurnedAboutANearlyAxisParallelLineGiveTheirClosedFormVolumes) {
    // Turned 20 degrees about (0, 1, 1.745e-4), the faces at y = 1 meet at an angle of 6e-5:
    // a vertex within gEpsAbs of the other face's plane may lie 1.7e-4 off the line where the
    // planes meet, and taking it for a point of that line joined edges that are not one segment.
    const Vector3d axis(0, 1, 1.745e-4);
    const double expected[3] = {1.29978670622137, 0.700213293778632, 0.299786706221369};
    for (int op = 0; op < 3; ++op) {
        TurnedCubes c(axis, 20);
        Body r = op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
        EXPECT_EQ(r.isValid(), 1) << op;
        EXPECT_NEAR(r.volume(), expected[op], 1e-9) << op;
    }
}

TEST(NearDegenerateBoolean, CubesTurnedByEveryOddDegreeAboutNearlyTheSameAxisStayValid) {
    // The shared corner's edges leave it nearly parallel; their far ends lie far apart.
    for (double t : {1e-2, 1e-3, 1.745e-4}) {
        for (int degrees = 1; degrees < 180; degrees += 2) {
            for (int op = 0; op < 3; ++op) {
                TurnedCubes c(Vector3d(0, 1, t), degrees);
                try {
                    Body r = op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
                    EXPECT_EQ(r.isValid(), 1) << t << " " << degrees << " " << op;
                } catch (ErrorCode code) {
                    ADD_FAILURE() << t << " " << degrees << " " << op << " throws " << code;
                }
            }
        }
    }
}

TEST(NearDegenerateBoolean, CubesTurnedAboutAnAxisTenMicroradiansOffAnEdgeStayValid) {
    // Near 90 degrees the union's face from the turned cube's bottom ran out along the edge
    // where the two top faces meet and straight back, a spike outside the face; at 1 degree the
    // engine still throws. No result is an invalid body, and the volumes add up.
    for (int degrees = 1; degrees < 180; degrees += 2) {
        double volume[3];
        int valid = 0;
        for (int op = 0; op < 3; ++op) {
            TurnedCubes c(Vector3d(0, 1, 1e-5), degrees);
            try {
                Body r = op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
                EXPECT_EQ(r.isValid(), 1) << degrees << " " << op;
                volume[op] = r.volume();
                ++valid;
            } catch (ErrorCode code) {
                EXPECT_EQ(degrees, 1) << op << " throws " << code;
            }
        }
        if (valid == 3) {
            EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-7) << degrees;
            EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-7) << degrees;
        }
    }
}

TEST(NearDegenerateBoolean, FacesMeetingAtATenthOfAMicroradianJoinNoSegmentTwice) {
    // Turned 9 or 11 degrees about (0, 1, 1e-6), the cubes' tops meet at about 1.7e-7 rad. The
    // turned corner, 1e-14 below the first top and 15 tolerances outside it, was taken for a
    // point of that top: the short cut from it to the shared axis was joined by three face
    // pairs (1005). About the edge along y the intersection has the volume (1 - sin a) / cos a.
    for (int degrees : {9, 11}) {
        const double a = degrees * kPi / 180;
        const double volume[3] = {validVolume(Vector3d(0, 1, 1e-6), degrees, 0),
                                  validVolume(Vector3d(0, 1, 1e-6), degrees, 1),
                                  validVolume(Vector3d(0, 1, 1e-6), degrees, 2)};
        EXPECT_NEAR(volume[1], (1 - std::sin(a)) / std::cos(a), 1e-5) << degrees;
        EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-7) << degrees;
        EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-7) << degrees;
    }
}

TEST(NearDegenerateBoolean, ANeedleAlongANearlyCommonEdgeIsReportedNotReturned) {
    // Turned 135..179 degrees about (0, 1, 1e-6), the cubes share little more than the edge
    // along y: the intersection is a needle whose faces are too thin for a plane. The engine
    // may give a valid body or throw, never return a body the validity test rejects.
    for (int degrees = 135; degrees < 180; degrees += 2) {
        TurnedCubes c(Vector3d(0, 1, 1e-6), degrees);
        try {
            Body r = c.a * c.b;
            EXPECT_EQ(r.isValid(), 1) << degrees;
        } catch (ErrorCode) {
            // Reported: allowed for a needle thinner than a plane can be found for.
        }
    }
}

} // namespace

namespace {

// A unit cube turned by angle about an axis through its centre (not turned for a zero angle).
Body cubeTurnedAboutItsCentre(const Vector3d& axis, double angle) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    if (angle != 0.0)
        b.rotate(Line3d(Point3d(0.5, 0.5, 0.5), axis), angle);
    return b;
}

} // namespace

TEST(NearDegenerateBoolean, UnionsOfThreeSlightlyTurnedCubesAreValid) {
    // A cube united with a copy turned by angle about axis1 and one turned by twice that about
    // axis2. The results were rejected by the validity test: a face whose area vector tilted
    // its plane 5e-8 away from corners all within 2.6e-9 of one plane, two darts whose sharp
    // tip, met before the inner corner, took the triangulation's diagonal, and a sliver of
    // width 7e-6 whose corner lies 8.7e-9 off the line of its neighbours.
    const struct {
        double angle;
        Vector3d axis1, axis2;
    } cases[] = {
        {8.6831800032382406e-04,
         {0.81147104222597433, -0.41399131014124324, 7.3779857653555325e-05},
         {-0.71142107933114174, -0.18514997183545567, -0.26479746293617357}},
        {4.9992061778966422e-05,
         {0.9226396312301286, -0.11114896607223856, -0.98422424539777298},
         {0.40943576398185244, 0.6950695568183427, -0.88812350485453195}},
        {-7.8430335549042781e-05,
         {0.7277653700211697, 0.00061509615074961665, -0.30817312967738286},
         {-0.46027116271844448, -0.0047803610413892361, 0.64485016653455585}},
        {-2.6085831586851739e-05,
         {-0.65577141165823349, 0.00064484449670065835, 0.87462750849961113},
         {0.47752980020921409, -0.32559108061241304, 0.67373579988359511}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto a = [&] { return cubeTurnedAboutItsCentre(c.axis1, 0.0); };
        const auto b = [&] { return cubeTurnedAboutItsCentre(c.axis1, c.angle); };
        const auto d = [&] { return cubeTurnedAboutItsCentre(c.axis2, 2.0 * c.angle); };
        Body r = a();
        r += b();
        r += d();
        EXPECT_EQ(r.isValid(), 1);
        // Inclusion and exclusion: the union from the volumes of the pairwise and the triple
        // intersections.
        Body ab = a() * b();
        const double expected =
            3.0 - ab.volume() - (a() * d()).volume() - (b() * d()).volume() + (ab * d()).volume();
        EXPECT_NEAR(r.volume(), expected, 1e-8);
    }
}

TEST(NearDegenerateBoolean, ALoopTouchingItselfThatNoTriangulationCoversIsReportedNotReturned) {
    // A box against one shifted by 1.1 tolerances (the sweep's ShiftedBox), under the sweep's
    // first random motions: some results held a face whose loop touched itself at the ends of
    // strips about a tolerance wide, which the triangulation covered twice. Each operation
    // gives a valid body or reports the result's geometry, never an invalid body.
    const double d = 1.1e-8;
    unsigned seed = 5u;
    for (int m = 0; m < 21; ++m) {
        const Transf3d t = fixtures::randomRigidMotion(seed);
        for (int op = 0; op < 3; ++op) {
            Body a = fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
            Body b = fixtures::makeBox(Point3d(0.5, d, d), Point3d(1.5, 1 + d, 1 - d));
            a.transform(t);
            b.transform(t);
            try {
                Body r = a.boolOper(b, BoolOperType(op));
                EXPECT_EQ(r.isValid(), 1) << m << " " << op;
            } catch (ErrorCode) {
            }
        }
    }
}
