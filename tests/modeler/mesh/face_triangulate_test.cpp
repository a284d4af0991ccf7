// Face triangulation: small faces, convex rings and their quads, reflex corners, holes joined
// by bridges, and coverage of many shapes.
#include <gtest/gtest.h>
#include <cmath>
#include "face_fixtures.h"
#include "facetrix.h"
#include "mesh/triangulation_ring.h"
#include "triangle_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using testcodes::thrownBy;
using trianglechecks::Collector;

namespace {

// The edges of the loop in order, starting at the head, so that index i in the tests below means
// corner i of the face. The test stands at the end of the loop body because the walk begins on the
// very edge that ends it.
std::vector<Edge*> loopEdges(const Face* f) {
    std::vector<Edge*> out;
    Edge* e = f->edgeLoop();
    do {
        out.push_back(e);
        e = e->next();
    } while (e != f->edgeLoop());
    return out;
}

using Element = std::vector<Edge*>;

} // namespace

TEST(FaceTriangulate, NullCallbackThrows) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    EXPECT_EQ(thrownBy([&] { b.faceList()->triangulate(nullptr, eTriangles); }),
              eCallbackObjectPointerIsNull);
}

TEST(FaceTriangulate, TriangleFaceIsOneElementFromTheHead) {
    Body b;
    Face* f = facefixtures::polygon(b, {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0)});
    Collector c;
    f->triangulate(&c, eTrianglesAndQuads);
    const auto e = loopEdges(f);
    ASSERT_EQ(c.mElements.size(), 1u);
    // A corner is delivered as the loop edge that starts there, not as a vertex, so the element
    // also tells which passage through a vertex is meant.
    EXPECT_EQ(c.mElements[0], (Element{e[0], e[1], e[2]}));
}

TEST(FaceTriangulate, ConvexSquareGivesOneQuadOrTwoTrianglesFromTheHead) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Face* f = b.faceList();
    const auto e = loopEdges(f);
    Collector quads, triangles;
    f->triangulate(&quads, eTrianglesAndQuads);
    f->triangulate(&triangles, eTriangles);
    ASSERT_EQ(quads.mElements.size(), 1u);
    EXPECT_EQ(quads.mElements[0], (Element{e[0], e[1], e[2], e[3]}));
    ASSERT_EQ(triangles.mElements.size(), 2u);
    EXPECT_EQ(triangles.mElements[0], (Element{e[0], e[1], e[2]}));
    // The cut runs between corners 0 and 2. The second triangle begins at corner 2, where the
    // first one ended, and closes over the diagonal back to the head.
    EXPECT_EQ(triangles.mElements[1], (Element{e[2], e[3], e[0]}));
}

TEST(FaceTriangulate, DartQuadIsCutFromItsReflexCornerEvenWithQuadsAllowed) {
    const struct {
        const char* name;
        std::vector<Point3d> corners;
        int reflex; // the corner the diagonal leaves
    } cases[] = {
        {"a dart", {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(1, 0.5, 0), Point3d(2, 2, 0)}, 2},
        // The tip (1, -2e-4) turns left by less than gEpsAbs (a cross product of 4e-9) and
        // comes before the reflex corner, which lies inside the triangle the tip's diagonal
        // would cut off.
        {"a dart with a sharp tip ahead of its reflex corner",
         {Point3d(0, 0, 0), Point3d(1, -0.2, 0), Point3d(1, -2e-4, 0), Point3d(1 - 2e-8, -3e-4, 0)},
         3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Body b;
        Face* f = facefixtures::polygon(b, k.corners);
        const auto e = loopEdges(f);
        // Counts corners from the reflex one and wraps around. In the first dart at(0) is e[2] and
        // at(2) is e[0], so the expected triangles are (2, 3, 0) and (0, 1, 2). The other
        // diagonal, from (2, 0) to (2, 2), would run outside the dart.
        auto at = [&](int i) { return e[(k.reflex + i) % 4]; };
        for (TriangulationType type : {eTriangles, eTrianglesAndQuads}) {
            Collector c;
            f->triangulate(&c, type);
            // Two elements are due for both types: merging the triangles into one quad would hand
            // the callback a shape that is not convex.
            ASSERT_EQ(c.mElements.size(), 2u);
            EXPECT_EQ(c.mElements[0], (Element{at(0), at(1), at(2)}));
            EXPECT_EQ(c.mElements[1], (Element{at(2), at(3), at(0)}));
            EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(c.triangles(), 1e-12));
        }
    }
}

