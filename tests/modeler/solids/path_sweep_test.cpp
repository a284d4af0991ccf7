// The sweep along a path: mitred joints, turning the start profile round, closed rings, scale,
// twist, morphing into an end profile, dropped stations, the surfaces of the side faces, the
// volume identities of a Boolean of two swept bodies, and the errors in the order checked.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include "body_counts.h"
#include "facetrix.h"
#include "solid_checks.h"
#include "sweep_profiles.h"

using namespace Facetrix;
using namespace sweepprofiles;

namespace {

const Point3d kOrigin(0, 0, 0);

Body sweep(Body const& start, std::vector<Point3d> const& path, int closed = 0,
           PolygonVertexData** data = nullptr, double scale = 1.0, double twist = 0.0,
           Point3d fixed = kOrigin, Body const& end = Body(),
           MorphingMap const& map = MorphingMap::kNull, int strict = 1) {
    return Body::extrusionAlongPath(start, end, path.data(), data, int(path.size()), closed, strict,
                                    fixed, scale, twist, map);
}

// The unit-area square about the origin in the plane z = 0 (normal +z unless reversed).
Body square(double half = 0.5, bool reversed = false) {
    return profileBody(rectangle(-half, -half, half, half, 0.0, reversed));
}

// The full circle of radius r about the axis through c along axis, as one eArc3d path point.
struct RingPath {
    PolygonVertexData arc;
    PolygonVertexData* data[1];
    std::vector<Point3d> point;
    RingPath(Point3d start, Point3d c, Vector3d axis, int approx)
        : arc(PolygonVertexData::eArc3d, Circle3d(Line3d(c, axis), (start - c).length()), approx),
          data{&arc}, point{start} {}
};

// The area of the section x = 0 of the square (-1, -1)..(1, 1) swept up the z axis from z = 0
// into the end square tilted about the x axis through (0, 0, 4), through the station at z = 2
// tilted by half of that when asked: the polygon of the profiles' corners in the (y, z) plane.
double tiltedSection(double tilt, bool halfway) {
    std::vector<std::pair<double, double>> p = {{-1, 0}, {1, 0}};
    if (halfway)
        p.push_back({std::cos(tilt / 2), 2 + std::sin(tilt / 2)});
    p.push_back({std::cos(tilt), 4 + std::sin(tilt)});
    p.push_back({-std::cos(tilt), 4 - std::sin(tilt)});
    if (halfway)
        p.push_back({-std::cos(tilt / 2), 2 - std::sin(tilt / 2)});
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return 0.5 * twice;
}

int verticesOnPlane(Body const& b, Plane const& p) {
    int n = 0;
    for (Vertex* v = b.vertexList(); v; v = v->next())
        n += std::fabs(p.dist(v->point())) < 1e-9 ? 1 : 0;
    return n;
}

} // namespace

TEST(PathSweep, StraightPathGivesABox) {
    Body b = sweep(square(1.0), {kOrigin, Point3d(0, 0, 10)});
    EXPECT_EQ(b.faceCount(), 6);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 40.0, 1e-9));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
}

TEST(PathSweep, CornerJointLiesInTheMitrePlane) {
    Body b = sweep(square(1.0), {kOrigin, Point3d(0, 0, 10), Point3d(10, 0, 10)});
    EXPECT_EQ(b.faceCount(), 10);
    // Length times area: the centroid runs along the path through a mitred joint.
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 4.0 * 20.0, 1e-9));
    const Plane mitre(Point3d(0, 0, 10), Vector3d(1, 0, 1).normalize());
    EXPECT_EQ(verticesOnPlane(b, mitre), 4);
}

