// The segment box grid: every pair of overlapping boxes handed over once, also while the
// callback cuts, moves, adds and removes segments.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <random>
#include <set>
#include "draw/box_grid.h"
#include "draw/hidden_segment.h"

using namespace Facetrix;

namespace {

// Sets only the box, which is what these tests work with. Pass the smaller corner first, because
// meet() relies on min <= max; equal values make a flat box.
HiddenSegment* boxed(int x0, int y0, int x1, int y1) {
    HiddenSegment* s = new HiddenSegment();
    s->mXmin = x0;
    s->mYmin = y0;
    s->mXmax = x1;
    s->mYmax = y1;
    return s;
}

// Records each pair handed over, then runs an optional action on it.
struct PairLog : BoxGridCallback {
    // The pair is logged before the action runs, so a pair whose action cuts or removes a segment
    // still counts. Returning 0 lets the walk go on; the cutting test returns 1 to have the
    // current segment's pairs handed over again.
    int handlePair(BoxGrid& grid, HiddenSegment* s, HiddenSegment* o) override {
        pairs.push_back({s, o});
        return action ? action(grid, s, o) : 0;
    }
    std::vector<std::pair<HiddenSegment*, HiddenSegment*>> pairs;
    std::function<int(BoxGrid&, HiddenSegment*, HiddenSegment*)> action;

    // Counts the pair in either order, so a test need not know which segment was the current one.
    int timesHanded(const HiddenSegment* a, const HiddenSegment* b) const {
        int n = 0;
        for (const auto& p : pairs)
            n += (p.first == a && p.second == b) || (p.first == b && p.second == a);
        return n;
    }
};

// Bounds are inclusive, so boxes that merely touch meet: x ranges 0..10 and 10..20 overlap at 10.
bool meet(const HiddenSegment* a, const HiddenSegment* b) {
    return a->mXmin <= b->mXmax && b->mXmin <= a->mXmax && a->mYmin <= b->mYmax &&
           b->mYmin <= a->mYmax;
}

} // namespace

TEST(BoxGrid, EmptyAndSingleSegmentHandNothing) {
    BoxGrid grid;
    PairLog log;
    grid.run(log);
    EXPECT_EQ(grid.rows(), 0);
    grid.insert(boxed(0, 0, 10, 10));
    grid.run(log);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_TRUE(log.pairs.empty());
    EXPECT_EQ(grid.count(), 1);
    grid.clear();
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(grid.rows(), 0);
}

TEST(BoxGrid, EveryOverlappingPairIsHandedOnceWithTheSmallerXminCurrent) {
    // The fixed seed makes the boxes repeatable. The largest coordinate possible is 500000000 +
    // 60000000, which stays within an int.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-500000000, 500000000), size(0, 60000000);
    BoxGrid grid;
    std::vector<HiddenSegment*> all;
    for (int k = 0; k < 400; ++k) {
        const int x = place(random), y = place(random);
        // Some flat boxes: horizontal and vertical segments.
        const int w = k % 7 == 0 ? 0 : size(random), h = k % 5 == 0 ? 0 : size(random);
        all.push_back(boxed(x, y, x + w, y + h));
        grid.insert(all.back());
    }
    PairLog log;
    grid.run(log);
    // For 400 segments this is 20 * 0.32 = 6.4, cut to 6, plus 1, so 7 rows.
    EXPECT_EQ(grid.rows(), int(std::sqrt(400.0) * 0.32) + 1);
    std::set<std::pair<HiddenSegment*, HiddenSegment*>> handed;
    for (const auto& p : log.pairs) {
        EXPECT_LE(p.first->mXmin, p.second->mXmin);
        // minmax puts the two pointers in a fixed order, so a pair handed over a second time, even
        // swapped, fails to insert.
        EXPECT_TRUE(handed.insert(std::minmax(p.first, p.second)).second);
    }
    // Compares with a brute-force search over all pairs. It checks only that meeting boxes were
    // handed over; extra pairs are allowed, since the grid widens boxes and may report near
    // misses.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (meet(all[i], all[j])) {
                EXPECT_EQ(handed.count(std::minmax(all[i], all[j])), 1u);
            }
}

TEST(BoxGrid, FlatSegmentsMeetTheSegmentsBesideThemThroughTheWidening) {
    BoxGrid grid;
    // Each flat segment lies one unit from its neighbour, y 100 against 101 and x 2000 against
    // 2001, so the plain boxes do not meet and only the widening brings the pairs together. The
    // two groups are far apart in x, which keeps the total at 2.
    HiddenSegment* horizontal = boxed(0, 100, 1000, 100);
    HiddenSegment* above = boxed(500, 101, 600, 300);
    HiddenSegment* vertical = boxed(2000, 0, 2000, 500);
    HiddenSegment* right = boxed(2001, 200, 2100, 300);
    for (HiddenSegment* s : {horizontal, above, vertical, right})
        grid.insert(s);
    PairLog log;
    grid.run(log);
    EXPECT_EQ(log.timesHanded(horizontal, above), 1);
    EXPECT_EQ(log.timesHanded(vertical, right), 1);
    EXPECT_EQ(log.pairs.size(), 2u);
}

