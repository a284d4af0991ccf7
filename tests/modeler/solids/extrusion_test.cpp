// The extrusions and the pyramid: shape, volume, orientation, surfaces, smooth edges and errors.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "body_counts.h"
#include "facetrix.h"
#include "solid_checks.h"
#include "sweep_profiles.h"
#include "case_names.h"

using namespace Facetrix;
using namespace sweepprofiles;

namespace {

// One row of the solids table. It holds a callable instead of a body, so the solid is built inside
// the running test and an error thrown while building it fails that case alone.
struct SolidCase {
    const char* name;
    std::function<Body()> make;
    int vertices, faces;
    double volume;
};

using casenames::operator<<;

// Adds nothing to the gtest base; it only ties the rows to the test body below.
class ProfileSolid : public ::testing::TestWithParam<SolidCase> {};

// Extrudes a plain polygon: no arc data, and a null vector in the fourth argument, so the
// direction of the profile has to come from its points. This lets the table try both windings.
Body extrude(std::vector<Point3d> p, Vector3d v) {
    return Body::extrusion(p.data(), nullptr, int(p.size()), Vector3d::kNull, v);
}

// The counterpart for pyramids, with the same null arguments and an apex in place of the vector.
Body pyramidOver(std::vector<Point3d> p, Point3d apex) {
    return Body::pyramid(p.data(), nullptr, int(p.size()), Vector3d::kNull, apex);
}

} // namespace

// Checks counts, volume, orientation and topology separately, because a body can pass one and fail
// another: an inside-out box still has 8 vertices and 6 faces. For a box the Euler characteristic
// is 8 - 12 + 6 = 2.
TEST_P(ProfileSolid, IsASoundConvexSolidOfItsVolume) {
    const SolidCase& c = GetParam();
    Body b = c.make();
    EXPECT_EQ(b.vertexCount(), c.vertices);
    EXPECT_EQ(b.faceCount(), c.faces);
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, c.volume, 1e-9));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
}

// The rectangles of 2 by 3 have area 6 and each extrusion rises or falls by 4, giving 24. The
// pyramids stand on area 4 with height 3, giving 4·3/3 = 4. Winding and direction vary while the
// expected solid stays the same, so orientation must be corrected from the input.
INSTANTIATE_TEST_SUITE_P(
    Extrusions, ProfileSolid,
    ::testing::Values(SolidCase{"counterClockwiseUp",
                                [] {
                                    return extrude(rectangle(0, 0, 2, 3), {0, 0, 4});
                                },
                                8, 6, 24.0},
                      SolidCase{"clockwiseUp",
                                [] {
                                    return extrude(rectangle(0, 0, 2, 3, 0, true), {0, 0, 4});
                                },
                                8, 6, 24.0},
                      SolidCase{"counterClockwiseDown",
                                [] {
                                    return extrude(rectangle(0, 0, 2, 3), {0, 0, -4});
                                },
                                8, 6, 24.0},
                      SolidCase{"oblique",
                                [] {
                                    // Only the height of 4 counts towards the volume; the sideways
                                    // part (1, 2) shears the solid without changing it.
                                    return extrude(rectangle(0, 0, 2, 3, 1), {1, 2, 4});
                                },
                                8, 6, 24.0},
                      SolidCase{"arcCircle",
                                [] {
                                    ArcCircle a = arcCircle(Point3d(1, 1, 0), 1.0, 16);
                                    // Four profile points with arc data become 16 segments, hence
                                    // 2·16 vertices and 16 sides plus two caps.
                                    return Body::extrusion(a.points.data(), a.data.data(), 4,
                                                           Vector3d::kNull, Vector3d(0, 0, 2));
                                },
                                32, 18, 2.0 * polygonArea(16, 1.0)},
                      SolidCase{"pyramidApexAbove",
                                [] {
                                    return pyramidOver(rectangle(0, 0, 2, 2), {1, 1, 3});
                                },
                                5, 5, 4.0},
                      SolidCase{"pyramidApexBelow",
                                [] {
                                    return pyramidOver(rectangle(0, 0, 2, 2), {1, 1, -3});
                                },
                                5, 5, 4.0},
                      SolidCase{"pyramidClockwiseBase",
                                [] {
                                    // The apex lies beside the base, not over it, which again
                                    // leaves height and volume unchanged.
                                    return pyramidOver(rectangle(0, 0, 2, 2, 0, true), {5, 1, 3});
                                },
                                5, 5, 4.0},
                      SolidCase{"arcCirclePyramid",
                                [] {
                                    ArcCircle a = arcCircle(Point3d(0, 0, 0), 1.0, 8);
                                    // Eight base corners and the apex make 9 vertices, eight sides
                                    // and the base 9 faces. The height of 3 cancels the third in
                                    // the pyramid formula, so the volume is the base area.
                                    return Body::pyramid(a.points.data(), a.data.data(), 4,
                                                         Vector3d::kNull, Point3d(0, 0, -3));
                                },
                                9, 9, polygonArea(8, 1.0)}),
    casenames::ByName());

