// Booleans of bodies whose features nearly coincide: the results the engine returns pass the
// validity test and keep the volume identities.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "facetrix.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::outcomeOf;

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
    const auto [r, code] = outcomeOf([&] {
        return op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
    });
    if (code != eOk) {
        ADD_FAILURE() << degrees << " " << op << " throws " << code;
        return 0.0;
    }
    EXPECT_EQ(r.isValid(), 1) << degrees << " " << op;
    return r.volume();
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

// The odd turns (degrees) from `from` to `to` but those of `except`.
std::set<int> oddTurns(int from, int to, const std::set<int>& except = {}) {
    std::set<int> turns;
    for (int degrees = from; degrees <= to; degrees += 2)
        if (!except.count(degrees))
            turns.insert(degrees);
    return turns;
}

TEST(NearDegenerateBoolean, CubesTurnedByEveryOddDegreeAboutNearlyTheSameAxisStayValid) {
    // The shared corner's edges leave it nearly parallel; their far ends lie far apart. At the
    // tilt t the turned cube's edge along the axis leaves the first cube's at about t rad: at 1e-7
    // it runs within the tolerance of it for a tenth of its length or more. Near 0 degrees the
    // far ends of those edges lie within the tolerance of each other, and the turned cube's
    // corner goes onto the first cube's, bending the faces about it. At tilts from 1e-8 to 3e-7
    // and wide turns the tops (and the bottoms) meet at an angle below a microradian, an edge of
    // each lies within the tolerance of the other's plane, and moving it there would turn its
    // face: some operations still throw (the turns listed). None returns an invalid body (at
    // 3e-8 and 147 to 159 degrees the intersection is a needle of no volume, which the result
    // check reports). Every other operation gives a valid body, and the volumes add up to
    // within 3e-8. Prints the outcome per tilt.
    const struct {
        double t;
        std::set<int> throwing; // the turns (degrees) at which some operation throws
    } tilts[] = {{1e-2, {}},
                 {1e-3, {}},
                 {1.745e-4, {}},
                 {1e-5, {}},
                 {1e-6, {}},
                 {3e-7, oddTurns(91, 179)},
                 {1e-7, oddTurns(167, 179)},
                 {3e-8, oddTurns(125, 179, {127, 133, 139})},
                 {1e-8, oddTurns(99, 179)}};
    for (const auto& tilt : tilts) {
        int valid = 0;
        std::string failing;
        for (int degrees = 1; degrees < 180; degrees += 2) {
            double volume[3] = {0.0, 0.0, 0.0};
            std::string cell;
            for (int op = 0; op < 3; ++op) {
                TurnedCubes c(Vector3d(0, 1, tilt.t), degrees);
                const auto [r, code] = outcomeOf([&] {
                    return op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
                });
                if (code != eOk) {
                    cell += (op ? "/" : "") + std::to_string(code);
                    continue;
                }
                EXPECT_EQ(r.isValid(), 1) << tilt.t << " " << degrees << " " << op;
                volume[op] = r.volume();
                cell += op ? "/v" : "v";
                ++valid;
            }
            if (cell == "v/v/v") {
                EXPECT_NEAR(volume[0] + volume[1], 2.0, 3e-8) << tilt.t << " " << degrees;
                EXPECT_NEAR(volume[2] + volume[1], 1.0, 3e-8) << tilt.t << " " << degrees;
            } else {
                failing += " " + std::to_string(degrees) + ":" + cell;
            }
            EXPECT_TRUE(cell == "v/v/v" || tilt.throwing.count(degrees))
                << tilt.t << " " << degrees << " " << cell;
        }
        std::printf("cubes turned about (0, 1, %g): %d of 270 valid;%s\n", tilt.t, valid,
                    failing.c_str());
    }
}

TEST(NearDegenerateBoolean, CubesTurnedAboutAnAxisTenMicroradiansOffAnEdgeStayValid) {
    // Near 90 degrees the union's face from the turned cube's bottom ran out along the edge
    // where the two top faces meet and straight back, a spike outside the face. Every operation
    // gives a valid body, and the volumes add up.
    for (int degrees = 1; degrees < 180; degrees += 2) {
        double volume[3];
        int valid = 0;
        for (int op = 0; op < 3; ++op) {
            TurnedCubes c(Vector3d(0, 1, 1e-5), degrees);
            const auto [r, code] = outcomeOf([&] {
                return op == 0 ? c.a + c.b : op == 1 ? c.a * c.b : c.a - c.b;
            });
            if (code != eOk) {
                ADD_FAILURE() << degrees << " " << op << " throws " << code;
                continue;
            }
            EXPECT_EQ(r.isValid(), 1) << degrees << " " << op;
            volume[op] = r.volume();
            ++valid;
        }
        if (valid == 3) {
            EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-7) << degrees;
            EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-7) << degrees;
        }
    }
}

