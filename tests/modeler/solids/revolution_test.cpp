// The revolutions about a profile's end points and about a free axis: steps, caps, seams,
// surfaces, orientation, volumes by the facetted form of Pappus' rule, and errors.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include "facetrix.h"
#include "solid_checks.h"
#include "sweep_profiles.h"

using namespace Facetrix;
using namespace sweepprofiles;

namespace {

// The rectangle x 0..2, y 0..1 with the axis along its edge on the x axis, first and last
// points on the axis.
const std::vector<Point3d> kOnAxis = {Point3d(0, 0, 0), Point3d(0, 1, 0), Point3d(2, 1, 0),
                                      Point3d(2, 0, 0)};

Body endpoint(std::vector<Point3d> const& p, double angle, int approx,
              PolygonVertexData** data = nullptr) {
    return Body::endpointRevolution(p.data(), data, int(p.size()), Vector3d::kNull, angle, approx);
}

// The volume of the ring swept by `steps` of `approx` equal turns from the annulus r1..r2 of
// height h: each step is a wedge of the regular approx-gon.
double facettedRing(int steps, int approx, double r1, double r2, double h) {
    return 0.5 * steps * std::sin(kTwoPi / approx) * (r2 * r2 - r1 * r1) * h;
}

} // namespace

TEST(EndpointRevolution, FullTurnIsACylinderWithoutCaps) {
    for (double angle : {kTwoPi, kTwoPi - 1e-11}) {
        Body b = endpoint(kOnAxis, angle, 16);
        EXPECT_EQ(b.faceCount(), 3 * 16);
        EXPECT_EQ(b.vertexCount(), 2 + 2 * 16);
        EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, facettedRing(16, 16, 0, 1, 2), 1e-9));
        EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 1);
        EXPECT_EQ(countFacesWithSurface(b, Surface::eCylinder), 16);
        EXPECT_EQ(countFacesWithoutSurface(b), 2 * 16); // the discs at both ends
    }
}

TEST(EndpointRevolution, HalfTurnMakesHalfTheStepsAndTwoCaps) {
    Body b = endpoint(kOnAxis, kPi, 16);
    EXPECT_EQ(b.faceCount(), 3 * 8 + 2);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, facettedRing(8, 16, 0, 1, 2), 1e-9));
    int convex = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        convex += f->isFlagOn(kConvexFaceFlag) ? 1 : 0;
    EXPECT_EQ(convex, 3 * 8);
}

TEST(EndpointRevolution, OrientsTheSolidOutwardWhicheverWayTheProfileRuns) {
    const std::vector<Point3d> reversed = {Point3d(2, 0, 0), Point3d(2, 1, 0), Point3d(0, 1, 0),
                                           Point3d(0, 0, 0)};
    for (double angle : {kPi / 2, 3.0, kTwoPi}) {
        EXPECT_TRUE(solidchecks::isSoundSolid(endpoint(reversed, angle, 12), 2,
                                              endpoint(kOnAxis, angle, 12).volume(), 1e-9));
    }
}

TEST(EndpointRevolution, HalfDiscGivesASphere) {
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 16);
    PolygonVertexData* data[2] = {&arc, nullptr};
    const std::vector<Point3d> p = {Point3d(-1, 0, 0), Point3d(1, 0, 0)};
    // Two points fit no plane: the normal is given.
    Body b = Body::endpointRevolution(p.data(), data, 2, Vector3d(0, 0, 1), kTwoPi, 16);
    // The half circle in 8 chords (16 to the full circle), each turned into a frustum.
    std::vector<std::pair<double, double>> profile;
    for (int k = 0; k <= 8; ++k)
        profile.push_back({std::sin(kPi * k / 8), std::cos(kPi * k / 8)});
    EXPECT_TRUE(solidchecks::isSoundSolid(
        b, 2, facetedvolumes::facetedRevolutionVolume(16, profile), 1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eSphere), 1);
    EXPECT_EQ(countFacesWithoutSurface(b), 0);
}

TEST(EndpointRevolution, PiecesGetTorusConeAndCylinder) {
    // Across the axis, along it, a quarter arc off the axis, oblique back to the axis.
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(1, 2, 0), Vector3d(0, 0, 1)), 1.0), 8);
    PolygonVertexData* data[5] = {nullptr, nullptr, &arc, nullptr, nullptr};
    const std::vector<Point3d> p = {Point3d(0, 0, 0), Point3d(0, 1, 0), Point3d(1, 1, 0),
                                    Point3d(2, 2, 0), Point3d(3, 0, 0)};
    Body b = endpoint(p, kTwoPi, 16, data);
    // The quarter arc in 2 chords (8 to the full circle); (distance from the axis, along it).
    const double r = std::sqrt(0.5);
    EXPECT_TRUE(
        solidchecks::isSoundSolid(b, 2,
                                  facetedvolumes::facetedRevolutionVolume(
                                      16, {{0, 0}, {1, 0}, {1, 1}, {2 - r, 1 + r}, {2, 2}, {0, 3}}),
                                  1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eTorus), 1);
    EXPECT_EQ(countSurfaces(b, Surface::eCone), 1);
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 1);
    EXPECT_EQ(countFacesWithoutSurface(b), 16);
}

