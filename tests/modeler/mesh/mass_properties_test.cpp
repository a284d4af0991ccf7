// Mass properties of bodies and of face regions.
#include <gtest/gtest.h>
#include <cmath>
#include "facetrix.h"
#include "case_names.h"

using namespace Facetrix;

namespace {

// One row of the box table. The moments are the integrals of y²+z², x²+z² and x²+y², and the
// products those of yz, xz and xy, all about the origin rather than the centroid.
struct Expected {
    const char* name;
    Point3d corner;
    Vector3d size;
    double area, volume;
    Point3d centroid, moments, products;
};

// Compares each coordinate on its own, so one call can report up to three failures. A tolerance of
// 0.0 demands equal values.
void expectNear(const Point3d& a, const Point3d& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using casenames::operator<<;

class BoxMass : public ::testing::TestWithParam<Expected> {};

} // namespace

TEST_P(BoxMass, GivesTheExactIntegralsOfTheBox) {
    const Expected& e = GetParam();
    Body b = Body::box(e.corner, e.size);
    // Starting at -1, a value no box can have, shows up a result that the call leaves unwritten.
    double area = -1, volume = -1;
    Point3d c, m, p;
    b.massProperties(area, volume, c, m, p);
    EXPECT_NEAR(area, e.area, 1e-12);
    EXPECT_NEAR(volume, e.volume, 1e-12);
    EXPECT_NEAR(b.volume(), e.volume, 1e-12);
    expectNear(c, e.centroid, 1e-12);
    expectNear(m, e.moments, 1e-12);
    expectNear(p, e.products, 1e-12);
}

// For box123 the volume is 6, so the x moment is 6·(4+9)/3 = 26 and the yz product 6·(2·3)/4 = 9.
// The three different sides also reveal swapped axes, which the cubes cannot.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxMass,
    ::testing::Values(Expected{"unitCube", Point3d(0, 0, 0), Vector3d(1, 1, 1), 6, 1,
                               Point3d(0.5, 0.5, 0.5), Point3d(2. / 3, 2. / 3, 2. / 3),
                               Point3d(0.25, 0.25, 0.25)},
                      Expected{"box123", Point3d(0, 0, 0), Vector3d(1, 2, 3), 22, 6,
                               Point3d(0.5, 1, 1.5), Point3d(26, 20, 10), Point3d(9, 4.5, 3)},
                      Expected{"centredCube", Point3d(-1, -1, -1), Vector3d(2, 2, 2), 24, 8,
                               Point3d(0, 0, 0), Point3d(16. / 3, 16. / 3, 16. / 3),
                               Point3d(0, 0, 0)}),
    casenames::ByName());

// Reversing the faces flips the sign of each volume integral. The centroid is a quotient of two
// such integrals, so the signs cancel, and area does not depend on orientation.
TEST(MassProperties, NegatedBodyNegatesVolumeMomentsAndProductsButKeepsTheCentroid) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 2, 3));
    b.negate();
    double area, volume;
    Point3d c, m, p;
    b.massProperties(area, volume, c, m, p);
    EXPECT_NEAR(volume, -6, 1e-12);
    EXPECT_NEAR(b.volume(), -6, 1e-12);
    EXPECT_NEAR(area, 22, 1e-12);
    expectNear(c, Point3d(0.5, 1, 1.5), 1e-12);
    expectNear(m, Point3d(-26, -20, -10), 1e-12);
    expectNear(p, Point3d(-9, -4.5, -3), 1e-12);
}

TEST(MassProperties, EmptyBodyGivesZerosEverywhere) {
    Body b;
    // The sevens prove that the call itself writes the zeros instead of leaving its arguments
    // alone.
    double area = 7, volume = 7;
    Point3d c(7, 7, 7), m(7, 7, 7), p(7, 7, 7);
    b.massProperties(area, volume, c, m, p);
    EXPECT_EQ(area, 0.0);
    EXPECT_EQ(volume, 0.0);
    expectNear(c, Point3d(0, 0, 0), 0.0);
    expectNear(m, Point3d(0, 0, 0), 0.0);
    expectNear(p, Point3d(0, 0, 0), 0.0);
    EXPECT_EQ(b.volume(), 0.0);
}