TEST(NearDegenerateBoolean, FacesMeetingAtATenthOfAMicroradianJoinNoSegmentTwice) {
    // Turned a degrees about (0, 1, t), the cubes' tops meet at about t sin a rad, and so do
    // their bottoms; the turned corner lies t sin a from the first cube's top corner and a
    // fraction of the tolerance below its top. At 9 and 11 degrees about (0, 1, 1e-6) it was
    // taken for a point of the first top, and the short cut from it to the shared axis was
    // joined by three face pairs (1005). At 1 degree about (0, 1, 1e-5) and 3 to 7 degrees
    // about (0, 1, 1e-6) it was merged with that corner, 5 to 17 tolerances away (1005); kept
    // apart, the tops' edges along the shared axis were split at far points (3), the turned
    // top was taken for one on the first and dropped its cube from the union, and the first
    // top's piece with a corner of the turned cube on it came out off its fitted plane. At 1
    // degree about (0, 1, 1e-6) the turned corner, 1.75 tolerances from the first cube's, was
    // joined with it by the pair of the two tops only, which stay within 2 tolerances of each
    // other (1005). About the edge along y the intersection has the volume (1 - sin a) / cos a.
    const struct {
        double t;
        int degrees;
    } cases[] = {{1e-5, 1}, {1e-6, 1}, {1e-6, 3}, {1e-6, 5}, {1e-6, 7}, {1e-6, 9}, {1e-6, 11}};
    for (const auto& c : cases) {
        const Vector3d axis(0, 1, c.t);
        const double a = c.degrees * kPi / 180;
        const double volume[3] = {validVolume(axis, c.degrees, 0), validVolume(axis, c.degrees, 1),
                                  validVolume(axis, c.degrees, 2)};
        EXPECT_NEAR(volume[1], (1 - std::sin(a)) / std::cos(a), 1e-5) << c.t << " " << c.degrees;
        EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-7) << c.t << " " << c.degrees;
        EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-7) << c.t << " " << c.degrees;
    }
}

TEST(NearDegenerateBoolean, SideFacesCrossingAtAFewMicroradiansAreNotTakenForCoplanar) {
    // A unit cube against a copy turned by a about the top face's normal through its centre,
    // then lifted: each side face crosses its copy at the angle a along a vertical line through
    // its middle, and their far corners part by a / 2 (5 to 500 tolerances). With normals that
    // close the loops along those lines were classified as lying on the other face and passed
    // that class to the bottom faces, which are inside (1016). The intersection is the octagon
    // of area 2 / (1 + sin a + cos a) times the height left by the lift. The difference keeps
    // wedges of the angle a between the crossing faces: thin, but they part by up to 500
    // tolerances, so they are not faces folded onto each other.
    for (double angle : {1e-7, 1e-6, 1e-5}) {
        for (double lift : {0.0, 2e-8, 1e-6, 1e-3}) {
            Body a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
            Body b = a.copy();
            b.rotate(Line3d(Point3d(0.5, 0.5, 1), Vector3d(0, 0, 1)), angle);
            b.translate(Vector3d(0, 0, lift));
            const double common = 2.0 * (1.0 - lift) / (1.0 + std::sin(angle) + std::cos(angle));
            for (int op = 0; op < 3; ++op) {
                Body x = a.copy(), y = b.copy();
                Body r = op == 0 ? x + y : op == 1 ? x * y : x - y;
                EXPECT_EQ(r.isValid(), 1) << angle << " " << lift << " " << op;
                const double expected = op == 0 ? 2.0 - common : op == 1 ? common : 1.0 - common;
                EXPECT_NEAR(r.volume(), expected, 1e-9) << angle << " " << lift << " " << op;
            }
        }
    }
}