TEST(FaceTriangulate, ConvexHexagonZigZagsIntoTwoQuads) {
    Body b;
    Face* f = facefixtures::polygon(b, facefixtures::circle(6, 1.0));
    const auto e = loopEdges(f);
    // Adding 6 before the remainder lets the expectations count backwards from the head: at(-1) is
    // e[5] and at(-2) is e[4].
    auto at = [&](int k) { return e[(k + 6) % 6]; };
    Collector tris;
    f->triangulate(&tris, eTriangles);
    ASSERT_EQ(tris.mElements.size(), 4u);
    // The cuts alternate between the two sides of the head. In loop numbers the triangles are (5,
    // 0, 1), (5, 1, 2), (4, 5, 2) and (4, 2, 3), so each one shares a diagonal with the one before
    // it.
    EXPECT_EQ(tris.mElements[0], (Element{at(-1), at(0), at(1)}));
    EXPECT_EQ(tris.mElements[1], (Element{at(-1), at(1), at(2)}));
    EXPECT_EQ(tris.mElements[2], (Element{at(-2), at(-1), at(2)}));
    EXPECT_EQ(tris.mElements[3], (Element{at(-2), at(2), at(3)}));
    Collector quads;
    f->triangulate(&quads, eTrianglesAndQuads);
    ASSERT_EQ(quads.mElements.size(), 2u);
    // The first two triangles share the diagonal from 5 to 1, and the quad (1, 2, 5, 0) is their
    // union. Its first and third corners are the ends of that dropped diagonal; in the second quad
    // they are 2 and 4.
    EXPECT_EQ(quads.mElements[0], (Element{at(1), at(2), at(-1), at(0)}));
    EXPECT_EQ(quads.mElements[1], (Element{at(2), at(3), at(-2), at(-1)}));
}

TEST(FaceTriangulate, StraightCornerCutsOffItsPredecessorFirst) {
    Body b;
    // A pentagon whose corner 3 (at (1, 2)) lies on the straight top side.
    Face* f = facefixtures::polygon(b, {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 2, 0),
                                        Point3d(1, 2, 0), Point3d(0, 2, 0)});
    const auto e = loopEdges(f);
    Collector c;
    f->triangulate(&c, eTriangles);
    ASSERT_EQ(c.mElements.size(), 3u);
    // The zig-zag of the hexagon would end here with (3, 4, 2), whose corners all lie on y = 2 and
    // enclose no area. Cutting off corner 2 first uses up the straight corner in a triangle that
    // has an area.
    EXPECT_EQ(c.mElements[0], (Element{e[1], e[2], e[3]}));
    EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, c.triangles()));
}

TEST(FaceTriangulate, SquareWithABridgedHoleCoversOnlyTheRing) {
    Body b;
    Face* f = facefixtures::withHoles(
        b, {Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(4, 4, 0), Point3d(0, 4, 0)},
        {{Point3d(1, 1, 0), Point3d(1, 3, 0), Point3d(3, 3, 0), Point3d(3, 1, 0)}}, {0});
    // Four outer corners, four hole corners and two more for the bridge, which the loop runs along
    // once in each direction. A loop of 10 corners gives the 8 triangles expected below.
    ASSERT_EQ(f->edgeCount(), 10);
    for (TriangulationType type : {eTriangles, eTrianglesAndQuads}) {
        Collector c;
        f->triangulate(&c, type);
        const auto tris = c.triangles();
        EXPECT_EQ(tris.size(), 8u);
        EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(tris, 1e-12));
        EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, tris));
        for (const auto& t : tris) {
            // The centroid lies strictly inside its triangle, so a triangle laid across the hole,
            // which spans 1 to 3 in both directions, is likely to show up here even if the total
            // area came out right.
            const Point3d mid = (t[0]->point() + t[1]->point() + t[2]->point()) / 3.0;
            EXPECT_FALSE(mid.x > 1 && mid.x < 3 && mid.y > 1 && mid.y < 3);
        }
    }
}

