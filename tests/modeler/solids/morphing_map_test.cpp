// The morphing map's entries, the edge table built from a map and the split of a map through
// an intermediate profile.
#include <gtest/gtest.h>
#include <vector>
#include "facetrix.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

// Entries go in through add in list order, so an entry's place in the braces is its position in
// the map.
MorphingMap mapOf(std::vector<std::array<int, 3>> entries) {
    MorphingMap m;
    for (auto& e : entries)
        m.add(e[0], e[1], e[2]);
    return m;
}

// Reads back by position through get, so comparing the result checks order as well as content.
std::vector<std::array<int, 3>> entriesOf(const MorphingMap& m) {
    std::vector<std::array<int, 3>> out;
    for (int k = 0; k < m.length(); ++k) {
        std::array<int, 3> e;
        m.get(k, e[0], e[1], e[2]);
        out.push_back(e);
    }
    return out;
}

using Entries = std::vector<std::array<int, 3>>;

TEST(MorphingMap, EntriesAreAddedInsertedRemovedAndCopied) {
    MorphingMap m;
    EXPECT_TRUE(m.isNull());
    m.add(0, 0, 0);
    m.add(2, 2, 1);
    // The first argument is the position and the rest are the entry, so {1, 1, 2} lands between
    // the two already added.
    m.addAt(1, 1, 1, 2);
    EXPECT_EQ(entriesOf(m), (Entries{{0, 0, 0}, {1, 1, 2}, {2, 2, 1}}));
    EXPECT_EQ(thrownBy([&] { m.add(-1, 0, 0); }), eNegativeIndexInMorphingMap);
    EXPECT_EQ(thrownBy([&] { m.addAt(0, 0, -3, 0); }), eNegativeIndexInMorphingMap);
    // Both refused calls must leave the map as it was, with three entries.
    EXPECT_EQ(m.length(), 3);

    MorphingMap copy(m);
    copy.del(0);
    copy.del(7); // past the end: nothing
    EXPECT_EQ(entriesOf(copy), (Entries{{1, 1, 2}, {2, 2, 1}}));
    EXPECT_EQ(m.length(), 3);
    // Assigning through an alias of m itself: the entries must survive, so assignment may not
    // clear the target before reading the source.
    const MorphingMap& self = m;
    m = self;
    EXPECT_EQ(entriesOf(m), (Entries{{0, 0, 0}, {1, 1, 2}, {2, 2, 1}}));
    copy = m;
    m.init();
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(copy.length(), 3);

    // The outputs start at 9 so that a sum of 0 shows get overwrote them, both past the end (5 of
    // 3 entries) and at a negative position.
    int from = 9, to = 9, flags = 9;
    copy.get(5, from, to, flags);
    EXPECT_EQ(from + to + flags, 0);
    copy.get(-1, from, to, flags);
    EXPECT_EQ(from + to + flags, 0);
}

TEST(MorphingMap, IsIdentity) {
    EXPECT_TRUE(MorphingMap::kNull.isIdentity());
    // The flags 1, 0 and 2 differ, yet only the index pairs count for identity.
    EXPECT_TRUE(mapOf({{0, 0, 1}, {1, 1, 0}, {2, 2, 2}}).isIdentity());
    EXPECT_FALSE(mapOf({{0, 1, 0}, {1, 2, 0}, {2, 0, 0}}).isIdentity());
    // Equal indices are not enough: the entry at position 0 maps 1 to 1, not 0 to 0.
    EXPECT_FALSE(mapOf({{1, 1, 0}}).isIdentity());
}

TEST(MorphingMap, PrintWritesOneLinePerEntry) {
    ::testing::internal::CaptureStdout();
    mapOf({{0, 0, 0}, {1, 2, 1}}).print();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "MorphingMap:\n  0 -->  0,   0\n  1 -->  2,   1\n");
}

// A one-face profile body on the points.
Body profile(const std::vector<Point3d>& pts) {
    Body b;
    // The face is not deleted here: it is built into b, whose faceList hands it out later.
    new Face(pts.data(), int(pts.size()), 0, 0, &b, nullptr);
    return b;
}

// The edges form a ring, so the end test comes after the step; testing first would stop at the
// head at once. Slot k of the result is the k-th edge from the loop head.
std::vector<Edge*> loop(const Body& b) {
    std::vector<Edge*> out;
    Edge* e = b.faceList()->edgeLoop();
    do {
        out.push_back(e);
        e = e->next();
    } while (e != b.faceList()->edgeLoop());
    return out;
}

const std::vector<Point3d> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<Point3d> kTriangle{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}};

