// What assembly leaves on the result: bridge edges between coplanar pieces, colours, and
// results that serve as operands of further operations.
#include "body_fixtures.h"
#include "solid_checks.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

namespace {

TEST(BooleanAssembly, CoplanarPiecesOfAUnionEndAsOneFaceEach) {
    // Assembly joins the pieces on the shared planes by bridge edges; the coplanar merge
    // then takes the bridges away, leaving the six faces of one box.
    Body a = makeBox(Point3d(0, 0, 0), Point3d(2, 2, 2));
    Body b = makeBox(Point3d(1, 0, 0), Point3d(3, 2, 2));
    a.setColor(5);
    b.setColor(7);
    Body r = a.boolOper(b, eUnion);
    ASSERT_TRUE(checkBody(r, 2));
    EXPECT_EQ(r.faceCount(), 6);
    for (Face* f = r.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            EXPECT_FALSE(e->isBridge());
            EXPECT_TRUE(e->color() == 5 || e->color() == 7);
            e = e->next();
        } while (e != f->edgeLoop());
    }
}

TEST(BooleanAssembly, ResultWithBridgesServesAsOperand) {
    // The groove crosses the bridge pair that joins the hole to the top face's boundary.
    Body a = makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1));
    Body c = makePrism(Point3d(0, 0, 0), 0.5, 16, -2, 2);
    const double hole = signedVolume(c) / 2.0;
    Body r = a.boolOper(c, eDifference);
    ASSERT_TRUE(checkBody(r, 0));
    Body groove = makeBox(Point3d(0.6, -2, 0.5), Point3d(0.8, 2, 2));
    Body r2 = r.boolOper(groove, eDifference);
    BodyFacts facts;
    ASSERT_TRUE(checkBody(r2, 0, &facts));
    EXPECT_NEAR(facts.volume, 8.0 - hole - 0.2 * 2.0 * 0.5, 1e-9);
    Body pin = makePrism(Point3d(0, 0, 0), 0.3, 12, -1.5, 1.5);
    const double pinVolume = signedVolume(pin);
    const double before = facts.volume;
    Body r3 = r2.boolOper(pin, eUnion);
    // The pin stands free in the hole: the holed shell (0) and the pin's shell (2).
    ASSERT_TRUE(checkBody(r3, 2, &facts));
    EXPECT_NEAR(facts.volume, before + pinVolume, 1e-9);
}

} // namespace
