// Body triangulation, direct and through the triangle cache: coverage and pairing for every
// primitive and type, strips, the cache's life cycle and the errors.
#include <gtest/gtest.h>
#include <functional>
#include "face_fixtures.h"
#include "facetrix.h"
#include "triangle_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using testcodes::thrownBy;
using trianglechecks::Collector;

namespace {

const Line3d kAxis(Point3d(0, 0, 0), Vector3d(0, 0, 2));

// The case holds a function rather than a finished body, so each test instance builds its own body
// and starts without a triangle cache.
struct Solid {
    const char* name;
    std::function<Body()> make;
};

using casenames::operator<<;

// A triangle type together with the cache argument handed to Body::triangulate.
struct Mode {
    TriangulationType type;
    int cache;
};

// Strips without a cache are left out because that pair is refused with an error. The order
// matters too: the modes run one after another on the same body, so a cache filled with triangles
// is met by a request for quads, and that one by a request for strips.
const Mode kModes[] = {{eTriangles, 0},
                       {eTrianglesAndQuads, 0},
                       {eTriangles, 1},
                       {eTrianglesAndQuads, 1},
                       {eTriStrips, 1}};

class EverySolid : public ::testing::TestWithParam<Solid> {};

} // namespace

// The triangle total must not depend on how the triangles are delivered: the collector breaks
// quads and strips down, so a box counts 12 whether it arrives as 12 triangles, 6 quads or a few
// strips.
TEST_P(EverySolid, EveryTypeCoversEachFaceAndPairsEverySide) {
    Body b = GetParam().make();
    for (const Mode& m : kModes) {
        Collector c;
        b.triangulate(&c, m.type, m.cache);
        const auto tris = c.triangles();
        SCOPED_TRACE(testing::Message() << "type " << m.type << " cache " << m.cache);
        EXPECT_EQ(int(tris.size()), b.triangleCount());
        EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(tris, 1e-9));
        EXPECT_TRUE(trianglechecks::sidesPairUp(tris));
        EXPECT_EQ(c.mStrips.empty(), m.type != eTriStrips);
        for (const auto& s : c.mStrips)
            EXPECT_LE(s.first.size(), 200u);
        // A quad arrives as one element of four edges, so an element of that size is acceptable in
        // the quad mode alone.
        if (m.type != eTrianglesAndQuads) {
            EXPECT_EQ(c.count(4), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, EverySolid,
    ::testing::Values(Solid{"box", [] { return Body::box(Point3d(1, 2, 3), Vector3d(3, -2, 1)); }},
                      Solid{"sphere", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); }},
                      Solid{"oddSphere", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 7); }},
                      Solid{"cylinder", [] { return Body::cylinder(kAxis, 1.0, 48); }},
                      Solid{"obliqueCylinder",
                            [] { return Body::cylinder(kAxis, Vector3d(0.2, 0.1, 1), 1.0, 12); }},
                      Solid{"cone", [] { return Body::cone(kAxis, 1.0, 0.0, 300); }},
                      Solid{"frustum", [] { return Body::cone(kAxis, 0.5, 1.5, 20); }},
                      Solid{"torus", [] { return Body::torus(kAxis, 3.0, 1.0, 12, 8); }},
                      Solid{"tetrahedron",
                            [] {
                                return Body::tetrahedron(Point3d(0, 0, 0), Point3d(0, 1, 0),
                                                         Point3d(1, 0, 0), Point3d(0, 0, 1));
                            }},
                      Solid{"negatedBox",
                            [] {
                                // The reversed body checks that the triangles follow the
                                // orientation its faces have now, not the one the box was built
                                // with.
                                Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
                                b.negate();
                                return b;
                            }}),
    casenames::ByName());

TEST(BodyTriangulate, NumbersTheVerticesByListPosition) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Collector c;
    b.triangulate(&c, eTriangles, 0);
    // The uncached call has to leave the numbers behind in mIndex: the first vertex of the list
    // gets 0, and the eight corners of the box end at 7.
    int k = 0;
    for (Vertex* v = b.vertexList(); v; v = v->next())
        EXPECT_EQ(v->mIndex, k++);
}