TEST(MakeIndexToEdgeMap, SlotsFollowTheMap) {
    Body triangle = profile(kTriangle);
    const std::vector<Edge*> e = loop(triangle);
    Darray out;
    // Without a map the requested size has to match the profile: 4 slots against 3 edges is
    // refused.
    EXPECT_EQ(thrownBy([&] { makeIndexToEdgeMap(4, triangle, MorphingMap::kNull, out); }),
              eBadInput);
    makeIndexToEdgeMap(3, triangle, MorphingMap::kNull, out);
    ASSERT_EQ(out.length(), 3);
    EXPECT_EQ(out[2], e[2]);

    // Each entry sends a slot to an edge index, so slots 2 and 3 both hold the triangle's edge 2.
    makeIndexToEdgeMap(4, triangle, mapOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 0}}), out);
    ASSERT_EQ(out.length(), 4);
    const std::vector<Edge*> expected{e[0], e[1], e[2], e[2]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;

    // Size 0 is accepted even with no map, and the four slots of the previous call are gone.
    makeIndexToEdgeMap(0, triangle, MorphingMap::kNull, out);
    EXPECT_EQ(out.length(), 0);
}

TEST(MakeIndexToEdgeMap, IndicesOutOfRangeAreRefused) {
    Body triangle = profile(kTriangle);
    Darray out;
    // In turn: slot 5 of 4, edge 3 of a triangle that ends at 2, and slot 4, one past the last.
    for (auto m :
         {Entries{{0, 0, 0}, {5, 1, 0}}, Entries{{0, 0, 0}, {1, 3, 0}}, Entries{{4, 0, 0}}})
        EXPECT_EQ(thrownBy([&] { makeIndexToEdgeMap(4, triangle, mapOf(m), out); }),
                  eBadMorphingMap);
}

TEST(SplitMorphingMap, ASquareToATriangleThroughAFourEdgeProfile) {
    Body square = profile(kSquare), triangle = profile(kTriangle), mid;
    MorphingMap m1, m2, m3;
    // Four entries give mid four edges. The square already has four, so m2, from start to mid, is
    // an identity, and m3, from mid to end, carries the whole merge of 3 into 2.
    splitMorphingMap(square, triangle, mapOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 0}}), mid, m1,
                     m2, m3);
    ASSERT_EQ(mid.faceCount(), 1);
    EXPECT_EQ(mid.faceList()->edgeCount(), 4);
    EXPECT_TRUE(m1.isIdentity());
    EXPECT_TRUE(m2.isIdentity());
    EXPECT_EQ(entriesOf(m3), (Entries{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 0}}));
    // mid has the start profile's geometry, loop head first.
    const std::vector<Edge*> e = loop(mid);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(e[k]->point().isEqual(kSquare[k], 0.0)) << k;
    // The sizes are mid's 4 edges and the triangle's 3; eOk here means nothing was thrown.
    EXPECT_EQ(thrownBy([&] { checkMorphingMap(m3, 4, 3); }), eOk);
}

TEST(SplitMorphingMap, ALongerEndSideRepeatsStartPointsAndCarriesTheFlags) {
    Body triangle = profile(kTriangle), square = profile(kSquare), mid;
    MorphingMap m1, m2, m3;
    splitMorphingMap(triangle, square, mapOf({{0, 0, 2}, {1, 1, 1}, {2, 2, 0}, {2, 3, 0}}), mid, m1,
                     m2, m3);
    EXPECT_EQ(mid.faceList()->edgeCount(), 4);
    // Start index 2 feeds mid edges 2 and 3. Flag 1 reaches all three maps, while flag 2 on the
    // first entry stays in m1 alone.
    EXPECT_EQ(entriesOf(m2), (Entries{{0, 0, 0}, {1, 1, 1}, {2, 2, 0}, {2, 3, 0}}));
    EXPECT_EQ(entriesOf(m1), (Entries{{0, 0, 2}, {1, 1, 1}, {2, 2, 0}, {3, 3, 0}}));
    EXPECT_EQ(entriesOf(m3), (Entries{{0, 0, 0}, {1, 1, 1}, {2, 2, 0}, {3, 3, 0}}));
    const std::vector<Edge*> e = loop(mid);
    // Start point 2 is used twice, so mid has two edges beginning at exactly the same point.
    EXPECT_TRUE(e[3]->point().isEqual(e[2]->point(), 0.0));

    // From index 3 is past the triangle's last edge, 2.
    EXPECT_EQ(
        thrownBy([&] {
            splitMorphingMap(triangle, square, mapOf({{0, 0, 0}, {3, 1, 0}}), mid, m1, m2, m3);
        }),
        eBadMorphingMap);
}

} // namespace
