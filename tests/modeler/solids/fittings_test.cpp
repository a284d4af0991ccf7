// Pipes, reducing elbows and rectangle-to-circle reducers: closed valid solids with the counts,
// flags, surfaces, curves and volumes their geometry gives, and the refused arguments in the order
// they are checked.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "body_counts.h"
#include "faceted_volumes.h"
#include "facetrix.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using facetedvolumes::polygonArea;

namespace {

// The vector's length is the pipe height, so the volumes below multiply by 5. The Pipe test also
// repeats the axis position as x = 1, y = 2 in its radial vectors, so moving this line means
// changing those too.
const Line3d kAxis(Point3d(1, 2, 3), Vector3d(0, 0, 5));

// The volume of a frustum between similar faces of areas a1 and a2 at height h.
double frustum(double a1, double a2, double h) {
    // The square root is the area halfway between the ends only because the faces are similar. For
    // 12-gons of radius 3 and 1.5 the areas are 27 and 6.75, the root is 13.5, and height 5 gives
    // 5 / 3 * 47.25 = 78.75.
    return h / 3.0 * (a1 + a2 + std::sqrt(a1 * a2));
}

// One solid with its expected volume. The body is built by a callable inside the test, so an
// exception from the library fails that one case instead of breaking the setup of the table.
struct PipeCase {
    const char* name;
    std::function<Body()> make;
    double volume;
};

using casenames::operator<<;

class PipeShape : public ::testing::TestWithParam<PipeCase> {};

// The callable returns nothing, so a table entry may drop the Body it would build; only the thrown
// code matters.
struct RefusedCase {
    const char* name;
    std::function<void()> call;
    ErrorCode code;
};

class FittingRefuses : public ::testing::TestWithParam<RefusedCase> {};

} // namespace

TEST(Pipe, HasOuterAndInnerSidesAndTwoHoledCaps) {
    // Eight facets give 8 outer sides, 8 inner sides and 2 caps, 18 faces in all, on four rings of
    // 8 vertices.
    Body b = Body::pipe(kAxis, 2.0, 1.0, 8);
    EXPECT_EQ(b.faceCount(), 18);
    EXPECT_EQ(b.vertexCount(), 32);
    // A cap is one loop: 8 outer edges, 8 inner edges and the bridge walked twice, once each way,
    // hence 18. The same double walk in both caps gives the 4 bridge uses checked below.
    EXPECT_EQ(bodycounts::facesWithEdges(b, 18), 2);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 16);
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kBridgeEdgeFlag), 4);
    // There are 8 outer and 8 inner lengthwise edges, and each is counted once from either
    // neighbouring face.
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), 16 * 2); // the lengthwise sides
    EXPECT_FALSE(b.isNegated());
    for (Face* f = b.faceList(); f; f = f->next())
        EXPECT_TRUE(f->flags() & kConvexFaceFlag);
    // The inner sides face the axis.
    int facingAxis = 0;
    for (Face* f = b.faceList(); f; f = f->next()) {
        const Point3d p = f->edgeLoop()->point();
        const Vector3d radial(p.x - 1, p.y - 2, 0);
        // Here % is the dot product and * between vectors the cross product. An inner side's
        // normal points against the radius, giving about -cos(22.5 degrees) = -0.92 at radius 1;
        // outer sides give a positive value, and caps give 0 because their normals run along the
        // axis. The small negative limit keeps rounding in the caps from being counted.
        facingAxis += f->plane().mNormal % radial < -1e-9 ? 1 : 0;
    }
    EXPECT_EQ(facingAxis, 8);
    // Each bridge joins the two circles along one radial line.
    for (Face* f = b.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            if (e->flags() & kBridgeEdgeFlag) {
                const Vector3d a = e->point() - Point3d(1, 2, e->point().z);
                // Both vectors start from the axis at the height of the first point. A zero cross
                // product therefore also proves that the bridge stays at one height, and the
                // positive dot product that it does not cross the axis to the far side.
                const Vector3d c = e->next()->point() - Point3d(1, 2, e->point().z);
                EXPECT_NEAR((a * c).length(), 0.0, 1e-12);
                EXPECT_GT(a % c, 0.0);
            }
            e = e->next();
        } while (e != f->edgeLoop());
    }
}

