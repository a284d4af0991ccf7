// The checks of profile bodies, morphing maps, revolution axes and point polygons.
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>
#include "facetrix.h"
#include "thrown_code.h"
#include "solids/profile_tessellation.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

// The points come by value, so callers can pass a braced list. The Face pointer is dropped because
// the constructor links the face into b, where faceList() finds it afterwards.
void addFace(Body& b, std::vector<Point3d> pts) {
    new Face(pts.data(), int(pts.size()), 0, 0, &b, nullptr);
}

// A unit square, counterclockwise in the plane z = 0. The polygon tests below also project it
// along x, where it flattens to a segment.
const std::vector<Point3d> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(CheckProfile, RefusesAllButOnePlanarFaceOfThreeOrMoreEdgesInOrder) {
    Body empty, twoFaces, noLoop, twoEdges, nonPlanar, good;
    addFace(twoFaces, kSquare);
    addFace(twoFaces, kSquare);
    // This constructor makes a face in the body without giving it an edge loop, which gets past
    // the check for one face and fails at the next.
    new Face(&noLoop);
    addFace(twoEdges, {{0, 0, 0}, {1, 0, 0}});
    // One corner is lifted by 0.1, so no plane holds the four points.
    addFace(nonPlanar, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.1}, {0, 1, 0}});
    addFace(good, kSquare);
    // The rows follow the order of the checks, each body getting one step further than the one
    // before. The result eOk stands for a call that throws nothing.
    const struct {
        const Body* body;
        ErrorCode code;
    } cases[] = {{nullptr, eBodyPointerIsNull},
                 {&empty, eBodyProfileMustContainExactlyOneFace},
                 {&twoFaces, eBodyProfileMustContainExactlyOneFace},
                 {&noLoop, eFaceHasNoEdges},
                 {&twoEdges, eFaceMustHaveAtLeastThreeEdges},
                 {&nonPlanar, eNonPlanarProfileFace},
                 {&good, eOk}};
    for (const auto& c : cases)
        EXPECT_EQ(thrownBy([&] { internal::checkProfile(c.body); }), c.code);
    // The overload outside internal takes the body by reference and so has no null case.
    EXPECT_EQ(thrownBy([&] { checkProfile(good); }), eOk);
}

MorphingMap mapOf(std::vector<std::array<int, 2>> entries) {
    // The order of the entries is kept on purpose: the rules tested below depend on it. The third
    // argument of add is 0 throughout.
    MorphingMap m;
    for (auto& e : entries)
        m.add(e[0], e[1], 0);
    return m;
}

