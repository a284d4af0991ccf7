// Region building: a cut that closes inside a face becomes a hole joined to the boundary by
// one bridge pair from its extreme vertex to the nearest boundary on its right.
#include "body_fixtures.h"
#include "solid_checks.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

namespace {

int bridgeEdgeUses(const Body& b) {
    int n = 0;
    for (Face* f = b.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            n += e->isBridge() ? 1 : 0;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    return n;
}

TEST(BooleanRegions, HoleRayEndingInsideAnEdgeSplitsIt) {
    // The ray from the hole's extreme vertex (0.5, 0) meets the box side x = 1 inside an edge.
    Body a = makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1));
    Body b = makePrism(Point3d(0, 0, 0), 0.5, 8, -2, 2);
    Body r = a.boolOper(b, eDifference);
    BodyFacts facts;
    ASSERT_TRUE(checkBody(r, 0, &facts));
    EXPECT_EQ(facts.vertices, 8 + 16 + 2); // one split vertex in the top and the bottom face
    EXPECT_EQ(bridgeEdgeUses(r), 4);
}

TEST(BooleanRegions, HoleRayMeetingAVertexEndsThere) {
    // A diamond whose corners lie on the axes: the ray from (0.5, 0) meets the corner (2, 0).
    Body a = makePrism(Point3d(0, 0, 0), 2.0, 4, -1, 1);
    Body b = makePrism(Point3d(0, 0, 0), 0.5, 8, -2, 2);
    Body r = a.boolOper(b, eDifference);
    BodyFacts facts;
    ASSERT_TRUE(checkBody(r, 0, &facts));
    EXPECT_EQ(facts.vertices, 8 + 16);
    EXPECT_EQ(bridgeEdgeUses(r), 4);
}

TEST(BooleanRegions, BoxMinusCylinderHasAThroughHole) {
    Body a = Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
    Body b = Body::cylinder(Line3d(Point3d(0, 0, -2), Vector3d(0, 0, 4)), 0.5, 24);
    const double cylinderPart = b.volume() / 2.0;
    Body r = a.boolOper(b, eDifference);
    BodyFacts facts;
    ASSERT_TRUE(checkBody(r, 0, &facts)); // genus 1
    EXPECT_NEAR(r.volume(), 8.0 - cylinderPart, 1e-9);
    EXPECT_EQ(r.contains(Point3d(0, 0, 0)), eOutside);
    EXPECT_EQ(r.contains(Point3d(0.8, 0.8, 0)), eInside);
    EXPECT_TRUE(a.isNull() && b.isNull());
}

} // namespace
