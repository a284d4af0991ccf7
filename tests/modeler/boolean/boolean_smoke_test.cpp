// Quick cases while the engine grows.
#include "body_fixtures.h"
#include "solid_checks.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

// Each box has volume 8 and they share the unit cube from (1,1,1) to (2,2,2), so the union has 8 +
// 8 - 1 = 15.
TEST(BooleanSmoke, OverlappingBoxesUnion) {
    Body a = makeBox(Point3d(0, 0, 0), Point3d(2, 2, 2));
    Body b = makeBox(Point3d(1, 1, 1), Point3d(3, 3, 3));
    ASSERT_TRUE(checkBody(a, 2));
    Body r = a.boolOper(b, eUnion);
    BodyFacts facts;
    EXPECT_TRUE(checkBody(r, 2, &facts));
    EXPECT_NEAR(facts.volume, 15.0, 1e-9);
}
// The shared unit cube is cut from one corner, leaving 8 - 1 = 7.
TEST(BooleanSmoke, OverlappingBoxesDifference) {
    Body a = makeBox(Point3d(0, 0, 0), Point3d(2, 2, 2));
    Body b = makeBox(Point3d(1, 1, 1), Point3d(3, 3, 3));
    Body r = a.boolOper(b, eDifference);
    BodyFacts facts;
    EXPECT_TRUE(checkBody(r, 2, &facts));
    EXPECT_NEAR(facts.volume, 7.0, 1e-9);
}
TEST(BooleanSmoke, OverlappingBoxesIntersection) {
    Body a = makeBox(Point3d(0, 0, 0), Point3d(2, 2, 2));
    Body b = makeBox(Point3d(1, 1, 1), Point3d(3, 3, 3));
    Body r = a.boolOper(b, eIntersection);
    BodyFacts facts;
    EXPECT_TRUE(checkBody(r, 2, &facts));
    EXPECT_NEAR(facts.volume, 1.0, 1e-9);
}
TEST(BooleanSmoke, BoxMinusCylinder) {
    Body a = makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1));
    Body b = makePrism(Point3d(0, 0, 0), 0.5, 16, -2, 2);
    // The prism is 4 long but only the 2 between z = -1 and z = 1 lie in the box, hence half its
    // volume.
    double vb = signedVolume(b) / 4.0 * 2.0;
    Body r = a.boolOper(b, eDifference);
    BodyFacts facts;
    // A through hole gives Euler characteristic 0, where the boxes above have 2.
    EXPECT_TRUE(checkBody(r, 0, &facts));
    EXPECT_NEAR(facts.volume, 8.0 - vb, 1e-9);
}
