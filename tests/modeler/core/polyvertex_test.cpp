/*
 * Checks the constructors of PolygonVertexData, which take different values depending on the
 * vertex type, and the assignment of its fields. A wrong argument is reported by a thrown
 * ErrorCode, which thrownBy hands back for comparison, with eOk meaning that nothing was thrown.
 * When several arguments are wrong, the first test to fail decides the code, so the order of the
 * tests is fixed here as well.
 */
#include "value_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {
using P = PolygonVertexData;
} // namespace

TEST(PolygonVertexData, FilletOrBulgeConstructorTestsTheApproximationFirst) {
    struct Case {
        P::Type type;
        double value;
        int approx;
        ErrorCode error;
    };
    // The cases with an approximation of 3 have a second fault, a wrong type or a negative radius,
    // yet report the approximation. A bulge may be 0 or negative, whereas a fillet radius of 1e-8
    // is still too small.
    const Case cases[] = {
        {P::eArcByBulge, 0, 8, eOk},
        {P::eArcByBulge, -3, 4, eOk},
        {P::eFilletByRadius, 0.5, 4, eOk},
        {P::eArc3d, 0.5, 8, eFilletByRadiusOrArcByBulgeTypeExpected},
        {P::eArcByRadius, 0.5, 8, eFilletByRadiusOrArcByBulgeTypeExpected},
        {P::eArc3d, 0.5, 3, eApproximationMustBeAtLeastFour},
        {P::eFilletByRadius, -1, 3, eApproximationMustBeAtLeastFour},
        {P::eFilletByRadius, -1, 8, eFilletRadiusMustBePositive},
        {P::eFilletByRadius, 1e-8, 8, eFilletRadiusMustBePositive},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownBy([&] { P(c.type, c.value, c.approx); }), c.error)
            << c.type << " " << c.value << " " << c.approx;
}

TEST(PolygonVertexData, FilletAndBulgeStoreTheirValue) {
    P fillet(P::eFilletByRadius, 0.5, 16);
    EXPECT_EQ(fillet.mType, P::eFilletByRadius);
    EXPECT_EQ(fillet.mCircle.mRadius, 0.5);
    EXPECT_EQ(fillet.mCircle.mAxis.mPoint.x, 0);
    EXPECT_EQ(fillet.mCircle.mAxis.mVector.isExactNull(), 1);
    EXPECT_EQ(fillet.mApprox, 16);
    // The constructor also fills the fields it takes no value for: side 1, bulge 0 and null
    // pointers.
    EXPECT_EQ(fillet.mSide, 1);
    EXPECT_EQ(fillet.mBulge, 0);
    EXPECT_EQ(fillet.mpCurve, nullptr);
    EXPECT_EQ(fillet.mpSurface, nullptr);
    P bulge(P::eArcByBulge, 0, 8);
    EXPECT_EQ(bulge.mBulge, 0);
    EXPECT_EQ(bulge.mCircle.mRadius, 0);
    P bulge2(P::eArcByBulge, -0.4, 8);
    EXPECT_EQ(bulge2.mBulge, -0.4);
}

TEST(PolygonVertexData, ArcByRadiusTestsTheTypeThenRadiusThenApproximation) {
    struct Case {
        P::Type type;
        double radius;
        int side, approx;
        ErrorCode error;
    };
    // The fourth case is wrong in type, radius and approximation and reports the type; the second
    // is wrong in the last two and reports the radius. A negative radius is accepted, while 5e-9
    // counts as zero.
    const Case cases[] = {
        {P::eArcByRadius, -1, 0, 8, eOk},
        {P::eArcByRadius, 0, 1, 2, eRadiusMustNotBeZero},
        {P::eArcByRadius, 1, 1, 3, eApproximationMustBeAtLeastFour},
        {P::eArcByBulge, 0, 1, 2, eArcByRadiusTypeExpected},
        {P::eArcByRadius, 5e-9, 1, 8, eRadiusMustNotBeZero},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownBy([&] { P(c.type, c.radius, c.side, c.approx); }), c.error)
            << c.radius << " " << c.approx;
    P arc(P::eArcByRadius, -1, 0, 8);
    // The sign of the radius is stored as given, separately from the side.
    EXPECT_EQ(arc.mCircle.mRadius, -1);
    EXPECT_EQ(arc.mSide, 0);
    EXPECT_EQ(arc.mApprox, 8);
}

TEST(PolygonVertexData, Arc3dTestsTheTypeThenRadiusThenApproximation) {
    Circle3d good(Line3d::kZAxis, 2);
    Circle3d zero(Line3d::kZAxis, 0);
    // An axis without a direction is accepted: the radius is tested but the normal is not.
    Circle3d noNormal(Line3d(Point3d(1, 2, 3), Vector3d::kNull), 2);
    EXPECT_EQ(thrownBy([&] { P(P::eArc3d, good, 8); }), eOk);
    EXPECT_EQ(thrownBy([&] { P(P::eArc3d, noNormal, 8); }), eOk);
    EXPECT_EQ(thrownBy([&] { P(P::eArc3d, zero, 8); }), eRadiusMustNotBeZero);
    EXPECT_EQ(thrownBy([&] { P(P::eArc3d, zero, 2); }), eRadiusMustNotBeZero);
    EXPECT_EQ(thrownBy([&] { P(P::eArc3d, good, 3); }), eApproximationMustBeAtLeastFour);
    EXPECT_EQ(thrownBy([&] { P(P::eFilletByRadius, zero, 2); }), eArc3dTypeExpected);
    P arc(P::eArc3d, noNormal, 8);
    EXPECT_EQ(arc.mCircle.mAxis.mPoint.z, 3);
    EXPECT_EQ(arc.mCircle.mRadius, 2);
}

TEST(PolygonVertexData, AssignmentCopiesEveryFieldWithThePointers) {
    P a(P::eArcByRadius, 2, 0, 12);
    // These pointers are just two distinct addresses to compare after the assignment; nothing here
    // follows them.
    a.mpCurve = reinterpret_cast<Curve*>(&a);
    a.mpSurface = reinterpret_cast<Surface*>(&a.mApprox);
    P b(P::eArcByBulge, 0.3, 8);
    b = a;
    EXPECT_EQ(b.mType, P::eArcByRadius);
    EXPECT_EQ(b.mCircle.mRadius, 2);
    EXPECT_EQ(b.mSide, 0);
    EXPECT_EQ(b.mApprox, 12);
    // The 0.3 that b held is replaced by the 0 from a, although a is not a bulge arc.
    EXPECT_EQ(b.mBulge, 0);
    EXPECT_EQ(b.mpCurve, a.mpCurve);
    EXPECT_EQ(b.mpSurface, a.mpSurface);
}
