// The primitive solids: shape, counts, orientation, surfaces, curves, flags and errors.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include "body_counts.h"
#include "faceted_volumes.h"
#include "facetrix.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using facetedvolumes::facetedRevolutionVolume;
using facetedvolumes::polygonArea;
using testcodes::thrownBy;

namespace {

// The length of the axis vector is the height of a cylinder or cone: the cylinder row expects
// polygonArea(8, 1.0) times a height of 1. A torus takes just place and direction from its axis:
// torusPlaced passes a vector of length sqrt(2) and still expects the volume given by its two
// radii.
const Line3d kUnitZ(Point3d(0.0, 0.0, 0.0), Vector3d(0.0, 0.0, 1.0));

struct PrimitiveCase {
    const char* name;
    // Building is put off until the test body runs, so an ErrorCode thrown by one primitive fails
    // that row's test and not the set-up of the table.
    std::function<Body()> make;
    // The genus fixes the Euler characteristic 2 - 2 * genus handed to checkBody: 2 for the rows
    // without a hole, 0 for a torus.
    int vertices, faces, genus;
    // Switches on facesPointOutward. It is off for the torus rows, where the body can lie on both
    // sides of the plane of one of its faces.
    bool convex;
    double volume;    // the facetted volume
    double tolerance; // of the volume
};

// The volume of Body::sphere(c, r, n): its meridian runs from the north pole in steps of
// 360 / n degrees, the last step ending at the south pole.
double facetedSphereVolume(double r, int n) {
    // Each pair is a distance from the axis and a height along it, so the profile starts on the
    // axis at the north pole.
    std::vector<std::pair<double, double>> profile = {{0, r}};
    // The bound 2 * k < n stops short of the south pole for even and odd n. With n = 4 only k = 1
    // runs and gives the equator; with n = 5, k = 1 and 2 give latitudes 18 and -54 degrees, which
    // leaves a last step of 36 degrees instead of 72.
    for (int k = 1; 2 * k < n; ++k) {
        const double a = kPi / 2 - kTwoPi * k / n;
        profile.push_back({r * std::cos(a), r * std::sin(a)});
    }
    profile.push_back({0, -r});
    return facetedRevolutionVolume(n, profile);
}

// The volume of Body::torus(axis, major, minor, n, m): n facets around the axis of the m-gon
// of the minor circle that starts at its outermost point.
double facetedTorusVolume(double major, double minor, int n, int m) {
    // For major 3, minor 1 and m = 4 the profile is (4, 0), (3, 1), (2, 0), (3, -1), without
    // repeating the first point. The body starts its tube at the top, a quarter turn further on,
    // which gives the same polygon as long as m is a multiple of four, as in both torus rows.
    std::vector<std::pair<double, double>> profile;
    for (int k = 0; k < m; ++k)
        profile.push_back(
            {major + minor * std::cos(kTwoPi * k / m), minor * std::sin(kTwoPi * k / m)});
    return facetedRevolutionVolume(n, profile);
}

using casenames::operator<<;

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

} // namespace

TEST_P(PrimitiveShape, IsAClosedOutwardManifoldOfTheExpectedSize) {
    const PrimitiveCase& c = GetParam();
    Body b = c.make();
    EXPECT_EQ(b.vertexCount(), c.vertices);
    EXPECT_EQ(b.faceCount(), c.faces);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    // A closed manifold could still have the wrong number of holes; the expected Euler
    // characteristic settles that.
    EXPECT_TRUE(solidchecks::checkBody(b, 2 - 2 * c.genus));
    if (c.convex) {
        EXPECT_TRUE(solidchecks::facesPointOutward(b));
    }
    // The volume is that of the facetted body, not of the smooth solid: sphere4 is an octahedron
    // of volume 4/3, far below 4/3 * pi.
    EXPECT_NEAR(b.volume(), c.volume, c.tolerance);
    for (Face* f = b.faceList(); f; f = f->next())
        EXPECT_TRUE(f->isPlanar(1e-9));
}