TEST(EndpointRevolution, RefusesBadInput) {
    const std::vector<Point3d> crossing = {Point3d(0, 0, 0), Point3d(0, 1, 0), Point3d(3, 1, 0),
                                           Point3d(2, -1, 0), Point3d(1, 0, 0)};
    const testcodes::ThrowCase cases[] = {
        {"approx3", [&] { endpoint(kOnAxis, kPi, 3); }, eApproximationMustBeAtLeastFour},
        {"zero", [&] { endpoint(kOnAxis, 0.0, 8); }, eAngleMustNotBeZero},
        {"negative", [&] { endpoint(kOnAxis, -1.0, 8); }, eAngleMustNotBeZero},
        {"nullPoints",
         [&] { Body::endpointRevolution(nullptr, nullptr, 4, Vector3d::kNull, 1.0, 8); },
         eProfilePolygonPointerIsNull},
        {"noPoints",
         [&] { Body::endpointRevolution(kOnAxis.data(), nullptr, 0, Vector3d::kNull, 1.0, 8); },
         eProfilePolygomNustContainAtLeastOnePoint},
        {"crossing", [&] { endpoint(crossing, kPi, 8); }, eAxisOfRevolutionIntersectsPolygon},
    };
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
}

namespace {

// The square x 1..2, z 0..1 in the plane y = offset; turned about the z axis.
std::vector<Point3d> radialSquare(double offset = 0.0) {
    return {Point3d(1, offset, 0), Point3d(2, offset, 0), Point3d(2, offset, 1),
            Point3d(1, offset, 1)};
}

const Line3d kZAxisLine(Point3d(0, 0, 0), Vector3d(0, 0, 1));

Body axisTurn(std::vector<Point3d> const& p, double angle, int approx,
              Line3d const& axis = kZAxisLine) {
    return Body::axisRevolution(p.data(), nullptr, int(p.size()), Vector3d::kNull, axis, angle,
                                approx);
}

} // namespace

TEST(AxisRevolution, FullTurnIsARingOfPappusVolume) {
    Body b = axisTurn(radialSquare(), kTwoPi, 16);
    EXPECT_EQ(b.faceCount(), 4 * 16);
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 0);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 0, facettedRing(16, 16, 1, 2, 1), 1e-9));
    // Finely facetted, the ring approaches Pappus' rule: area 1 times the centroid's circle.
    Body fine = axisTurn(radialSquare(), kTwoPi, 512);
    EXPECT_NEAR(fine.volume(), kTwoPi * 1.5, 1e-3);
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 2);
    EXPECT_EQ(countFacesWithoutSurface(b), 2 * 16); // the rings across the axis
}

TEST(AxisRevolution, NegativeAngleTurnsItsMagnitudeTheOtherWay) {
    // The fault mended: -pi/2 sweeps a quarter into y < 0, not three quarters into y > 0.
    Body plus = axisTurn(radialSquare(), kPi / 2, 16);
    Body minus = axisTurn(radialSquare(), -kPi / 2, 16);
    EXPECT_EQ(plus.faceCount(), 4 * 4 + 2);
    EXPECT_EQ(minus.faceCount(), 4 * 4 + 2);
    EXPECT_TRUE(solidchecks::isSoundSolid(plus, 2, facettedRing(4, 16, 1, 2, 1), 1e-9));
    EXPECT_TRUE(solidchecks::isSoundSolid(minus, 2, facettedRing(4, 16, 1, 2, 1), 1e-9));
    EXPECT_NEAR(plus.interval().lower.y, 0.0, 1e-6);
    EXPECT_GT(plus.interval().upper.y, 1.9);
    EXPECT_LT(minus.interval().lower.y, -1.9);
    EXPECT_NEAR(minus.interval().upper.y, 0.0, 1e-6);
    Body full = axisTurn(radialSquare(), -kTwoPi, 16);
    EXPECT_TRUE(solidchecks::isSoundSolid(full, 0, facettedRing(16, 16, 1, 2, 1), 1e-9));
}

TEST(AxisRevolution, AxisOffTheProfilePlaneIsProjectedOntoIt) {
    // The plane y = 5 does not hold the z axis; the axis is taken as its image in that plane.
    Body b = axisTurn(radialSquare(5.0), kTwoPi, 16);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 0, facettedRing(16, 16, 1, 2, 1), 1e-9));
    EXPECT_NEAR(b.interval().lower.y, 5.0 - 2.0, 1e-6);
}