TEST(BodyTriangulate, CachedBoxReplaysTwelveTrianglesWithRecognisableFaceSides) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 2, 3));
    Collector c;
    b.triangulate(&c, eTriangles, 1);
    ASSERT_EQ(c.mElements.size(), 12u);
    int faceSides = 0;
    for (const auto& t : c.mElements) {
        const Face* f = t[0]->face();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t[k]->face(), f);
            // Side k is a face side when the edge of the next corner also follows in the loop. For
            // corners 0, 1, 2 of a square the first two sides pass, while the third fails, since
            // edge 2 is followed by edge 3 and not by edge 0.
            if (t[k]->next() == t[(k + 1) % 3])
                ++faceSides;
        }
    }
    // Twelve triangles have 36 sides. Each of the six faces has one diagonal, which is a side of
    // both its triangles, so 12 sides are diagonals and 24 remain.
    EXPECT_EQ(faceSides, 24);
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(c.triangles(), 1e-12));

    Collector strips;
    b.triangulate(&strips, eTriStrips, 1);
    EXPECT_EQ(strips.triangles().size(), 12u);
    EXPECT_TRUE(trianglechecks::sidesPairUp(strips.triangles()));
}

TEST(BodyTriangulate, ConsecutiveConvexTrianglesChainIntoLongStrips) {
    Body b = Body::cylinder(kAxis, 1.0, 64);
    Collector c;
    b.triangulate(&c, eTriStrips, 1);
    // 124 triangles in two caps and 128 around the side: far fewer strips than triangles.
    EXPECT_LT(c.mStrips.size(), 20u);
    // Together that is 252 triangles, so fewer than 20 strips means an average above 12 triangles
    // in each.
    EXPECT_EQ(int(c.triangles().size()), b.triangleCount());
}

TEST(BodyTriangulate, LongChainsAreCutIntoStripsOfAtMost200Corners) {
    Body b;
    facefixtures::polygon(b, facefixtures::circle(1000, 1.0));
    Collector c;
    b.triangulate(&c, eTriStrips, 1);
    // A full strip of 200 corners holds 198 triangles, and five of them hold 990, so 998 triangles
    // need at least six strips under the limit.
    EXPECT_GT(c.mStrips.size(), 4u);
    size_t corners = 0;
    for (const auto& s : c.mStrips) {
        EXPECT_LE(s.first.size(), 200u);
        corners += s.first.size();
    }
    EXPECT_EQ(c.triangles().size(), 998u);
    // A strip of k corners holds k - 2 triangles.
    EXPECT_EQ(corners, 998u + 2 * c.mStrips.size());
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(c.triangles(), 1e-9));
    // The same body now holds a cache made for strips, and the quads asked for next must still add
    // up to 998 triangles.
    Collector groups;
    b.triangulate(&groups, eTrianglesAndQuads, 1);
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(groups.triangles(), 1e-9));
    EXPECT_EQ(groups.triangles().size(), 998u);
}

TEST(BodyTriangulate, EmptyBodyDeliversNothingButGetsACache) {
    Body b;
    Collector c;
    b.triangulate(&c, eTriangles, 0);
    b.triangulate(&c, eTriStrips, 1);
    EXPECT_TRUE(c.mElements.empty());
    EXPECT_TRUE(c.mStrips.empty());
    // The cache pointer is set even though there was nothing to put in it, so a null pointer means
    // that no cache was made, not that the body is empty.
    EXPECT_NE(b.mpTriangleCache, nullptr);
}

TEST(BodyTriangulate, RejectsStripsWithoutCacheUnknownTypesAndNullCallbacks) {
    Body empty;
    Collector c;
    struct {
        Body* body;
        OutputTriangleCallback* callback;
        // The type is kept as a plain int so that the table can hold 3, which is none of the three
        // types, and is cast at the call.
        int type, cache;
        ErrorCode error;
    } cases[] = {
        {&empty, &c, eTriStrips, 0, eTriStripsMayBeGeneratedOnlyWhenCachingTriangles},
        {&empty, &c, 3, 1, eBadInput},
        {&empty, nullptr, eTriangles, 1, eCallbackObjectPointerIsNull},
    };
    for (auto& k : cases) {
        EXPECT_EQ(
            thrownBy([&] { k.body->triangulate(k.callback, TriangulationType(k.type), k.cache); }),
            k.error);
    }
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    EXPECT_THROW(box.triangulate(nullptr, eTriangles, 0), ErrorCode);
    EXPECT_THROW(box.triangulate(nullptr, eTriangles, 1), ErrorCode);
    // The refused cached request must not leave a cache behind, neither a complete nor a
    // half-built one.
    EXPECT_EQ(box.mpTriangleCache, nullptr);
}

