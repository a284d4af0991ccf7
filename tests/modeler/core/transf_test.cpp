/*
 * Checks the 4 by 4 transform against points, vectors and matrices worked out by hand: how it is
 * built, composed, inverted, classified, shared with a host matrix and stored. Column 3 holds the
 * shift, and a product applies its right factor first. Many operations report through one static
 * flag, Transf3d::isError, so tests set it to 1 beforehand to see whether a call clears it; some
 * bad arguments raise an ErrorCode instead. Tolerance 0 is used where the arithmetic comes out
 * exactly, and a small one where roots or trigonometry bring in rounding.
 */
#include "value_checks.h"
#include "thrown_code.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Facetrix;
using testcodes::thrownBy;

namespace {
// Fills the matrix row by row: value number 6 goes to row 6 / 4 = 1, column 6 % 4 = 2. At most
// sixteen values may be given; with fewer, the remaining elements keep those of the identity.
Transf3d fromRows(std::initializer_list<double> values) {
    Transf3d t;
    int i = 0;
    for (double v : values) {
        t(i / 4, i % 4) = v;
        ++i;
    }
    return t;
}
// Allows for a few rounding steps on numbers of about the size of 1 to 10.
const double kRound = 1e-14;
} // namespace

TEST(Transf3d, DefaultIsTheIdentityAndClearsTheFlag) {
    // Starts from 1 so that the 0 below is the constructor's doing and not left over from an
    // earlier test.
    Transf3d::isError = 1;
    Transf3d t;
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_EQ(t.isIdentity(), 1);
    EXPECT_EQ(Transf3d::kIdentity.isIdentity(), 1);
    // Even a shift of 1e-300 counts, so isIdentity() compares without a tolerance.
    EXPECT_EQ(Transf3d::translation(Vector3d(0, 0, 1e-300)).isIdentity(), 0);
}

TEST(Transf3d, RotationAboutAnAxisLine) {
    struct Case {
        Line3d axis;
        double angle;
        Point3d from, to;
    };
    // The second case turns about x = 1: the offset (1, 0) becomes (0, 1), which gives (1, 1, 0).
    // The axis of length 3 shows that only its direction matters, and a third of a turn about (1,
    // 1, 1) takes the x axis onto the y axis.
    const Case cases[] = {
        {Line3d::kZAxis, kHalfPi, Point3d(1, 0, 0), Point3d(0, 1, 0)},
        {Line3d(Point3d(1, 0, 0), Vector3d(0, 0, 1)), kHalfPi, Point3d(2, 0, 0), Point3d(1, 1, 0)},
        {Line3d::kXAxis, kHalfPi, Point3d(0, 1, 0), Point3d(0, 0, 1)},
        {Line3d(Point3d(0, 0, 0), Vector3d(0, 3, 0)), kHalfPi, Point3d(0, 0, 1), Point3d(1, 0, 0)},
        {Line3d(Point3d(0, 0, 0), Vector3d(1, 1, 1)), kTwoPi / 3, Point3d(1, 0, 0),
         Point3d(0, 1, 0)},
        {Line3d::kZAxis, -kPi, Point3d(1, 2, 3), Point3d(-1, -2, 3)},
    };
    for (const Case& c : cases) {
        // Set again in each round, because the previous rotation has cleared it.
        Transf3d::isError = 1;
        Transf3d r = Transf3d::rotation(c.axis, c.angle);
        EXPECT_EQ(Transf3d::isError, 0);
        EXPECT_NEAR_V(r * c.from, c.to, kRound) << c.from;
        EXPECT_EQ(r.isOrthogonal(), 1);
        EXPECT_EQ(r.isMirror(), 0);
    }
}

TEST(Transf3d, RotationAboutANullAxisIsTheIdentityAndReportsIt) {
    // A null axis does not throw: the caller gets the identity and has to read the flag to learn
    // that no rotation was made.
    Transf3d r = Transf3d::rotation(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 0)), 1.0);
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_EQ(r.isIdentity(), 1);
}

