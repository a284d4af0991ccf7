// The convex hull: faces of coplanar points, dropped points, orientation, partners, errors and
// independence from the input order.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>
#include "facetrix.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;

namespace {

std::vector<Point3d> cubeCorners() {
    std::vector<Point3d> p;
    for (int k = 0; k < 8; ++k)
        p.emplace_back(k & 1, (k >> 1) & 1, (k >> 2) & 1);
    return p;
}

Body hullOf(const std::vector<Point3d>& points) {
    return Body::convexHull(points.data(), int(points.size()));
}

ErrorCode hullError(const std::vector<Point3d>& points) {
    return testcodes::thrownBy([&] { hullOf(points); });
}

double volumeOf(const Body& b) {
    double area, volume;
    Point3d centroid, moments, products;
    b.massProperties(area, volume, centroid, moments, products);
    return volume;
}

// The hull's geometry as a comparable value: each face as its sorted corner points, rounded.
std::set<std::vector<std::vector<long>>> faceShapes(const Body& b) {
    std::set<std::vector<std::vector<long>>> shapes;
    for (Face* f = b.faceList(); f; f = f->next()) {
        std::vector<std::vector<long>> corners;
        Edge* e = f->edgeLoop();
        do {
            const Point3d& p = e->vertex()->point();
            corners.push_back(
                {std::lround(p.x * 1e6), std::lround(p.y * 1e6), std::lround(p.z * 1e6)});
            e = e->next();
        } while (e != f->edgeLoop());
        std::sort(corners.begin(), corners.end());
        shapes.insert(corners);
    }
    return shapes;
}

// A closed, outward, convex solid whose faces all carry kConvexFaceFlag and have no vertex
// farther above them than above.
::testing::AssertionResult isGoodHull(const Body& b, double above = 1e-9) {
    if (auto r = solidchecks::checkBody(b, 2); !r)
        return r;
    if (auto r = solidchecks::facesPointOutward(b); !r)
        return r;
    for (Face* f = b.faceList(); f; f = f->next()) {
        if (!f->isFlagOn(kConvexFaceFlag))
            return ::testing::AssertionFailure() << "a face without kConvexFaceFlag";
        for (Vertex* v = b.vertexList(); v; v = v->next())
            if (f->plane().dist(v->point()) > above)
                return ::testing::AssertionFailure() << "a point above a face";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ConvexHull, CubeCornersGiveSixQuadrilaterals) {
    Body hull = hullOf(cubeCorners());
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.faceCount(), 6);
    EXPECT_EQ(hull.vertexCount(), 8);
    EXPECT_EQ(hull.edgeCount(), 24);
    for (Face* f = hull.faceList(); f; f = f->next())
        EXPECT_EQ(f->edgeCount(), 4);
    EXPECT_NEAR(volumeOf(hull), 1.0, 1e-12);
}

TEST(ConvexHull, PointsInsideOrAmidASideAreDropped) {
    std::vector<Point3d> points = cubeCorners();
    points.emplace_back(0.5, 0.5, 0.5); // the centre
    points.emplace_back(0.5, 0.5, 1.0); // amid the top face
    points.emplace_back(1.0, 0.5, 0.0); // amid a bottom edge
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.faceCount(), 6);
    EXPECT_EQ(hull.vertexCount(), 8);
    EXPECT_EQ(hull.edgeCount(), 24);
}

TEST(ConvexHull, ALatticeGivesItsBoundingBox) {
    // Many points on each side and on each edge: only the eight corners remain.
    std::vector<Point3d> points;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 3; ++z)
                points.emplace_back(0.5 * x, 0.25 * y, 1.0 * z);
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.faceCount(), 6);
    EXPECT_EQ(hull.vertexCount(), 8);
    EXPECT_NEAR(volumeOf(hull), 2.0 * 0.75 * 2.0, 1e-12);
}

// 4 to 43 points of a small integer lattice (growing with the round), each coordinate moved by
// up to jitter.
std::vector<Point3d> jitteredLattice(int round, double jitter, std::mt19937& random) {
    std::uniform_real_distribution<double> move(-jitter, jitter);
    std::uniform_int_distribution<int> lattice(0, 1 + round % 4);
    std::vector<Point3d> points;
    for (int k = 0; k < 4 + round % 40; ++k)
        points.emplace_back(lattice(random) + move(random), lattice(random) + move(random),
                            lattice(random) + move(random));
    return points;
}