TEST(BodyTriangulate, StripsAndTrianglesShareOneCacheAndQuadsRebuildIt) {
    Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 8);
    Collector strips, triangles, groups;
    b.triangulate(&strips, eTriStrips, 1);
    const BodyCache* cache = b.mpTriangleCache;
    b.triangulate(&triangles, eTriangles, 1);
    // The same pointer shows that the triangles were served from the cache the strips had built.
    EXPECT_EQ(b.mpTriangleCache, cache);
    EXPECT_EQ(strips.triangles().size(), triangles.triangles().size());
    b.triangulate(&groups, eTrianglesAndQuads, 1);
    // The cache built so far was for triangles and strips, so quads in the output show that the
    // request did not simply replay it.
    EXPECT_GT(groups.count(4), 0);
    EXPECT_EQ(int(groups.triangles().size()), b.triangleCount());
}

TEST(BodyTriangulate, ReplayRepeatsTheSameOutput) {
    Body b = Body::torus(kAxis, 3.0, 1.0, 10, 6);
    for (TriangulationType type : {eTriangles, eTrianglesAndQuads, eTriStrips}) {
        Collector first, second;
        b.triangulate(&first, type, 1);
        b.triangulate(&second, type, 1);
        // The elements are lists of edge pointers, so equality asks for the same corners in the
        // same order, not merely for triangles of the same shape.
        EXPECT_EQ(first.mElements, second.mElements);
        EXPECT_EQ(first.mStrips, second.mStrips);
    }
}

TEST(BodyTriangulate, ChangesDropTheCacheButAPlainMoveKeepsIt) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Collector c;
    b.triangulate(&c, eTriangles, 1);
    const BodyCache* cache = b.mpTriangleCache;
    ASSERT_NE(cache, nullptr);
    b.translate(Vector3d(5, 0, 0));
    EXPECT_EQ(b.mpTriangleCache, cache);
    Collector moved;
    b.triangulate(&moved, eTriangles, 1);
    // The box spanned x from 0 to 1 and now spans 5 to 6. The kept cache passes this because the
    // corners are delivered as edges, whose points are read after the move.
    for (const auto& t : moved.mElements)
        EXPECT_GE(t[0]->point().x, 5.0);
    b.negate();
    EXPECT_EQ(b.mpTriangleCache, nullptr);
    Collector negated;
    b.triangulate(&negated, eTriangles, 1);
    EXPECT_TRUE(trianglechecks::coversFacesWithTheirOrientation(negated.triangles(), 1e-12));
    // The cached call just above has built a new cache, so there is one here for modified() to
    // drop.
    b.modified();
    EXPECT_EQ(b.mpTriangleCache, nullptr);
}

TEST(BodyTriangulate, ALoopChangedBehindTheBodysBackIsNeverReplayedFromTheOldCache) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Collector c;
    b.triangulate(&c, eTriangles, 1);
    // Splitting an edge changes two loops without telling the body.
    Edge* e = b.faceList()->edgeLoop();
    // The two faces beside the edge become pentagons of three triangles each. The box then needs
    // 14 triangles, where a replay of the old cache would deliver 12 and leave the new vertex out.
    e->split(new Vertex(e->point() + e->vector() * 0.5, &b));
    Collector after;
    b.triangulate(&after, eTriangles, 1);
    EXPECT_EQ(int(after.triangles().size()), b.triangleCount());
    EXPECT_TRUE(trianglechecks::sidesPairUp(after.triangles()));
}

TEST(BodyTriangulate, ACallbackThatThrowsMidReplayLeavesTheCacheWhole) {
    Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 12);
    struct Thrower : Collector {
        void outputTriangle(Edge** edges, int count) override {
            // Ten triangles are recorded and the eleventh call throws, which breaks off the replay
            // in the middle of the body.
            if (mElements.size() == 10)
                throw eFail;
            Collector::outputTriangle(edges, count);
        }
    } thrower;
    Collector before;
    b.triangulate(&before, eTriStrips, 1); // builds the cache without replaying triangles
    EXPECT_THROW(b.triangulate(&thrower, eTriangles, 1), ErrorCode);
    Collector first, second;
    b.triangulate(&first, eTriangles, 1);
    b.triangulate(&second, eTriangles, 1);
    // A replay after the broken one has to start again at the first triangle and run to the end.
    // Comparing it with a further replay shows that nothing of the interruption lingers.
    EXPECT_EQ(int(first.mElements.size()), b.triangleCount());
    EXPECT_EQ(first.mElements, second.mElements);
}