TEST(PathSweep, StartProfileFacingBackIsTurnedRoundWithoutEndProfile) {
    Body forward = sweep(square(1.0), {kOrigin, Point3d(0, 0, 10), Point3d(10, 0, 10)});
    Body reversed = sweep(square(1.0, true), {kOrigin, Point3d(0, 0, 10), Point3d(10, 0, 10)});
    EXPECT_TRUE(solidchecks::isSoundSolid(reversed, 2, forward.volume(), 1e-9));
    EXPECT_EQ(reversed.faceCount(), forward.faceCount());
    Body end = profileBody(rectangle(-1, -1, 1, 1, 10));
    EXPECT_EQ(
        thrownBy([&] {
            sweep(square(1.0, true), {kOrigin, Point3d(0, 0, 10)}, 0, nullptr, 1, 0, kOrigin, end);
        }),
        eStartProfileNormalHasOppositeDirectionThanFirstPathSegment)
        << "withEnd";
}

TEST(PathSweep, FullCircleIsARingWithoutCaps) {
    // The square x 2..3 in the plane y = 0, carried round the z axis.
    Body profile =
        profileBody({Point3d(2, 0, 0), Point3d(3, 0, 0), Point3d(3, 0, 1), Point3d(2, 0, 1)});
    RingPath ring(Point3d(3, 0, 0), kOrigin, Vector3d(0, 0, 1), 16);
    Body b = sweep(profile, ring.point, 1, ring.data);
    EXPECT_EQ(b.faceCount(), 4 * 16);
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 0);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 0, 8.0 * std::sin(kTwoPi / 16) * (9 - 4), 1e-9));
    // The inner and outer walls are one cylinder each, the closing band's faces included.
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 2);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eCylinder), 2 * 16);

    EXPECT_EQ(thrownBy([&] { sweep(profile, ring.point, 1, ring.data, 2.0); }),
              eScaleFactorNotAllowedWhenPathIsClosed)
        << "scale";
    EXPECT_EQ(
        thrownBy([&] { sweep(profile, ring.point, 1, ring.data, 1.0, 1.0, Point3d(2.5, 0, 0.5)); }),
        eTwistAngleNotAllowedWhenPathIsClosed)
        << "twist";
    Body twisted = sweep(profile, ring.point, 1, ring.data, 1.0, kTwoPi, Point3d(2.5, 0, 0.5));
    EXPECT_TRUE(solidchecks::isSoundSolid(twisted, 0, NAN, 0.0));
}

TEST(PathSweep, ScaleShrinksTheLastProfileAboutTheCarriedFixedPoint) {
    Body b = sweep(square(1.0), {kOrigin, Point3d(0, 0, 3)}, 0, nullptr, 0.5);
    // The frustum from the 2 x 2 square to the 1 x 1 one.
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, (4.0 + 1.0 + 2.0), 1e-9));
    for (Vertex* v = b.vertexList(); v; v = v->next())
        if (v->point().z > 1.5) {
            EXPECT_NEAR(std::fabs(v->point().x), 0.5, 1e-12);
            EXPECT_NEAR(std::fabs(v->point().y), 0.5, 1e-12);
        }
    EXPECT_EQ(thrownBy([&] {
                  sweep(square(), {kOrigin, Point3d(0, 0, 3)}, 0, nullptr, 1e-11);
              }),
              eScaleFactorMustBePositive)
        << "tiny";
}

TEST(PathSweep, TwistTurnsTheProfileInProportionToTheLength) {
    Body b =
        sweep(square(1.0), {kOrigin, Point3d(0, 0, 1), Point3d(0, 0, 2)}, 0, nullptr, 1.0, kPi / 4);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, NAN, 0.0));
    EXPECT_GT(b.volume(), 2.0 * 4.0 * 0.8);
    EXPECT_LT(b.volume(), 2.0 * 4.0);
    for (Vertex* v = b.vertexList(); v; v = v->next()) {
        const Point3d p = v->point();
        const double turn = std::atan2(p.y, p.x) - kPi / 4; // the corners start at 45 degrees
        const double expected = kPi / 8 * p.z;
        double d = std::fmod(turn - expected + 10 * kPi, kPi / 2);
        EXPECT_NEAR(std::min(d, kPi / 2 - d), 0.0, 1e-9) << p.z;
    }
}