TEST(FaceTriangulate, TrianglesSharingAFaceEdgeAreNeverMerged) {
    // A dart-shaped pentagon: its triangles meet along loop edges only at shared corners,
    // never along a side; every quad delivered must have its diagonal inside the face.
    Body b;
    Face* f = facefixtures::polygon(b, facefixtures::star(10, 0.5));
    Collector c;
    f->triangulate(&c, eTrianglesAndQuads);
    // The first and third corners of a quad are the ends of the diagonal its two triangles shared.
    // Both directions are tested, as a loop edge could join them either way round.
    for (const auto& e : c.mElements)
        if (e.size() == 4) {
            EXPECT_NE(e[2]->next(), e[0]); // C -> A ... the quad's diagonal is no loop edge
            EXPECT_NE(e[0]->next(), e[2]);
        }
    EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, c.triangles()));
}

TEST(FaceTriangulate, DiagonalToARepeatedVertexEndsAtTheOccurrenceFacingBack) {
    // Two holes chained by bridges: the bridge vertices occur twice in the loop, and the
    // triangles must still pair their diagonals by occurrence.
    Body b;
    Face* f = facefixtures::holedDisc(b, 16, 2, 8);
    Collector c;
    f->triangulate(&c, eTriangles);
    const auto tris = c.triangles();
    // Coverage depends on positions alone and cannot tell two passages through one vertex apart.
    // The check of the loop after it works on the edges and can.
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(tris, 1e-12));
    EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, tris));
}

TEST(FaceTriangulate, ALoopPinchedAtTwoVerticesIsCutIntoItsLobes) {
    // A half square with two strips 1.1e-8 wide along its other half, each joined to it at one
    // vertex (what a union leaves of a face a box 1.1 tolerances off covers): the loop passes
    // the two joining vertices twice, and the strips are lobes turning the face's way.
    const double d = 1.1e-8;
    Body b;
    const Point3d p[] = {{0.5, 1 - d, 0}, {0.5, d, 0}, {1, d, 0}, {1, 0, 0},
                         {0, 0, 0},       {0, 1, 0},   {1, 1, 0}, {1, 1 - d, 0}};
    std::vector<Vertex*> v;
    for (const Point3d& q : p)
        v.push_back(new Vertex(q, &b));
    // Vertices 0 and 1 each occur twice. Cutting there leaves the rings (1, 2, 3) and (0, 6, 7)
    // for the strips and (0, 1, 4, 5) for the half square, all turning clockwise.
    std::vector<Vertex*> loop = {v[0], v[1], v[2], v[3], v[1], v[4], v[5], v[0], v[6], v[7]};
    Face* f = new Face(loop.data(), nullptr, nullptr, int(loop.size()), 0, 0, &b, nullptr);
    Collector c;
    f->triangulate(&c, eTriangles);
    const auto tris = c.triangles();
    // The rings of 3, 3 and 4 corners give 1 + 1 + 2 triangles. Treated as a single ring, the 10
    // corners would give 8.
    EXPECT_EQ(tris.size(), 4u);
    // Each strip has an area of only 0.5 * 0.5 * 1.1e-8, about 2.75e-9, so the tolerance has to
    // lie far below that for a lost strip to count.
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(tris, 1e-15));
    // Two unit squares touching at a corner stay one ring: every loop edge a triangle side.
    Body wide;
    std::vector<Vertex*> w;
    for (const Point3d& q : {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(2, 1, 0),
                             Point3d(2, 2, 0), Point3d(1, 2, 0), Point3d(0, 1, 0)})
        w.push_back(new Vertex(q, &wide));
    // The loop passes w[2], at (1, 1), twice. Kept as one ring its 8 corners give 6 triangles,
    // while two separate squares would give 4.
    std::vector<Vertex*> squares = {w[0], w[1], w[2], w[3], w[4], w[5], w[2], w[6]};
    Face* g = new Face(squares.data(), nullptr, nullptr, int(squares.size()), 0, 0, &wide, nullptr);
    Collector whole;
    g->triangulate(&whole, eTriangles);
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(whole.triangles(), 1e-12));
    EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(g, whole.triangles()));
}