TEST(NearDegenerateBoolean,
     CubesTurnedByTenthsOfAMicroradianAboutACornerCutTheirNearlyCoplanarFaces) {
    // A unit cube against a copy turned by a about (1, 2, 3) through the shared corner, then
    // shifted along (1, 1, 1): each face crosses its copy at about a along a line from a corner.
    // Below 1e-6 rad, points within gEpsAbs * 1e-6 of a plane are on it by rounding alone, up
    // to 10 tolerances from the line: at 1e-7 rad the turned corner (-8e-8, 1, 2.7e-8) and the
    // first cube's vertex (0, 1, 2.7e-8) fell at one key of the y = 1 faces' line, the pair was
    // left uncut, and the loop on each side of that line got two classes (1016); shifted by
    // 1e-9 or 1e-8, the two lay 5.8e-10 or 5.8e-9 off the other plane, with the same result
    // (1016 at 1e-7 rad, 3 at 1e-6). Unshifted, the difference holds wedges of the angle a
    // whose volume is a * 49 / (18 sqrt 14) to first order; the faces' tolerance bands leave
    // about 2e-9 of it to the rounding. Shifted by 1e-8 at 1e-7 rad, the cut of the turned top
    // ran 8e-9 under the first cube's top edge over 0.26 without being joined to it (1016); that
    // edge now takes the cut's end, 8e-9 off its line, which leaves the two operations' volumes
    // 2e-9 apart. (The shifted unions are left: a sliver of the turned cube's x = 1 face, 8e-8
    // wide, with a corner 1e-9 off its plane, fails the result check's planarity, and at 1e-7
    // rad shifted 1e-8 a strip of it 5 to 8 tolerances wide its triangulation.)
    const struct {
        double angle;
        double shift;
        int firstOp;     // 0: a + b, a * b and a - b; 1: a * b and a - b
        double identity; // how far (a - b) + (a * b) may lie from 1
    } cases[] = {{1e-7, 0.0, 0, 1e-12},
                 {1e-7, 1e-9, 1, 1e-12},
                 {1e-7, 1e-8, 1, 3e-9},
                 {1e-6, 1e-9, 1, 1e-12},
                 {1e-6, 1e-8, 1, 1e-12}};
    for (const auto& c : cases) {
        Body a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
        Body b = a.copy();
        b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, 2, 3)), c.angle);
        b.translate(Vector3d(1, 1, 1) * (c.shift / std::sqrt(3.0)));
        double volume[3] = {0.0, 0.0, 0.0};
        for (int op = c.firstOp; op < 3; ++op) {
            Body x = a.copy(), y = b.copy();
            Body r = op == 0 ? x + y : op == 1 ? x * y : x - y;
            EXPECT_EQ(r.isValid(), 1) << c.angle << " " << c.shift << " " << op;
            volume[op] = r.volume();
        }
        EXPECT_NEAR(volume[2] + volume[1], 1.0, c.identity) << c.angle << " " << c.shift;
        if (c.shift == 0.0) {
            EXPECT_NEAR(volume[2], c.angle * 49.0 / (18.0 * std::sqrt(14.0)), 3e-9) << c.angle;
            EXPECT_NEAR(volume[0] + volume[1], 2.0, 3e-9) << c.angle;
        }
    }
}

TEST(NearDegenerateBoolean, ANeedleAlongANearlyCommonEdgeIsAValidBody) {
    // Turned 135..179 degrees about (0, 1, 1e-6), the cubes share little more than the edge
    // along y: the intersection is a needle whose end faces, a hundred tolerances across, have
    // areas below 5e-13 and still their planes.
    for (int degrees = 135; degrees < 180; degrees += 2) {
        TurnedCubes c(Vector3d(0, 1, 1e-6), degrees);
        Body sum = c.a.copy() + c.b.copy(), common = c.a.copy() * c.b.copy(), rest = c.a - c.b;
        EXPECT_EQ(common.isValid(), 1) << degrees;
        EXPECT_EQ(sum.isValid(), 1) << degrees;
        EXPECT_EQ(rest.isValid(), 1) << degrees;
        EXPECT_NEAR(sum.volume() + common.volume(), 2.0, 1e-9) << degrees;
        EXPECT_NEAR(rest.volume() + common.volume(), 1.0, 1e-9) << degrees;
    }
}

