// Stitching loose faces into a closed body.
#include <gtest/gtest.h>
#include <vector>
#include "facetrix.h"
#include "solid_checks.h"

using namespace Facetrix;

namespace {

// The six faces of the unit cube, each on four vertices of its own, facing outward; the
// corner of index `moved` of the first face is shifted by dx along x.
Body looseCube(double dx = 0, int moved = -1) {
    const std::vector<Point3d> c{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    Body b;
    for (int f = 0; f < 6; ++f) {
        Point3d p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = c[faces[f][k]];
            if (f == 0 && k == moved)
                p[k].x += dx;
        }
        new Face(p, 4, 0, 0, &b, nullptr);
    }
    return b;
}

TEST(StitchFaces, SixLooseSquaresBecomeAClosedCube) {
    Body b = looseCube();
    EXPECT_EQ(b.vertexCount(), 24);
    b.stitchFaces();
    EXPECT_EQ(b.vertexCount(), 8);
    EXPECT_EQ(b.faceCount(), 6);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_TRUE(b.isValid());
    EXPECT_NEAR(b.volume(), 1.0, 1e-12);
    // A second pass finds nothing more to do.
    b.stitchFaces();
    EXPECT_EQ(b.vertexCount(), 8);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
}

TEST(StitchFaces, MergesWithinTheToleranceOnly) {
    Body near = looseCube(0.5 * gEpsAbs, 0);
    near.stitchFaces();
    EXPECT_EQ(near.vertexCount(), 8);
    EXPECT_TRUE(solidchecks::isClosedManifold(near));

    Body apart = looseCube(2 * gEpsAbs, 0);
    apart.stitchFaces();
    EXPECT_EQ(apart.vertexCount(), 9);
    // The two uses at the displaced corner find no partner.
    int alone = 0;
    for (Face* f = apart.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            alone += e->partner() == e ? 1 : 0;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    EXPECT_EQ(alone, 4);

    Body empty;
    empty.stitchFaces();
    EXPECT_TRUE(empty.isNull());
}

} // namespace