TEST(Transf3d, ScalingKeepsItsCentre) {
    EXPECT_NEAR_V(Transf3d::scaling(Point3d(1, 1, 1), 2) * Point3d(2, 2, 2), Point3d(3, 3, 3), 0);
    Transf3d s = Transf3d::scaling(Point3d(1, 2, 3), Vector3d(2, 3, 4));
    EXPECT_NEAR_V(s * Point3d(1, 2, 3), Point3d(1, 2, 3), 0);
    // The offset from the centre is (1, 1, 1), scaled to (2, 3, 4) and added back to (1, 2, 3).
    EXPECT_NEAR_V(s * Point3d(2, 3, 4), Point3d(3, 5, 7), 0);
    // A vector takes the factors but not the shift that keeps the centre in place.
    EXPECT_NEAR_V(s * Vector3d(1, 1, 1), Vector3d(2, 3, 4), 0);
}

TEST(Transf3d, StretchingScalesAlongTheLineOnly) {
    Transf3d::isError = 1;
    // The length of the line's vector is the factor and its point stays put: z = 3 goes to 1 + (3
    // - 1) * 2 = 5. The vector is therefore not to be normalised before the call.
    Transf3d s = Transf3d::stretching(Line3d(Point3d(0, 0, 1), Vector3d(0, 0, 2)));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(s * Point3d(1, 1, 3), Point3d(1, 1, 5), kRound);
    EXPECT_NEAR_V(s * Point3d(4, -2, 1), Point3d(4, -2, 1), kRound);
    Transf3d t = Transf3d::stretching(Line3d(Point3d(1, 1, 0), Vector3d(3, 0, 0)));
    EXPECT_NEAR_V(t * Point3d(2, 5, 7), Point3d(4, 5, 7), kRound);
}

TEST(Transf3d, MirroringInAPlane) {
    Transf3d::isError = 1;
    // The plane is n * p + d = 0, so d = -1 means z = 1, and the point at z = 3 goes to 2 * 1 - 3
    // = -1.
    Transf3d m = Transf3d::mirroring(Plane(Vector3d(0, 0, 1), -1));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(m * Point3d(0, 0, 3), Point3d(0, 0, -1), kRound);
    EXPECT_NEAR_V(m * Point3d(2, 5, 1), Point3d(2, 5, 1), kRound);
    EXPECT_EQ(m.isMirror(), 1);
    // The normal has length sqrt(2), yet (1, 0, 0) lands exactly one mirror image away at (0, -1,
    // 0), so its length does not affect the result.
    Transf3d diag = Transf3d::mirroring(Plane(Point3d(0, 0, 0), Vector3d(1, 1, 0)));
    EXPECT_NEAR_V(diag * Point3d(1, 0, 0), Point3d(0, -1, 0), kRound);
}

TEST(Transf3d, FrameFromAxesNormalisesButDoesNotOrthogonalise) {
    Transf3d::isError = 1;
    // The second axis is 45 degrees from the first and the third is null. The constructor accepts
    // both without setting the flag, so a caller who needs a proper frame has to ask
    // isOrthogonal() or isValid().
    Transf3d f(Point3d(1, 2, 3), Vector3d(2, 0, 0), Vector3d(1, 1, 0), Vector3d(0, 0, 0));
    EXPECT_EQ(Transf3d::isError, 0);
    Point3d o;
    Vector3d x, y, z;
    f.getCoordSystem(o, x, y, z);
    EXPECT_NEAR_V(o, Point3d(1, 2, 3), 0);
    EXPECT_NEAR_V(x, Vector3d(1, 0, 0), 0);
    EXPECT_NEAR_V(y, Vector3d(1, 1, 0).normalize(), 0);
    // A null axis stays null when normalised; this zero column is why isValid() gives 0 below.
    EXPECT_NEAR_V(z, Vector3d(0, 0, 0), 0);
    EXPECT_NEAR_V(f.origin(), Point3d(1, 2, 3), 0);
    EXPECT_EQ(f.isOrthogonal(), 0);
    EXPECT_EQ(f.isValid(), 0);
}

TEST(Transf3d, FrameFromTwoDirections) {
    // The second vector only fixes the plane: taking away its part along (0, 1, 0) leaves (-1, 0,
    // 0) as the y axis, and x cross y gives z = (0, 0, 1).
    Transf3d f(Point3d(1, 0, 0), Vector3d(0, 2, 0), Vector3d(-1, 5, 0));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(f * Point3d(1, 0, 0), Point3d(1, 1, 0), kRound);
    EXPECT_NEAR_V(f * Point3d(0, 1, 0), Point3d(0, 0, 0), kRound);
    EXPECT_NEAR_V(f * Point3d(0, 0, 1), Point3d(1, 0, 1), kRound);

    Transf3d bad(Point3d::kNull, Vector3d(1, 0, 0), Vector3d(2, 0, 0));
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_EQ(bad.isIdentity(), 1);
    // The result is the full identity, so the origin (1, 2, 3) is lost along with the directions.
    Transf3d nullDir(Point3d(1, 2, 3), Vector3d(0, 0, 0), Vector3d(1, 0, 0));
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_EQ(nullDir.isIdentity(), 1);
}

