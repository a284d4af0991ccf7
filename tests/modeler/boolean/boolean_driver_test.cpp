// The driver: the self-operand and empty-operand cases, the type values, what the operands
// hold afterwards, recovery after a failure and the working arrays that grow for large faces.
#include <cmath>
#include "boolean/bool_codes.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "triangle_checks.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {

Body unitBox() {
    return makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
}
Body shiftedBox() {
    return makeBox(Point3d(0.5, 0.5, 0.5), Point3d(1.5, 1.5, 1.5));
}

TEST(BooleanDriver, BodyWithItselfUnionAndIntersectionReturnItsContent) {
    for (BoolOperType type : {eUnion, eIntersection}) {
        Body a = unitBox();
        Face* faces = a.faceList();
        Body r = a.boolOper(a, type);
        EXPECT_EQ(r.faceList(), faces);
        EXPECT_TRUE(a.isNull());
        EXPECT_TRUE(checkBody(r, 2));
    }
}

TEST(BooleanDriver, BodyWithItselfDifferenceIsEmpty) {
    Body a = unitBox();
    Body r = a.boolOper(a, eDifference);
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
}

TEST(BooleanDriver, BodyWithItselfAndUnknownTypeThrowsAndKeepsTheBody) {
    Body a = unitBox();
    Face* faces = a.faceList();
    EXPECT_THROW(a.boolOper(a, BoolOperType(3)), ErrorCode);
    EXPECT_EQ(a.faceList(), faces);
    EXPECT_TRUE(checkBody(a, 2));
}

TEST(BooleanDriver, UnknownTypeOfTwoBodiesActsAsUnion) {
    Body a = unitBox(), b = shiftedBox();
    Body r = a.boolOper(b, BoolOperType(7));
    BodyFacts facts;
    EXPECT_TRUE(checkBody(r, 2, &facts));
    EXPECT_NEAR(facts.volume, 2.0 - 0.125, 1e-12);
}

TEST(BooleanDriver, OperandsWithTriangleCachesLeaveNoCacheBehind) {
    // The operands end empty; the caches their triangulations built go with their content
    // (the sanitizer run reports a cache that is not freed).
    for (BoolOperType type : {eUnion, eDifference, eIntersection}) {
        Body a = unitBox();
        Body b = shiftedBox();
        trianglechecks::Collector triangles;
        a.triangulate(&triangles, eTriangles, 1);
        b.triangulate(&triangles, eTriangles, 1);
        Body r = a.boolOper(b, type);
        EXPECT_TRUE(a.isNull() && b.isNull());
        EXPECT_TRUE(checkBody(r, 2));
    }
}

TEST(BooleanDriver, EmptyOperands) {
    struct Row {
        const char* name;
        int aEmpty, aNegated, bEmpty, type;
        int resultFaces; // 6 for a box, 0 for empty
        int resultNegated;
    };
    const Row rows[] = {
        {"box + empty", 0, 0, 1, eUnion, 6, 0},      {"empty + box", 1, 0, 0, eUnion, 6, 0},
        {"everything + box", 1, 1, 0, eUnion, 0, 1}, {"box - empty", 0, 0, 1, eDifference, 6, 0},
        {"empty - box", 1, 0, 0, eDifference, 0, 0}, {"box * empty", 0, 0, 1, eIntersection, 0, 0},
    };
    for (const Row& row : rows) {
        Body a = row.aEmpty ? Body() : unitBox();
        if (row.aNegated)
            a.negate();
        Body b = row.bEmpty ? Body() : unitBox();
        Body r = a.boolOper(b, BoolOperType(row.type));
        EXPECT_EQ(r.faceCount(), row.resultFaces) << row.name;
        EXPECT_EQ(r.isNegated(), row.resultNegated) << row.name;
        EXPECT_TRUE(a.isNull() && b.isNull()) << row.name;
        if (row.resultFaces) {
            EXPECT_TRUE(checkBody(r, 2)) << row.name;
        }
    }
}

TEST(BooleanDriver, OperandsAreEmptyAfterSuccess) {
    Body a = unitBox(), b = shiftedBox();
    Body r = a.boolOper(b, eDifference);
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    EXPECT_EQ(b.vertexList(), nullptr);
    EXPECT_EQ(a.isNegated(), 0);
    EXPECT_EQ(b.isNegated(), 0);
}

