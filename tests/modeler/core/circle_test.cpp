/*
 * Checks how circles in space are built, compared, transformed and cut into points, and then the
 * plane helpers that intersect lines and segments and drop perpendiculars. Expected points are
 * worked out by hand or from sines and cosines. A tolerance of zero marks values that must come
 * out exactly, such as the ends of an arc. Refusals go through thrownBy, which turns the thrown
 * code into a value and gives eOk when nothing was thrown.
 */
#include "value_checks.h"
#include "thrown_code.h"

#include "core/line2d.h"

#include <vector>

using namespace Facetrix;
using testcodes::thrownBy;

namespace {
Circle3d unitCircle() {
    return Circle3d(Line3d::kZAxis, 1);
}

std::vector<Point3d> tessellate(Circle3d const& c, int approx, int ccw, Point3d s, Point3d e) {
    // Room for the largest result: up to approx grid points plus the two given ends. The returned
    // count then trims the vector to the points written.
    std::vector<Point3d> out(approx + 2);
    int n = c.tessellate(approx, ccw, s, e, out.data());
    out.resize(n);
    return out;
}
} // namespace

TEST(Circle3d, ThroughTwoPointsPicksTheCentreBySide) {
    struct Case {
        double r;
        int side;
        Point3d centre;
    };
    // The centre lies sqrt(r^2 - 1) from the chord's midpoint (1,0,0), as half the chord is 1.
    // Radius 2 gives sqrt(3), towards +y for side 1 and -y for side 0; radius 1 puts both centres
    // on the midpoint. A negative radius gives the same centre as its positive value.
    const Case cases[] = {
        {1, 1, Point3d(1, 0, 0)},
        {1, 0, Point3d(1, 0, 0)},
        {2, 1, Point3d(1, std::sqrt(3.0), 0)},
        {2, 0, Point3d(1, -std::sqrt(3.0), 0)},
        {-2, 1, Point3d(1, std::sqrt(3.0), 0)},
    };
    for (const Case& c : cases) {
        Circle3d circle(Point3d(0, 0, 0), Point3d(2, 0, 0), Vector3d(0, 0, 3), c.r, c.side);
        EXPECT_NEAR_V(circle.mAxis.mPoint, c.centre, 1e-15) << c.r << " " << c.side;
        // The normal was passed with length 3, so the axis has to be normalised by the
        // constructor.
        EXPECT_NEAR_V(circle.mAxis.mVector, Vector3d(0, 0, 1), 0);
        // The sign of the radius is kept, not dropped, because it sets the direction of travel.
        EXPECT_EQ(circle.mRadius, c.r);
    }
}

TEST(Circle3d, ThroughTwoPointsRefusesBadInput) {
    Point3d a(0, 0, 0), b(2, 0, 0);
    Vector3d z(0, 0, 1);
    // Half the chord is 1, so no circle of radius 0.9 reaches both points.
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, z, 0.9, 1); }), eRadiusTooSmall);
    // A tiny radius is also too small for the chord, yet it is reported as zero, so that test must
    // come first.
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, z, 1e-9, 1); }), eRadiusMustNotBeZero);
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, Vector3d(0, 0, 1e-11), 1, 1); }), eNullNormalVector);
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, z, 1 - 4e-9, 1); }), eOk) << "within gEpsAbs";
}

TEST(Circle3d, FilletSitsInsideTheCorner) {
    // The path turns left at the corner (2,0,0). The centre lies 0.5 from both legs, hence (1.5,
    // 0.5, 0), and the axis points to +z.
    Circle3d f(Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 2, 0), 0.5);
    EXPECT_NEAR_V(f.mAxis.mPoint, Point3d(1.5, 0.5, 0), 1e-15);
    EXPECT_NEAR_V(f.mAxis.mVector, Vector3d(0, 0, 1), 0);
    EXPECT_EQ(f.mRadius, 0.5);
    // Here the path turns right, so the axis flips to -z: its direction follows the order of the
    // three points.
    Circle3d cw(Point3d(0, 0, 3), Point3d(2, 0, 3), Point3d(2, -2, 3), 0.5);
    EXPECT_NEAR_V(cw.mAxis.mPoint, Point3d(1.5, -0.5, 3), 1e-15);
    EXPECT_NEAR_V(cw.mAxis.mVector, Vector3d(0, 0, -1), 0);
    Circle3d side(Point3d(1, 0, 0), Point3d(1, 2, 0), Point3d(1, 2, 2), 0.5);
    EXPECT_NEAR_V(side.mAxis.mPoint, Point3d(1, 1.5, 0.5), 1e-15);
}

