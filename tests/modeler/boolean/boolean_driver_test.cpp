// The driver: the self-operand and empty-operand cases, the type values, what the operands
// hold afterwards, the limits of the working arrays and recovery after a failure.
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

TEST(BooleanDriver, FacePairOfTooManyEdgesThrowsFaceTooLargeAndEmptiesBoth) {
    Body a, b;
    crossingCaps(10000, a, b);
    EXPECT_EQ(thrownBy([&] { a.boolOper(b, eUnion); }),
              internal::boolError(internal::eBoolFaceTooLarge));
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    EXPECT_EQ(b.vertexList(), nullptr);
    // The engine is ready for the next operation.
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

TEST(BooleanDriver, RegionBuildingBeyondItsEdgeListThrowsItsCode) {
    // The hole in the box's top and bottom faces has more edges than the region arrays hold.
    Body a = makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1));
    Body b = makePrism(Point3d(0, 0, 0), 0.5, 20001, -2, 2);
    const ErrorCode code = thrownBy([&] { a.boolOper(b, eDifference); });
    EXPECT_GE(int(code), internal::eBoolRegionFullAtLoop);
    EXPECT_LE(int(code), internal::eBoolRegionFullAfterCollect);
    EXPECT_TRUE(a.isNull() && b.isNull());
}

// A prism of n sides through the top and bottom of an outer prism: the top face's region
// building collects the outer loop, the hole's loop and the hole's partner uses, about 2 n + 5
// edges for a four-sided top, and joins the hole by two bridge edges. Each limit of the edge
// list has its own code.
TEST(BooleanDriver, RegionBuildingAtTheEdgeListsLimitThrowsTheCodeOfTheStepThatOverflows) {
    struct Case {
        int outerSides;
        int holeSides;
        internal::BoolCode code;
    };
    const Case cases[] = {
        {4, 9996, internal::BoolCode(0)},                 // fits, bridges included
        {4, 9997, internal::eBoolRegionFullAtBridge},     // no room for the two bridge edges
        {5, 9997, internal::eBoolRegionFullAfterCollect}, // full once the loops are collected
        {4, 9998, internal::eBoolRegionFullAtNext},
        {4, 9999, internal::eBoolRegionFullAtPrevious},
    };
    for (const Case& c : cases) {
        Body a = c.outerSides == 4 ? makeBox(Point3d(-1, -1, -1), Point3d(1, 1, 1))
                                   : makePrism(Point3d(0, 0, 0), 3.0, c.outerSides, -1, 1);
        Body b = makePrism(Point3d(0, 0, 0), 0.5, c.holeSides, -2, 2);
        const ErrorCode code = thrownBy([&] { a.boolOper(b, eDifference); });
        EXPECT_EQ(code, c.code ? internal::boolError(c.code) : eOk)
            << c.outerSides << " and " << c.holeSides << " sides";
        EXPECT_TRUE(a.isNull() && b.isNull());
    }
}

} // namespace
