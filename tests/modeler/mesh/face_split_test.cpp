// Splitting faces into triangle faces of their body.
#include <gtest/gtest.h>
#include <set>
#include "face_fixtures.h"
#include "facetrix.h"
#include "solid_checks.h"

using namespace Facetrix;

namespace {

// Counts by walking the list, so a body with no faces gives 0.
int facesWithEdges(const Body& b, int n) {
    int k = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        k += f->edgeCount() == n ? 1 : 0;
    return k;
}

double totalArea(const Body& b) {
    double a = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        a += f->area();
    return a;
}

// Every loop is well linked, every edge use names its face, every diagonal has one partner
// running the other way.
void expectSoundTriangles(const Body& b) {
    // The set is shared by the loops of the whole body, so an edge use linked into two faces fails
    // as surely as one met twice in the same loop.
    std::set<const Edge*> seen;
    for (Face* f = b.faceList(); f; f = f->next()) {
        // ASSERT leaves only this helper, so the first face that is not a triangle ends the walk
        // while the calling test carries on.
        ASSERT_EQ(f->edgeCount(), 3);
        Edge* e = f->edgeLoop();
        do {
            EXPECT_TRUE(seen.insert(e).second) << "an edge in two loops";
            EXPECT_EQ(e->face(), f);
            EXPECT_EQ(e->next()->prev(), e);
            // An edge that is its own partner has no second use to compare with and is passed
            // over. Otherwise the partner has to start where this edge ends, which is what makes
            // the two uses run in opposite directions.
            if (e->isApprox() && e->partner() != e) {
                EXPECT_EQ(e->partner()->vertex(), e->next()->vertex());
            }
            e = e->next();
        } while (e != f->edgeLoop());
    }
}

} // namespace

TEST(TriangulateFace, QuadBecomesTwoTrianglesJoinedByOnePartneredDiagonal) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Face* f = b.faceList();
    // Coloured before the split, so that both triangles and both uses of the new diagonal can be
    // checked for having taken the colour over.
    f->setColor(7, 0, 0);
    b.triangulateFace(f);
    // Six box faces, less the quad, plus its two triangles: 6 - 1 + 2 = 7.
    EXPECT_EQ(b.faceCount(), 7);
    EXPECT_EQ(facesWithEdges(b, 3), 2);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    int diagonals = 0;
    for (Face* g = b.faceList(); g; g = g->next()) {
        if (g->edgeCount() != 3)
            continue;
        EXPECT_EQ(g->color(), 7);
        Edge* e = g->edgeLoop();
        do {
            if (e->isApprox()) {
                ++diagonals;
                EXPECT_EQ(e->color(), 7);
                EXPECT_EQ(e->partner()->face() == g, false);
            }
            e = e->next();
        } while (e != g->edgeLoop());
    }
    // One diagonal, met once from each of its two triangles. A box edge marked as approximated by
    // mistake would raise the count.
    EXPECT_EQ(diagonals, 2);
    EXPECT_NEAR(b.volume(), 1.0, 1e-12);
}

TEST(TriangulateFace, TriangleAndEmptyFacesAreLeftAloneWithTheCache) {
    Body b =
        Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, 1));
    // A face made with only a body has no edge loop. It still counts as a face, hence 4 + 1 = 5
    // below.
    Face* empty = new Face(&b);
    struct : OutputTriangleCallback {
        void outputTriangle(Edge**, int) override {}
        void outputTriStrip(Edge**, int, int) override {}
    } sink;
    b.triangulate(&sink, eTriangles, 1);
    // The pointer is taken after triangulating and compared after both calls, so a split that
    // dropped or rebuilt the cache for nothing would show.
    const BodyCache* cache = b.mpTriangleCache;
    b.triangulateFace(empty);
    // The second face in the list is one of the tetrahedron's triangles whichever end of the list
    // the empty face joined.
    b.triangulateFace(b.faceList()->next());
    EXPECT_EQ(b.mpTriangleCache, cache);
    EXPECT_EQ(b.faceCount(), 5);
}