TEST(Circle3d, FilletRefusesBadInput) {
    Point3d a(0, 0, 0), b(2, 0, 0);
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, Point3d(3, 0, 0), 0.5); }),
              ePointsAreColinearOrCoincident);
    // With the last two points equal the second leg has no direction, which is reported like
    // points on one line.
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, b, 0.5); }), ePointsAreColinearOrCoincident);
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, Point3d(2, 2, 0), 0); }), eRadiusMustBePositive);
    EXPECT_EQ(thrownBy([&] { Circle3d(a, b, Point3d(2, 2, 0), -1); }), eRadiusMustBePositive);
}

TEST(Circle3d, ValidityEqualityAndTransform) {
    EXPECT_EQ(Circle3d().isValid(), 0);
    EXPECT_EQ(unitCircle().isValid(), 1);
    EXPECT_EQ(Circle3d(Line3d(Point3d::kNull, Vector3d::kNull), 1).isValid(), 0);
    // A negative radius is valid; only a null axis or the default circle is refused here.
    EXPECT_EQ(Circle3d(Line3d::kZAxis, -1).isValid(), 1);
    // Radii may differ by less than gEpsAbs, 1e-8: 5e-9 still counts as equal, 2e-8 does not.
    EXPECT_EQ(unitCircle().isEqual(Circle3d(Line3d::kZAxis, 1 + 5e-9)), 1);
    EXPECT_EQ(unitCircle().isEqual(Circle3d(Line3d::kZAxis, 1 + 2e-8)), 0);
    // The same set of points, but the opposite axis runs round it the other way, so the circles
    // differ.
    EXPECT_EQ(unitCircle().isEqual(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, -1)), 1)), 0);
    EXPECT_EQ(unitCircle().isEqual(Circle3d(Line3d(Point3d(2e-8, 0, 0), Vector3d(0, 0, 1)), 1)), 0);
    Circle3d c = unitCircle();
    // Scaling by 2 about (1,0,0) sends the centre from 0 to 1 + 2 * (0 - 1) = -1. The axis vector
    // grows with the radius and is not normalised again.
    c *= Transf3d::scaling(Point3d(1, 0, 0), 2);
    EXPECT_NEAR_V(c.mAxis.mPoint, Point3d(-1, 0, 0), 0);
    EXPECT_NEAR_V(c.mAxis.mVector, Vector3d(0, 0, 2), 0);
    EXPECT_EQ(c.mRadius, 2);
}

TEST(Circle3d, TessellateQuarterArcs) {
    const double h = std::sqrt(0.5);
    // Four steps to the circle are 90 degrees each, so no grid angle falls strictly inside the
    // quarter and only its ends remain. With eight steps the 45 degree point joins them.
    auto four = tessellate(unitCircle(), 4, 1, Point3d(1, 0, 0), Point3d(0, 1, 0));
    ASSERT_EQ(four.size(), 2u);
    EXPECT_NEAR_V(four[0], Point3d(1, 0, 0), 0);
    EXPECT_NEAR_V(four[1], Point3d(0, 1, 0), 0);
    auto eight = tessellate(unitCircle(), 8, 1, Point3d(1, 0, 0), Point3d(0, 1, 0));
    ASSERT_EQ(eight.size(), 3u);
    EXPECT_NEAR_V(eight[1], Point3d(h, h, 0), 1e-15);
    EXPECT_NEAR_V(eight[2], Point3d(0, 1, 0), 0);
    auto cw = tessellate(unitCircle(), 8, 0, Point3d(0, 1, 0), Point3d(1, 0, 0));
    ASSERT_EQ(cw.size(), 3u);
    EXPECT_NEAR_V(cw[1], Point3d(h, h, 0), 1e-15);
    // The flag asks for clockwise, but the negative radius reverses it, so the arc takes the short
    // way through 45 degrees. The long way would give more than three points.
    auto reversed =
        tessellate(Circle3d(Line3d::kZAxis, -1), 8, 0, Point3d(1, 0, 0), Point3d(0, 1, 0));
    ASSERT_EQ(reversed.size(), 3u) << "a negative radius turns the direction round";
    EXPECT_NEAR_V(reversed[1], Point3d(h, h, 0), 1e-15);
}