TEST(ConvexHull, LatticePointsOffByRoundingStillCloseTheHull) {
    // Random lattice points moved by up to 1e-10: many of them lie on one side or edge within
    // the tolerance, and neighbouring faces must agree on which of them are corners.
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round) {
        const std::vector<Point3d> points = jitteredLattice(round, 1e-10, random);
        SCOPED_TRACE(round);
        if (hullError(points) == eOk)
            ASSERT_TRUE(isGoodHull(hullOf(points)));
        else
            ASSERT_EQ(hullError(points), eAtLeast4NonCoplanarPointsRequired);
    }
}

// The largest distance of a point from the plane of three far-apart points of the set: above a
// few tolerances the set spans a solid.
double thickness(const std::vector<Point3d>& points) {
    const Point3d& a = points[0];
    Point3d b = a, c = a;
    for (const Point3d& p : points)
        if (p.distSqrd(a) > b.distSqrd(a))
            b = p;
    const Vector3d ab = (b - a).normalize();
    double best = 0.0;
    for (const Point3d& p : points)
        if (((p - a) * ab).length() > best)
            best = ((p - a) * ab).length(), c = p;
    const Vector3d n = ((b - a) * (c - a)).normalize();
    double thick = 0.0;
    for (const Point3d& p : points)
        thick = std::max(thick, std::fabs(n % (p - a)));
    return thick;
}

TEST(ConvexHull, PointsNearerTheToleranceGiveAClosedHullWheneverTheySpanASolid) {
    // Moved by up to a tenth of gEpsAbs, lattice points lie on sides and edges only to within
    // the tolerance, where two decisions about one point could disagree: a set that spans a
    // solid still gets a closed hull, and only a flat set is refused.
    std::mt19937 random(1);
    int solids = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::vector<Point3d> points = jitteredLattice(round, 1e-9, random);
        SCOPED_TRACE(round);
        const ErrorCode code = hullError(points);
        if (thickness(points) > 0.5) {
            ++solids;
            ASSERT_EQ(code, eOk);
        }
        if (code == eOk)
            ASSERT_TRUE(isGoodHull(hullOf(points), gEpsAbs));
        else
            ASSERT_EQ(code, eAtLeast4NonCoplanarPointsRequired);
    }
    EXPECT_GT(solids, 1000);
}

TEST(ConvexHull, FourPointsOnePlaneWithinAToleranceAmongSixSpanningASolid) {
    // A near-flat quadrilateral and nearly collinear points at x = 1, met from two sides; the
    // hull is still the solid of volume about 1/6.
    const std::vector<Point3d> points = {Point3d(0, 0, 0),
                                         Point3d(0, 1, 1),
                                         Point3d(0, 0.99999951726050396, 1),
                                         Point3d(0.99999400023768581, 0, 0.0034773651707823323),
                                         Point3d(1, 0.99969577499828499, 0.0034768571624576769),
                                         Point3d(1, 1, 0.0034768571624576769)};
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull, gEpsAbs));
    EXPECT_NEAR(hull.volume(), 1.0 / 6.0, 1e-4);
    EXPECT_EQ(hull.isValid(), 1);
}

TEST(ConvexHull, PointsThatLeaveAnIncrementalStepNoSingleHorizonStillGetTheHull) {
    // The corners of the union of three unit cubes, two turned by about 3e-4 rad about axes
    // through the centre: clusters of points within a few tolerances of one plane, where a
    // point just beyond a face sees faces whose border is no single loop.
    const double angle = -0.0002682318687438965;
    const Vector3d axis1(-0.58899939060211182, -0.60394501686096191, 0.32630264759063721);
    const Vector3d axis2(0.011379361152648926, -0.48714172840118408, 0.3051445484161377);
    const Point3d centre(0.5, 0.5, 0.5);
    Body united = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Body second = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    second.rotate(Line3d(centre, axis1), angle);
    Body third = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    third.rotate(Line3d(centre, axis2), 2 * angle);
    united += second;
    united += third;
    std::vector<Point3d> points;
    for (Vertex* v = united.vertexList(); v; v = v->next())
        points.push_back(v->point());
    ASSERT_EQ(points.size(), 92u);
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull, gEpsAbs));
    EXPECT_EQ(hull.isValid(), 1);
    EXPECT_EQ(united.isValid(), 1);
}

TEST(ConvexHull, NearDuplicatesCountOnce) {
    std::vector<Point3d> points = cubeCorners();
    points.emplace_back(1.0 + 3e-9, 1.0 - 3e-9, 1.0 + 3e-9); // within gEpsAbs summed
    points.emplace_back(0.0, 0.0, 0.0);
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.vertexCount(), 8);
    EXPECT_EQ(hull.faceCount(), 6);
}