TEST(Extrusion, SidesCarryTheConvexFlagAndCapsNothing) {
    Body b = extrude(rectangle(0, 0, 2, 3), {0, 0, 4});
    int convex = 0;
    for (Face* f = b.faceList(); f; f = f->next()) {
        // Surfaces come from arc data, and this profile has none.
        EXPECT_EQ(f->surface(), nullptr);
        convex += f->isFlagOn(kConvexFaceFlag) ? 1 : 0;
    }
    // Four of the six faces are flagged, one for each side of the rectangle.
    EXPECT_EQ(convex, 4);
}

// The vector is perpendicular to the circle's plane, so each of the four arcs sweeps a true
// cylinder. The 16 facets share four surfaces, four facets to each.
TEST(Extrusion, RightArcCircleGetsCylindersWithSmoothEdgesWithinEachArc) {
    ArcCircle a = arcCircle(Point3d(0, 0, 0), 1.0, 16);
    Body b = Body::extrusion(a.points.data(), a.data.data(), 4, Vector3d::kNull, Vector3d(0, 0, 2));
    EXPECT_EQ(countSurfaces(b, Surface::eCylinder), 4);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eCylinder), 16);
    // Three smooth side edges inside each quarter, none between quarters or at the caps.
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), 2 * 4 * 3);
    for (Surface* s = b.surfaceList(); s; s = s->next()) {
        // The static_cast checks nothing, so it relies on each surface in the list being a
        // cylinder.
        const CylinderSurface* c = static_cast<const CylinderSurface*>(s);
        EXPECT_NEAR(c->radius(), 1.0, 1e-12);
        // Parallel in either sense is accepted, and the next check lets the axis point lie at any
        // height, because neither changes the cylinder.
        EXPECT_TRUE(c->axis().mVector.isParallel(Vector3d(0, 0, 1)));
        EXPECT_NEAR(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)).dist(c->axis().mPoint), 0.0, 1e-12);
        // The extrusion also stores the surfaces it makes in the caller's arc data. Each surface
        // must be found there, in whatever order the arcs come.
        EXPECT_EQ(a.data[0]->mpSurface == s || a.data[1]->mpSurface == s ||
                      a.data[2]->mpSurface == s || a.data[3]->mpSurface == s,
                  true);
    }
}

// A slanted sweep of a circle is no circular cylinder, so the facets are still grouped by arc but
// under surfaces of unspecified type. The volume stays base area times the height of 2.
TEST(Extrusion, ObliqueArcCircleGetsUnspecifiedSurfaces) {
    ArcCircle a = arcCircle(Point3d(0, 0, 0), 1.0, 16);
    Body b = Body::extrusion(a.points.data(), a.data.data(), 4, Vector3d::kNull, Vector3d(1, 0, 2));
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 2.0 * polygonArea(16, 1.0), 1e-9));
    EXPECT_EQ(countSurfaces(b, Surface::eUnspecified), 4);
    EXPECT_EQ(countFacesWithSurface(b, Surface::eUnspecified), 16);
}

