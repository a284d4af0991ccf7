// The utility functions: debug prints, searches, the order of two profiles and edge breaking.
#include <gtest/gtest.h>
#include <cinttypes>
#include <cstdio>
#include <string>
#include "facetrix.h"
#include "solid_checks.h"

using namespace Facetrix;

namespace {

// Goes through intptr_t and PRIdPTR, so the address is printed whole as a signed number whatever
// the pointer size. A 64-bit value needs at most 20 characters and the terminator, which 32 hold.
std::string decimal(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIdPTR, reinterpret_cast<std::intptr_t>(p));
    return text;
}

Body unitCube() {
    return Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
}

TEST(Prints, AddressesAsFullWidthDecimalNumbers) {
    Body b;
    const Point3d p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0.5}};
    Face* f = new Face(p, 3, 0, 0, &b, nullptr);
    Edge* e = f->edgeLoop();
    ::testing::internal::CaptureStdout();
    printEdge(e);
    printFace(f);
    printVertex(e->vertex());
    Face empty;
    printFace(&empty);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // An edge use stores just its start vertex; its end is the start of the next use in the loop.
    const Point3d s = e->point(), t = e->next()->point();
    char line[200];
    std::snprintf(line, sizeof line, " Edge(e=%s): %.6f %.6f %.6f    %.6f %.6f %.6f\n",
                  decimal(e).c_str(), s.x, s.y, s.z, t.x, t.y, t.z);
    std::string expected = line;
    expected += " Face(f=" + decimal(f) + "):\n";
    // The walk starts at the loop's first use, so the expected points come in the order in which
    // printFace writes them.
    Edge* x = e;
    do {
        std::snprintf(line, sizeof line, "  %.6f %.6f %.6f\n", x->point().x, x->point().y,
                      x->point().z);
        expected += line;
        x = x->next();
    } while (x != e);
    std::snprintf(line, sizeof line, "  Vertex(v=%s): %.6f %.6f %.6f\n",
                  decimal(e->vertex()).c_str(), s.x, s.y, s.z);
    expected += line;
    expected += " Face(f=" + decimal(&empty) + "):\n  No edges\n";
    EXPECT_EQ(out, expected);
}

TEST(Prints, VertexNormalsFollowTheVertex) {
    Body cylinder = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 8);
    cylinder.evaluateVertexSurfaceData();
    Vertex* v = cylinder.vertexList();
    ASSERT_NE(v->vertexSurfaceDataList(), nullptr);
    ::testing::internal::CaptureStdout();
    printVertex(v);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const Vector3d n = v->vertexSurfaceDataList()->normal();
    char line[120];
    std::snprintf(line, sizeof line, "                Normal = %.6f %.6f %.6f\n", n.x, n.y, n.z);
    EXPECT_NE(out.find(line), std::string::npos);
}

TEST(FindFace, TheFaceOfAPlaneInItsOwnDirectionOnly) {
    Body cube = unitCube();
    Darray out;
    // The plane is normal % p + d = 0, here z - 1 = 0, which is the cube's top face.
    findFace(cube, Plane(Vector3d(0, 0, 1), -1), out);
    ASSERT_EQ(out.length(), 1);
    EXPECT_NEAR(static_cast<Face*>(out[0])->edgeLoop()->point().z, 1.0, 0);
    // This is the same plane z = 1 with its normal turned down, so the top face no longer matches.
    // The list still held one face from the first call, so length 0 also shows that findFace
    // empties it.
    findFace(cube, Plane(Vector3d(0, 0, -1), 1), out);
    EXPECT_EQ(out.length(), 0);
}

TEST(FindVertexAndExtremeVertices, OnAUnitCube) {
    Body cube = unitCube();
    // The point is 1e-9 off the corner, within the tolerance, and the vertex found keeps its exact
    // position.
    Vertex* v = findVertex(cube, Point3d(1, 1, 1e-9));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->point().isEqual(Point3d(1, 1, 0), 0.0));
    EXPECT_EQ(findVertex(cube, Point3d(0.5, 0.5, 0.5)), nullptr);

    Vertex *lo, *hi;
    extremeVertices(cube, Vector3d(1, 1, 1), lo, hi);
    EXPECT_TRUE(lo->point().isEqual(Point3d(0, 0, 0), 0.0));
    EXPECT_TRUE(hi->point().isEqual(Point3d(1, 1, 1), 0.0));
    // Four vertices tie at each end of this direction. The loop below finds the first of each four
    // in list order, which is the one that must be returned.
    extremeVertices(cube, Vector3d(2, 0, 0), lo, hi);
    Vertex* firstAt0 = nullptr;
    Vertex* firstAt1 = nullptr;
    for (Vertex* w = cube.vertexList(); w; w = w->next()) {
        if (!firstAt0 && w->point().x == 0)
            firstAt0 = w;
        if (!firstAt1 && w->point().x == 1)
            firstAt1 = w;
    }
    EXPECT_EQ(lo, firstAt0);
    EXPECT_EQ(hi, firstAt1);
    // A zero direction throws, but lo is cleared before that: it held a vertex from the call
    // above.
    EXPECT_THROW(extremeVertices(cube, Vector3d(0, 0, 0), lo, hi), ErrorCode);
    EXPECT_EQ(lo, nullptr);
    Body empty;
    extremeVertices(empty, Vector3d(1, 0, 0), lo, hi);
    EXPECT_EQ(hi, nullptr);
}

