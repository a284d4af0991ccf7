// Body::rayIntersection and Body::contains.
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {

// The box spans 0 to 1 on each axis, so a test point with one coordinate at 0 or 1 and the others
// between lies on a face, with two on an edge and with three on a corner.
Body unitBox() {
    return makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
}

// The face of the box whose plane normal is n.
Face* faceWithNormal(const Body& b, const Vector3d& n) {
    // The result points into b's own face list, so the tests can compare it by address with the
    // entity that the same body reports.
    for (Face* f = b.faceList(); f; f = f->next())
        if ((f->plane().mNormal - n).length() < 1e-9)
            return f;
    return nullptr;
}

TEST(Contains, InsideOutsideAndOnTheBoundary) {
    const Body b = unitBox();
    EXPECT_EQ(b.contains(Point3d(0.3, 0.6, 0.2)), eInside);
    EXPECT_EQ(b.contains(Point3d(1.3, 0.6, 0.2)), eOutside);
    EXPECT_EQ(b.contains(Point3d(0.99, 0.99, 0.99)), eInside);
    Entity* entity = nullptr;
    EXPECT_EQ(b.contains(Point3d(0.3, 0.6, 1.0), entity), eOnFace);
    EXPECT_EQ(entity, faceWithNormal(b, Vector3d(0, 0, 1)));
    // y = 1 and z = 1 together put the point on two faces at once; the shared edge must be
    // reported, not either face.
    EXPECT_EQ(b.contains(Point3d(0.5, 1.0, 1.0), entity), eOnEdge);
    ASSERT_NE(entity, nullptr);
    Edge* edge = static_cast<Edge*>(entity);
    EXPECT_NEAR(edge->line().dist(Point3d(0.5, 1.0, 1.0)), 0.0, 1e-12);
    EXPECT_EQ(b.contains(Point3d(1, 1, 1), entity), eOnVertex);
    ASSERT_NE(entity, nullptr);
    // With eOnVertex the entity is read as an Edge too, not as a Vertex: the corner is that edge's
    // point().
    EXPECT_TRUE(static_cast<Edge*>(entity)->point().isEqual(Point3d(1, 1, 1), 1e-20));
}

TEST(Contains, NegatedBodySwapsInsideAndOutside) {
    Body b = unitBox();
    // After negation the solid is the space around the box, so a far point counts as inside.
    b.negate();
    EXPECT_EQ(b.contains(Point3d(5, 5, 5)), eInside);
    EXPECT_EQ(b.contains(Point3d(0.5, 0.5, 0.5)), eOutside);
}

TEST(Contains, EmptyBodyGivesOutside) {
    const Body b;
    EXPECT_EQ(b.contains(Point3d(0, 0, 0)), eOutside);
}

TEST(RayIntersection, HitsTheNearestFaceAtItsDistance) {
    const Body b = unitBox();
    Entity* entity = nullptr;
    double distance = 0;
    // The direction has length 3, yet the expected distance is 5 - 1 = 4 and not 4/3: distances
    // are true lengths, whatever the length of the direction vector.
    EXPECT_EQ(
        b.rayIntersection(Line3d(Point3d(0.3, 0.4, 5), Vector3d(0, 0, -3)), 1e-8, entity, distance),
        eRayHitsFace);
    EXPECT_EQ(entity, faceWithNormal(b, Vector3d(0, 0, 1)));
    EXPECT_NEAR(distance, 4.0, 1e-12);
}

TEST(RayIntersection, StartOnAFaceReportsItAtDistanceZero) {
    const Body b = unitBox();
    Entity* entity = nullptr;
    // Starting from 1 shows that the call itself writes the zero expected below.
    double distance = 1;
    EXPECT_EQ(
        b.rayIntersection(Line3d(Point3d(0.3, 0.4, 1), Vector3d(0, 0, 1)), 1e-8, entity, distance),
        eRayStartsOnFace);
    EXPECT_EQ(distance, 0.0);
}

TEST(RayIntersection, EdgeAndVertexHits) {
    const Body b = unitBox();
    Entity* entity = nullptr;
    // This ray meets the box at (0.5, 1, 1) and then runs down within the side face y = 1; the
    // first contact, an edge, decides the result.
    EXPECT_EQ(b.rayIntersection(Line3d(Point3d(0.5, 1, 3), Vector3d(0, 0, -1)), 1e-8, entity),
              eRayHitsEdge);
    // Here the ray runs on along the vertical edge at x = y = 1, but the corner (1, 1, 1) is met
    // first.
    EXPECT_EQ(b.rayIntersection(Line3d(Point3d(1, 1, 3), Vector3d(0, 0, -1)), 1e-8, entity),
              eRayHitsVertex);
}

TEST(RayIntersection, MissesAndParallelRays) {
    const Body b = unitBox();
    Entity* entity = nullptr;
    double distance = 0;
    EXPECT_EQ(
        b.rayIntersection(Line3d(Point3d(3, 3, 3), Vector3d(1, 0, 0)), 1e-8, entity, distance),
        eRayMisses);
    EXPECT_EQ(entity, nullptr);
    // A miss gives kMaxReal, so a caller looking for the smallest distance needs no special case
    // for it.
    EXPECT_EQ(distance, kMaxReal);
    // Running inside the top face's plane, outside the box: nothing.
    EXPECT_EQ(b.rayIntersection(Line3d(Point3d(-1, 2, 1), Vector3d(1, 0, 0)), 1e-8, entity),
              eRayMisses);
}

TEST(RayIntersection, EmptyBodyMisses) {
    const Body b;
    Entity* entity = nullptr;
    double distance = 0;
    EXPECT_EQ(
        b.rayIntersection(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), 1e-8, entity, distance),
        eRayMisses);
    EXPECT_EQ(distance, kMaxReal);
}