// Each band carries at most an eighth of a turn, whatever the whole twist: a whole turn takes
// eight equal bands, and the closing band of a ring counts as well.
TEST(PathSweep, TwistIsCarriedBandByBandUpToAnEighthOfATurnEach) {
    auto straight = [](int bands) {
        std::vector<Point3d> path;
        for (int k = 0; k <= bands; ++k)
            path.emplace_back(0.0, 0.0, 4.0 * k / bands);
        return path;
    };
    Body whole = sweep(square(1.0), straight(8), 0, nullptr, 1.0, kTwoPi);
    EXPECT_TRUE(solidchecks::isSoundSolid(whole, 2, NAN, 0.0));
    EXPECT_GT(whole.volume(), 0.6 * 16.0);
    EXPECT_EQ(thrownBy([&] { sweep(square(1.0), straight(7), 0, nullptr, 1.0, kTwoPi); }),
              eExtrusionBodyLooksSelfIntersecting)
        << "sevenBands";
    // Unequal bands: the long one carries the larger share.
    EXPECT_EQ(thrownBy([&] {
                  sweep(square(1.0), {kOrigin, Point3d(0, 0, 1), Point3d(0, 0, 4)}, 0, nullptr, 1.0,
                        kPi / 2);
              }),
              eExtrusionBodyLooksSelfIntersecting)
        << "longBand";

    Body profile =
        profileBody({Point3d(2, 0, 0), Point3d(3, 0, 0), Point3d(3, 0, 1), Point3d(2, 0, 1)});
    RingPath fine(Point3d(3, 0, 0), kOrigin, Vector3d(0, 0, 1), 8);
    Body ring = sweep(profile, fine.point, 1, fine.data, 1.0, kTwoPi, Point3d(2.5, 0, 0.5));
    EXPECT_TRUE(solidchecks::isSoundSolid(ring, 0, NAN, 0.0));
    RingPath coarse(Point3d(3, 0, 0), kOrigin, Vector3d(0, 0, 1), 4);
    EXPECT_EQ(thrownBy([&] {
                  sweep(profile, coarse.point, 1, coarse.data, 1.0, kTwoPi, Point3d(2.5, 0, 0.5));
              }),
              eExtrusionBodyLooksSelfIntersecting)
        << "coarseRing";
}

TEST(PathSweep, MorphsASquareIntoATriangleLinearlyAlongThePath) {
    Body start = square(1.0);
    Body end = profileBody({Point3d(-1, -1, 4), Point3d(1, -1, 4), Point3d(0, 1, 4)});
    MorphingMap map;
    map.add(0, 0, 0), map.add(1, 1, 0), map.add(2, 2, 0), map.add(3, 2, 0);
    Body b = sweep(start, {kOrigin, Point3d(0, 0, 1), Point3d(0, 0, 2), Point3d(0, 0, 4)}, 0,
                   nullptr, 1, 0, kOrigin, end, map);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, NAN, 0.0));
    // The fourth corner (-1, 1) moves to the triangle's apex (0, 1) in proportion to z.
    int seen = 0;
    for (Vertex* v = b.vertexList(); v; v = v->next()) {
        const Point3d p = v->point();
        if (p.y > 0.5 && p.x < 0.0 && p.z > 0.5 && p.z < 3.5) {
            EXPECT_NEAR(p.x, -1.0 + p.z / 4.0, 1e-9) << p.z;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 2);
    // No surfaces under a morphing map that is not an identity.
    EXPECT_EQ(b.surfaceCount(), 0);
}