TEST(ConvexHull, TrianglesOfAnOctahedronAndAPyramid) {
    const struct {
        const char* name;
        std::vector<Point3d> points;
        int faces, triangles;
        double volume;
    } cases[] = {
        {"octahedron",
         {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
         8,
         8,
         4.0 / 3.0},
        {"square pyramid", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 3}}, 5, 4, 4.0},
        {"tetrahedron", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 4, 4, 1.0 / 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body hull = hullOf(c.points);
        EXPECT_TRUE(isGoodHull(hull));
        EXPECT_EQ(hull.faceCount(), c.faces);
        int triangles = 0;
        for (Face* f = hull.faceList(); f; f = f->next())
            triangles += f->edgeCount() == 3;
        EXPECT_EQ(triangles, c.triangles);
        EXPECT_NEAR(volumeOf(hull), c.volume, 1e-12);
    }
}

TEST(ConvexHull, RandomCloudsGiveClosedConvexSolids) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    for (int n : {4, 10, 50, 200}) {
        SCOPED_TRACE(n);
        std::vector<Point3d> points;
        for (int k = 0; k < n; ++k)
            points.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        Body hull = hullOf(points);
        EXPECT_TRUE(isGoodHull(hull));
        // Every input point lies inside or on the hull.
        for (const Point3d& p : points)
            for (Face* f = hull.faceList(); f; f = f->next())
                ASSERT_LE(f->plane().dist(p), 1e-9);
    }
}

// The faces of the hull of points in general position by brute force: every triple of points
// with all others strictly below its plane, as its sorted rounded corners.
std::set<std::vector<std::vector<long>>> bruteForceFaces(const std::vector<Point3d>& p) {
    auto rounded = [](const Point3d& q) {
        return std::vector<long>{std::lround(q.x * 1e6), std::lround(q.y * 1e6),
                                 std::lround(q.z * 1e6)};
    };
    std::set<std::vector<std::vector<long>>> faces;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            for (size_t k = j + 1; k < p.size(); ++k) {
                const Vector3d n = (p[j] - p[i]) * (p[k] - p[i]);
                int above = 0, below = 0;
                for (size_t m = 0; m < p.size(); ++m)
                    if (m != i && m != j && m != k)
                        (n % (p[m] - p[i]) > 0 ? above : below)++;
                if (above == 0 || below == 0) {
                    std::vector<std::vector<long>> corners = {rounded(p[i]), rounded(p[j]),
                                                              rounded(p[k])};
                    std::sort(corners.begin(), corners.end());
                    faces.insert(corners);
                }
            }
    return faces;
}

TEST(ConvexHull, PointsInGeneralPositionGiveTheBruteForceHull) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<Point3d> points;
        for (int k = 0; k < 5 + round; ++k) {
            Point3d q(coordinate(random), coordinate(random), coordinate(random));
            // Half the rounds put every point on the unit sphere, so that all are corners.
            points.push_back(round % 2 ? Point3d(0, 0, 0) + q.toVector3d().normalize() : q);
        }
        EXPECT_EQ(faceShapes(hullOf(points)), bruteForceFaces(points));
    }
}

// Whether some corner of a face lies on the side between its neighbours, within tol.
bool hasCornerOnASide(const Body& b, double tol) {
    for (Face* f = b.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            const Point3d& a = e->prev()->vertex()->point();
            const Point3d& q = e->vertex()->point();
            const Point3d& c = e->next()->vertex()->point();
            if (((q - a) * (c - a)).length() <= tol * (c - a).length())
                return true;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    return false;
}

TEST(ConvexHull, LatticePointsOnAnEdgeOfTheHullAreNoCorners) {
    // Exact lattice points: those on a hull edge between two corners, met in any order, are
    // no corners of the faces on either side.
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round) {
        const std::vector<Point3d> points = jitteredLattice(round, 0.0, random);
        SCOPED_TRACE(round);
        if (hullError(points) != eOk)
            continue;
        const Body hull = hullOf(points);
        ASSERT_TRUE(isGoodHull(hull));
        ASSERT_FALSE(hasCornerOnASide(hull, 1e-12));
    }
}