TEST(Transf3d, FrameOfALineTakesXFromTheArbitraryAxisRule) {
    // Along z, the x axis is world Y cross the direction, which is (1, 0, 0). Along x, in the
    // second frame, world Z is used instead and gives (0, 1, 0).
    Transf3d f(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 5)));
    EXPECT_EQ(Transf3d::isError, 0);
    Point3d o;
    Vector3d x, y, z;
    f.getCoordSystem(o, x, y, z);
    EXPECT_NEAR_V(o, Point3d(1, 2, 3), 0);
    EXPECT_NEAR_V(x, Vector3d(1, 0, 0), 0);
    EXPECT_NEAR_V(y, Vector3d(0, 1, 0), 0);
    EXPECT_NEAR_V(z, Vector3d(0, 0, 1), 0);
    Transf3d g(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)));
    g.getCoordSystem(o, x, y, z);
    EXPECT_NEAR_V(x, Vector3d(0, 1, 0), 0);
    EXPECT_NEAR_V(y, Vector3d(0, 0, 1), 0);

    // Unlike the frame from two directions, this one keeps the shift to the line's point when the
    // direction is null, and sets the flag as well.
    Transf3d n(Line3d(Point3d(1, 2, 3), Vector3d(0, 0, 0)));
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_NEAR_T(n, Transf3d::translation(Vector3d(1, 2, 3)), 0);
}