// A circular cone needs its apex on the axis through the arc's centre. Moving it by 0.5 keeps the
// height, and so the volume of a third of base area times 2, but loses the cone type.
TEST(Pyramid, ApexOverTheArcCentreGetsACone) {
    ArcCircle a = arcCircle(Point3d(0, 0, 0), 1.0, 8);
    Body b = Body::pyramid(a.points.data(), a.data.data(), 4, Vector3d::kNull, Point3d(0, 0, 2));
    EXPECT_EQ(countSurfaces(b, Surface::eCone), 4);
    Body off =
        Body::pyramid(a.points.data(), a.data.data(), 4, Vector3d::kNull, Point3d(0.5, 0, 2));
    EXPECT_EQ(countSurfaces(off, Surface::eUnspecified), 4);
    EXPECT_TRUE(solidchecks::isSoundSolid(off, 2, 2.0 * polygonArea(8, 1.0) / 3.0, 1e-9));
}

TEST(ExtrusionAndPyramid, RefuseBadInput) {
    // The rows capture these locals by reference, so they must live until the loop below has run
    // each callable. Each row spoils one argument and keeps the rest usable.
    const std::vector<Point3d> sq = rectangle(0, 0, 1, 1);
    const Vector3d up(0, 0, 1), none(0, 0, 0);
    const testcodes::ThrowCase cases[] = {
        {"nullPoints", [&] { Body::extrusion(nullptr, nullptr, 4, none, up); },
         eProfilePolygonPointerIsNull},
        {"noPoints", [&] { Body::extrusion(sq.data(), nullptr, 0, none, up); },
         eProfilePolygomNustContainAtLeastOnePoint},
        {"nullVector", [&] { Body::extrusion(sq.data(), nullptr, 4, none, none); }, eNullVector},
        {"vectorInPlane", [&] { Body::extrusion(sq.data(), nullptr, 4, none, Vector3d(1, 1, 0)); },
         eExtrusionVectorMustNotBeParallelToPolygon},
        {"pyramidNullPoints", [&] { Body::pyramid(nullptr, nullptr, 4, none, Point3d(0, 0, 1)); },
         eProfilePolygonPointerIsNull},
        {"apexInPlane", [&] { Body::pyramid(sq.data(), nullptr, 4, none, Point3d(3, 3, 0)); },
         eApexMustNotLieInPolygon},
        {"selfIntersecting",
         [&] {
             // The two lobes of this bow tie have opposite signed areas that sum to zero, so the
             // points give no direction. The row therefore passes one explicitly to reach the
             // self-intersection check.
             const Point3d bow[4] = {Point3d(0, 0, 0), Point3d(1, 1, 0), Point3d(1, 0, 0),
                                     Point3d(0, 1, 0)};
             Body::extrusion(bow, nullptr, 4, up, up);
         },
         ePolygonIsSelfIntersectingOrTouching},
    };
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
}

namespace {

// A 2 by 2 square centred on the origin and raised by 3, so without scale or twist the volume is
// 12. The fixed point is the centre for both the scaling and the turning of the top.
Body scaledExtrusion(Point3d fixed, double scale, double twist, bool cw = false) {
    const std::vector<Point3d> p = rectangle(-1, -1, 1, 1, 0, cw);
    return Body::extrusion(p.data(), nullptr, 4, Vector3d::kNull, Vector3d(0, 0, 3), fixed, scale,
                           twist);
}

} // namespace

TEST(ScaledExtrusion, ScaleMakesAFrustumAboutTheFixedPoint) {
    for (bool cw : {false, true}) {
        Body b = scaledExtrusion(Point3d(0, 0, 0), 0.5, 0.0, cw);
        // A frustum has volume h/3·(A + B + √(A·B)). With h = 3, A = 4 and B = 1 that is 4 + 1 + 2
        // = 7.
        EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, 4.0 + 1.0 + 2.0, 1e-9)) << cw;
        EXPECT_TRUE(solidchecks::facesPointOutward(b));
    }
    // About a corner the top shrinks towards that corner.
    Body corner = scaledExtrusion(Point3d(-1, -1, 0), 0.5, 0.0);
    // The top now spans -1 to 0 in x, so the base sets the upper bound. The volume is again 7, as
    // moving the fixed point within the plane only shifts the top sideways.
    EXPECT_NEAR(corner.interval().upper.x, 1.0, 1e-6);
    EXPECT_TRUE(solidchecks::isSoundSolid(corner, 2, 7.0, 1e-9));
}

