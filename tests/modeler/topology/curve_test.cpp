// Curves: the circle's frame and radius, transforms, copies and dumps.
#include <cmath>
#include "dump_capture.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

namespace {
const Circle3d kUnit(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0);

} // namespace

TEST(CircleCurves, ANegativeRadiusIsStoredPositive) {
    CircleCurve c(Circle3d(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 1)), -2.0), 8, nullptr);
    // The sign is dropped without turning the axis over: it still points along +z.
    EXPECT_EQ(c.radius(), 2);
    EXPECT_TRUE(c.origin().isEqual(Point3d(1, 2, 3), 1e-20));
    EXPECT_TRUE(c.axis().mVector.isEqual(Vector3d(0, 0, 1), 1e-20));
    EXPECT_EQ(c.circle().mRadius, 2);
    EXPECT_EQ(c.type(), Curve::eCircle);
}

TEST(CircleCurves, TransformsKeepTheCircleWhereItsShapeAllows) {
    CircleCurve scaled(kUnit, 8, nullptr);
    EXPECT_EQ(follow(scaled, Transf3d::scaling(Point3d(0, 0, 0), 3)), 1);
    // The radius and the length of the axis vector grow together, so code that needs a unit axis
    // has to normalise it.
    EXPECT_NEAR(scaled.radius(), 3, 1e-12);
    EXPECT_NEAR(scaled.axis().mVector.length(), 3, 1e-12); // the frame is not renormalised
    // The circle lies in the plane z = 0, so a stretch along its axis leaves its points and its
    // radius alone.
    CircleCurve along(kUnit, 8, nullptr);
    EXPECT_EQ(follow(along, Transf3d::stretching(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)))), 1);
    EXPECT_NEAR(along.radius(), 1, 1e-12);
    CircleCurve across(kUnit, 8, nullptr);
    // Stretched within its own plane the circle becomes an ellipse, which a CircleCurve cannot
    // hold, so the result is 0.
    EXPECT_EQ(follow(across, Transf3d::stretching(Line3d(Point3d(0, 0, 0), Vector3d(2, 0, 0)))), 0);
    CircleCurve turned(kUnit, 8, nullptr);
    EXPECT_EQ(
        follow(turned, Transf3d::rotation(Line3d(Point3d(1, 0, 0), Vector3d(0, 1, 0)), kHalfPi)),
        1);
    EXPECT_NEAR(turned.radius(), 1, 1e-12);
    // Seen from the rotation line the centre is at (-1,0,0). A quarter turn about +y takes that to
    // (0,0,1), hence (1,0,1), and takes the z axis to the x axis.
    EXPECT_TRUE(turned.origin().isEqual(Point3d(1, 0, 1), 1e-20));
    EXPECT_TRUE(turned.axis().mVector.isEqual(Vector3d(1, 0, 0), 1e-20));
    UnspecifiedCurve free;
    // Unequal scaling is accepted here, because an unspecified curve has no shape that could be
    // spoilt.
    EXPECT_EQ(follow(free, Transf3d::scaling(Point3d(0, 0, 0), Vector3d(1, 2, 3))), 1);
}

TEST(CircleCurves, ACopyHasTheSameFrameRadiusApproxIndexAndFlags) {
    // A tilted axis and an origin off zero fill the frame with distinct entries, so a lost or
    // transposed element shows in the exact comparison below.
    CircleCurve c(Circle3d(Line3d(Point3d(1, 2, 3), Vector3d(1, 1, 0)), 2.5), 12, nullptr);
    c.mIndex = 7;
    c.setFlags(0x40);
    Curve* copy = c.copy();
    ASSERT_EQ(copy->type(), Curve::eCircle);
    // The cast is valid only because the type was asserted on the line before.
    const CircleCurve* cc = static_cast<const CircleCurve*>(copy);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(cc->transf()(r, k), c.transf()(r, k));
    EXPECT_EQ(cc->radius(), 2.5);
    EXPECT_EQ(cc->approx(), 12);
    EXPECT_EQ(cc->mIndex, 7);
    EXPECT_EQ(cc->flags(), 0x40u);
    // The copy belongs to no body, so the caller has to delete it.
    delete copy;
}

TEST(CurveDump, ACircleDumpsItsIndexOriginNormalRadiusAndApprox) {
    CircleCurve c(Circle3d(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 1)), 1.5), 8, nullptr);
    EXPECT_EQ(captured([&](FILE* f) { c.print(f); }),
              "CircleCurve[ 0]:\n"
              "                    Origin=    1.000    2.000    3.000\n"
              "                    Normal=    0.000    0.000    1.000\n"
              "                    Radius=    1.500\n"
              "                    Approx= 8\n");
    // Without a body or a report to number it, the curve prints whatever index it has been given.
    UnspecifiedCurve u;
    u.mIndex = 3;
    EXPECT_EQ(captured([&](FILE* f) { u.print(f); }), "UnspecifiedCurve[ 3]:\n");
}