TEST(Circle3d, TessellateFullCircleFromAGridAngle) {
    const int approx = 8;
    // Equal ends mean the full circle, not an empty arc. The start is itself a grid point, so the
    // result is start, seven inner points and end.
    auto pts = tessellate(unitCircle(), approx, 1, Point3d(1, 0, 0), Point3d(1, 0, 0));
    ASSERT_EQ(pts.size(), static_cast<size_t>(approx + 1));
    for (int i = 0; i <= approx; ++i) {
        double a = kTwoPi * i / approx;
        EXPECT_NEAR_V(pts[i], Point3d(std::cos(a), std::sin(a), 0), 1e-14) << i;
    }
    EXPECT_NEAR_V(pts[approx], Point3d(1, 0, 0), 0) << "the end itself closes the circle";
}

TEST(Circle3d, TessellateOffGridKeepsTheGridOfTheAxisFrame) {
    // An arc on a circle about (0, 0, 2) of radius 2: the inner points lie on the angles
    // k * 2 pi / 12 of the circle's frame, whatever its end points.
    Circle3d c(Line3d(Point3d(0, 0, 2), Vector3d(0, 0, 1)), 2);
    // In degrees the arc runs from about 5.7 to 114.6, so the multiples of 30 inside it are 30, 60
    // and 90.
    double a0 = 0.1, a1 = 2.0;
    Point3d s(2 * std::cos(a0), 2 * std::sin(a0), 2), e(2 * std::cos(a1), 2 * std::sin(a1), 2);
    auto pts = tessellate(c, 12, 1, s, e);
    ASSERT_EQ(pts.size(), 5u); // start, 30, 60, 90 degrees, end
    for (int i = 1; i <= 3; ++i) {
        double a = kTwoPi * i / 12;
        EXPECT_NEAR_V(pts[i], Point3d(2 * std::cos(a), 2 * std::sin(a), 2), 1e-14);
    }
    EXPECT_NEAR_V(pts[4], e, 0);
    // Clockwise the other way round the same circle.
    auto back = tessellate(c, 12, 0, s, e);
    // Clockwise the arc ends at 114.6 - 360 = -245.4 degrees. The nine grid angles from 0 to -240
    // lie between, and the two ends make eleven points.
    ASSERT_EQ(back.size(), 2u + 9u); // 0 down to -240 degrees
    EXPECT_NEAR_V(back[1], Point3d(2, 0, 2), 1e-14);
}

TEST(Circle3d, TessellateFullCircleOffGridFillsTheBuffer) {
    const int approx = 6;
    Point3d s(std::cos(0.2), std::sin(0.2), 0);
    // The start, at about 11.5 degrees, is off the 60 degree grid. All six grid points therefore
    // lie inside the turn, and with s at both ends the count reaches approx + 2. A smaller buffer
    // would be overrun.
    auto pts = tessellate(unitCircle(), approx, 1, s, s);
    ASSERT_EQ(pts.size(), static_cast<size_t>(approx + 2));
    EXPECT_NEAR_V(pts.front(), s, 0);
    EXPECT_NEAR_V(pts.back(), s, 0);
}

TEST(Circle3d, TessellateRefusesBadInput) {
    Point3d out[8];
    EXPECT_EQ(
        thrownBy([&] { unitCircle().tessellate(3, 1, Point3d(1, 0, 0), Point3d(0, 1, 0), out); }),
        eApproximationMustBeAtLeastFour);
    EXPECT_EQ(thrownBy([&] {
                  Circle3d(Line3d::kZAxis, 1e-9)
                      .tessellate(4, 1, Point3d(1, 0, 0), Point3d(0, 1, 0), out);
              }),
              eRadiusMustNotBeZero);
}