TEST(RayIntersection, BadArgumentsThrow) {
    const Body b = unitBox();
    Entity* entity = nullptr;
    EXPECT_EQ(thrownBy([&] {
                  b.rayIntersection(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 0)), 1e-8, entity);
              }),
              eBadLine);
    // The line is valid this time, so only the tolerance can be refused; zero already counts as
    // not positive.
    EXPECT_EQ(thrownBy([&] {
                  b.rayIntersection(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), 0.0, entity);
              }),
              eToleranceMustBePositive);
}

// The parity test counts a side only when exactly one of its ends lies above the ray's line,
// so a line through a vertex of the polygon counts it once.
TEST(RayIntersection, LineThroughAPolygonVertexCountsOnce) {
    Body diamond = makePrism(Point3d(0, 0, 0), 1.0, 4, 0, 1); // corners on the axes
    Entity* entity = nullptr;
    // The ray meets the top at the centre, level with corners of the diamond. From there a line
    // along an axis passes through one corner, where two sides meet: counted once the parity is
    // odd and the point is inside, counted twice it would be even and the face missed.
    EXPECT_EQ(diamond.rayIntersection(Line3d(Point3d(0, 0, 3), Vector3d(0, 0, -1)), 1e-8, entity),
              eRayHitsFace);
    EXPECT_EQ(diamond.contains(Point3d(0, 0, 0.5)), eInside);
}

TEST(RayIntersection, LShapedFaceWithTheInnerSideOnThePointsLine) {
    Body l = makeLPrism(0, 1);
    // A fatal check comes first, so that a failure below points to the ray test and not to a
    // malformed prism.
    ASSERT_TRUE(checkBody(l, 2));
    Entity* entity = nullptr;
    // Lying on the extension of a side is not lying on the side, so a face hit is expected and not
    // an edge hit.
    EXPECT_EQ(l.rayIntersection(Line3d(Point3d(0.5, 1, 3), Vector3d(0, 0, -1)), 1e-8, entity),
              eRayHitsFace);
}

} // namespace
