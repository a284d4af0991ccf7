// Vertex moves: which vertices match the index list, which faces are touched, bent and cut into
// triangles, what stays, and the refused inputs.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "body_counts.h"
#include "facetrix.h"
#include "solid_checks.h"
#include "triangle_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

Body unitCube() {
    return Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
}

// The position of a pointer in the result is the vertex number that index lists refer to. The body
// keeps ownership, so the pointers are good only while it lives.
std::vector<Vertex*> vertices(const Body& b) {
    std::vector<Vertex*> v;
    for (Vertex* p = b.vertexList(); p; p = p->next())
        v.push_back(p);
    return v;
}

// Walks the vertex list and returns the position of the first vertex within 1e-12 of p, or -1 when
// none is that close. The move refuses -1 as an index.
int numberOf(const Body& b, const Point3d& p) {
    int k = 0;
    for (Vertex* v = b.vertexList(); v; v = v->next(), ++k)
        if ((v->point() - p).length() < 1e-12)
            return k;
    return -1;
}

// moved and targets run in parallel: vertex moved[m] is expected at points[targets[m]].
struct MatchCase {
    const char* name;
    std::vector<int> indices;
    std::vector<int> moved;   // vertex numbers that move
    std::vector<int> targets; // the list position of each one's new point
};

using casenames::operator<<;

class VertexMatching : public ::testing::TestWithParam<MatchCase> {};

} // namespace

TEST_P(VertexMatching, MovesTheVerticesMatchedInAscendingOrder) {
    Body b = unitCube();
    const std::vector<Vertex*> before = vertices(b);
    std::vector<Point3d> old;
    for (Vertex* v : before)
        old.push_back(v->point());
    const Point3d points[2] = {Point3d(0.25, 0.25, 0.25), Point3d(0.75, 0.75, 0.75)};
    // A copy, because the parameter is const while the call takes a pointer to non-const int.
    std::vector<int> indices = GetParam().indices;
    b.changeVertexCoordinates(indices.data(), const_cast<Point3d*>(points), int(indices.size()), 0);
    for (size_t k = 0; k < before.size(); ++k) {
        // -1 stands for a vertex that matches no entry, and is also what mIndex must hold for it
        // after the move.
        int target = -1;
        for (size_t m = 0; m < GetParam().moved.size(); ++m)
            if (GetParam().moved[m] == int(k))
                target = GetParam().targets[m];
        EXPECT_EQ(before[k]->mIndex, target) << "vertex " << k;
        const Point3d expected = target < 0 ? old[k] : points[target];
        // Compared with exactly 0.0: a moved vertex takes the given point unchanged, and the
        // others keep their old coordinates to the last bit.
        EXPECT_EQ((before[k]->point() - expected).length(), 0.0) << "vertex " << k;
    }
    // With the last argument 0 bent faces are left whole, so the count stays 6 even though corners
    // moved into the cube.
    EXPECT_EQ(b.faceCount(), 6);
}

// Vertices are matched in list order against the next unused entry. With {3, 1}, vertex 1 passes
// while 3 is awaited, vertex 3 takes points[0], and the 1 then finds no later vertex. With {2, 2}
// the second 2 is left over in the same way.
INSTANTIATE_TEST_SUITE_P(
    IndexLists, VertexMatching,
    ::testing::Values(MatchCase{"none", {}, {}, {}}, MatchCase{"ascending", {1, 3}, {1, 3}, {0, 1}},
                      MatchCase{"descending_ignores_the_second", {3, 1}, {3}, {0}},
                      MatchCase{"repeated_ignores_the_second", {2, 2}, {2}, {0}}),
    casenames::ByName());

TEST(VertexMoves, NoMoveTouchesNoFaceButDropsTheTriangleCache) {
    Body b = unitCube();
    trianglechecks::Collector triangles;
    b.triangulate(&triangles, eTriangles, 1);
    ASSERT_NE(b.mpTriangleCache, nullptr);
    // Called for its effect: mpPlane has to be set before the move for the check below to show
    // that it was kept.
    for (Face* f = b.faceList(); f; f = f->next())
        (void)f->plane();
    b.changeVertexCoordinates(nullptr, nullptr, 0, 1);
    EXPECT_EQ(b.mpTriangleCache, nullptr);
    for (Face* f = b.faceList(); f; f = f->next()) {
        EXPECT_NE(f->mpPlane, nullptr);
        EXPECT_TRUE(f->flags() & kConvexFaceFlag);
    }
}

// Lifting (1, 1, 1) to (1, 1, 2) slides the corner within the planes x = 1 and y = 1, so of the
// three faces meeting there just the top bends. Cutting it into two triangles gives 6 - 1 + 2 = 7
// faces.
TEST(VertexMoves, ACornerRaisedOutOfTheTopSplitsOnlyTheTop) {
    for (int planar : {1, 0}) {
        Body b = unitCube();
        int index = numberOf(b, Point3d(1, 1, 1));
        Point3d raised(1, 1, 2);
        b.changeVertexCoordinates(&index, &raised, 1, planar);
        EXPECT_TRUE(solidchecks::isClosedManifold(b)) << "planar " << planar;
        int convex = 0, bent = 0;
        for (Face* f = b.faceList(); f; f = f->next()) {
            convex += (f->flags() & kConvexFaceFlag) ? 1 : 0;
            bent += f->isPlanar(gEpsAbs) ? 0 : 1;
        }
        // The three faces at the corner lose the convex flag; the others keep it.
        EXPECT_EQ(convex, 3) << "planar " << planar;
        if (planar) {
            EXPECT_EQ(b.faceCount(), 7);
            EXPECT_EQ(bodycounts::facesWithEdges(b, 3), 2);
            EXPECT_EQ(bent, 0);
            EXPECT_TRUE(b.isValid());
            EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
        } else {
            EXPECT_EQ(b.faceCount(), 6);
            EXPECT_EQ(bent, 1);
        }
    }
}