TEST(BooleanDriver, UncutFacesKeepConvexFlagAndCutFacesLoseIt) {
    Body a = Body::box(Point3d(0, 0, 0), Vector3d(4, 4, 1));
    Body b = Body::box(Point3d(1, 1, 0.5), Vector3d(1, 1, 1));
    Body r = a.boolOper(b, eUnion);
    int convex = 0, plain = 0;
    for (Face* f = r.faceList(); f; f = f->next())
        (f->isFlagOn(kConvexFaceFlag) ? convex : plain) += 1;
    // a's top face is cut (a ring around b), b's four sides are cut at a's top plane.
    EXPECT_GT(convex, 0);
    EXPECT_GT(plain, 0);
    EXPECT_TRUE(checkBody(r, 2));
}

// Two prisms whose caps cross each other; each cap has n edges.
void crossingCaps(int n, Body& a, Body& b) {
    a = makePrism(Point3d(0, 0, 0), 1.0, n, -1, 1, 2);
    b = makePrism(Point3d(0, 0, 0), 1.5, n, -0.5, 0.5, 0);
}

TEST(BooleanDriver, FacePairBeyondTheFirstScratchGrowsItAndEmptiesBoth) {
    Body a, b;
    crossingCaps(10000, a, b);
    Body r = a.boolOper(b, eUnion);
    EXPECT_TRUE(checkBody(r, 2));
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    EXPECT_EQ(b.vertexList(), nullptr);
}

TEST(BooleanDriver, FailedOperationEmptiesBothAndLeavesTheEngineReady) {
    Body a = makeBoxWithWoundFace();
    Body b = makeBox(Point3d(0, -2, -2), Point3d(2, 2, 2));
    const ErrorCode code = thrownBy([&] { a.boolOper(b, eUnion); });
    EXPECT_EQ(code, internal::boolError(internal::eBoolCoverOutOfRange));
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    EXPECT_EQ(b.vertexList(), nullptr);
    Body c = unitBox(), d = shiftedBox();
    Body r = c.boolOper(d, eUnion);
    EXPECT_TRUE(checkBody(r, 2));
}

TEST(BooleanDriver, LargeFacePairWithinTheLimitIsIntersected) {
    // The caps' loops also hold the pieces of edges split by earlier pairs.
    Body a, b;
    crossingCaps(9900, a, b);
    Body r = a.boolOper(b, eIntersection);
    EXPECT_TRUE(checkBody(r, 2));
}

// A prism of n sides through the top and bottom of an outer prism: the top face's region
// building collects the outer loop, the hole's loop and the hole's partner uses, about 2 n + 5
// edges for a four-sided top, and joins the hole by two bridge edges. The working arrays grow
// for every size, also past their first capacities, and the result is the holed solid; a
// bridge that ends inside an outer edge splits it (splitEdges such ends).
TEST(BooleanDriver, RegionBuildingGrowsItsArraysForAHoleOfAnySize) {
    struct Case {
        int outerSides;
        int holeSides;
        int splitEdges;
    };
    const Case cases[] = {{4, 9996, 2}, {4, 9997, 2},  {5, 9997, 1}, {4, 9998, 2},
                          {4, 9999, 2}, {4, 16384, 2}, {4, 65536, 2}};
    for (const Case& c : cases) {
        Body a = c.outerSides == 4 ? makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1))
                                   : makePrism(Point3d(0, 0, 0), 3.0, c.outerSides, -1, 1);
        Body b = makePrism(Point3d(0, 0, 0), 0.5, c.holeSides, -2, 2);
        Body r = a.boolOper(b, eDifference);
        BodyFacts facts;
        EXPECT_TRUE(checkBody(r, 0, &facts)) << c.outerSides << " and " << c.holeSides;
        const int n = c.holeSides, m = c.outerSides;
        EXPECT_EQ(facts.vertices, 2 * m + 2 * n + c.splitEdges) << n;
        EXPECT_EQ(facts.faces, m + 2 + n) << n;
        const double hole = 0.5 * n * 0.25 * std::sin(2 * kPi / n) * 2.0;
        const double outer = c.outerSides == 4 ? 8.0 : 0.5 * m * 9.0 * std::sin(2 * kPi / m) * 2.0;
        EXPECT_NEAR(facts.volume, outer - hole, 1e-9) << n;
        EXPECT_TRUE(a.isNull() && b.isNull());
    }
}

} // namespace