TEST(FaceTriangulate, LeavesTheFaceUnchanged) {
    Body b;
    Face* f = facefixtures::polygon(b, facefixtures::star(12, 0.4));
    const auto before = loopEdges(f);
    Collector c;
    f->triangulate(&c, eTriangles);
    // The lists hold edge pointers from the head onwards, so this also fails if the loop was
    // rebuilt with equal points or if its head moved.
    EXPECT_EQ(loopEdges(f), before);
}

namespace {

// The face returned belongs to the body passed in, so that body has to live as long as the face is
// used.
struct ShapeCase {
    const char* name;
    std::function<Face*(Body&)> make;
};

using casenames::operator<<;

class FaceCoverage : public ::testing::TestWithParam<ShapeCase> {};

} // namespace

TEST_P(FaceCoverage, TrianglesCoverTheFaceOnceInItsOrientation) {
    Body b;
    Face* f = GetParam().make(b);
    // A single face takes the strip type as well, but delivers it as separate triangles; no strip
    // may reach the callback.
    for (TriangulationType type : {eTriangles, eTrianglesAndQuads, eTriStrips}) {
        Collector c;
        f->triangulate(&c, type);
        EXPECT_TRUE(c.mStrips.empty());
        if (type != eTrianglesAndQuads) {
            EXPECT_EQ(c.count(4), 0);
        }
        const auto tris = c.triangles();
        EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(tris, 1e-9)) << type;
        EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, tris)) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FaceCoverage,
    ::testing::Values(
        ShapeCase{"convex100",
                  [](Body& b) { return facefixtures::polygon(b, facefixtures::circle(100, 1)); }},
        ShapeCase{"star50",
                  [](Body& b) { return facefixtures::polygon(b, facefixtures::star(50, 0.3)); }},
        ShapeCase{"star400",
                  [](Body& b) { return facefixtures::polygon(b, facefixtures::star(400, 0.9)); }},
        ShapeCase{"oneHole", [](Body& b) { return facefixtures::holedDisc(b, 40, 1, 20); }},
        ShapeCase{"fiveHoles", [](Body& b) { return facefixtures::holedDisc(b, 64, 5, 12); }},
        ShapeCase{"tiltedStar",
                  [](Body& b) {
                      Face* f = facefixtures::polygon(b, facefixtures::star(30, 0.5));
                      // Turning the body takes the star out of the xy plane, so a triangulation
                      // that simply ignored z would be caught.
                      b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, 2, 3)), 1.0);
                      return f;
                  }},
        ShapeCase{"comb",
                  [](Body& b) {
                      // Teeth along the top: many reflex corners in one ring.
                      std::vector<Point3d> p = {Point3d(0, 0, 0), Point3d(20, 0, 0)};
                      // The notches run from right to left, which keeps the loop anticlockwise
                      // after (20, 0). For k = 9 the outline goes down at x = 19.5 from y = 3 to
                      // 1, across to x = 18.5 and up again.
                      for (int k = 9; k >= 0; --k) {
                          p.emplace_back(2 * k + 2, 3, 0);
                          p.emplace_back(2 * k + 1.5, 3, 0);
                          p.emplace_back(2 * k + 1.5, 1, 0);
                          p.emplace_back(2 * k + 0.5, 1, 0);
                          p.emplace_back(2 * k + 0.5, 3, 0);
                          p.emplace_back(2 * k, 3, 0);
                      }
                      p.pop_back();
                      return facefixtures::polygon(b, p);
                  }},
        ShapeCase{"cylinderCap",
                  [](Body& b) {
                      b = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 64);
                      Face* f = b.faceList();
                      // The side faces have four edges, so a face with 64 is one of the two caps.
                      // The search has no test for the end of the list and relies on a cap being
                      // there.
                      while (f->edgeCount() != 64)
                          f = f->next();
                      return f;
                  }}),
    casenames::ByName());