TEST_P(PipeShape, IsAClosedValidSolidOfGenusOneWithItsVolume) {
    Body b = GetParam().make();
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_TRUE(b.isValid());
    // A solid with one through hole has V - E + F = 0. The bridges count as edges: the straight
    // 8-sided pipe has 32 vertices, 48 ordinary edges plus 2 bridges, and 18 faces, so 32 - 50 +
    // 18 = 0.
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 0);
    EXPECT_NEAR(b.volume(), GetParam().volume, 1e-9 * GetParam().volume);
}

// The radii of pipeConic come as outer and inner at the start, then outer and inner at the end.
// The "conic" case is thus an outer frustum from 3 to 1.5 less an inner one from 2 to 0.5: 78.75 -
// 26.25 = 52.5. In "oblique_caps" the height 5 is scaled by the cosine between the axis and the
// cap normal, 2 / sqrt(5).
INSTANTIATE_TEST_SUITE_P(
    Pipes, PipeShape,
    ::testing::Values(
        PipeCase{"straight", [] { return Body::pipe(kAxis, 2.0, 1.0, 8); },
                 (polygonArea(8, 2.0) - polygonArea(8, 1.0)) * 5.0},
        PipeCase{"oblique_caps", [] { return Body::pipe(kAxis, Vector3d(0, 1, 2), 3.0, 2.5, 16); },
                 // Circles in the tilted caps, a prism of height along the cap normal.
                 (polygonArea(16, 3.0) - polygonArea(16, 2.5)) * 5.0 * 2.0 / std::sqrt(5.0)},
        PipeCase{"conic", [] { return Body::pipeConic(kAxis, 3.0, 2.0, 1.5, 0.5, 12); },
                 frustum(polygonArea(12, 3.0), polygonArea(12, 1.5), 5.0) -
                     frustum(polygonArea(12, 2.0), polygonArea(12, 0.5), 5.0)},
        PipeCase{"conic_tilted_axis",
                 [] {
                     // The axis (3, 4, 0) has length 5, the height used in the expected volume.
                     // With a null base normal the caps are expected square to the axis.
                     return Body::pipeConic(Line3d(Point3d(0, 0, 0), Vector3d(3, 4, 0)),
                                            Vector3d::kNull, 1.0, 0.5, 2.0, 1.5, 6);
                 },
                 frustum(polygonArea(6, 1.0), polygonArea(6, 2.0), 5.0) -
                     frustum(polygonArea(6, 0.5), polygonArea(6, 1.5), 5.0)}),
    casenames::ByName());

// The angle of the bend, the number of steps a full turn would have, and the number of steps
// expected in the bend.
struct ElbowCountCase {
    double degrees;
    int bendApprox;
    int count;
};

TEST(ReducingElbow, TakesTheNearestWholeNumberOfBends) {
    // The count is degrees * bendApprox / 360 rounded to the nearest whole number, but at least 1:
    // 90 * 16 / 360 = 4, 120 * 8 / 360 = 2.67 gives 3, and 30 * 4 / 360 = 0.33 still gives 1.
    const ElbowCountCase cases[] = {{90, 16, 4}, {30, 4, 1}, {120, 8, 3}, {10, 4, 1}};
    for (const ElbowCountCase& c : cases) {
        const double a = c.degrees * kDeg2Rad;
        Body b = Body::reducingElbow(Point3d(0, 0, 0), Point3d(10, 0, 0),
                                     Point3d(10 * std::cos(a), 10 * std::sin(a), 0), 2.0, 2.0,
                                     c.bendApprox, 8);
        // Equal end radii leave each step as 8 unsplit quads, so the face count reveals the number
        // of steps. With unequal radii triangles appear and this formula no longer holds.
        EXPECT_EQ(b.faceCount(), 2 + 8 * c.count) << c.degrees << " degrees";
    }
}

// Equal radii: planar quads, and each bend step is exactly the polygon's area times the
// distance of its centroid from the axis times the sine of the step (Pappus for the chord).
TEST(ReducingElbow, OfEqualRadiiIsAValidBendOfPlanarQuads) {
    const Point3d centre(1, 1, 1);
    const Point3d end1 = centre + Vector3d(0, 0, 10);
    const Point3d end2 = centre + Vector3d(0, 10, 0);
    Body b = Body::reducingElbow(centre, end1, end2, 2.0, 2.0, 16, 8);
    EXPECT_EQ(b.faceCount(), 2 + 4 * 8);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 4 * 8);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
    // A quarter turn at 16 steps per full turn has 4 steps of 22.5 degrees, which is kPi / 8.
    const double expected = 4 * polygonArea(8, 2.0) * 10.0 * std::sin(kPi / 8);
    EXPECT_NEAR(b.volume(), expected, 1e-9 * expected);
}