TEST(MassProperties, ABodyWithoutVolumeHasTheNullCentroidButKeepsItsMoments) {
    // A two-sided square encloses nothing; its two loops cancel every sum.
    Body b;
    const Point3d sq[4] = {Point3d(1, 1, 1), Point3d(2, 1, 1), Point3d(2, 2, 1), Point3d(1, 2, 1)};
    // The area counts both sides of the unit square, hence 2. The square lies at z = 1, off the
    // origin, so the volume terms of the two sides have to cancel each other.
    new Face(sq, 4, 2, 0, &b, nullptr);
    double area, volume;
    Point3d c, m, p;
    b.massProperties(area, volume, c, m, p);
    EXPECT_NEAR(area, 2.0, 1e-12);
    EXPECT_NEAR(volume, 0.0, 1e-24);
    // The zero tolerance rules out a centroid made by dividing rounding residue by a volume near
    // zero.
    expectNear(c, Point3d(0, 0, 0), 0.0);
}

TEST(MassProperties, MovedSphereFollowsTheParallelAxisTheorem) {
    Body atOrigin = Body::sphere(Point3d(0, 0, 0), 2.0, 64);
    Body moved = Body::sphere(Point3d(1, 2, 3), 2.0, 64);
    double area0, v0, area, volume;
    Point3d c0, m0, p0, c, m, p;
    atOrigin.massProperties(area0, v0, c0, m0, p0);
    moved.massProperties(area, volume, c, m, p);
    const double v = 4.0 / 3.0 * kPi * 8.0;
    // One percent allows for the facets, which lie inside the true sphere. The two faceted bodies
    // are compared with each other far more tightly, since they differ only by a shift.
    EXPECT_NEAR(volume, v, v * 0.01);
    EXPECT_NEAR(area, 4.0 * kPi * 4.0, 4.0 * kPi * 4.0 * 0.01);
    EXPECT_NEAR(volume, v0, 1e-9);
    expectNear(c0, Point3d(0, 0, 0), 1e-12);
    expectNear(p0, Point3d(0, 0, 0), 1e-12);
    expectNear(c, Point3d(1, 2, 3), 1e-9);
    // The shift (1, 2, 3) adds volume times the squared distance from each axis: 4+9 = 13, 1+9 =
    // 10 and 1+4 = 5. The products gain 2·3, 1·3 and 1·2 in the same way.
    expectNear(m, Point3d(m0.x + v0 * 13, m0.y + v0 * 10, m0.z + v0 * 5), 1e-9);
    expectNear(p, Point3d(v0 * 6, v0 * 3, v0 * 2), 1e-9);
}

TEST(FaceMassProperties, OneFaceOfTheUnitCube) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    for (Face* f = b.faceList(); f; f = f->next()) {
        double perimeter, area;
        Point3d c;
        f->massProperties(b, 1, 1, perimeter, area, c);
        EXPECT_NEAR(perimeter, 4.0, 1e-12);
        EXPECT_NEAR(area, 1.0, 1e-12);
        // For a square the mean of the four corners is the centroid, so the expected value needs
        // no knowledge of which face this is.
        Point3d mid(0, 0, 0);
        Edge* e = f->edgeLoop();
        do {
            mid += e->point() * 0.25;
            e = e->next();
        } while (e != f->edgeLoop());
        expectNear(c, mid, 1e-12);
    }
}