TEST(AxisRevolution, ProfileOrderDoesNotMatter) {
    std::vector<Point3d> reversed = radialSquare();
    std::swap(reversed[1], reversed[3]);
    for (double angle : {kPi / 3, kTwoPi})
        EXPECT_TRUE(solidchecks::isSoundSolid(axisTurn(reversed, angle, 12), angle < kTwoPi ? 2 : 0,
                                              axisTurn(radialSquare(), angle, 12).volume(), 1e-9));
}

TEST(AxisRevolution, ScaleAndTwistNeedTheFixedPointInThePlane) {
    // The profile's normal is -y: above the plane is y < 0.
    const std::vector<Point3d> p = radialSquare();
    auto turn = [&](Point3d fixed) {
        return Body::axisRevolution(p.data(), nullptr, 4, Vector3d::kNull, kZAxisLine, kPi, 16,
                                    fixed, 2.0, 0.0);
    };
    EXPECT_EQ(thrownBy([&] { turn(Point3d(1.5, -1, 0.5)); }), eFixedPointMustLieInPolygonPlane)
        << "above";
    EXPECT_EQ(thrownBy([&] { turn(Point3d(1.5, 1, 0.5)); }), eFixedPointMustLieInStartProfilePlane)
        << "below";
    Body grown = turn(Point3d(1.5, 0, 0.5));
    EXPECT_TRUE(solidchecks::isSoundSolid(grown, 2, NAN, 0.0));
    // The last profile is twice the first about the carried fixed point (-1.5, 0, 0.5).
    EXPECT_NEAR(grown.interval().lower.x, -2.5, 1e-6);
    EXPECT_NEAR(grown.interval().upper.z, 1.5, 1e-6);
    EXPECT_EQ(thrownBy([&] {
                  Body::axisRevolution(p.data(), nullptr, 4, Vector3d::kNull, kZAxisLine, kTwoPi,
                                       16, Point3d(1.5, 0, 0.5), 2.0, 0.0);
              }),
              eScaleFactorNotAllowedWhenPathIsClosed)
        << "closedScale";
}

// A turn (a step of the end-point revolution) that moves the profile point farthest from the
// axis by no more than the tolerance sweeps no solid; one just beyond it sweeps a thin one.
TEST(Revolutions, RefuseATurnTooSmallToMoveTheProfile) {
    // The farthest points lie 1 (end-point) and 2 (axis) from the axis.
    EXPECT_EQ(thrownBy([&] { endpoint(kOnAxis, 0.9 * gEpsAbs, 8); }), eAngleMustNotBeZero)
        << "endpoint";
    EXPECT_EQ(thrownBy([&] { axisTurn(radialSquare(), 0.4 * gEpsAbs, 8); }), eAngleMustNotBeZero)
        << "axis";
    EXPECT_EQ(thrownBy([&] { axisTurn(radialSquare(), -0.4 * gEpsAbs, 8); }), eAngleMustNotBeZero)
        << "axisNegative";
    Body e = endpoint(kOnAxis, 2 * gEpsAbs, 8);
    EXPECT_TRUE(solidchecks::isSoundSolid(e, 2, NAN, 0.0));
    // One wedge of the 2 x 1 rectangle about its long side.
    EXPECT_NEAR(e.volume(), std::sin(2 * gEpsAbs), 1e-3 * gEpsAbs);
    Body a = axisTurn(radialSquare(), 2 * gEpsAbs, 8);
    EXPECT_TRUE(solidchecks::isSoundSolid(a, 2, NAN, 0.0));
}

TEST(AxisRevolution, RefusesBadInput) {
    const std::vector<Point3d> p = radialSquare();
    const std::vector<Point3d> crossing = {Point3d(-1, 0, 0), Point3d(2, 0, 0), Point3d(2, 0, 1),
                                           Point3d(-1, 0, 1)};
    const testcodes::ThrowCase cases[] = {
        {"nullPoints",
         [&] { Body::axisRevolution(nullptr, nullptr, 4, Vector3d::kNull, kZAxisLine, 1.0, 8); },
         eProfilePolygonPointerIsNull},
        {"noPoints",
         [&] { Body::axisRevolution(p.data(), nullptr, 0, Vector3d::kNull, kZAxisLine, 1.0, 8); },
         eProfilePolygomNustContainAtLeastOnePoint},
        {"nullAxis", [&] { axisTurn(p, 1.0, 8, Line3d(Point3d(0, 0, 0), Vector3d::kNull)); },
         eBadAxis},
        {"approx3", [&] { axisTurn(p, 1.0, 3); }, eApproximationMustBeAtLeastFour},
        {"zero", [&] { axisTurn(p, 1e-11, 8); }, eAngleMustNotBeZero},
        {"crossing", [&] { axisTurn(crossing, 1.0, 8); }, eAxisOfRevolutionIntersectsPolygon},
        {"perpendicular", [&] { axisTurn(p, 1.0, 8, Line3d(Point3d(0, 0, 0), Vector3d(0, 1, 0))); },
         eAxisOfRevolutionMustLieInPolygonPlane},
    };
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
}