TEST(Transf3d, ViewsOfTheClassMapAxesAsSeenFromTheirEyes) {
    struct Case {
        const char* name;
        Transf3d const& view;
        Point3d world, image;
    };
    // Components of the unit axes in the isometric view. The z axis goes to (0, 2 * s6, s3), whose
    // squares 4/6 and 1/3 add up to 1, so lengths are kept.
    const double s2 = std::sqrt(0.5), s6 = std::sqrt(1.0 / 6), s3 = std::sqrt(1.0 / 3);
    // Image z grows towards the eye: the front view sends (1, 0, 0) to depth 1, so it looks from
    // +x. The dimetric point is a unit vector, since its squares are 7/9, 1/9 and 1/9, and it lies
    // on the line to the eye.
    const Case cases[] = {
        {"front", Transf3d::kFrontView, Point3d(0, 1, 0), Point3d(1, 0, 0)},
        {"front", Transf3d::kFrontView, Point3d(0, 0, 1), Point3d(0, 1, 0)},
        {"front", Transf3d::kFrontView, Point3d(1, 0, 0), Point3d(0, 0, 1)},
        {"back", Transf3d::kBackView, Point3d(0, 1, 0), Point3d(-1, 0, 0)},
        {"back", Transf3d::kBackView, Point3d(0, 0, 1), Point3d(0, 1, 0)},
        {"top", Transf3d::kTopView, Point3d(1, 0, 0), Point3d(1, 0, 0)},
        {"top", Transf3d::kTopView, Point3d(0, 1, 0), Point3d(0, 1, 0)},
        {"top", Transf3d::kTopView, Point3d(0, 0, 1), Point3d(0, 0, 1)},
        {"bottom", Transf3d::kBottomView, Point3d(1, 0, 0), Point3d(-1, 0, 0)},
        {"bottom", Transf3d::kBottomView, Point3d(0, 1, 0), Point3d(0, 1, 0)},
        {"bottom", Transf3d::kBottomView, Point3d(0, 0, -1), Point3d(0, 0, 1)},
        {"left", Transf3d::kLeftView, Point3d(1, 0, 0), Point3d(1, 0, 0)},
        {"left", Transf3d::kLeftView, Point3d(0, 0, 1), Point3d(0, 1, 0)},
        {"right", Transf3d::kRightView, Point3d(1, 0, 0), Point3d(-1, 0, 0)},
        {"right", Transf3d::kRightView, Point3d(0, 0, 1), Point3d(0, 1, 0)},
        {"isometric", Transf3d::kIsometricView, Point3d(1, 1, 1), Point3d(0, 0, std::sqrt(3.0))},
        {"isometric", Transf3d::kIsometricView, Point3d(0, 0, 1), Point3d(0, 2 * s6, s3)},
        {"isometric", Transf3d::kIsometricView, Point3d(1, 0, 0), Point3d(-s2, -s6, s3)},
        {"dimetric", Transf3d::kDimetricView, Point3d(0.881917103688197, 1.0 / 3, 1.0 / 3),
         Point3d(0, 0, 1)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR_V(c.view * c.world, c.image, kRound) << c.name;
    EXPECT_NEAR_V(Transf3d::kTopView * Point3d::kNull, Point3d(0, 0, 0), 0);
    EXPECT_EQ(Transf3d::kIsometricView.isOrthogonal(), 1);
    EXPECT_EQ(Transf3d::kDimetricView.isPerspective(), 0);
}

TEST(Transf3d, ViewWithACustomUpVector) {
    // The target becomes the origin and the z axis points to the eye, which gets depth 5 - 1 = 4.
    // The x axis is up cross z, (0, 1, 0) cross (1, 0, 0) = (0, 0, -1), hence the last check.
    Transf3d v(Transf3d::eParallel, Point3d(5, 0, 0), Point3d(1, 0, 0), Vector3d(0, 1, 0));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(v * Point3d(1, 0, 0), Point3d(0, 0, 0), kRound);
    EXPECT_NEAR_V(v * Point3d(5, 0, 0), Point3d(0, 0, 4), kRound);
    EXPECT_NEAR_V(v * Point3d(1, 1, 0), Point3d(0, 1, 0), kRound);
    EXPECT_NEAR_V(v * Point3d(1, 0, -1), Point3d(1, 0, 0), kRound);
}

TEST(Transf3d, ViewRefusesAnEyeOnTheTarget) {
    // The eye is 1e-11 from the target, not equal to it, so the refusal works with a tolerance. It
    // throws and does not use the flag.
    EXPECT_EQ(thrownBy([] {
                  Transf3d(Transf3d::eParallel, Point3d(1, 1, 1), Point3d(1, 1, 1 + 1e-11),
                           Vector3d(0, 0, 1));
              }),
              eViewPointCoincidesWithTargetPoint);
}

TEST(Transf3d, PerspectiveViewDividesByTheDepth) {
    // With the eye at height 10 a point is scaled by 10 / (10 - z): at z = 5 the factor is 2, and
    // it applies to z as well, giving (2, 0, 10). The null up vector is accepted and leaves the
    // choice to the constructor.
    Transf3d v(Transf3d::ePerspective, Point3d(0, 0, 10), Point3d::kNull, Vector3d::kNull);
    EXPECT_EQ(v.isPerspective(), 1);
    EXPECT_NEAR_V(v.project(Point3d(1, 0, 0)), Point3d(1, 0, 0), kRound);
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(v.project(Point3d(1, 0, 5)), Point3d(2, 0, 10), kRound);
    EXPECT_NEAR_V(Point3d(1, 0, 5).project(v), Point3d(2, 0, 10), kRound);
    // At the height of the eye the divisor is 0; the point comes back unchanged and the flag is
    // set.
    EXPECT_NEAR_V(v.project(Point3d(1, 2, 10)), Point3d(1, 2, 10), kRound);
    EXPECT_EQ(Transf3d::isError, 1);
    // The default constructor clears the flag, and projecting with a matrix that has no
    // perspective does not set it again.
    Transf3d parallel;
    EXPECT_NEAR_V(parallel.project(Point3d(1, 2, 10)), Point3d(1, 2, 10), 0);
    EXPECT_EQ(Transf3d::isError, 0);
}

TEST(Transf3d, GeneralInverseUndoesTheTransform) {
    Transf3d v(Transf3d::ePerspective, Point3d(3, -2, 10), Point3d(1, 1, 0), Vector3d(0, 1, 1));
    EXPECT_NEAR_T(v.invert(0) * v, Transf3d(), 1e-13);
    // The bottom row is not 0, 0, 0, 1, so an inverse written for affine matrices only would fail
    // here. Both orders of the product are checked.
    Transf3d m = fromRows({2, 1, 0, 3, 0, 1, 4, -1, 1, 0, 1, 2, 0.5, 3, 1, 1});
    EXPECT_NEAR_T(m.invert(0) * m, Transf3d(), 1e-13);
    EXPECT_NEAR_T(m * m.invert(0), Transf3d(), 1e-13);
    EXPECT_EQ(Transf3d::isError, 0);
    Transf3d s = Transf3d::scaling(Point3d(1, 2, 3), Vector3d(2, 4, 8));
    // Undoes the scaling about (1, 2, 3): 1 + 2 / 2 = 2, 2 + 4 / 4 = 3 and 3 + 8 / 8 = 4.
    EXPECT_NEAR_V(s.invert(0) * Point3d(3, 6, 11), Point3d(2, 3, 4), kRound);
}

TEST(Transf3d, InverseOfASingularMatrixIsTheIdentityAndReportsIt) {
    Transf3d zero = fromRows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Transf3d i = zero.invert(0);
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_EQ(i.isIdentity(), 1);
    // Building this matrix clears the flag, so the 1 expected below comes from the second
    // inversion and not from the first.
    Transf3d flat = Transf3d::scaling(Point3d::kNull, Vector3d(1, 1, 0));
    EXPECT_EQ(flat.invert(0).isIdentity(), 1);
    EXPECT_EQ(Transf3d::isError, 1);
}

TEST(Transf3d, RigidInverseTransposes) {
    Transf3d r = Transf3d::rotation(Line3d(Point3d(1, 2, 3), Vector3d(1, 2, 2)), 0.7);
    Transf3d::isError = 1;
    Transf3d inv = r.invert(1);
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_T(inv * r, Transf3d(), kRound);
    // With argument 1 the perspective row is not carried into the result, so this form gives a
    // true inverse only for rotations with a shift; other matrices need invert(0).
    Transf3d p(Transf3d::ePerspective, Point3d(0, 0, 10), Point3d::kNull, Vector3d::kNull);
    EXPECT_EQ(p.invert(1).isPerspective(), 0);
}

TEST(Transf3d, ProductsComposeRightToLeft) {
    Transf3d move = Transf3d::translation(Vector3d(1, 0, 0));
    Transf3d turn = Transf3d::rotation(Line3d::kZAxis, kHalfPi);
    // Set after the two factories have run, since they clear the flag themselves.
    Transf3d::isError = 1;
    Transf3d t = move * turn;
    EXPECT_EQ(Transf3d::isError, 0);
    // The turn comes first: (1, 0, 0) goes to (0, 1, 0) and then to (1, 1, 0). In the other order
    // it is moved to (2, 0, 0) and turned to (0, 2, 0).
    EXPECT_NEAR_V(t * Point3d(1, 0, 0), Point3d(1, 1, 0), kRound);
    EXPECT_NEAR_V((turn * move) * Point3d(1, 0, 0), Point3d(0, 2, 0), kRound);
    Line3d l = t * Line3d(Point3d(1, 0, 0), Vector3d(2, 0, 0));
    EXPECT_NEAR_V(l.mPoint, Point3d(1, 1, 0), kRound);
    // The line's vector is turned but keeps its length of 2, which matters where that length
    // carries a meaning, as in stretching().
    EXPECT_NEAR_V(l.mVector, Vector3d(0, 2, 0), kRound);
    Point3d p(1, 0, 0);
    p *= t;
    EXPECT_NEAR_V(p, Point3d(1, 1, 0), kRound);
    Vector3d v(1, 0, 0);
    v *= t;
    EXPECT_NEAR_V(v, Vector3d(0, 1, 0), kRound);
}

TEST(Transf3d, AlignFramesTakesOneFrameOntoTheOther) {
    Transf3d a = Transf3d::align(Point3d(0, 0, 0), Vector3d(1, 0, 0), Vector3d(0, 1, 0),
                                 Point3d(5, 5, 5), Vector3d(0, 1, 0), Vector3d(0, 0, 1));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(a * Point3d(0, 0, 0), Point3d(5, 5, 5), kRound);
    EXPECT_NEAR_V(a * Point3d(1, 0, 0), Point3d(5, 6, 5), kRound);
    EXPECT_NEAR_V(a * Point3d(0, 1, 0), Point3d(5, 5, 6), kRound);
    // The same frames given by points: the differences (0, 2, 0) and (0, 0, 4) have other lengths
    // than the vectors above but the same directions.
    Transf3d b = Transf3d::align(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0),
                                 Point3d(5, 5, 5), Point3d(5, 7, 5), Point3d(5, 5, 9));
    EXPECT_NEAR_T(a, b, kRound);
}

TEST(Transf3d, AlignFramesRefusesDegenerateFrames) {
    struct Case {
        Vector3d x1, xy1, x2, xy2;
        ErrorCode error;
    };
    // Parallel, null and opposite directions are all refused. In the last row both frames are bad,
    // which fixes the order of the checks: the source is reported first.
    const Case cases[] = {
        {Vector3d(1, 0, 0), Vector3d(2, 0, 0), Vector3d(1, 0, 0), Vector3d(0, 1, 0),
         eSourceArgumentsAreColinearOrCoincident},
        {Vector3d(0, 0, 0), Vector3d(0, 1, 0), Vector3d(1, 0, 0), Vector3d(0, 1, 0),
         eSourceArgumentsAreColinearOrCoincident},
        {Vector3d(1, 0, 0), Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(0, 0, -3),
         eDestinationArgumentsAreColinearOrCoincident},
        {Vector3d(1, 0, 0), Vector3d(2, 0, 0), Vector3d(0, 0, 1), Vector3d(0, 0, -3),
         eSourceArgumentsAreColinearOrCoincident},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thrownBy([&] {
                      Transf3d::align(Point3d::kNull, c.x1, c.xy1, Point3d::kNull, c.x2, c.xy2);
                  }),
                  c.error);
    }
}