// Ends a small angle apart still make a bend of one step (with the volume Pappus gives); ends
// that coincide make none.
TEST(ReducingElbow, OfEndsASmallAngleApartIsOneThinStep) {
    // At 1e-8 the two end centres are only 1e-7 apart, yet this must still build; the call after
    // the loop, with the ends half of gEpsAbs apart, must be refused.
    for (double a : {1e-5, 1e-8}) {
        Body b =
            Body::reducingElbow(Point3d(0, 0, 0), Point3d(10, 0, 0),
                                Point3d(10 * std::cos(a), 10 * std::sin(a), 0), 2.0, 2.0, 16, 8);
        EXPECT_EQ(b.faceCount(), 2 + 8) << a;
        EXPECT_TRUE(b.isValid()) << a;
        const double expected = polygonArea(8, 2.0) * 10.0 * std::sin(a);
        // The tolerance has to scale with the result: at 1e-8 the expected volume is about 1.1e-6,
        // so a fixed tolerance of that size would accept even an empty body.
        EXPECT_NEAR(b.volume(), expected, 1e-6 * expected) << a;
    }
    EXPECT_EQ(testcodes::thrownBy([] {
                  Body::reducingElbow(Point3d(0, 0, 0), Point3d(10, 0, 0),
                                      Point3d(10, 0.5 * gEpsAbs, 0), 2.0, 2.0, 16, 8);
              }),
              eDestinationArgumentsAreColinearOrCoincident);
}

TEST(ReducingElbow, OfChangingRadiusIsClosedWithTheVolumeOfItsBend) {
    const double r1 = 1.0, r2 = 2.0, R = 6.0, angle = kPi / 2;
    Body b =
        Body::reducingElbow(Point3d(0, 0, 0), Point3d(R, 0, 0), Point3d(0, 0, R), r1, r2, 64, 32);
    // Rings of different radii are joined with triangles, so some must exist; the 32-edge faces
    // are the two caps.
    EXPECT_GT(bodycounts::facesWithEdges(b, 3), 0);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 32), 2);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
    // Pappus with the radius growing linearly: pi R angle (r1^2 + r1 r2 + r2^2) / 3.
    const double pappus = kPi * R * angle * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0;
    // The formula is for a smooth bend, while the solid is made of chords. A 32-gon has about 0.6%
    // less area than its circle, and steps of 5.6 degrees lose roughly another 0.2%, so the 1%
    // margin holds only for approximations about this fine.
    EXPECT_NEAR(b.volume(), pappus, 0.01 * pappus);
}

TEST(ReducingElbow, CapsLieOnTheirEndCirclesWithTheirOwnCurves) {
    const Point3d centre(0, 0, 0), end1(5, 0, 0), end2(0, 5, 0);
    Body b = Body::reducingElbow(centre, end1, end2, 1.0, 1.5, 8, 12);
    int caps = 0, sided = 0;
    Surface* side = nullptr;
    for (Face* f = b.faceList(); f; f = f->next()) {
        // Only caps have 12 edges, the circle approximation passed above; side faces have three or
        // four. An approximation of 3 or 4 would break this way of telling them apart.
        if (f->edgeCount() != 12) {
            EXPECT_NE(f->surface(), nullptr);
            EXPECT_TRUE(side == nullptr || f->surface() == side);
            side = f->surface();
            ++sided;
            continue;
        }
        ++caps;
        EXPECT_EQ(f->surface(), nullptr);
        const Point3d p = f->edgeLoop()->point();
        // Start cap vertices lie 1 from end1, whereas the other cap lies in the plane x = 0, at
        // least 5 away, so any vertex of the loop identifies the cap. The bend runs from +x
        // towards +y, so the start cap looks back along -y and the end cap ahead along -x.
        const bool atStart = (p - end1).length() < 1.0 + 1e-9;
        const Point3d end = atStart ? end1 : end2;
        const double radius = atStart ? 1.0 : 1.5;
        // The cap faces outward along the bend's tangent.
        const Vector3d outward = atStart ? Vector3d(0, -1, 0) : Vector3d(-1, 0, 0);
        EXPECT_NEAR((f->plane().mNormal - outward).length(), 0.0, 1e-12);
        Edge* e = f->edgeLoop();
        do {
            EXPECT_NEAR((e->point() - end).length(), radius, 1e-12);
            ASSERT_NE(e->curve(), nullptr);
            ASSERT_EQ(e->curve()->type(), Curve::eCircle);
            const Circle3d c = static_cast<CircleCurve*>(e->curve())->circle();
            EXPECT_NEAR((c.mAxis.mPoint - end).length(), 0.0, 1e-12);
            // Absolute values here and for the axis leave the circle's orientation free: a
            // reversed axis or a negative radius still describes the same circle.
            EXPECT_NEAR(std::fabs(c.mRadius), radius, 1e-12);
            EXPECT_NEAR(std::fabs(c.mAxis.mVector.normalize() % outward), 1.0, 1e-12);
            e = e->next();
        } while (e != f->edgeLoop());
    }
    EXPECT_EQ(caps, 2);
    EXPECT_EQ(side->type(), Surface::eUnspecified);
    EXPECT_GT(sided, 0);
    EXPECT_EQ(b.surfaceCount(), 1);
    // The 12 edges of a cap share one circle, and all the side faces share one surface.
    EXPECT_EQ(b.curveCount(), 2);
}