namespace {

// Goes past Face::triangulate to the internal function, where the way of searching for diagonals
// can be chosen: linear forces the walk around the ring, otherwise large faces may use the grid.
// The result is compared by edge pointers, so both runs must be made on the same face.
std::vector<std::vector<Edge*>> triangulated(Face* f, bool linear) {
    Collector c;
    internal::triangulateFace(f, &c, eTriangles,
                              linear ? internal::DiagonalSearch::kWalkTheRing
                                     : internal::DiagonalSearch::kGridForLargeFaces);
    return c.mElements;
}

// A polygon of n corners at random radii around the centre: many reflex corners in no order.
std::vector<Point3d> jagged(int n, unsigned seed) {
    std::vector<Point3d> p;
    for (int k = 0; k < n; ++k) {
        // One step of a linear congruential generator. Unsigned arithmetic wraps on overflow, so
        // the same seed gives the same polygon on each run.
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after short periods, hence the shift. The
        // radius lies between 0.3 and 0.9993.
        const double r = 0.3 + 0.7 * ((seed >> 8) % 1000) / 1000.0;
        // The angle grows steadily through one full turn and the radius stays positive, so the
        // outline cannot cross itself however wildly the radii jump.
        const double a = kTwoPi * k / n;
        p.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    return p;
}

} // namespace

TEST(FaceTriangulate, LargeFacesGiveTheSameTrianglesThroughTheSearchGridAsByWalkingTheRing) {
    std::vector<std::function<Face*(Body&)>> shapes = {
        [](Body& b) { return facefixtures::polygon(b, facefixtures::star(2000, 0.5)); },
        [](Body& b) { return facefixtures::polygon(b, facefixtures::star(1001, 0.97)); },
        [](Body& b) { return facefixtures::holedDisc(b, 600, 12, 40); },
        [](Body& b) { return facefixtures::holedDisc(b, 300, 40, 8); },
        [](Body& b) { return facefixtures::holedDisc(b, 4000, 60, 50); },
        [](Body& b) { return facefixtures::polygon(b, jagged(1500, 1)); },
        [](Body& b) { return facefixtures::polygon(b, jagged(777, 2)); },
        [](Body& b) { return facefixtures::polygon(b, facefixtures::circle(5000, 1.0)); },
        [](Body& b) {
            Face* f = facefixtures::holedDisc(b, 1000, 30, 20);
            b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, -2, 0.5)), 0.7);
            return f;
        },
    };
    // Twenty more polygons, with 591 corners for seed 3 up to 2434 for seed 22. They follow the
    // nine shapes above, so a failure reported for shape 12 means seed 6. The seed is captured by
    // value because the functions are called after this loop has ended.
    for (unsigned seed = 3; seed < 23; ++seed)
        shapes.push_back([seed](Body& b) {
            return facefixtures::polygon(b, jagged(300 + 97 * int(seed), seed));
        });
    for (size_t k = 0; k < shapes.size(); ++k) {
        Body b;
        Face* f = shapes[k](b);
        const auto fast = triangulated(f, false);
        const auto linear = triangulated(f, true);
        // Both searches must choose the same diagonals in the same order; two different but valid
        // triangulations of the face would fail here.
        EXPECT_EQ(fast, linear) << "shape " << k;
        Collector c;
        f->triangulate(&c, eTriangles);
        // Two equal results could still be wrong in the same way, so the output of the public call
        // is also checked against the loop itself.
        EXPECT_TRUE(trianglechecks::isATriangulationOfTheLoop(f, c.triangles())) << "shape " << k;
    }
}