TEST(Intersect, LinesOfThePlane) {
    // Starts at a value the function does not return here, so the test sees that the flag is
    // really written.
    int ok = -1;
    Point2d p = intersect(Point2d(0, 0), Vector2d(1, 0), Point2d(0, 1), Vector2d(1, 0), ok);
    EXPECT_EQ(ok, 0);
    EXPECT_NEAR_V(p, Point2d(0, 0), 0);
    // The first line is y = x and the second x = 2, so they meet at (2,2). The directions need not
    // have unit length.
    p = intersect(Point2d(0, 0), Vector2d(1, 1), Point2d(2, 0), Vector2d(0, 3), ok);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR_V(p, Point2d(2, 2), 1e-15);
    // These lines are perpendicular, yet the cross product is only 1e-9 * 1e-8 = 1e-17, so very
    // short directions count as parallel.
    p = intersect(Point2d(1, 0.5), Vector2d(1e-9, 0), Point2d(0, 0), Vector2d(0, 1e-8), ok);
    EXPECT_EQ(ok, 0) << "the threshold is on the unnormalised cross product";
}

TEST(DoIntersect, SegmentsThatMeetOrTouch) {
    struct Case {
        Point2d a, b, c, d;
        int meet;
    };
    // Touching counts as meeting, within gEpsAbs: a gap of 5e-9 meets, one of 1e-7 does not.
    // Segments shrunk to a point are valid input, in either position, and must be tested against
    // the extent of the other segment: (3,0) is on the line through (0,0) and (2,0) but past its
    // end.
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 1},       // collinear overlap
        {{0, 0}, {2, 0}, {3, 0}, {4, 0}, 0},       // collinear apart
        {{0, 0}, {2, 0}, {2, 0}, {2, 1}, 1},       // touching end points
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},       // crossing
        {{0, 0}, {2, 0}, {1, 1}, {1, 3}, 0},       // above
        {{0, 0}, {2, 0}, {1, 5e-9}, {1, 3}, 1},    // within gEpsAbs
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, 1},       // two equal points
        {{0, 0}, {0, 0}, {1e-9, 0}, {1e-9, 0}, 1}, // two close points
        {{0, 0}, {0, 0}, {1, 0}, {1, 0}, 0},       // two distant points
        // A point segment lying on the other segment away from its start.
        {{1, 0}, {1, 0}, {0, 0}, {2, 0}, 1},
        {{0, 0}, {2, 0}, {1, 0}, {1, 0}, 1},
        {{1, 1e-9}, {1, 1e-9}, {0, 0}, {2, 0}, 1},
        {{1, 1e-7}, {1, 1e-7}, {0, 0}, {2, 0}, 0},
        {{3, 0}, {3, 0}, {0, 0}, {2, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doIntersect(c.a, c.b, c.c, c.d), c.meet) << c.a << c.b << " with " << c.c << c.d;
}

TEST(ProjectPointOnLine2d, FootOfThePerpendicular) {
    // The direction has length 2, so the projection must divide by its squared length: (1,4) .
    // (2,0) / 4 = 0.5, and half of (2,0) added to (0,1) gives (1,1).
    EXPECT_NEAR_V(projectPointOnLine2d(Point2d(1, 5), Point2d(0, 1), Vector2d(2, 0)), Point2d(1, 1),
                  0);
    EXPECT_NEAR_V(projectPointOnLine2d(Point2d(2, 0), Point2d(0, 0), Vector2d(1, 1)), Point2d(1, 1),
                  1e-15);
    // A direction of length 1e-9 counts as null, since dividing by its square would give a
    // meaningless foot.
    EXPECT_EQ(
        thrownBy([] { projectPointOnLine2d(Point2d(1, 5), Point2d(0, 1), Vector2d(1e-9, 0)); }),
        eBadInput);
}