namespace {

// The rectangle spans x from 1 to 5 and y from 2 to 4 at z = 3, so its centre is (3, 3, 3). The
// reducer tests place their circles relative to that.
const Point3d kCorner(1, 2, 3);
const Vector2d kSize(4, 2);

Body reducer(const Point3d& centre, const Vector3d& normal, double radius, int approx) {
    return Body::rectangleToCircleReducer(kCorner, kSize, Circle3d(Line3d(centre, normal), radius),
                                          approx);
}

// The points keep the order of the body's vertex list, which the tilted circle test relies on when
// it compares two bodies index by index.
std::vector<Point3d> points(const Body& b) {
    std::vector<Point3d> p;
    for (Vertex* v = b.vertexList(); v; v = v->next())
        p.push_back(v->point());
    return p;
}

} // namespace

// Over the rectangle's centre the reducer is the convex hull of its two ends.
TEST(RectangleToCircleReducer, OverTheCentreIsTheHullOfRectangleAndCircle) {
    Body b = reducer(Point3d(3, 3, 8), Vector3d::kZDir, 1.5, 5);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 8), 1); // approx 5 rounds up to 8
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 1);
    // Each of the 8 circle chords and each of the 4 rectangle sides is the base of one triangle,
    // and the two ends complete the 14 faces.
    EXPECT_EQ(b.faceCount(), 2 + 8 + 4);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
    const std::vector<Point3d> p = points(b);
    const double hull = Body::convexHull(p.data(), int(p.size())).volume();
    // The hull of the same vertices is the largest solid they can span, so an equal volume shows
    // that no diagonal between the ends folds inward.
    EXPECT_NEAR(b.volume(), hull, 1e-9 * hull);
    EXPECT_EQ(b.surfaceCount(), 1);
    for (Face* f = b.faceList(); f; f = f->next()) {
        EXPECT_EQ(f->surface() != nullptr, f->edgeCount() == 3);
        if (f->edgeCount() > 3) {
            // The four-edged face is the rectangle at the bottom and looks down; the eight-edged
            // one is the circle's polygon and looks up.
            const double down = f->edgeCount() == 4 ? -1.0 : 1.0;
            EXPECT_NEAR((f->plane().mNormal - Vector3d(0, 0, down)).length(), 0.0, 1e-12);
        }
    }
}

TEST(RectangleToCircleReducer, LaysATiltedCircleHorizontalAboutItsCentre) {
    Body flat = reducer(Point3d(6, 0, 5), Vector3d::kZDir, 1.0, 16);
    // Only the normal differs from the flat body. Matching vertices show that the circle
    // contributes just its centre and radius here. The centre (6, 0) lies outside the rectangle,
    // so this also covers a strongly offset reducer.
    Body tilted = reducer(Point3d(6, 0, 5), Vector3d(1, 2, 2), 1.0, 16);
    EXPECT_TRUE(flat.isValid());
    EXPECT_TRUE(solidchecks::isClosedManifold(flat));
    EXPECT_EQ(flat.faceCount(), 2 + 16 + 4);
    const std::vector<Point3d> a = points(flat), b = points(tilted);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR((a[k] - b[k]).length(), 0.0, 1e-12);
    EXPECT_NEAR(flat.volume(), tilted.volume(), 1e-12);
}

TEST_P(FittingRefuses, WithItsCode) {
    EXPECT_EQ(testcodes::thrownBy(GetParam().call), GetParam().code);
}