TEST(TriangulateAllFaces, BoxBecomesTwelveTrianglesKeepingSurfaceAndColour) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 2, 3));
    int colour = 3;
    // The six faces get the colours 3 to 8, one each, so afterwards each colour must be found on
    // exactly two triangles.
    for (Face* f = b.faceList(); f; f = f->next())
        f->setColor(colour++, 0, 0);
    b.triangulateAllFaces();
    EXPECT_EQ(b.faceCount(), 12);
    EXPECT_EQ(facesWithEdges(b, 3), 12);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_NEAR(b.volume(), 6.0, 1e-12);
    std::multiset<int> colours;
    for (Face* f = b.faceList(); f; f = f->next()) {
        colours.insert(f->color());
        EXPECT_EQ(f->surface(), nullptr);
    }
    for (int c = 3; c < 9; ++c)
        EXPECT_EQ(colours.count(c), 2u);
}

TEST(TriangulateAllFaces, CurvedSolidsStayClosedAndKeepTheirSurfaces) {
    Body b = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 24);
    // This is the volume of the faceted solid, not of the true cylinder. Cutting flat faces must
    // not change it.
    const double volume = b.volume();
    b.triangulateAllFaces();
    EXPECT_EQ(facesWithEdges(b, 3), b.faceCount());
    // Each cap is a 24-gon and gives 24 - 2 = 22 triangles, and each of the 24 side quads gives
    // two: 44 + 48 = 92.
    EXPECT_EQ(b.faceCount(), 2 * 22 + 24 * 2);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_NEAR(b.volume(), volume, 1e-12);
    int sides = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        sides += f->surface() ? 1 : 0;
    // Only the triangles cut from the side carry a surface, 24 * 2 = 48; the 44 from the flat caps
    // have none.
    EXPECT_EQ(sides, 48);
}

TEST(TriangulateFace, BridgedHoleBecomesTrianglesAndTheBridgeASmoothEdge) {
    Body b;
    Face* f = facefixtures::holedDisc(b, 24, 3, 8);
    const double area = f->area();
    // The loop passes each bridge twice, so n counts both uses. A single loop of n edges splits
    // into n - 2 triangles, and this face is the only one in the body.
    const int n = f->edgeCount();
    b.triangulateFace(f);
    EXPECT_EQ(b.faceCount(), n - 2);
    EXPECT_NEAR(totalArea(b), area, 1e-12);
    expectSoundTriangles(b);
    for (Face* g = b.faceList(); g; g = g->next()) {
        Edge* e = g->edgeLoop();
        do {
            EXPECT_FALSE(e->isBridge());
            e = e->next();
        } while (e != g->edgeLoop());
    }
    // Each diagonal and each former bridge pair: two uses partnered, both smooth.
    int smooth = 0;
    for (Face* g = b.faceList(); g; g = g->next()) {
        Edge* e = g->edgeLoop();
        do {
            if (e->isApprox()) {
                ++smooth;
                EXPECT_NE(e->partner(), e);
                EXPECT_TRUE(e->partner()->isApprox());
            }
            e = e->next();
        } while (e != g->edgeLoop());
    }
    EXPECT_EQ(smooth, 2 * (n - 3) + 2 * 3); // the diagonals and the three bridge pairs
}

TEST(TriangulateFaceCallback, TakesOnlyTheFirstThreeCornersAndMakesDiagonals) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Face* f = b.faceList();
    Edge* e = f->edgeLoop();
    // The callback leaves the new diagonal in the mpAux of its start vertex, as checked below, so
    // the corners start out cleared. The end test follows the assignment so that the last corner
    // is cleared too.
    for (Edge* x = e;; x = x->next()) {
        x->vertex()->mpAux = nullptr;
        if (x->next() == e)
            break;
    }
    Edge* quad[4] = {e, e->next(), e->next()->next(), e->prev()};
    Callback c(2);
    c.outputTriangle(quad, 4);
    ASSERT_EQ(c.mEdges.length(), 3);
    EXPECT_EQ(c.mEdges[0], e);
    EXPECT_EQ(c.mEdges[1], e->next());
    // The third side closes the triangle from the third corner back to e. It has no face yet
    // because the callback only gathers edges here.
    Edge* diagonal = static_cast<Edge*>(c.mEdges[2]);
    EXPECT_EQ(diagonal->face(), nullptr);
    EXPECT_EQ(diagonal->vertex(), e->next()->next()->vertex());
    EXPECT_EQ(diagonal->vertex()->mpAux, diagonal);
    Callback copy(c);
    EXPECT_EQ(copy.mEdges.length(), 3);
    delete diagonal;
}