TEST(CheckMorphingMap, FollowsTheRulesOfATableOfMaps) {
    // An entry pairs a from index below na with a to index below nb, and the entries must run
    // forward round both loops. A step may stand still on one loop, as {2, 2} to {2, 3} does, but
    // {0, 0} to {2, 1} advances by two and by one and is refused. The last entry may return to the
    // first to index, as {3, 0} does, but not to the first from index, as {0, 3} tries to.
    const struct {
        const char* what;
        std::vector<std::array<int, 2>> entries;
        // The edge counts are checked even for an empty map. The first row has 2 and 3 edges and
        // reports the loop that is too short, not the difference. Without entries the two counts
        // have to match.
        int na, nb;
        ErrorCode code;
    } cases[] = {
        {"too few edges", {}, 2, 3, eFaceMustHaveAtLeastThreeEdges},
        {"empty map, equal loops", {}, 4, 4, eOk},
        {"empty map, loops differ", {}, 4, 3, eProfileFacesMustHaveTheSameNumberOfEdges},
        {"identity", {{0, 0}, {1, 1}, {2, 2}}, 3, 3, eOk},
        {"one entry", {{1, 2}}, 3, 3, eOk},
        {"last square edge collapses", {{0, 0}, {1, 1}, {2, 2}, {3, 0}}, 4, 3, eOk},
        {"first from repeated late", {{0, 0}, {1, 1}, {2, 2}, {0, 3}}, 3, 4, eBadMorphingMap},
        {"first from repeated at start", {{0, 0}, {0, 1}, {1, 2}, {2, 3}}, 3, 4, eOk},
        {"step runs over the first joint", {{0, 0}, {2, 2}, {1, 1}}, 3, 3, eBadMorphingMap},
        {"advances differ", {{0, 0}, {2, 1}, {3, 2}}, 4, 3, eBadMorphingMap},
        {"two equal entries", {{0, 0}, {1, 1}, {1, 1}, {2, 2}}, 3, 3, eBadMorphingMap},
        {"from out of range", {{0, 0}, {1, 1}, {3, 2}}, 3, 3, eBadMorphingMap},
        {"to out of range", {{0, 0}, {1, 5}}, 3, 3, eBadMorphingMap},
        {"first to repeated in the middle",
         {{0, 0}, {1, 1}, {2, 0}, {3, 1}},
         4,
         3,
         eBadMorphingMap},
        {"fan over the second loop", {{0, 0}, {1, 1}, {2, 2}, {2, 3}}, 3, 4, eOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thrownBy([&] { checkMorphingMap(mapOf(c.entries), c.na, c.nb); }), c.code)
            << c.what;
}

TEST(CheckFaceAgainstAxis, NeedsEveryVertexStrictlyOnOneSide) {
    Body b;
    // The rectangle covers x from 1 to 2, and the axes below run along y, so the x of the axis
    // alone decides.
    addFace(b, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
    Face* f = b.faceList();
    const Vector3d up(0, 1, 0);
    EXPECT_EQ(thrownBy([&] { checkFaceAgainstAxis(f, Line3d(Point3d(0, 0, 0), up)); }), eOk);
    EXPECT_EQ(thrownBy([&] { checkFaceAgainstAxis(f, Line3d(Point3d(3, 0, 0), up)); }), eOk);
    // This axis runs along the left side of the rectangle. Touching counts as intersecting, just
    // like the cut at x = 1.5.
    EXPECT_EQ(thrownBy([&] { checkFaceAgainstAxis(f, Line3d(Point3d(1, 0, 0), up)); }),
              eAxisOfRevolutionIntersectsPolygon);
    EXPECT_EQ(thrownBy([&] { checkFaceAgainstAxis(f, Line3d(Point3d(1.5, 0, 0), up)); }),
              eAxisOfRevolutionIntersectsPolygon);
    EXPECT_EQ(thrownBy([&] { checkFaceAgainstAxis(nullptr, Line3d(Point3d(0, 0, 0), up)); }),
              eFacePointerIsNull);
    // A direction of length zero defines no side, so it gets its own code instead of a verdict on
    // the polygon.
    EXPECT_EQ(
        thrownBy([&] { checkFaceAgainstAxis(f, Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 0))); }),
        eBadAxis);
}

// The pairwise test, side by side.
int bruteForceSelfIntersecting(const std::vector<Point3d>& p, int i, int j) {
    // Two sides that share a corner are never compared, since they touch by design. Polygons of up
    // to three points therefore give 0.
    const int n = int(p.size());
    // The boxes are widened far beyond gEpsAbs, so the quick rejection does not drop a pair that
    // doIntersect would still count as touching.
    const double slack = 1000 * gEpsAbs;
    for (int k = 0; k + 2 < n; ++k) {
        Interval2d bk(p[k].toPoint2d(i, j), p[k + 1].toPoint2d(i, j));
        for (int l = k + 2; l < n; ++l) {
            // Sides 0 and n - 1 are neighbours through the closing corner. With n = 4 the pairs
            // (0, 2) and (1, 3) remain.
            if (k == 0 && l == n - 1)
                continue;
            Interval2d bl(p[l].toPoint2d(i, j), p[(l + 1) % n].toPoint2d(i, j));
            // Comparisons with NaN are false, so a pair with a NaN coordinate is not rejected here
            // and goes on to doIntersect.
            if (bl.upper.x < bk.lower.x - slack || bl.lower.x > bk.upper.x + slack ||
                bl.upper.y < bk.lower.y - slack || bl.lower.y > bk.upper.y + slack)
                continue;
            if (doIntersect(p[k].toPoint2d(i, j), p[k + 1].toPoint2d(i, j), p[l].toPoint2d(i, j),
                            p[(l + 1) % n].toPoint2d(i, j)))
                return 1;
        }
    }
    return 0;
}