TEST(PathSweep, CrossingProfilesAtAStraightCornerAreRefusedOrKept) {
    // A corner so sharp that the wide profile's mitred copy swings behind the start profile.
    const std::vector<Point3d> path = {kOrigin, Point3d(0, 0, 1), Point3d(0.3, 0, 0)};
    EXPECT_EQ(thrownBy([&] { sweep(square(2.0), path); }), eExtrusionBodyLooksSelfIntersecting)
        << "strict";
    Body kept = sweep(square(2.0), path, 0, nullptr, 1, 0, kOrigin, Body(), MorphingMap::kNull, 0);
    EXPECT_EQ(kept.faceCount(), 10);
}

TEST(PathSweep, ATightArcDropsItsCrossingInteriorStations) {
    // A quarter arc of radius 1 under a profile reaching 1.2 towards its centre: every two
    // neighbouring profiles on the arc cross beyond the axis, so the arc's interior stations
    // go; the arc's end stations still cross, which strict refuses and clear keeps.
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(1, 0, 1), Vector3d(0, 1, 0)), 1.0), 64);
    PolygonVertexData* data[4] = {nullptr, &arc, nullptr, nullptr};
    Body profile = profileBody(rectangle(-0.9, -0.5, 1.2, 0.5));
    const std::vector<Point3d> path = {kOrigin, Point3d(0, 0, 1), Point3d(1, 0, 2),
                                       Point3d(3, 0, 2)};
    EXPECT_EQ(thrownBy([&] { sweep(profile, path, 0, data); }), eExtrusionBodyLooksSelfIntersecting)
        << "strict";
    Body b = sweep(profile, path, 0, data, 1, 0, kOrigin, Body(), MorphingMap::kNull, 0);
    EXPECT_EQ(b.faceCount(), 4 * 3 + 2);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
}

TEST(PathSweep, RefusesBadInputInTheOrderChecked) {
    Body sq = square();
    Body end = profileBody(rectangle(-0.5, -0.5, 0.5, 0.5, 4));
    MorphingMap shifted;
    shifted.add(0, 1, 0), shifted.add(1, 2, 0), shifted.add(2, 3, 0), shifted.add(3, 0, 0);
    const std::vector<Point3d> up = {kOrigin, Point3d(0, 0, 4)};
    RingPath ring(Point3d(3, 0, 0), Point3d(2, 0, 0), Vector3d(0, 1, 0), 8);
    Body sideEnd =
        profileBody({Point3d(0, -1, 4), Point3d(0, 1, 4), Point3d(0, 1, 5), Point3d(0, -1, 5)});
    Body backEnd = profileBody(rectangle(-0.5, -0.5, 0.5, 0.5, 4, true));
    const testcodes::ThrowCase cases[] = {
        {"noProfile", [&] { sweep(Body(), up); }, eBodyProfileMustContainExactlyOneFace},
        {"nullPath",
         [&] {
             Body::extrusionAlongPath(sq, Body(), nullptr, nullptr, 2, 0, 1, kOrigin, 1, 0,
                                      MorphingMap::kNull);
         },
         ePathPolygonPointerIsNull},
        // An empty path is refused before its first point is read.
        {"emptyPath",
         [&] {
             Body::extrusionAlongPath(sq, Body(), up.data(), nullptr, 0, 0, 1, kOrigin, 1, 0,
                                      MorphingMap::kNull);
         },
         eBadPolygon},
        {"offStart",
         [&] {
             sweep(sq, {Point3d(0, 0, 1), Point3d(0, 0, 4)});
         },
         eFirstPathPointMustLieInStartProfilePlane},
        {"mapWithoutEnd", [&] { sweep(sq, up, 0, nullptr, 1, 0, kOrigin, Body(), shifted); },
         eMorphingMapRequiresEndProfile},
        {"offEnd",
         [&] {
             sweep(sq, {kOrigin, Point3d(0, 0, 3)}, 0, nullptr, 1, 0, kOrigin, end);
         },
         eLastPathPointMustLieInEndProfilePlane},
        {"closedWithEnd",
         [&] {
             sweep(sq, {kOrigin, Point3d(0, 0, 4)}, 1, nullptr, 1, 0, kOrigin, end);
         },
         eEndProfileNotAllowedWhenPathIsClosed},
        {"fixedOff", [&] { sweep(sq, up, 0, nullptr, 2.0, 0, Point3d(0, 0, 1)); },
         eFixedPointMustLieInStartProfilePlane},
        {"parallel",
         [&] {
             sweep(sq, {kOrigin, Point3d(1, 0, 0)}, 0, nullptr, 1, 0, kOrigin, Body(),
                   MorphingMap());
         },
         eStartProfileIsParallelWithFirstPathSegment},
        {"endParallel", [&] { sweep(sq, up, 0, nullptr, 1, 0, kOrigin, sideEnd); },
         eEndProfileIsParallelWithLastPathSegment},
        {"endBack", [&] { sweep(sq, up, 0, nullptr, 1, 0, kOrigin, backEnd); },
         eEndProfileNormalHasOppositeDirectionThanLastPathSegment},
        {"hairpin",
         [&] {
             sweep(sq, {kOrigin, Point3d(0, 0, 10), Point3d(0, 0, 5)});
         },
         eBadPath},
        {"onePoint", [&] { sweep(sq, {kOrigin}); }, eBadPolygon},
        {"repeated",
         [&] {
             sweep(sq, {kOrigin, kOrigin});
         },
         ePolygonPointsCoincide},
    };
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
}