TEST(NearDegenerateBoolean, CubesWithCornersAFractionOfTheToleranceApartKeepTheirWedges) {
    // A unit cube against a copy turned by a about (1, 2, 3) through the shared corner, then
    // shifted by s along (1, 1, 1): the turned back's corner lies a fraction of the tolerance off
    // the first back's plane, at the key of that face pair's line where a point 80 tolerances
    // away lies. The pair was left uncut: the intersection threw 3, and the union and the
    // difference lost the wedge between the backs (1.5e-8 at 1e-6 rad, 1.5e-6 at 1e-4). A shift
    // that small moves the union by less than 1e-9 from the unshifted one.
    const struct {
        double angle, shift;
    } cases[] = {{1e-6, 1e-9}, {1e-6, 1e-8}, {1e-5, 1e-9}, {1e-5, 1e-8}, {1e-4, 1e-8}};
    for (const auto& c : cases) {
        double volume[2][3];
        for (int shifted = 0; shifted < 2; ++shifted) {
            Body a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
            Body b = a.copy();
            b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, 2, 3)), c.angle);
            b.translate(Vector3d(1, 1, 1) * (shifted * c.shift / std::sqrt(3.0)));
            for (int op = 0; op < 3; ++op) {
                Body x = a.copy(), y = b.copy();
                Body r = op == 0 ? x + y : op == 1 ? x * y : x - y;
                EXPECT_EQ(r.isValid(), 1) << c.angle << " " << c.shift << " " << op;
                volume[shifted][op] = r.volume();
            }
        }
        EXPECT_NEAR(volume[1][0], volume[0][0], 1e-9) << c.angle << " " << c.shift;
        EXPECT_NEAR(volume[1][0] + volume[1][1], 2.0, 2e-9) << c.angle << " " << c.shift;
        EXPECT_NEAR(volume[1][2] + volume[1][1], 1.0, 1e-9) << c.angle << " " << c.shift;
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
    // width 7e-6 whose corner lies 8.7e-9 off the line of its neighbours. The last three threw
    // 1016: the third cube's side crosses the two sides of a wedge of the first union 5e-9
    // apart, and (twice) a cut between faces 1.8e-5 rad apart runs nearly across their line.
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
        {4.9138516860323998e-04,
         {0.46741308365881085, 0.46806133224406477, -0.71285207990118149},
         {-0.26274605557266983, 0.89902165125050559, 0.671323224303918}},
        {1.3351438607116074e-05,
         {-0.23925417225760681, -0.66078747567421248, 0.66401471920542643},
         {-0.4367745181794469, 0.25967691637718526, 0.23229134225837278}},
        {7.3662173284139154e-06,
         {0.57578651522599866, -0.11820209136131909, -0.58077232378416666},
         {-0.93699913708470506, 0.17388386921675814, 0.94158531395068534}},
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

TEST(NearDegenerateBoolean, CubesWhoseEdgesPassWithinTheToleranceOfEachOtherStayValid) {
    // A cube and a copy turned by angle about axis through its centre: edges of the two cross
    // nearly square 1.2e-9 to 8.2e-9 apart, hundreds of tolerances or more from their ends, and
    // each face pair about such a crossing placed it on its own. Every operation gives a valid
    // body, and the volumes add up.
    const struct {
        double angle;
        Vector3d axis;
    } cases[] = {
        {-3.1368494033813481e-05, {0.38194084167480469, 0.93539047241210938, -0.38137388229370117}},
        {6.5399289131164555e-05, {0.96053779125213623, 0.77365994453430176, -0.77360403537750244}},
        {9.5717823505401612e-04, {0.56540000438690186, 0.56540799140930176, 0.56148231029510498}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        double volume[3];
        for (int op = 0; op < 3; ++op) {
            Body a = cubeTurnedAboutItsCentre(c.axis, 0.0);
            Body b = cubeTurnedAboutItsCentre(c.axis, c.angle);
            Body r = op == 0 ? a + b : op == 1 ? a * b : a - b;
            EXPECT_EQ(r.isValid(), 1) << op;
            volume[op] = r.volume();
        }
        EXPECT_NEAR(volume[0] + volume[1], 2.0, 1e-8);
        EXPECT_NEAR(volume[2] + volume[1], 1.0, 1e-8);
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
            const auto [r, code] = outcomeOf([&] { return a.boolOper(b, BoolOperType(op)); });
            if (code == eOk) {
                EXPECT_EQ(r.isValid(), 1) << m << " " << op;
            }
        }
    }
}