TEST(IsPolygonSelfIntersecting, NamedCases) {
    const std::vector<Point3d> bowTie{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    // The fourth point sits half a tolerance above the middle of the first side, so the outline
    // touches itself without crossing.
    const std::vector<Point3d> touching{
        {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 0.5 * gEpsAbs, 0}, {0, 2, 0}};
    const std::vector<Point3d> triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_EQ(isPolygonSelfIntersecting(kSquare.data(), 4, 0, 1), 0);
    EXPECT_EQ(isPolygonSelfIntersecting(bowTie.data(), 4, 0, 1), 1);
    EXPECT_EQ(isPolygonSelfIntersecting(touching.data(), 5, 0, 1), 1);
    EXPECT_EQ(isPolygonSelfIntersecting(triangle.data(), 3, 0, 1), 0);
    // Two points give 0 rather than an error.
    EXPECT_EQ(isPolygonSelfIntersecting(bowTie.data(), 2, 0, 1), 0);
    // Seen along x the square collapses to a segment whose sides overlap.
    EXPECT_EQ(isPolygonSelfIntersecting(kSquare.data(), 4, 1, 2), 1);
}

// Random polygons of four kinds: points anywhere (mostly crossing), points on a small grid
// (collinear overlaps, touching corners, folded spikes), simple star-shaped polygons, and stars
// with one vertex moved to within about gEpsAbs of the middle of another side.
std::vector<Point3d> randomPolygon(std::mt19937& rng, int kind, int n) {
    std::uniform_real_distribution<double> coord(-1, 1);
    // Just four values per coordinate make repeated points and collinear sides frequent.
    std::uniform_int_distribution<int> grid(0, 3);
    std::vector<Point3d> p(n);
    if (kind == 0)
        for (auto& q : p)
            q = Point3d(coord(rng), coord(rng), coord(rng));
    if (kind == 1)
        for (auto& q : p)
            q = Point3d(grid(rng), grid(rng), grid(rng));
    if (kind >= 2)
        for (int k = 0; k < n; ++k) {
            // The angle grows in even steps and the radius stays between 0.5 and 1, so the outline
            // goes round the origin once without crossing itself in xy. As z is 0, the other two
            // projections flatten it to a line.
            const double a = 2 * kPi * k / n, r = 0.5 + 0.5 * std::fabs(coord(rng));
            p[k] = Point3d(r * std::cos(a), r * std::sin(a), 0);
        }
    if (kind == 3) {
        std::uniform_int_distribution<int> pick(0, n - 1), offset(-2, 2);
        // The side from l to l + 1 must not contain vertex k. The offset runs from 2 to n - 2, so
        // for n = 4 it is 2 and the side joins vertices k + 2 and k + 3. The modulus needs n of at
        // least 4.
        const int k = pick(rng), l = (k + 2 + pick(rng) % (n - 3)) % n;
        const Point3d a = p[l], b = p[(l + 1) % n];
        // A unit vector at right angles to the side, so the shift below is a true distance from
        // it.
        const Vector3d across = Vector3d(a.y - b.y, b.x - a.x, 0).normalize();
        // The offsets give distances of 0, 0.6 and 1.2 times gEpsAbs on either side, which puts
        // cases just inside and just outside the tolerance.
        p[k] = a + (b - a) * 0.5 + across * (0.6 * gEpsAbs * offset(rng));
    }
    return p;
}

TEST(IsPolygonSelfIntersecting, CountsANaNOrInfiniteCoordinateAsACrossing) {
    // NaN and the two infinities behave differently in comparisons, so each is tried by itself.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        const Point3d p[4] = {{0, 0, 0}, {1, 0, 0}, {bad, 1, 0}, {0, 1, 0}};
        EXPECT_EQ(isPolygonSelfIntersecting(p, 4, 0, 1), 1) << bad;
        // A coordinate that is not looked at does not count.
        const Point3d q[4] = {{0, 0, bad}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        EXPECT_EQ(isPolygonSelfIntersecting(q, 4, 0, 1), 0) << bad;
    }
}

TEST(IsPolygonSelfIntersecting, AgreesWithThePairwiseTestOnRandomPolygons) {
    // The fixed seed repeats the same sequence of polygons on each run, so the kind, n and trial
    // in a failure message lead back to the polygon.
    std::mt19937 rng(7);
    for (int kind = 0; kind < 4; ++kind) {
        int hits = 0, total = 0;
        for (int trial = 0; trial < 600; ++trial) {
            // The sizes cycle from 4 to 32, which keeps n above the minimum that randomPolygon
            // needs for kind 3.
            const int n = 4 + trial % 29;
            const std::vector<Point3d> p = randomPolygon(rng, kind, n);
            // Each polygon is judged in three projections, giving 1800 comparisons per kind.
            for (auto ij : {std::array<int, 2>{0, 1}, {1, 2}, {2, 0}}) {
                const int expected = bruteForceSelfIntersecting(p, ij[0], ij[1]);
                ASSERT_EQ(isPolygonSelfIntersecting(p.data(), n, ij[0], ij[1]), expected)
                    << "kind " << kind << " n " << n << " trial " << trial;
                hits += expected;
                ++total;
            }
        }
        // Both answers must occur within each kind, or agreement could come from two functions
        // that return the same constant. The hits of kind 2 come from its flattened projections.
        EXPECT_GT(hits, 0) << kind;
        EXPECT_LT(hits, total) << kind;
    }
}

TEST(CheckPolygon, PathAndProfileFindings) {
    // A null normal marks the points as an open path. Such rows pass a default Plane and still
    // expect eOk for the square.
    const Vector3d none(0, 0, 0), z(0, 0, 1);
    const Plane xy(Vector3d(0, 0, 1), 0);
    // The two squares differ only in the side of the plane on which one corner lies, by 2 *
    // gEpsAbs. The table expects eNonPlanarPolygon for the upper one and eOk for the lower one.
    const std::vector<Point3d> above{{0, 0, 0}, {1, 0, 0}, {1, 1, 2 * gEpsAbs}, {0, 1, 0}};
    const std::vector<Point3d> below{{0, 0, 0}, {1, 0, 0}, {1, 1, -2 * gEpsAbs}, {0, 1, 0}};
    const std::vector<Point3d> twice{{0, 0, 0}, {0, 0, 0}};
    const std::vector<Point3d> bowTie{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Point3d> nan{{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}, {0, 1, 0}};
    const std::vector<Point3d> infinite{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, INFINITY, 0}};
    const struct {
        const char* what;
        const std::vector<Point3d>* points;
        // Kept apart from the vector's size so that a row can use just its first points, as the
        // path of one point does with kSquare.
        int n;
        // The plane's normal must have unit length, 1.001 being refused, and must be parallel to
        // the polygon normal, whose sign is free.
        Plane plane;
        Vector3d normal;
        ErrorCode code;
    } cases[] = {
        {"path of one point", &kSquare, 1, Plane(), none, eBadPolygon},
        {"path of two equal points", &twice, 2, Plane(), none, ePolygonPointsCoincide},
        {"path", &kSquare, 4, Plane(), none, eOk},
        {"square", &kSquare, 4, xy, z, eOk},
        {"square, reversed normal", &kSquare, 4, xy, -z, eOk},
        {"bow tie", &bowTie, 4, xy, z, ePolygonIsSelfIntersectingOrTouching},
        {"plane normal too long", &kSquare, 4, Plane(Vector3d(0, 0, 1.001), 0), z, eBadPolygon},
        {"plane across", &kSquare, 4, Plane(Vector3d(1, 0, 0), 0), z,
         ePolygonNormalNotPerpendicularToPolygonPlane},
        {"point above", &above, 4, xy, z, eNonPlanarPolygon},
        {"point below", &below, 4, xy, z, eOk},
        {"NaN point", &nan, 4, xy, z, eBadPolygon},
        {"infinite point", &infinite, 4, xy, z, eBadPolygon},
        {"path through a NaN point", &nan, 4, Plane(), none, eBadPolygon},
        {"path through an infinite point", &infinite, 4, Plane(), none, eBadPolygon},
        {"NaN normal", &kSquare, 4, xy, Vector3d(0, NAN, 1), eBadPolygon},
        {"NaN plane", &kSquare, 4, Plane(Vector3d(0, 0, 1), NAN), z, eBadPolygon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPolygon(c.points->data(), c.n, c.plane, c.normal), c.code) << c.what;
}

} // namespace