// The corners run counter-clockwise seen from +z, so the normal is +z. The face is handed to the
// body by the constructor and is not freed here.
Body squareAt(double z, double shift = 0) {
    Body b;
    const Point3d p[4] = {{shift, 0, z}, {1 + shift, 0, z}, {1 + shift, 1, z}, {shift, 1, z}};
    new Face(p, 4, 0, 0, &b, nullptr);
    return b;
}

TEST(ProfilesOrdered, InFrontAlongTheFirstNormalOnly) {
    Body first = squareAt(0), ahead = squareAt(1, 0.3), behind = squareAt(-1),
         touching = squareAt(0);
    EXPECT_EQ(profilesOrdered(first, ahead), 1);
    EXPECT_EQ(profilesOrdered(ahead, first), 0);
    EXPECT_EQ(profilesOrdered(first, behind), 0);
    // A profile in the plane of the first one is at distance 0, which does not count as in front.
    EXPECT_EQ(profilesOrdered(first, touching), 0);
    Body crossing;
    // One corner is at z = -1 and two are at z = 1, so the triangle straddles the first profile's
    // plane; being partly in front is not enough.
    const Point3d p[3] = {{0, 0, -1}, {1, 0, 1}, {0, 1, 1}};
    new Face(p, 3, 0, 0, &crossing, nullptr);
    EXPECT_EQ(profilesOrdered(first, crossing), 0);
}

TEST(BreakEdge, SplitsAtAMidpointAndFindsCorners) {
    Body cube = unitCube();
    // edgeCount counts uses: six faces of four make 24, and splitting one edge makes 26.
    const int uses = cube.edgeCount();
    Edge* e = breakEdge(cube, Point3d(0.5, 0, 0));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->point().isEqual(Point3d(0.5, 0, 0), 0.0));
    EXPECT_EQ(cube.vertexCount(), 9);
    EXPECT_EQ(cube.edgeCount(), uses + 2); // both uses split
    EXPECT_TRUE(solidchecks::isClosedManifold(cube));
    EXPECT_TRUE(cube.isValid());

    // At an existing corner nothing is split: a use starting there is returned and the count stays
    // at 9.
    Edge* corner = breakEdge(cube, Point3d(1, 1, 1));
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->point().isEqual(Point3d(1, 1, 1), 0.0));
    EXPECT_EQ(cube.vertexCount(), 9);
    EXPECT_EQ(breakEdge(cube, Point3d(0.5, 0.5, 0.5)), nullptr);
    EXPECT_EQ(breakEdge(cube, Point3d(2, 0, 0)), nullptr); // on an edge's line, beyond its end
}

TEST(BreakEdge, TheEdgeBetweenTwoPoints) {
    Body cube = unitCube();
    EXPECT_EQ(breakEdge(cube, Point3d(0, 0, 0), Point3d(1, 1, 0)), nullptr); // a face diagonal
    Edge* e = breakEdge(cube, Point3d(0, 0, 0), Point3d(1, 0, 0));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->point().isEqual(Point3d(0, 0, 0), 0.0));
    EXPECT_TRUE(e->next()->point().isEqual(Point3d(1, 0, 0), 0.0));
    // The second point lies inside the edge from (1,1,1) down to (1,1,0), so that edge is split at
    // z = 0.25 and the returned use runs from the first point to the new vertex.
    Edge* half = breakEdge(cube, Point3d(1, 1, 1), Point3d(1, 1, 0.25));
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->next()->point().isEqual(Point3d(1, 1, 0.25), 0.0));
    EXPECT_EQ(breakEdge(cube, Point3d(5, 5, 5), Point3d(0, 0, 0)), nullptr);
}

} // namespace