// The counts follow from rings and bands. Sphere24 has 11 rings of 24 vertices plus 2 poles, and
// 12 bands of 24 faces. A cone with an apex has 6 + 1 vertices, and 6 sides plus one cap. The row
// boxNegativeSizes expects the product of the absolute sizes, 1 * 2 * 3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveShape,
    ::testing::Values(
        PrimitiveCase{"box", [] { return Body::box(Point3d(1, 2, 3), Vector3d(2, 3, 4)); }, 8, 6,
                      0, true, 24.0, 1e-12},
        PrimitiveCase{"boxNegativeSizes",
                      [] { return Body::box(Point3d(1, 2, 3), Vector3d(-1, 2, -3)); }, 8, 6, 0,
                      true, 6.0, 1e-12},
        PrimitiveCase{"sphere4", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 4); }, 6, 8, 0,
                      true, 4.0 / 3.0, 1e-12},
        PrimitiveCase{"sphere5", [] { return Body::sphere(Point3d(1, 1, 1), 2.0, 5); }, 12, 15,
                      0, true, facetedSphereVolume(2.0, 5), 1e-9},
        PrimitiveCase{"sphere24", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 24); },
                      2 + 11 * 24, 12 * 24, 0, true, facetedSphereVolume(1.0, 24), 1e-9},
        PrimitiveCase{"cylinder", [] { return Body::cylinder(kUnitZ, 1.0, 8); }, 16, 10, 0, true,
                      polygonArea(8, 1.0), 1e-12},
        PrimitiveCase{"coneApexAtBottom", [] { return Body::cone(kUnitZ, 0.0, 1.0, 6); }, 7, 7,
                      0, true, polygonArea(6, 1.0) / 3.0, 1e-12},
        PrimitiveCase{"coneApexAtTop", [] { return Body::cone(kUnitZ, 1.0, 0.0, 6); }, 7, 7, 0,
                      true, polygonArea(6, 1.0) / 3.0, 1e-12},
        PrimitiveCase{"frustum",
                      [] {
                          // The height is the vector's length 3, so the volume is 3 / 3 times the
                          // sum of both cap areas and the root of their product. Both caps are
                          // regular 12-gons, hence similar, which that formula needs.
                          return Body::cone(Line3d(Point3d(1, 2, 3), Vector3d(0, 3, 0)), 2.0, 1.0,
                                            12);
                      },
                      24, 14, 0, true,
                      3.0 / 3.0 * (polygonArea(12, 2.0) + polygonArea(12, 1.0) +
                                   std::sqrt(polygonArea(12, 2.0) * polygonArea(12, 1.0))),
                      1e-9},
        PrimitiveCase{"obliqueCylinder",
                      [] {
                          // The volume is the cap area times the distance between the cap planes.
                          // That distance is 1 along z times the cosine 1 / sqrt(0.09 + 1) between
                          // z and the base normal.
                          return Body::cylinder(kUnitZ, Vector3d(0.3, 0, 1), 1.0, 8);
                      },
                      // caps of radius 1 in planes normal to (0.3, 0, 1), 1 apart along z
                      16, 10, 0, true, polygonArea(8, 1.0) / std::sqrt(1.09), 1e-12},
        PrimitiveCase{"torus4x4",
                      [] { return Body::torus(kUnitZ, 3.0, 1.0, 4, 4); }, 16, 16, 1, false,
                      facetedTorusVolume(3.0, 1.0, 4, 4), 1e-9},
        PrimitiveCase{"torusPlaced",
                      [] {
                          // An axis off the origin, neither along a coordinate axis nor of unit
                          // length, must leave the counts and the volume as they would be about z.
                          return Body::torus(Line3d(Point3d(5, 0, 0), Vector3d(1, 1, 0)), 3.0,
                                             1.0, 32, 16);
                      },
                      32 * 16, 32 * 16, 1, false, facetedTorusVolume(3.0, 1.0, 32, 16), 1e-9},
        PrimitiveCase{"tetrahedron",
                      [] {
                          return Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0),
                                                   Point3d(0, 1, 0), Point3d(0, 0, 1));
                      },
                      4, 4, 0, true, 1.0 / 6.0, 1e-12},
        PrimitiveCase{"tetrahedronSwapped",
                      [] {
                          // Swapping the first two points turns the sign of the triple product
                          // from +1 to -1. The expected volume stays +1/6, so the constructor has
                          // to orient the faces itself.
                          return Body::tetrahedron(Point3d(1, 0, 0), Point3d(0, 0, 0),
                                                   Point3d(0, 1, 0), Point3d(0, 0, 1));
                      },
                      4, 4, 0, true, 1.0 / 6.0, 1e-12}),
    casenames::ByName());