TEST(VertexMoves, RaisingTheWholeTopKeepsABox) {
    Body b = unitCube();
    std::vector<int> indices;
    std::vector<Point3d> points;
    int k = 0;
    // Collecting in list order gives ascending indices, which the matching needs; an index out of
    // order would be ignored.
    for (Vertex* v = b.vertexList(); v; v = v->next(), ++k)
        if (v->point().z == 1.0) {
            indices.push_back(k);
            points.push_back(v->point() + Vector3d(0, 0, 1));
        }
    ASSERT_EQ(indices.size(), 4u);
    b.changeVertexCoordinates(indices.data(), points.data(), 4, 1);
    EXPECT_EQ(b.faceCount(), 6);
    EXPECT_TRUE(b.isValid());
    EXPECT_NEAR(b.volume(), 2.0, 1e-12);
    // The interval reaches 10 * gEpsAbs beyond the highest corner.
    EXPECT_NEAR(b.interval().upper.z, 2.0 + 10 * gEpsAbs, 1e-12);
}

// Only corners above the fitted plane count: a cap corner lowered a little lies well below the
// plane, the others at most gEpsAbs above it, and the cap stays whole.
TEST(VertexMoves, CornersBelowTheFittedPlaneDoNotBendAFace) {
    Body b = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 8);
    b.evaluateVertexSurfaceData();
    Vertex* moved = b.vertexList();
    Vertex* other = moved->next();
    ASSERT_NE(other->vertexSurfaceDataList(), nullptr);
    // Eight edges rule out the four-sided side faces, and the height picks the cap that holds the
    // moved vertex.
    Face* cap = nullptr;
    for (Face* f = b.faceList(); f; f = f->next())
        if (f->edgeCount() == 8 && f->edgeLoop()->point().z == moved->point().z)
            cap = f;
    ASSERT_NE(cap, nullptr);
    // Into the solid, below the cap's plane.
    Point3d lowered = moved->point() - cap->plane().mNormal * (3 * gEpsAbs);
    // The precondition, on the cap's corners as they will stand.
    std::vector<Point3d> corners;
    Edge* e = cap->edgeLoop();
    do {
        corners.push_back(e->vertex() == moved ? lowered : e->point());
        e = e->next();
    } while (e != cap->edgeLoop());
    const Plane fitted(corners.data(), int(corners.size()));
    // Starting values outside the distances that occur here, which are a few gEpsAbs at most, so
    // the first corner replaces both.
    double above = -1.0, below = 1.0;
    for (const Point3d& c : corners) {
        above = std::max(above, fitted.dist(c));
        below = std::min(below, fitted.dist(c));
    }
    // Asserted, since the test shows nothing unless the lowered corner is out of tolerance below
    // the plane while no corner is above it.
    ASSERT_LE(above, gEpsAbs);
    ASSERT_LT(below, -gEpsAbs);

    // The moved vertex is the head of the list, hence number 0.
    int index = 0;
    b.changeVertexCoordinates(&index, &lowered, 1, 1);
    // Eight sides and two caps; a cut cap would raise the count.
    EXPECT_EQ(b.faceCount(), 10);
    EXPECT_EQ(cap->edgeCount(), 8);
    // The move discards the surface data of the moved vertex, while the next vertex in the list
    // keeps its own.
    EXPECT_EQ(moved->vertexSurfaceDataList(), nullptr);
    EXPECT_NE(other->vertexSurfaceDataList(), nullptr);
}

TEST(VertexMoves, BadIndicesAndMissingArraysAreRefusedBeforeAnythingMoves) {
    Body b = unitCube();
    const Point3d first = b.vertexList()->point();
    Point3d points[2] = {Point3d(5, 5, 5), Point3d(6, 6, 6)};
    struct {
        // The cube's vertices are numbered 0 to 7. In {0, 8} the first index is good, so the list
        // has to be checked to its end before vertex 0 may move.
        std::vector<int> indices;
    } cases[] = {{{-1}}, {{8}}, {{0, 8}}};
    for (auto& c : cases) {
        EXPECT_EQ(thrownBy([&] {
                      b.changeVertexCoordinates(c.indices.data(), points, int(c.indices.size()), 1);
                  }),
                  eBadInput)
            << "index " << c.indices.back();
    }
    int zero = 0;
    // One array is missing in each pair while the count is 1. The casts give both pairs the same
    // type, which the braced list needs.
    for (auto call : {std::make_pair(static_cast<int*>(nullptr), points),
                      std::make_pair(&zero, static_cast<Point3d*>(nullptr))}) {
        EXPECT_EQ(thrownBy([&] { b.changeVertexCoordinates(call.first, call.second, 1, 0); }),
                  eBadInput);
    }
    // The same body went through the refused calls, so one check at the end covers them: vertex 0
    // has not gone to (5, 5, 5).
    EXPECT_EQ((b.vertexList()->point() - first).length(), 0.0);
    EXPECT_TRUE(b.isValid());
}