TEST(PathSweepSurfaces, CircleAlongAStraightPathGetsCylindersOnThePathLine) {
    ArcCircle c = arcCircle(kOrigin, 1.0, 16);
    Body profile = profileBody(c.points, c.data.data());
    Body b = sweep(profile, {kOrigin, Point3d(0, 0, 5)});
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 5.0 * polygonArea(16, 1.0), 1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 4);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eCylinder), 16);
    for (Surface* s = b.surfaceList(); s; s = s->next()) {
        const CylinderSurface* cyl = static_cast<const CylinderSurface*>(s);
        EXPECT_NEAR(cyl->radius(), 1.0, 1e-12);
        EXPECT_NEAR(Line3d(kOrigin, Vector3d(0, 0, 1)).dist(cyl->axis().mPoint), 0.0, 1e-12);
    }
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), 2 * 4 * 3);
}

TEST(PathSweepSurfaces, CircleAlongAnArcGetsToriSharedByTheWholeArc) {
    // A quarter arc of radius 4 about the line through (4, 0, 0) along y, which lies in the
    // profile's plane.
    ArcCircle c = arcCircle(kOrigin, 1.0, 16);
    Body profile = profileBody(c.points, c.data.data());
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(4, 0, 0), Vector3d(0, 1, 0)), 4.0), 16);
    PolygonVertexData* data[2] = {&arc, nullptr};
    Body b = sweep(profile, {kOrigin, Point3d(4, 0, 4)}, 0, data);
    // Each of the four turns is a wedge of sin(pi / 8) times area times centroid radius.
    EXPECT_TRUE(
        solidchecks::isSoundSolid(b, 2, 4 * std::sin(kPi / 8) * polygonArea(16, 1.0) * 4.0, 1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eTorus), 4);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eTorus), 4 * 4 * 4);
    EXPECT_EQ(b.faceCount(), 4 * 4 * 4 + 2);
    for (Surface* s = b.surfaceList(); s; s = s->next()) {
        const TorusSurface* t = static_cast<const TorusSurface*>(s);
        EXPECT_NEAR(t->majorRadius(), 4.0, 1e-9);
        EXPECT_NEAR(t->minorRadius(), 1.0, 1e-9);
    }
}