// The corner plus a negative size gives the other end of the span: 1 - 1 = 0 and 3 - 3 = 0. Both
// boxes therefore run from (0, 2, 0) to (1, 4, 3).
TEST(Box, NegativeSizesSpanTheSameBox) {
    Body a = Body::box(Point3d(1, 2, 3), Vector3d(-1, 2, -3));
    Body b = Body::box(Point3d(0, 2, 0), Vector3d(1, 2, 3));
    EXPECT_TRUE(a.interval().lower.isEqual(b.interval().lower, 1e-24));
    EXPECT_TRUE(a.interval().upper.isEqual(b.interval().upper, 1e-24));
}

TEST(Box, IsSixConvexQuadsWithoutSurfaceOrEdgeFlags) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 6);
    EXPECT_EQ(bodycounts::facesWithFlag(b, kConvexFaceFlag), 6);
    EXPECT_EQ(b.surfaceCount(), 0);
    EXPECT_EQ(b.curveCount(), 0);
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag | kBridgeEdgeFlag), 0);
    // The list is in reverse creation order: the four vertices of the base come last.
    Vertex* v = b.vertexList();
    // The loop leaves v on the fifth vertex, where the next loop picks it up to read the base.
    for (int i = 0; i < 4; ++i, v = v->next())
        EXPECT_DOUBLE_EQ(v->point().z, 1.0);
    for (int i = 0; i < 4; ++i, v = v->next())
        EXPECT_DOUBLE_EQ(v->point().z, 0.0);
    // Seven steps lead to the eighth and last vertex on the list, which is the first one made.
    EXPECT_EQ(b.vertexList()->next()->next()->next()->next()->next()->next()->next()->point().x,
              0.0); // the first base vertex is (lo.x, lo.y, lo.z)
}

TEST(Box, RejectsAZeroOrTinySize) {
    // Sizes of 1e-9 on either side of zero are refused like zero itself, so the check works on the
    // magnitude and with a tolerance.
    for (double s : {0.0, 1e-9, -1e-9})
        EXPECT_THROW(Body::box(Point3d(0, 0, 0), Vector3d(1, s, 1)), ErrorCode) << s;
    // Here the zero is in x instead of y, and the exact code is compared rather than just the
    // thrown type.
    EXPECT_EQ(thrownBy([&] { Body::box(Point3d(0, 0, 0), Vector3d(0, 1, 1)); }),
              eBoxSizesMustNotBeZero);
}

TEST(Sphere, FourFacetsAroundMakeTwoPolesAndOneRingOfTriangles) {
    Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 4);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 3), 8);
    EXPECT_EQ(b.surfaceCount(), 1);
    EXPECT_EQ(b.surfaceList()->type(), Surface::eSphere);
    // No edge of the sphere is a true edge of the smooth solid, so the number of flagged uses has
    // to reach the full edge count.
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), b.edgeCount());
    EXPECT_EQ(bodycounts::facesWithFlag(b, kConvexFaceFlag), b.faceCount());
    // The faces share one surface object; a surface per face would also break the count of 1
    // above.
    for (Face* f = b.faceList(); f; f = f->next())
        EXPECT_EQ(f->surface(), b.surfaceList());
}