TEST(NearDegenerateBoolean, BoxesStackedNearTheSnapReachKeepBothBoxes) {
    // Two unit boxes stacked along an axis with a gap of 1.5 to 1.6 tolerances, sides aligned,
    // under three of the sweep's rigid motions (rows of the transform below). The gap runs about
    // 0.61 of its length along one coordinate, so the corners above and below it lay within
    // gEpsAbs by that coordinate: two side faces meeting there joined the upper box's corner to
    // the lower one's, and the glued boxes came back valid with one box's volume (or none) for
    // the union, the difference or the intersection. At 1.5 tolerances rounding put three
    // corners of a face within the snap pass's reach and one beyond it, so none was moved, and
    // three were joined. Each operation throws or gives the right volume.
    const double motions[3][3][4] = {
        {{-0.7311847870006325, 0.33120345404005613, 0.59638333250584397, -4.3692940097626458},
         {-0.035082344993038889, 0.8548191881253574, -0.51773872240976337, 4.7407775962816237},
         {-0.68127676925654013, -0.39948520328623066, -0.61341139215597384, -1.0241643204786972}},
        {{0.73609587579977098, -0.2858782879323632, 0.61354418432532565, 2.9743902667993471},
         {-0.068128529937111201, 0.87053895080192056, 0.48736068629434964, 1.7269424633349462},
         {-0.67343994909655935, -0.40054405453776515, 0.62132366391058336, -1.7886839383056126}},
        {{0.65122117633629384, 0.72357441506621711, 0.22880350817405687, 2.0759580776666455},
         {-0.36623103062553741, 0.56371451411138418, -0.74033828672244351, -3.7061958733913825},
         {-0.664669701203636, 0.39832902535686254, 0.63209823276142896, -2.2567133460470048}},
    };
    const struct {
        int motion, axis;
        double gap;
    } cases[] = {{0, 2, 1.54e-8}, {0, 2, 1.57e-8}, {0, 2, 1.6e-8},
                 {1, 2, 1.57e-8}, {1, 2, 1.6e-8},  {2, 0, 1.5e-8}};
    const double expected[3] = {2.0, 1.0, 0.0}; // union, difference, intersection
    for (const auto& c : cases) {
        Transf3d t;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                t.mMatrix[r][k] = motions[c.motion][r][k];
        Point3d corner(0, 0, 0);
        corner[c.axis] = 1 + c.gap;
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(testing::Message() << c.motion << " " << c.gap << " " << op);
            Body a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
            Body b = Body::box(corner, Vector3d(1, 1, 1));
            a.transform(t);
            b.transform(t);
            const auto [r, code] = outcomeOf([&] { return a.boolOper(b, BoolOperType(op)); });
            if (code == eOk) {
                EXPECT_EQ(r.isValid(), 1);
                EXPECT_NEAR(r.volume(), expected[op], 1e-7);
            }
        }
    }
}

TEST(NearDegenerateBoolean, AnEdgeWhoseEndsWereBothTakenOffTheLineCrossesItInsideItself) {
    // Three cubes turned by a few microradians about axes nearly along a coordinate axis: a face
    // pair holds an edge whose ends both lie 1e-23 from the other plane, one taken off the line
    // to one side (the farther of two corners at one key) and the other to the other side. Its
    // crossing, found from the ends' distances alone, lay at infinity, and the crossing list never
    // ended its search. The union ends with a valid body or one of the engine's codes.
    const double angle = -3.801901643962897e-06;
    const Vector3d axis1(-0.97449636459350586, 0.043604016304016113, -0.89796018600463867);
    const Vector3d axis2(-0.00063773310184478762, 0.76800012588500977, -0.043100357055664062);
    const auto [r, code] = outcomeOf([&] {
        Body u = cubeTurnedAboutItsCentre(axis1, 0.0);
        u += cubeTurnedAboutItsCentre(axis1, angle);
        u += cubeTurnedAboutItsCentre(axis2, 2.0 * angle);
        return u;
    });
    if (code == eOk) {
        EXPECT_EQ(r.isValid(), 1);
    } else {
        EXPECT_GT(int(code), 1000);
    }
}

TEST(NearDegenerateBoolean, ACubeUnitedWithATurnedCopyLessATwinTurnedByRoundingIsManifold) {
    // (a + b) - c, b the unit cube turned by 1 degree about the z axis through the shared
    // corner and c the same turned by a further 6.7e-13 degrees about y: b - c is a sliver
    // under b's bottom at most 1.2e-14 thick, which meets a - b along b's bottom edge from the
    // origin to (sin 1, cos 1, 0). Thinner than the tolerance, it is no piece of the result:
    // that is a - b, one closed 2-manifold, of volume 1 - (1 - sin a) / cos a.
    const double a = kPi / 180;
    for (double z : {a, -a}) {
        for (double y : {6.7e-13 * a, -6.7e-13 * a}) {
            SCOPED_TRACE(testing::Message() << z << " " << y);
            const Body cube = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
            Body turned = cube.copy();
            turned.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), z);
            Body twin = turned.copy();
            twin.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 1, 0)), y);
            Body r = (cube.copy() + turned) - twin;
            EXPECT_TRUE(solidchecks::checkBody(r, 2));
            EXPECT_NEAR(r.volume(), 1.0 - (1.0 - std::sin(a)) / std::cos(a), 1e-12);
        }
    }
}