TEST(ScaledExtrusion, TwistTurnsTheTopAboutThePathThroughTheFixedPoint) {
    Body b = scaledExtrusion(Point3d(0, 0, 0), 1.0, kPi / 4);
    // NAN stands where the volume goes, because the twisted solid is given no exact expected value
    // here.
    EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, NAN, 0.0));
    for (Vertex* v = b.vertexList(); v; v = v->next())
        if (v->point().z > 1.5) {
            // The top corners lie on the axes after an eighth of a turn.
            EXPECT_NEAR(std::fabs(v->point().x) * std::fabs(v->point().y), 0.0, 1e-9);
            // A corner such as (1, 1) turns to (0, √2): one coordinate vanishes and the distance
            // from the axis is kept. Testing z against half the height of 3 picks out the top.
            EXPECT_NEAR(Vector3d(v->point().x, v->point().y, 0).length(), std::sqrt(2.0), 1e-9);
        }
}

// Caps that part by no more than the tolerance would coincide: both forms refuse a vector that
// short, and one that rises no more above the profile plane.
TEST(ExtrusionAndScaledExtrusion, RefuseAHeightTheCapsCannotPartBy) {
    // The short vectors also rise too little, yet they must report coinciding points, so the
    // length is judged before the slope. The last row rises by exactly gEpsAbs, which shows that
    // the limit itself is refused.
    const std::vector<Point3d> p = rectangle(-1, -1, 1, 1);
    const struct {
        const char* name;
        Vector3d vector;
        ErrorCode code;
    } cases[] = {
        {"short", Vector3d(0, 0, 1e-9), ePolygonPointsCoincide},
        {"shortOblique", Vector3d(5e-9, 0, 5e-9), ePolygonPointsCoincide},
        {"flat", Vector3d(1, 0, 1e-9), eExtrusionVectorMustNotBeParallelToPolygon},
        {"flatAtTheTolerance", Vector3d(0, 3, gEpsAbs), eExtrusionVectorMustNotBeParallelToPolygon},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            thrownBy([&] { Body::extrusion(p.data(), nullptr, 4, Vector3d::kNull, c.vector); }),
            c.code)
            << c.name;
        // Scale 1 and twist 0 ask for the plain extrusion, so this form must refuse with the same
        // code.
        EXPECT_EQ(thrownBy([&] {
                      Body::extrusion(p.data(), nullptr, 4, Vector3d::kNull, c.vector, p[0], 1.0,
                                      0.0);
                  }),
                  c.code)
            << c.name;
    }
    // Ten tolerances high is a solid, if a thin one.
    const Vector3d up(0, 0, 10 * gEpsAbs), oblique(1, 0, 10 * gEpsAbs);
    // Both vectors have the same height and so the same volume, 4·10·gEpsAbs. That is tiny, hence
    // the much smaller tolerance; v.x in the message tells the two apart.
    for (const Vector3d v : {up, oblique}) {
        Body plain = Body::extrusion(p.data(), nullptr, 4, Vector3d::kNull, v);
        EXPECT_TRUE(solidchecks::isSoundSolid(plain, 2, 4 * 10 * gEpsAbs, 1e-15)) << v.x;
    }
    Body scaled = Body::extrusion(p.data(), nullptr, 4, Vector3d::kNull, up, p[0], 1.0, 0.0);
    EXPECT_TRUE(solidchecks::isSoundSolid(scaled, 2, 4 * 10 * gEpsAbs, 1e-15));
}