TEST(Sphere, OddApproximationEndsWithAHalfBand) {
    Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 5);
    // The rings at 72 and 144 degrees leave a fan of 5 triangles at each pole and 5 quads between
    // the rings, 15 faces in total.
    EXPECT_EQ(bodycounts::facesWithEdges(b, 3), 10);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 5);
    // Vertex list in reverse creation order: ring 2 (at 144 degrees), ring 1 (72), south, north.
    Vertex* v = b.vertexList();
    for (int i = 0; i < 5; ++i, v = v->next())
        EXPECT_NEAR(v->point().z, std::cos(2.0 * kTwoPi / 5.0), 1e-12);
    for (int i = 0; i < 5; ++i, v = v->next())
        EXPECT_NEAR(v->point().z, std::cos(kTwoPi / 5.0), 1e-12);
    EXPECT_DOUBLE_EQ(v->point().z, -1.0);
    // The north pole was made first, so it comes after the south pole at the very end of the list.
    EXPECT_DOUBLE_EQ(v->next()->point().z, 1.0);
}

TEST(Sphere, RingsStartOnThePlusYSideAndTheSurfaceMovesWithTheBody) {
    Body b = Body::sphere(Point3d(10, 0, 0), 2.0, 8);
    // The last vertex made is ring 3's last; ring 1's first is made right after the poles.
    Vertex* v = b.vertexList();
    // The walk stops where just two vertices follow, the south and north poles, so v is then the
    // first vertex of ring 1. With 8 facets there are 3 rings and 26 vertices, and it stops at the
    // 24th. The list needs at least three vertices for this condition.
    while (v->next()->next()->next())
        v = v->next();
    EXPECT_NEAR(v->point().x, 10.0, 1e-12);
    EXPECT_GT(v->point().y, 0.0);
    // The cast relies on a sphere body listing a SphereSurface first, which the test with four
    // facets checks through type().
    const SphereSurface* s = static_cast<const SphereSurface*>(b.surfaceList());
    EXPECT_TRUE(s->center().isEqual(Point3d(10, 0, 0), 1e-20));
    EXPECT_EQ(s->radius(), 2.0);
}

TEST(Sphere, RejectsBadInput) {
    // Each row breaks one rule and keeps the other argument valid, so the order of the two checks
    // is left open here.
    struct {
        double r;
        int approx;
        ErrorCode error;
    } cases[] = {{0.0, 8, eRadiusMustBePositive},
                 {1e-9, 8, eRadiusMustBePositive},
                 {1.0, 3, eApproximationMustBeAtLeastFour}};
    for (auto& c : cases) {
        EXPECT_EQ(thrownBy([&] { Body::sphere(Point3d(0, 0, 0), c.r, c.approx); }), c.error) << c.r;
    }
}

TEST(Cylinder, CarriesACylinderSurfaceAndACircleOnEachCap) {
    Body b = Body::cylinder(kUnitZ, 1.0, 8);
    EXPECT_EQ(b.surfaceCount(), 1);
    EXPECT_EQ(b.surfaceList()->type(), Surface::eCylinder);
    EXPECT_EQ(b.curveCount(), 2);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 8), 2);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 8);
    // Two lengthwise edges per side face, each use flagged.
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), 16);
    EXPECT_EQ(bodycounts::facesWithFlag(b, kConvexFaceFlag), 10);
    // Each of these two bits marks one cap. The loop below ties 0x80000000 to the cap whose normal
    // points down the axis.
    EXPECT_EQ(bodycounts::facesWithFlag(b, 0x80000000u), 1);
    EXPECT_EQ(bodycounts::facesWithFlag(b, 0x40000000u), 1);
    for (Face* f = b.faceList(); f; f = f->next()) {
        // Eight edges identify a cap only because the side faces are quads; with 4 facets around,
        // this test could not tell them apart.
        if (f->edgeCount() == 8) {
            EXPECT_EQ(f->surface(), nullptr);
            EXPECT_NE(f->edgeLoop()->curve(), nullptr);
            const double nz = f->plane().mNormal.z;
            // The & binds tighter than the ?:, so the flag picks the expected z, and the
            // comparison with the normal is exact.
            EXPECT_EQ(f->flags() & 0x80000000u ? -1.0 : 1.0, nz);
        } else {
            EXPECT_EQ(f->surface(), b.surfaceList());
            // The circle hangs on the cap's use of a rim edge. For a side face only the first edge
            // of the loop is looked at.
            EXPECT_EQ(f->edgeLoop()->curve(), nullptr);
        }
    }
}