TEST(FaceMassProperties, SmoothEdgesJoinTheCylinderSideIntoOneRegion) {
    const int n = 16;
    Body b = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1.0, n);
    Face* side = b.faceList();
    // The caps have 16 edges, so a face with four is a side facet. The search needs n to differ
    // from 4 and such a face to exist, as it has no end check.
    while (side->edgeCount() != 4)
        side = side->next();
    const double chord = 2.0 * std::sin(kPi / n);
    double perimeter, area;
    Point3d c;
    side->massProperties(b, 0, 1, perimeter, area, c);
    // Only the two rims bound the joined region: 2·16 chords of about 0.39 give about 12.49.
    EXPECT_NEAR(perimeter, 2.0 * n * chord, 1e-9);
    EXPECT_NEAR(area, n * chord * 2.0, 1e-9);
    EXPECT_NEAR(c.z, 1.0, 1e-9);
    // The call leaves the top flag bit set on the faces it reached, so the count shows that all
    // side facets were visited and the caps were not.
    int visited = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        visited += (f->flags() & 0x80000000u) ? 1 : 0;
    EXPECT_EQ(visited, n);

    // With the first argument 1 the region stays at this one facet: two chords and two sides of
    // length 2. Marks left by the call before must not disturb it.
    side->massProperties(b, 1, 1, perimeter, area, c);
    EXPECT_NEAR(perimeter, 2.0 * chord + 4.0, 1e-9);
    EXPECT_NEAR(area, chord * 2.0, 1e-9);
}

TEST(FaceMassProperties, LargeSmoothRegionsDoNotExhaustTheStack) {
    // Some 130,000 facets on one surface, all reached across smooth edges.
    Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 512);
    double perimeter, area;
    Point3d c;
    b.faceList()->massProperties(b, 0, 0, perimeter, area, c);
    // The region closes on itself, so no edge borders it.
    EXPECT_NEAR(perimeter, 0.0, 1e-9);
    EXPECT_NEAR(area, 4.0 * kPi, 0.01);
    expectNear(c, Point3d(0, 0, 0), 1e-9);
}

TEST(FaceMassProperties, BridgeEdgesCountTwiceUnlessCrossed) {
    // A square with a square hole joined by a bridge pair: outer 4x4, hole 2x2.
    Body b;
    const Point3d outer[4] = {Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(4, 4, 0),
                              Point3d(0, 4, 0)};
    Face* f = new Face(outer, 4, 0, 0, &b, nullptr);
    // The hole runs clockwise seen from +z, against the outer square, so its area subtracts: 16 -
    // 4 = 12. The vertices are created in the body, while the helper face below belongs to none.
    Vertex* inner[4] = {new Vertex(Point3d(1, 1, 0), &b), new Vertex(Point3d(1, 3, 0), &b),
                        new Vertex(Point3d(3, 3, 0), &b), new Vertex(Point3d(3, 1, 0), &b)};
    Face* h = new Face(inner, nullptr, nullptr, 4, 0, 0, nullptr, nullptr);
    f->edgeLoop()->mergeLoopsAddBridgeEdge(h->edgeLoop());
    // The merge has put these edges into the loop of f, so h must let go of them before it is
    // deleted.
    h->setEdgeLoop(nullptr);
    delete h;
    double perimeter, area;
    Point3d c;
    f->massProperties(b, 1, 1, perimeter, area, c);
    const double bridge = std::sqrt(2.0);
    EXPECT_NEAR(area, 12.0, 1e-12);
    // The bridge joins an outer corner to the nearest hole corner, as (0,0,0) to (1,1,0), and is
    // walked once each way.
    EXPECT_NEAR(perimeter, 16.0 + 8.0 + 2.0 * bridge, 1e-12);
    expectNear(c, Point3d(2, 2, 0), 1e-12);
    // With the second argument 0 the bridge is crossed and drops out, leaving 16 + 8.
    f->massProperties(b, 1, 0, perimeter, area, c);
    EXPECT_NEAR(perimeter, 24.0, 1e-12);
}

TEST(FaceMassProperties, AFaceWithoutAreaHasTheNullCentroid) {
    Body b;
    const Point3d line[3] = {Point3d(1, 1, 1), Point3d(2, 2, 2), Point3d(3, 3, 3)};
    Face* f = new Face(line, 3, 0, 0, &b, nullptr);
    double perimeter, area;
    // Dividing by the zero area would give NaN, and a skipped write would leave the fives.
    Point3d c(5, 5, 5);
    f->massProperties(b, 1, 1, perimeter, area, c);
    EXPECT_EQ(area, 0.0);
    EXPECT_FALSE(std::isnan(c.x));
    expectNear(c, Point3d(0, 0, 0), 0.0);
}