TEST(PathSweepSurfaces, SquareAlongAnArcGetsCylindersAndCones) {
    // The square's sides across the arc's axis become planar rings, the others cylinders.
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(4, 0, 0), Vector3d(0, 1, 0)), 4.0), 16);
    PolygonVertexData* data[2] = {&arc, nullptr};
    Body b = sweep(square(), {kOrigin, Point3d(4, 0, 4)}, 0, data);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 4 * std::sin(kPi / 8) * 1.0 * 4.0, 1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 2);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eCylinder), 2 * 4);
    EXPECT_EQ(countFacesWithoutSurface(b), 2 * 4 + 2);
    // A trapezoid's slanted sides sweep cones.
    Body trapezoid = profileBody({Point3d(-0.5, -0.5, 0), Point3d(0.5, -0.3, 0),
                                  Point3d(0.5, 0.3, 0), Point3d(-0.5, 0.5, 0)});
    Body t = sweep(trapezoid, {kOrigin, Point3d(4, 0, 4)}, 0, data);
    // Area 0.8, centroid 1 / 24 on the far side of the profile's centre from the axis.
    EXPECT_TRUE(
        solidchecks::isSoundSolid(t, 2, 4 * std::sin(kPi / 8) * 0.8 * (4.0 + 1.0 / 24), 1e-9));
    EXPECT_EQ(countSurfaces(t, Surface::eCone), 2);
    EXPECT_EQ(countSurfaces(t, Surface::eCylinder), 2);
}

TEST(PathSweepSurfaces, ScaleMakesThemUnspecified) {
    ArcCircle c = arcCircle(kOrigin, 1.0, 16);
    Body profile = profileBody(c.points, c.data.data());
    Body b = sweep(profile, {kOrigin, Point3d(0, 0, 5)}, 0, nullptr, 2.0);
    EXPECT_EQ(countSurfaces(b, Surface::eUnspecified), 4);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eUnspecified), 16);
    EXPECT_EQ(b.surfaceCount(), 4);
    // Round an arc the four surfaces still serve the whole arc.
    PolygonVertexData arc(PolygonVertexData::eArc3d,
                          Circle3d(Line3d(Point3d(4, 0, 0), Vector3d(0, 1, 0)), 4.0), 16);
    PolygonVertexData* data[2] = {&arc, nullptr};
    Body bent = sweep(profile, {kOrigin, Point3d(4, 0, 4)}, 0, data, 2.0);
    EXPECT_TRUE(solidchecks::isSoundSolid(bent, 2, NAN, 0.0));
    EXPECT_EQ(bent.surfaceCount(), 4);
    EXPECT_EQ(countSurfaces(bent, Surface::eUnspecified), 4);
    EXPECT_EQ(countFacesWithoutSurface(bent), 2);
}

TEST(PathSweepBoolean, TwoSweptBodiesGiveTheVolumeIdentities) {
    // An L-shaped bar, and a pipe along x at z = 3 through the bar's upright leg.
    ArcCircle c = arcCircle(Point3d(-3, 0, 3), 0.8, 16, Vector3d(1, 0, 0));
    Body bar = sweep(square(1.0), {kOrigin, Point3d(0, 0, 6), Point3d(6, 0, 6)});
    Body pipe = sweep(profileBody(c.points, c.data.data()), {Point3d(-3, 0, 3), Point3d(3, 0, 3)});
    const double va = bar.volume(), vb = pipe.volume();
    Body i = bar.copy() * pipe.copy();
    Body u = bar.copy() + pipe.copy();
    Body d = bar.copy() - pipe.copy();
    // The pipe's cross-section fits the leg: the common part is the pipe through the leg.
    EXPECT_TRUE(solidchecks::isSoundSolid(i, 2, 2.0 * polygonArea(16, 0.8), 1e-9));
    EXPECT_TRUE(solidchecks::isSoundSolid(u, 2, va + vb - i.volume(), 1e-9));
    EXPECT_TRUE(solidchecks::isSoundSolid(d, 0, va - i.volume(), 1e-9));
}