TEST(Cone, EqualRadiiWithAParallelBaseNormalGiveACylinderSurface) {
    // The base normal is neither of unit length nor in the direction of the axis; being parallel
    // to it is enough for a cylinder.
    Body a = Body::cone(kUnitZ, Vector3d(0, 0, -5), 1.0, 1.0, 6);
    EXPECT_EQ(a.surfaceList()->type(), Surface::eCylinder);
    Body b = Body::cone(kUnitZ, 1.0, 0.5, 6);
    EXPECT_EQ(b.surfaceList()->type(), Surface::eCone);
}

TEST(Cone, WithOneApexHasOneCapAndTriangularSides) {
    Body b = Body::cone(kUnitZ, 0.0, 1.0, 6);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 3), 6);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 6), 1);
    EXPECT_EQ(b.curveCount(), 1);
    // The radius at the start of the axis is 0, so the one cap is at the far end and carries the
    // bit of a top cap.
    EXPECT_EQ(bodycounts::facesWithFlag(b, 0x40000000u), 1);
    EXPECT_EQ(bodycounts::facesWithFlag(b, 0x80000000u), 0);
    // Vertices bottom first: the apex is the last on the list.
    Vertex* v = b.vertexList();
    while (v->next())
        v = v->next();
    EXPECT_TRUE(v->point().isEqual(Point3d(0, 0, 0), 0.0));
}

TEST(Cylinder, ObliqueBaseGivesCapsNormalToTheBaseNormalAndNoSurface) {
    const Vector3d n = Vector3d(0.3, 0.0, 1.0).normalize();
    // The normal is passed against the axis direction, and the caps still have to come out in
    // planes normal to n.
    Body b = Body::cylinder(kUnitZ, Vector3d(-0.3, 0.0, -1.0), 1.0, 8); // reversed first
    EXPECT_EQ(b.surfaceCount(), 0);
    for (Face* f = b.faceList(); f; f = f->next()) {
        EXPECT_EQ(f->surface(), nullptr);
        if (f->edgeCount() == 8) {
            // The two caps face opposite ways, so the sign of the dot product is dropped before it
            // is compared with 1.
            const double d = std::fabs(f->plane().mNormal % n);
            EXPECT_NEAR(d, 1.0, 1e-12);
            Point3d c(0, 0, 0);
            Edge* e = f->edgeLoop();
            // The edges form a ring, so the loop body has to run once before the start edge can
            // serve as the end mark.
            do {
                c += e->point();
                e = e->next();
            } while (e != f->edgeLoop());
            // The mean of the 8 corners is the cap's centre. It must stay on the z axis although
            // the cap is tilted.
            c /= 8.0;
            EXPECT_NEAR(c.x, 0.0, 1e-12);
            EXPECT_NEAR(c.y, 0.0, 1e-12);
        }
    }
}