TEST(BoxGrid, CuttingTheCurrentSegmentHandsItsPairsAgainAndThePieceLater) {
    BoxGrid grid;
    HiddenSegment* a = boxed(0, 0, 1000, 10);
    HiddenSegment* b = boxed(100, 0, 200, 10);
    HiddenSegment* c = boxed(800, 0, 900, 10);
    for (HiddenSegment* s : {a, b, c})
        grid.insert(s);
    HiddenSegment* piece = nullptr;
    PairLog log;
    log.action = [&](BoxGrid& g, HiddenSegment* s, HiddenSegment*) {
        // Cuts only once; without the check on piece, the repeated pair of a and b would cut
        // again.
        if (s != a || piece)
            return 0;
        // Shortening a to 500 takes it out of reach of c, which starts at 800. The piece from 600
        // to 1000 covers c and has to be walked later in the same run.
        a->mXmax = 500;
        piece = boxed(600, 0, 1000, 10);
        g.insert(piece);
        return 1;
    };
    grid.run(log);
    ASSERT_NE(piece, nullptr);
    // a meets b before and after the cut, no longer c; the cut-off piece meets c.
    EXPECT_EQ(log.timesHanded(a, b), 2);
    EXPECT_EQ(log.timesHanded(a, c), 0);
    EXPECT_EQ(log.timesHanded(piece, c), 1);
    EXPECT_EQ(grid.count(), 4);
}

TEST(BoxGrid, RemovingTheCurrentSegmentEndsItsWalk) {
    BoxGrid grid;
    HiddenSegment* a = boxed(0, 0, 1000, 10);
    HiddenSegment* b = boxed(100, 0, 200, 10);
    HiddenSegment* c = boxed(300, 0, 400, 10);
    for (HiddenSegment* s : {a, b, c})
        grid.insert(s);
    PairLog log;
    log.action = [&](BoxGrid& g, HiddenSegment* s, HiddenSegment*) {
        if (s == a) {
            g.remove(a);
            g.keepRemoved(a);
        }
        return 0;
    };
    grid.run(log);
    // Either b or c may come first, so only the sum is fixed: one pair is handed over, then a is
    // gone and its walk must stop although the action returns 0.
    EXPECT_EQ(log.timesHanded(a, b) + log.timesHanded(a, c), 1);
    EXPECT_EQ(grid.count(), 2);
}

TEST(BoxGrid, ACandidateRemovedOrMovedLetsTheWalkGoOnAndMeetsItsNewNeighbours) {
    BoxGrid grid;
    // Enough small segments far away for several rows.
    for (int k = 0; k < 200; ++k)
        grid.insert(boxed(-536870000 + k * 10, -536870000, -536870000 + k * 10 + 5, -536869990));
    HiddenSegment* a = boxed(0, 0, 1000, 10);
    HiddenSegment* b = boxed(100, 0, 200, 10);
    HiddenSegment* d = boxed(300, 0, 400, 10);
    HiddenSegment* e = boxed(500, 0, 600, 10);
    HiddenSegment* high = boxed(5000, 400000000, 6000, 400000100);
    for (HiddenSegment* s : {a, b, d, e, high})
        grid.insert(s);
    PairLog log;
    log.action = [&](BoxGrid& g, HiddenSegment* s, HiddenSegment* o) {
        // The box is changed first and update() called afterwards, so that the grid files b by its
        // new position. Its new xmin of 5500 lies inside high's range 5000 to 6000, so the two
        // have yet to meet in this run.
        if (s == a && o == b) {
            // b moves up beside high, in another row, and is filed there.
            b->mXmin = 5500;
            b->mXmax = 5600;
            b->mYmin = 400000050;
            b->mYmax = 400000200;
            g.update(b);
        } else if (s == a && o == d) {
            g.remove(d);
            g.keepRemoved(d);
        }
        return 0;
    };
    grid.run(log);
    // With 205 segments the row formula gives int(14.3 * 0.32) + 1 = 5; the five main segments
    // alone would give a single row, and b could not change rows.
    EXPECT_GE(grid.rows(), 4);
    EXPECT_EQ(log.timesHanded(a, b), 1);
    EXPECT_EQ(log.timesHanded(a, d), 1);
    // e comes after both the moved b and the removed d, so this shows that a's walk survives
    // losing candidates.
    EXPECT_EQ(log.timesHanded(a, e), 1);
    EXPECT_EQ(log.timesHanded(b, high), 1);
    EXPECT_EQ(log.timesHanded(d, e), 0);
}