TEST(PathSweep, IdentityMapWithoutEndProfileOnlyMarksSmoothSideEdges) {
    // Flag 1 on the first entry smooths the side edges that leave the first corner.
    MorphingMap map;
    map.add(0, 0, 1), map.add(1, 1, 0), map.add(2, 2, 0), map.add(3, 3, 0);
    Body b = sweep(square(1.0), {kOrigin, Point3d(0, 0, 1), Point3d(0, 0, 3)}, 0, nullptr, 1, 0,
                   kOrigin, Body(), map);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 4.0 * 3.0, 1e-9));
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), 2 * 2);
}

TEST(PathSweep, FilletedCornerRoundsTheBendWithCylinders) {
    // The L path with its corner rounded by radius 2: the bend's chords lie between the
    // corner's straight cut (2 sqrt 2) and the arc (pi).
    PolygonVertexData fillet(PolygonVertexData::eFilletByRadius, 2.0, 16);
    PolygonVertexData* data[3] = {nullptr, &fillet, nullptr};
    Body b = sweep(square(0.5), {kOrigin, Point3d(0, 0, 10), Point3d(10, 0, 10)}, 0, data);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, NAN, 0.0));
    EXPECT_GT(b.volume(), 16.0 + 2.0 * std::sqrt(2.0));
    EXPECT_LT(b.volume(), 16.0 + kPi);
    // The two sides along the bend's axis sweep one cylinder each; the other two stay planar.
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 2);
}

TEST(PathSweep, PathThatComesBackToAnEarlierPointIsRefused) {
    // Points apart in the path's order but within gEpsAbs of each other, with the path's
    // widest spread along z and along x.
    const double near = gEpsAbs / 4;
    EXPECT_EQ(thrownBy([&] {
                  sweep(square(), {kOrigin, Point3d(0, 0, 4), Point3d(0, 0, 8), Point3d(2, 0, 8),
                                   Point3d(2, 0, 5), Point3d(near, 0, 4 + near)});
              }),
              ePolygonPointsCoincide)
        << "alongZ";
    EXPECT_EQ(thrownBy([&] {
                  sweep(square(),
                        {kOrigin, Point3d(0, 0, 1), Point3d(4, 0, 1), Point3d(9, 0, 1),
                         Point3d(9, 0, 2), Point3d(4 + near, 0, 1 + near), Point3d(2, 0, 3)});
              }),
              ePolygonPointsCoincide)
        << "alongX";
}

TEST(PathSweep, TiltedEndProfileTurnsTheStationsInProportion) {
    // The end square is tilted by 30 degrees about the x axis through the last point; the
    // station halfway up the path is tilted by half of that.
    const double tilt = kPi / 6;
    const Transf3d turn = Transf3d::rotation(Line3d(Point3d(0, 0, 4), Vector3d(1, 0, 0)), tilt);
    std::vector<Point3d> endCorners = rectangle(-1, -1, 1, 1, 4);
    for (Point3d& p : endCorners)
        p = turn * p;
    Body end = profileBody(endCorners);
    Body b = sweep(square(1.0), {kOrigin, Point3d(0, 0, 2), Point3d(0, 0, 4)}, 0, nullptr, 1, 0,
                   kOrigin, end);
    // The sides x = -1 and 1 stay planar: the solid is the section in the plane x = 0 times 2.
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 2.0 * tiltedSection(tilt, true), 1e-9));
    EXPECT_EQ(b.faceCount(), 4 * 2 + 2);
    const Plane halfway(Point3d(0, 0, 2), Vector3d(0, -std::sin(tilt / 2), std::cos(tilt / 2)));
    int onHalfway = 0;
    for (Vertex* v = b.vertexList(); v; v = v->next())
        onHalfway += std::fabs(halfway.dist(v->point())) < 1e-9 ? 1 : 0;
    EXPECT_EQ(onHalfway, 4);
    // Without a middle station the start square goes straight into the end profile.
    Body direct = sweep(square(1.0), {kOrigin, Point3d(0, 0, 4)}, 0, nullptr, 1, 0, kOrigin, end);
    EXPECT_TRUE(solidchecks::isSoundSolid(direct, 2, 2.0 * tiltedSection(tilt, false), 1e-9));
}