TEST(Cone, RejectsBadInputInOrder) {
    // Several rows break more than one rule, which pins the order of the checks. With a null axis
    // and 3 facets the negative radius is still reported first; the bad axis and the perpendicular
    // base each come before the facet count.
    struct {
        const char* what;
        Line3d axis;
        // A null normal is accepted as no normal given: the row "approx" has one and gets as far
        // as the facet count.
        Vector3d normal;
        // One radius may be 0 and gives an apex, but two radii of 1e-9 count as both zero and are
        // refused.
        double r1, r2;
        int approx;
        ErrorCode error;
    } cases[] = {
        {"tiny radii", kUnitZ, Vector3d::kNull, 1e-9, 1e-9, 8, eRadiusMustBeNonNegative},
        {"negative radius", kUnitZ, Vector3d::kNull, -1.0, 1.0, 8, eRadiusMustBeNonNegative},
        {"negative before axis", Line3d::kNull, Vector3d::kNull, -1.0, 1.0, 3,
         eRadiusMustBeNonNegative},
        {"null axis", Line3d::kNull, Vector3d(0, 0, 1), 1.0, 1.0, 3, eBadAxis},
        {"perpendicular base", kUnitZ, Vector3d(1, 0, 0), 1.0, 1.0, 3,
         eBaseNormalPerpendicularToAxisVector},
        {"axis no longer than the tolerance", Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1e-9)),
         Vector3d::kNull, 1.0, 1.0, 8, eBadAxis},
        {"caps within the tolerance of each other", kUnitZ, Vector3d(1, 0, 1e-9), 1.0, 1.0, 8,
         eBaseNormalPerpendicularToAxisVector},
        {"approx", kUnitZ, Vector3d::kNull, 1.0, 1.0, 3, eApproximationMustBeAtLeastFour},
    };
    for (auto& c : cases) {
        EXPECT_EQ(thrownBy([&] { Body::cone(c.axis, c.normal, c.r1, c.r2, c.approx); }), c.error)
            << c.what;
    }
}

TEST(Torus, IsQuadsOnOneTorusSurfaceWithEveryEdgeSmooth) {
    Body b = Body::torus(kUnitZ, 3.0, 1.0, 4, 4);
    EXPECT_EQ(bodycounts::facesWithEdges(b, 4), 16);
    EXPECT_EQ(b.surfaceList()->type(), Surface::eTorus);
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, kApproxEdgeFlag), b.edgeCount());
    // Vertex (0, 0) is made first: on top of the tube, on the +Y side.
    Vertex* v = b.vertexList();
    // The list runs from the newest vertex to the oldest, so its last entry is vertex (0, 0):
    // major radius 3 along y and minor radius 1 along z.
    while (v->next())
        v = v->next();
    EXPECT_TRUE(v->point().isEqual(Point3d(0, 3, 1), 1e-24));
}

TEST(Torus, RejectsBadInputInOrder) {
    // The third row has both 3 facets and a null axis and expects the facet count to be reported,
    // the reverse of the order that cone keeps. The second row shows that equal radii are already
    // refused.
    struct {
        double major, minor;
        int a1, a2;
        Line3d axis;
        ErrorCode error;
    } cases[] = {
        {3.0, 0.0, 4, 4, kUnitZ, eRadiusMustBePositive},
        {1.0, 1.0, 4, 4, kUnitZ, eMajorRadiusMustBeGreaterThanMinorRadius},
        {3.0, 1.0, 4, 3, Line3d::kNull, eApproximationMustBeAtLeastFour},
        {3.0, 1.0, 4, 4, Line3d::kNull, eBadAxis},
    };
    for (auto& c : cases) {
        EXPECT_EQ(thrownBy([&] { Body::torus(c.axis, c.major, c.minor, c.a1, c.a2); }), c.error);
    }
}

TEST(Tetrahedron, FacesOutwardForEitherOrderAndCarriesNoFlags) {
    Body b =
        Body::tetrahedron(Point3d(0, 0, 0), Point3d(0, 1, 0), Point3d(1, 0, 0), Point3d(0, 0, 1));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_NEAR(b.volume(), 1.0 / 6.0, 1e-12);
    EXPECT_EQ(bodycounts::facesWithFlag(b, ~0u), 0);
    EXPECT_EQ(bodycounts::edgeUsesWithFlag(b, ~0u), 0);
}

TEST(Tetrahedron, RejectsFourPointsInOnePlane) {
    // The last point is 1e-12 off the plane of the others, which is within the tolerance and
    // counts as flat.
    EXPECT_EQ(thrownBy([&] {
                  Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0),
                                    Point3d(0, 1, 1e-12));
              }),
              ePointsAreCoplanar);
}

TEST(AreCoplanar, HoldsForASquareAndFailsForALiftedCorner) {
    EXPECT_EQ(areCoplanar(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)),
              1);
    // A lift of 1e-6 is already enough to leave the plane.
    EXPECT_EQ(
        areCoplanar(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 1e-6)), 0);
}