namespace {

// The first end is fixed at distance 10, so any other d2 makes the distances unequal. The
// direction must be a unit vector for d2 to be the distance; the default makes a quarter turn.
void elbow(double d2, double r1, double r2, int bendApprox, int approx,
           const Point3d& end2Direction = Point3d(0, 1, 0)) {
    Body::reducingElbow(Point3d(0, 0, 0), Point3d(10, 0, 0),
                        Point3d(0, 0, 0) + end2Direction.toVector3d() * d2, r1, r2, bendApprox,
                        approx);
}

} // namespace

// Some cases break several rules at once to fix the order of the checks. "pipe_inner_before_outer"
// has an outer radius of 0 below an inner radius of 1, and the positive radius check wins.
// "reducer_approx_three" puts the circle at the rectangle's own height, so approximation is
// checked before height. Others sit on a limit: an inner radius smaller by only 1e-9 counts as
// equal, and an elbow radius equal to the bend radius 10 is refused.
INSTANTIATE_TEST_SUITE_P(
    Fittings, FittingRefuses,
    ::testing::Values(
        RefusedCase{"pipe_inner_zero", [] { Body::pipe(kAxis, 2.0, 0.0, 8); },
                    eRadiusMustBePositive},
        RefusedCase{"pipe_inner_before_outer", [] { Body::pipeConic(kAxis, 0, 1, 2, 1, 8); },
                    eRadiusMustBePositive},
        RefusedCase{"pipe_inner_not_smaller", [] { Body::pipe(kAxis, 1.0, 1.0 - 1e-9, 8); },
                    eInnerRadiusMustBeSmallerThanOuterRadius},
        RefusedCase{"pipe_second_inner_larger",
                    [] { Body::pipeConic(kAxis, 2.0, 1.0, 1.0, 1.5, 8); },
                    eInnerRadiusMustBeSmallerThanOuterRadius},
        RefusedCase{"pipe_null_axis",
                    [] { Body::pipe(Line3d(Point3d(0, 0, 0), Vector3d::kNull), 2, 1, 8); },
                    eBadAxis},
        RefusedCase{"pipe_base_normal_in_the_axis",
                    [] { Body::pipe(kAxis, Vector3d(1, 0, 0), 2, 1, 8); },
                    eBaseNormalPerpendicularToAxisVector},
        RefusedCase{"pipe_approx_three", [] { Body::pipe(kAxis, 2, 1, 3); },
                    eApproximationMustBeAtLeastFour},
        RefusedCase{"reducer_no_width",
                    [] {
                        // Width, radius and approximation are all bad here, and the size must be
                        // reported first; the next case keeps the last two bad and expects the
                        // radius.
                        Body::rectangleToCircleReducer(
                            kCorner, Vector2d(0, 1), Circle3d(Line3d(kCorner, Vector3d::kZDir), 0),
                            3);
                    },
                    eBaseSizesMustBePositive},
        RefusedCase{"reducer_radius_zero", [] { reducer(Point3d(0, 0, 9), Vector3d::kZDir, 0, 3); },
                    eRadiusMustBePositive},
        RefusedCase{"reducer_approx_three",
                    [] { reducer(Point3d(0, 0, 3), Vector3d::kZDir, 1, 3); },
                    eApproximationMustBeAtLeastFour},
        RefusedCase{"reducer_circle_at_the_rectangle",
                    [] { reducer(Point3d(3, 3, 3), Vector3d::kZDir, 1, 8); },
                    eTopCircleMustLieAboveBaseRectangle},
        RefusedCase{"elbow_radius_zero", [] { elbow(10, 0, 1, 8, 8); }, eRadiusMustBePositive},
        RefusedCase{"elbow_bend_approx_three", [] { elbow(10, 1, 1, 3, 8); },
                    eApproximationMustBeAtLeastFour},
        RefusedCase{"elbow_approx_three", [] { elbow(10, 1, 1, 8, 3); },
                    eApproximationMustBeAtLeastFour},
        RefusedCase{"elbow_unequal_distances", [] { elbow(10 + 1e-6, 1, 1, 8, 8); },
                    eEndCentersMustHaveEqualDistance},
        RefusedCase{"elbow_major_radius_too_small", [] { elbow(10, 1, 10, 8, 8); },
                    eMajorRadiusMustBeGreaterThanMinorRadius},
        RefusedCase{"elbow_ends_in_line", [] { elbow(10, 1, 1, 8, 8, Point3d(-1, 0, 0)); },
                    eDestinationArgumentsAreColinearOrCoincident}),
    casenames::ByName());