TEST(ConvexHull, ManyCornersMeetingAtOnePointOrLyingInOneFace) {
    // A cone's apex is a corner of every side; a prism's caps are one face each.
    const int sides = 2000;
    Body cone = Body::cone(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1.0, 0.0, sides);
    Body coneHull = cone.convexHull();
    EXPECT_TRUE(isGoodHull(coneHull));
    EXPECT_EQ(coneHull.faceCount(), sides + 1);
    EXPECT_EQ(coneHull.vertexCount(), sides + 1);
    std::vector<Point3d> corners;
    for (int k = 0; k < sides; ++k)
        corners.emplace_back(std::cos(kTwoPi * k / sides), std::sin(kTwoPi * k / sides), 0.0);
    Body prism =
        Body::extrusion(corners.data(), nullptr, sides, Vector3d(0, 0, 1), Vector3d(0, 0, 1));
    Body prismHull = prism.convexHull();
    EXPECT_TRUE(isGoodHull(prismHull));
    EXPECT_EQ(prismHull.faceCount(), sides + 2);
    EXPECT_EQ(prismHull.vertexCount(), 2 * sides);
    EXPECT_NEAR(prismHull.volume(), prism.volume(), 1e-12);
}

TEST(ConvexHull, PointsOnASphereAreAllCorners) {
    std::vector<Point3d> points;
    for (int band = 1; band < 8; ++band)
        for (int k = 0; k < 12; ++k) {
            const double phi = kPi * band / 8, theta = kTwoPi * k / 12 + 0.1 * band;
            points.emplace_back(std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta),
                                std::cos(phi));
        }
    points.emplace_back(0.0, 0.0, 1.0);
    points.emplace_back(0.0, 0.0, -1.0);
    Body hull = hullOf(points);
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.vertexCount(), int(points.size()));
}

TEST(ConvexHull, TheInputOrderDoesNotChangeTheGeometry) {
    std::vector<Point3d> points = cubeCorners();
    points.emplace_back(0.5, 0.5, 1.7);  // a roof over the top face
    points.emplace_back(0.5, -0.8, 0.5); // a point in front
    points.emplace_back(0.3, 0.6, 0.4);  // inside
    const auto reference = faceShapes(hullOf(points));
    std::mt19937 random(3);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(points.begin(), points.end(), random);
        EXPECT_EQ(faceShapes(hullOf(points)), reference);
    }
}

TEST(ConvexHull, ThePointsAreNotChanged) {
    const std::vector<Point3d> before = cubeCorners();
    std::vector<Point3d> points = before;
    hullOf(points);
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_TRUE(points[k].isEqual(before[k], 0.0));
}

TEST(ConvexHull, PointsSpanningNoVolumeAreRefused) {
    std::vector<Point3d> plane100;
    for (int k = 0; k < 100; ++k)
        plane100.emplace_back(k % 10, k / 10, 0.5 * (k % 10) + 0.25 * (k / 10));
    const struct {
        const char* name;
        std::vector<Point3d> points;
    } cases[] = {
        {"none", {}},
        {"three", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"four coplanar", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"four collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
        {"a hundred coplanar", plane100},
        {"duplicates and the rest coplanar",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 5e-9}, {0, 0, 0}}},
        {"all the same point", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hullError(c.points), eAtLeast4NonCoplanarPointsRequired);
    }
}

TEST(ConvexHull, ANullPointArrayIsRefused) {
    EXPECT_EQ(testcodes::thrownBy([] { Body::convexHull(nullptr, 8); }),
              eAtLeast4NonCoplanarPointsRequired);
}

TEST(ConvexHull, TheHullOfABodyLeavesTheBodyUnchanged) {
    Body cone = Body::cone(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 1.0, 0.0, 8);
    const int faces = cone.faceCount(), vertices = cone.vertexCount();
    std::vector<Point3d> before;
    for (Vertex* v = cone.vertexList(); v; v = v->next())
        before.push_back(v->point());
    Body hull = cone.convexHull();
    EXPECT_TRUE(isGoodHull(hull));
    EXPECT_EQ(hull.vertexCount(), 9);
    EXPECT_EQ(hull.faceCount(), 9); // the base and eight sides
    EXPECT_NEAR(volumeOf(hull), volumeOf(cone), 1e-12);
    EXPECT_EQ(cone.faceCount(), faces);
    EXPECT_EQ(cone.vertexCount(), vertices);
    size_t k = 0;
    for (Vertex* v = cone.vertexList(); v; v = v->next(), ++k)
        EXPECT_TRUE(v->point().isEqual(before[k], 0.0));
}

TEST(ConvexHull, TheHullOfAnEmptyBodyIsRefused) {
    Body empty;
    EXPECT_THROW(empty.convexHull(), ErrorCode);
}