TEST(Transf3d, AlignDirectionsTurnsAboutTheCommonNormal) {
    struct Case {
        Vector3d u, w;
    };
    // Opposite directions have a null cross product and so no common normal of their own; the
    // transform must still choose some perpendicular axis for the half turn.
    const Case cases[] = {
        {Vector3d(1, 0, 0), Vector3d(0, 1, 0)},    {Vector3d(1, 0, 0), Vector3d(0, 0, -2)},
        {Vector3d(1, 2, 3), Vector3d(-3, 1, 0.5)}, {Vector3d(1, 0, 0), Vector3d(-1, 0, 0)},
        {Vector3d(0, 0, 3), Vector3d(0, 0, -1)},   {Vector3d(1, 1, 1), Vector3d(-2, -2, -2)},
        {Vector3d(0, 2, 0), Vector3d(0, 5, 0)},
    };
    Point3d p(1, 2, 3), q(-4, 0, 7);
    for (const Case& c : cases) {
        Transf3d::isError = 1;
        Transf3d a = Transf3d::align(p, c.u, q, c.w);
        EXPECT_EQ(Transf3d::isError, 0);
        EXPECT_NEAR_V(a * p, q, 1e-13) << c.u << " onto " << c.w;
        // The directions differ in length and the transform does not scale, so both sides are
        // normalised before they are compared.
        EXPECT_NEAR_V((a * c.u).normalize(), c.w.normalize(), 1e-13) << c.u << " onto " << c.w;
        EXPECT_EQ(a.isOrthogonal(), 1);
        // A reflection would also take a direction onto its opposite, so this check is what
        // demands a real rotation.
        EXPECT_EQ(a.isMirror(), 0);
    }
}