// One band of side faces carries at most an eighth of a turn: beyond that its rungs and
// diagonals cross, and a whole turn would leave the top where it started.
TEST(ScaledExtrusion, RefusesATwistOneBandCannotCarry) {
    // The first value passes the limit by only 1e-9. The whole turn matters because its end
    // position looks untwisted, so the angle itself has to be tested and not the place where the
    // corners land.
    for (double twist : {kPi / 4 + 1e-9, -kPi / 2, kPi, kTwoPi, 1e6})
        EXPECT_EQ(thrownBy([&] { scaledExtrusion(Point3d(0, 0, 0), 1.0, twist); }),
                  eExtrusionBodyLooksSelfIntersecting)
            << "twist";
    // The limit is inclusive and holds for both directions of turn.
    for (double twist : {kPi / 4, -kPi / 4}) {
        Body b = scaledExtrusion(Point3d(0, 0, 0), 1.0, twist);
        EXPECT_TRUE(solidchecks::isSoundSolid(b, 2, NAN, 0.0)) << twist;
        // The untwisted solid has volume 12. The flat triangles of a twisted band change that, so
        // only a lower bound of 7.2 is asked, enough to notice a collapsed solid.
        EXPECT_GT(b.volume(), 0.6 * 12.0) << twist;
    }
    // A triangle about its centre and a square about a corner carry it too.
    const Point3d triangle[3] = {Point3d(1, 0, 0), Point3d(-0.5, 0.8660254037844386, 0),
                                 Point3d(-0.5, -0.8660254037844386, 0)};
    // The limit depends on neither the number of corners nor the fixed point being the centre: the
    // triangle turns about its centre, the square below about a corner.
    Body t = Body::extrusion(triangle, nullptr, 3, Vector3d::kNull, Vector3d(0, 0, 0.5),
                             Point3d(0, 0, 0), 1.0, kPi / 4);
    EXPECT_TRUE(solidchecks::isSoundSolid(t, 2, NAN, 0.0));
    Body corner = scaledExtrusion(Point3d(-1, -1, 0), 1.0, kPi / 4);
    EXPECT_TRUE(solidchecks::isSoundSolid(corner, 2, NAN, 0.0));
}

TEST(ScaledExtrusion, FixedPointAboveThePlaneIsRefusedEvenWithoutScaleOrTwist) {
    EXPECT_EQ(thrownBy([] { scaledExtrusion(Point3d(0, 0, 1), 1.0, 0.0); }),
              eFixedPointMustLieInPolygonPlane)
        << "above";
    // With scale 1 and no twist a fixed point below the plane is accepted and leaves the plain
    // volume of 4·3 = 12.
    Body below = scaledExtrusion(Point3d(0, 0, -1), 1.0, 0.0);
    EXPECT_TRUE(solidchecks::isSoundSolid(below, 2, 12.0, 1e-9));
    // Once the scale differs from 1 the same point is refused, with another code than the point
    // above the plane gets.
    EXPECT_EQ(thrownBy([] { scaledExtrusion(Point3d(0, 0, -1), 2.0, 0.0); }),
              eFixedPointMustLieInStartProfilePlane)
        << "belowScaled";
}

TEST(ScaledExtrusion, RefusesBadInput) {
    const std::vector<Point3d> p = rectangle(0, 0, 1, 1);
    // This point lies in the profile's plane, so the fixed point never causes the refusal and each
    // row reports its own error.
    const Point3d o(0, 0, 0);
    const Vector3d none(0, 0, 0), up(0, 0, 1);
    const testcodes::ThrowCase cases[] = {
        {"nullPoints", [&] { Body::extrusion(nullptr, nullptr, 4, none, up, o, 1, 0); },
         eProfilePolygonPointerIsNull},
        {"noPoints", [&] { Body::extrusion(p.data(), nullptr, 0, none, up, o, 1, 0); },
         eProfilePolygomNustContainAtLeastOnePoint},
        {"nullVector", [&] { Body::extrusion(p.data(), nullptr, 4, none, none, o, 1, 0); },
         eNullVector},
        {"vectorInPlane",
         [&] { Body::extrusion(p.data(), nullptr, 4, none, Vector3d(1, 0, 0), o, 1, 0); },
         eExtrusionVectorMustNotBeParallelToPolygon},
        {"zeroScale", [&] { Body::extrusion(p.data(), nullptr, 4, none, up, o, 0.0, 0); },
         eScaleFactorMustBePositive},
    };
    // Running the callables in a loop with the row's name in the message shows which input gave a
    // wrong code, and the remaining rows still run.
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
}