TEST(Transf3d, AlignEqualDirectionsIsATranslation) {
    Transf3d a =
        Transf3d::align(Point3d(1, 2, 3), Vector3d(1, 0, 0), Point3d(0, 0, 0), Vector3d(4, 0, 0));
    // Exact, because equal directions need no turn: the shift is (0, 0, 0) - (1, 2, 3), and the
    // length 4 has no effect.
    EXPECT_NEAR_T(a, Transf3d::translation(Vector3d(-1, -2, -3)), 0);
}

TEST(Transf3d, ProjectOnAPlaneAlongADirection) {
    Plane ground(Vector3d(0, 0, 1), 0);
    Transf3d::isError = 1;
    Transf3d slanted = Transf3d::projectOn(ground, Vector3d(1, 0, 1));
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(slanted * Point3d(1, 0, 1), Point3d(0, 0, 0), kRound);
    // A direction lying in the plane never reaches it, so the point is dropped along the normal
    // instead and the flag tells of the substitution. A null direction, further down, also means
    // the normal but is a regular request and leaves the flag at 0.
    Transf3d inPlane = Transf3d::projectOn(ground, Vector3d(1, 0, 0));
    EXPECT_EQ(Transf3d::isError, 1);
    EXPECT_NEAR_V(inPlane * Point3d(1, 0, 1), Point3d(1, 0, 0), kRound);
    Transf3d alongNull = Transf3d::projectOn(Plane(Vector3d(0, 0, 1), -2), Vector3d::kNull);
    EXPECT_EQ(Transf3d::isError, 0);
    EXPECT_NEAR_V(alongNull * Point3d(3, 4, 9), Point3d(3, 4, 2), kRound);
}

TEST(Transf3d, PredicatesClassifyTransforms) {
    auto scale = [](double x, double y, double z) {
        return Transf3d::scaling(Point3d::kNull, Vector3d(x, y, z));
    };
    Transf3d uniform = Transf3d::scaling(Point3d(1, 2, 3), 3);
    Transf3d stretched = scale(1, 1, 3), mixed = scale(1, 2, 3), stretchedX = scale(2, 1, 1),
             stretchedY = scale(1, 2, 1), flat = scale(1, 0, 1), mirror = scale(1, 1, -1);
    // Maps x to x + y. Its determinant is 1, so it is valid, though its axes are not
    // perpendicular.
    Transf3d sheared = fromRows({1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    Transf3d negZero;
    // -0.0 equals 0.0 but differs in its bits, so the predicates must compare values and not
    // memory.
    negZero(3, 0) = -0.0;
    Transf3d projective;
    // A bottom row of 0, 0, 0, 2 counts as perspective, although it divides all points by the same
    // number.
    projective(3, 3) = 2;

    // Comes after the matrices are built, as building them clears the flag.
    Transf3d::isError = 1;
    EXPECT_EQ(uniform.isEqualScalingOrthogonal(), 1);
    EXPECT_EQ(stretched.isEqualScalingOrthogonal(), 0);
    EXPECT_EQ(stretched.isOrthogonal(), 1);
    EXPECT_EQ(sheared.isOrthogonal(), 0);
    EXPECT_EQ(sheared.isValid(), 1);
    EXPECT_EQ(flat.isOrthogonal(), 0);
    EXPECT_EQ(flat.isValid(), 0);
    EXPECT_EQ(mirror.isMirror(), 1);
    EXPECT_EQ(uniform.isMirror(), 0);
    EXPECT_NEAR_V(stretched.stretchVector(), Vector3d(0, 0, 3), 0);
    // A uniform scaling by 3 gives the same vector as a stretch along z, so the two can be told
    // apart only by isEqualScalingOrthogonal(). Three different factors or a shear give the null
    // vector.
    EXPECT_NEAR_V(uniform.stretchVector(), Vector3d(0, 0, 3), 0);
    EXPECT_NEAR_V(mixed.stretchVector(), Vector3d(0, 0, 0), 0);
    EXPECT_NEAR_V(stretchedX.stretchVector(), Vector3d(2, 0, 0), 0);
    EXPECT_NEAR_V(stretchedY.stretchVector(), Vector3d(0, 2, 0), 0);
    EXPECT_NEAR_V(sheared.stretchVector(), Vector3d(0, 0, 0), 0);
    EXPECT_EQ(negZero.isPerspective(), 0);
    EXPECT_EQ(projective.isPerspective(), 1);
    EXPECT_EQ(negZero.isIdentity(), 1);
    EXPECT_EQ(Transf3d::isError, 1) << "predicates leave the flag alone";
}

TEST(Transf3d, ScaleFactorMultipliesRadii) {
    double value = 2;
    // The radius takes the scale factor, 2 * 3 = 6, and the centre of the scaling plays no part.
    value *= Transf3d::scaling(Point3d(1, 1, 1), 3);
    EXPECT_EQ(value, 6);
    double turned = 2;
    turned *= Transf3d::rotation(Line3d::kZAxis, 0.3);
    EXPECT_NEAR(turned, 2, kRound);
}

TEST(Transf3d, SharesTheHostMatrixStorage) {
    // The braces set the elements to zero, so the diagonal has to be filled in before this is an
    // identity.
    KvGeMatrix3d host{};
    for (int i = 0; i < 4; ++i)
        host.entry[i][i] = 1;
    host.entry[0][3] = 7;
    Transf3d copy(host);
    EXPECT_NEAR_V(copy * Point3d(0, 0, 0), Point3d(7, 0, 0), 0);
    // cast() gives a view of the host's own storage and not a copy, so the write shows up in host.
    Transf3d::cast(host)(1, 3) = 2;
    EXPECT_EQ(host.entry[1][3], 2);
    KvGeMatrix3d& back = copy;
    // Equal addresses prove that the conversion hands out the transform's own elements in the same
    // row and column layout; a change to the storage of either type would break this.
    EXPECT_EQ(&back.entry[2][1], &copy.mMatrix[2][1]);
    copy(2, 3) = 4;
    Transf3d const& constCopy = copy;
    EXPECT_EQ(constCopy(2, 3), 4);
}

// Which operations clear the shared flag and which leave it alone.
TEST(Transf3d, FlagIsSetOrLeftByEachOperation) {
    struct Case {
        std::string name;
        std::function<void()> op;
        int flagAfter; // starting from 1
    };
    Transf3d t = Transf3d::rotation(Line3d::kXAxis, 0.4);
    // Made outside the lambdas, so building them does not count as part of an operation under
    // test.
    KvGeMatrix3d host = t;
    // Operations that build a matrix clear the flag, while those that apply or read one leave it.
    // Construction from a host matrix is the exception: it builds a transform but leaves the flag
    // alone.
    const Case cases[] = {
        {"Transf3d()", [] { Transf3d(); }, 0},
        {"frame",
         [] { Transf3d(Point3d::kNull, Vector3d::kXDir, Vector3d::kYDir, Vector3d::kZDir); }, 0},
        {"translation", [] { Transf3d::translation(Vector3d(1, 2, 3)); }, 0},
        {"from point", [] { Transf3d(Point3d(1, 2, 3)); }, 0},
        {"scaling", [] { Transf3d::scaling(Point3d::kNull, 2); }, 0},
        {"product", [&] { (void)(t * t); }, 0},
        {"invert", [&] { t.invert(0); }, 0},
        {"point image", [&] { (void)(t * Point3d(1, 2, 3)); }, 1},
        {"vector image", [&] { (void)(t * Vector3d(1, 2, 3)); }, 1},
        {"line image", [&] { (void)(t * Line3d::kXAxis); }, 1},
        {"host copy", [&] { Transf3d h(host); }, 1},
        {"point *=",
         [&] {
             Point3d p(1, 2, 3);
             p *= t;
         },
         1},
        {"Point3d::project", [&] { (void)Point3d(1, 2, 3).project(t); }, 1},
        {"radius *=",
         [&] {
             double r = 1;
             r *= t;
         },
         1},
        {"origin", [&] { (void)t.origin(); }, 1},
        {"stretchVector", [&] { (void)t.stretchVector(); }, 1},
    };
    for (const Case& c : cases) {
        Transf3d::isError = 1;
        c.op();
        EXPECT_EQ(Transf3d::isError, c.flagAfter) << c.name;
    }
}

namespace {
// A byte stream in memory.
class MemoryStream : public SaveRestoreCallback {
  public:
    std::vector<unsigned char> mBytes;
    // Position of the next byte to read. Writing appends at the end and does not move it, so one
    // stream can be written and then read from its start.
    size_t mReadPos = 0;
    int writeBytes(const void* data, int count) override {
        auto p = static_cast<const unsigned char*>(data);
        mBytes.insert(mBytes.end(), p, p + count);
        return count;
    }
    int readBytes(void* data, int count) override {
        // The caller must not ask for more bytes than are still unread.
        std::memcpy(data, mBytes.data() + mReadPos, count);
        mReadPos += count;
        return count;
    }
};
} // namespace

TEST(Transf3d, SavesAndRestoresTheSixteenDoublesInMemoryOrder) {
    Transf3d t = Transf3d::rotation(Line3d(Point3d(1, 2, 3), Vector3d(0, 1, 1)), 0.5);
    MemoryStream stream;
    t.save(&stream);
    // Sixteen doubles of 8 bytes. This is an ASSERT because the memcmp below reads 128 bytes and
    // must not run on a shorter buffer.
    ASSERT_EQ(stream.mBytes.size(), 128u);
    EXPECT_EQ(std::memcmp(stream.mBytes.data(), t.mMatrix, 128), 0);
    Transf3d back;
    back.restore(&stream);
    EXPECT_NEAR_T(back, t, 0);
    // A null stream is accepted by both calls: nothing is saved, and restoring leaves the matrix
    // as it was.
    t.save(nullptr);
    back.restore(nullptr);
    EXPECT_NEAR_T(back, t, 0);
}
