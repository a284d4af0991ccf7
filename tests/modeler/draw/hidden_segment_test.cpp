// Segments of the drawing-improve pass: their shape and depth, rings around shared ends, cuts,
// the collinear tests, junction merging and the pair resolution that removes what is covered.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "draw/improve_pass.h"
#include "facetrix.h"

using namespace Facetrix;

namespace {

// Each test starts and ends with an empty store and vertex list.
class Segments : public ::testing::Test {
  protected:
    void SetUp() override { resetImprovePass(nullptr); }
    void TearDown() override {
        resetImprovePass(nullptr);
        for (Vertex* v : mModel)
            delete v;
    }
    // A segment from a to b in the store; ends at given model vertices where passed.
    HiddenSegment* piece(IntPoint3d a, IntPoint3d b, int visible = 1, Vertex* va = nullptr,
                         Vertex* vb = nullptr) {
        HiddenSegment* s = new HiddenSegment(a, b, va, vb, visible, edge());
        improveStore().insert(s);
        return s;
    }
    // A vertex standing for one of the model, outside any body.
    Vertex* vertexAt(IntPoint3d p) {
        Vertex* v = new Vertex(Point3d(0, 0, 0), nullptr);
        v->mGridPoint = p;
        mModel.push_back(v);
        return v;
    }
    Edge* edge() { return mCube.faceList()->edgeLoop(); }
    int resolve(HiddenSegment* s, HiddenSegment* o) {
        ImprovePairs pairs;
        return pairs.handlePair(improveStore(), s, o);
    }
    // The segments left in the store, ignoring removed ones.
    int live() { return improveStore().count(); }

    Body mCube = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    std::vector<Vertex*> mModel;
};

} // namespace

TEST_F(Segments, BoxDirectionDepthAndPoint) {
    HiddenSegment* s = piece(IntPoint3d(100, 0, 0), IntPoint3d(0, 400, 800));
    EXPECT_EQ(s->mXmin, 0);
    EXPECT_EQ(s->mXmax, 100);
    EXPECT_EQ(s->mYmin, 0);
    EXPECT_EQ(s->mYmax, 400);
    EXPECT_NEAR(s->mDx * s->mDx + s->mDy * s->mDy, 1, 1e-12);
    EXPECT_LT(s->mDx, 0);
    // Depth interpolated along y, the longer side, and clamped beyond the ends.
    EXPECT_DOUBLE_EQ(s->depthAt(IntPoint2d(0, 100)), 200);
    EXPECT_DOUBLE_EQ(s->depthAt(IntPoint2d(0, 900)), 800);
    EXPECT_DOUBLE_EQ(s->depthAt(IntPoint2d(0, -50)), 0);
    const IntPoint3d p = s->pointAt(IntPoint3d(500, 201, 0));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 201);
    EXPECT_EQ(p.z, 402);
    // Two ends on the same y and x: end 0's depth.
    HiddenSegment* dot = new HiddenSegment();
    dot->mEnds[0] = dot->mEnds[1] = s->mEnds[0];
    dot->computeShape();
    EXPECT_EQ(dot->mDx, 0);
    EXPECT_DOUBLE_EQ(dot->depthAt(IntPoint2d(7, 7)), 0);
    delete dot;
}

TEST_F(Segments, ShortPiecesAreDropped) {
    Edge* e = edge();
    collectHiddenPiece(IntPoint3d(0, 0, 0), IntPoint3d(1, 1, 0), nullptr, nullptr, 1, e);
    EXPECT_EQ(live(), 0);
    collectHiddenPiece(IntPoint3d(0, 0, 0), IntPoint3d(1, 2, 0), nullptr, nullptr, 1, e);
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(improveVertexCount(), 2);
}

TEST_F(Segments, RingsAroundASharedEndDecideTheChains) {
    Vertex* v = vertexAt(IntPoint3d(0, 0, 0));
    HiddenSegment* a = piece(IntPoint3d(0, 0, 0), IntPoint3d(100, 0, 0), 1, v);
    HiddenSegment* b = piece(IntPoint3d(0, 0, 0), IntPoint3d(0, 100, 0), 1, v);
    HiddenSegment* c = piece(IntPoint3d(0, 0, 0), IntPoint3d(-100, 0, 0), 0, v);
    HiddenSegment* apart = piece(IntPoint3d(500, 500, 0), IntPoint3d(600, 500, 0));
    EXPECT_EQ(improveVertexCount(), 6); // v listed once
    EXPECT_EQ(a->joinRings(apart), 0);
    EXPECT_EQ(a->joinRings(b), 1);
    EXPECT_EQ(a->joinRings(b), 1); // already joined: the ring stays of two
    EXPECT_EQ(a->ringNext(v), b);
    EXPECT_EQ(b->ringNext(v), a);
    EXPECT_EQ(c->joinRings(a), 1);
    EXPECT_EQ(a->ringNext(v)->ringNext(v)->ringNext(v), a);
    // The hidden segment does not continue the visible ones.
    EXPECT_EQ(a->chainNext(v), b);
    EXPECT_EQ(c->chainNext(v), nullptr);
    // A third visible segment makes the junction ambiguous.
    HiddenSegment* d = piece(IntPoint3d(0, 0, 0), IntPoint3d(0, -100, 0), 1, v);
    d->joinRings(a);
    EXPECT_EQ(a->chainNext(v), nullptr);
    d->leaveRing(v);
    EXPECT_EQ(d->ringNext(v), d);
    EXPECT_EQ(a->chainNext(v), b);
}

TEST_F(Segments, CutOutLeavesTwoPiecesAndHandsOnTheRing) {
    Vertex* v = vertexAt(IntPoint3d(1000, 0, 100));
    HiddenSegment* s = piece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 100), 1, nullptr, v);
    HiddenSegment* t = piece(IntPoint3d(1000, 0, 100), IntPoint3d(1000, 500, 100), 1, v);
    s->joinRings(t);
    // The cut points come in the wrong order and are put in the segment's own.
    HiddenSegment* r = s->cutOut(improveStore(), IntPoint3d(600, 0, 60), IntPoint3d(400, 0, 40));
    EXPECT_EQ(live(), 3);
    EXPECT_EQ(s->mXmax, 400);
    EXPECT_EQ(r->mXmin, 600);
    EXPECT_EQ(r->mEnds[1], v);
    EXPECT_EQ(r->mEnds[0]->mGridPoint.z, 40 + 20);
    EXPECT_EQ(s->mEnds[1]->mGridPoint.z, 40);
    EXPECT_EQ(t->ringNext(v), r);
    EXPECT_EQ(r->ringNext(v), t);
    EXPECT_EQ(s->ringNext(s->mEnds[1]), s);
    EXPECT_EQ(r->mpEdge, s->mpEdge);
}

struct OverlapCase {
    const char* name;
    IntPoint3d a0, a1, b0, b1;
    int expected;
};

TEST_F(Segments, CollinearOverlapTest) {
    const OverlapCase cases[] = {
        {"same line overlapping", {0, 0, 0}, {1000, 0, 0}, {500, 0, 0}, {2000, 0, 0}, 1},
        {"slanted, one unit off", {0, 0, 0}, {1000, 1000, 0}, {300, 301, 0}, {800, 801, 0}, 1},
        {"parallel three apart", {0, 0, 0}, {1000, 0, 0}, {500, 3, 0}, {2000, 3, 0}, 0},
        {"crossing", {0, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}, {1000, 0, 0}, 0},
        {"end to end", {0, 0, 0}, {1000, 0, 0}, {1001, 0, 0}, {2000, 0, 0}, 0},
        {"vertical on vertical", {5, 0, 0}, {5, 900, 0}, {5, 100, 0}, {5, 300, 0}, 1},
    };
    for (const OverlapCase& c : cases) {
        HiddenSegment* a = piece(c.a0, c.a1);
        HiddenSegment* b = piece(c.b0, c.b1);
        EXPECT_EQ(a->overlaps(b), c.expected) << c.name;
        EXPECT_EQ(b->overlaps(a), c.expected) << c.name;
    }
}

TEST_F(Segments, DepthCrossingOfCollinearSegments) {
    HiddenSegment* rising = piece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 1000));
    HiddenSegment* level = piece(IntPoint3d(0, 0, 500), IntPoint3d(1000, 0, 500));
    IntPoint3d out[2];
    EXPECT_EQ(rising->depthCrossing(level, 0, out), 0);
    ASSERT_EQ(rising->depthCrossing(level, 1, out), 1);
    EXPECT_EQ(out[0].x, 500);
    EXPECT_EQ(out[0].z, 500);
    EXPECT_EQ(out[1].x, 500);
    EXPECT_EQ(out[1].z, 500);
    HiddenSegment* behind = piece(IntPoint3d(0, 0, -3000), IntPoint3d(1000, 0, -2000));
    EXPECT_EQ(rising->depthCrossing(behind, 1, out), 0);
}

TEST_F(Segments, PairsChangingSidesAreCutAtTheCrossingAndEachHalfResolved) {
    HiddenSegment* rising = piece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 1000));
    HiddenSegment* level = piece(IntPoint3d(0, 0, 500), IntPoint3d(1000, 0, 500), 0);
    ImprovePairs pairs;
    improveStore().run(pairs);
    // The visible rising one is in front on its right half, the hidden level one on the left:
    // what is left is the left half of the level one and the right half of the rising one.
    int left = 0, right = 0;
    for (HiddenSegment* s = improveStore().first(); s; s = BoxGrid::next(s)) {
        if (s->mXmax <= 501)
            left += s->mVisible == 0;
        else if (s->mXmin >= 499)
            right += s->mVisible == 1;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(live(), 2);
    (void)rising;
    (void)level;
}

TEST_F(Segments, CoveredPiecesAreRemovedAndTrimmed) {
    // The hidden one lies on the visible one at the same depth: it goes.
    HiddenSegment* shown = piece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 0), 1);
    HiddenSegment* hidden = piece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 0), 0);
    EXPECT_EQ(resolve(hidden, shown), 0);
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(improveStore().first(), shown);

    // A farther piece sticking out on the right is trimmed to where the nearer one ends.
    HiddenSegment* far = piece(IntPoint3d(500, 0, -5000), IntPoint3d(1500, 0, -5000), 1);
    resolve(shown, far);
    EXPECT_EQ(far->mXmin, 1000);
    EXPECT_EQ(far->mXmax, 1500);
    EXPECT_EQ(live(), 2);

    // A farther piece wider on both sides loses the part in front of which the nearer lies.
    HiddenSegment* wide = piece(IntPoint3d(-500, 0, -9000), IntPoint3d(2500, 0, -9000), 1);
    resolve(wide, shown);
    int outside = 0;
    for (HiddenSegment* s = improveStore().first(); s; s = BoxGrid::next(s))
        if (s->mEnds[0]->mGridPoint.z == -9000)
            outside += s->mXmax <= 0 || s->mXmin >= 1000;
    EXPECT_EQ(outside, 2);
}

// Records the pairs the resolution is handed.
struct RecordedPairs : ImprovePairs {
    int handlePair(BoxGrid& grid, HiddenSegment* s, HiddenSegment* o) override {
        met.insert(std::minmax(s, o));
        return ImprovePairs::handlePair(grid, s, o);
    }
    std::set<std::pair<HiddenSegment*, HiddenSegment*>> met;
};

TEST_F(Segments, TrimmedSegmentIsFiledAgainSoNoPairBehindItIsMissed) {
    // Far segments give the grid five rows. In the middle row the nearer c trims the farther
    // segment back to x = 100, past q (xmin 80); d in the row above meets q. Left in its old
    // place, the trimmed segment would stop d's walk through the middle row before q.
    for (int k = 0; k < 200; ++k)
        piece(IntPoint3d(-536870000 + k * 10, -536870000, 0),
              IntPoint3d(-536870000 + k * 10 + 5, -536869000, 0));
    HiddenSegment* c = piece(IntPoint3d(0, 0, 0), IntPoint3d(100, 0, 0));
    HiddenSegment* far = piece(IntPoint3d(50, 0, -5000), IntPoint3d(1000, 0, -5000));
    HiddenSegment* q = piece(IntPoint3d(80, 0, 0), IntPoint3d(90, 150000000, 0));
    HiddenSegment* d = piece(IntPoint3d(85, 120000000, 0), IntPoint3d(95, 120000000, 0));
    RecordedPairs pairs;
    improveStore().run(pairs);
    EXPECT_EQ(improveStore().rows(), 5);
    EXPECT_EQ(far->mXmin, 100);
    EXPECT_EQ(far->mEnds[0]->mGridPoint.z, -5000); // at its own depth, not joined to c
    EXPECT_EQ(pairs.met.count(std::minmax(q, d)), 1u);
    (void)c;
}

TEST_F(Segments, JunctionsMergeWithinOneUnitButNotAcrossDepth) {
    Edge* e = edge();
    // Two pieces of one edge meeting at a crossing: two temporary vertices on one point.
    collectHiddenPiece(IntPoint3d(0, 0, 0), IntPoint3d(1000, 0, 0), nullptr, nullptr, 1, e);
    collectHiddenPiece(IntPoint3d(1000, 0, 0), IntPoint3d(2000, 0, 0), nullptr, nullptr, 1, e);
    // One unit off in x, y and depth: merged; four deeper: kept apart.
    collectHiddenPiece(IntPoint3d(2001, 1, 4), IntPoint3d(3000, 0, 0), nullptr, nullptr, 1, e);
    collectHiddenPiece(IntPoint3d(3001, 1, 1), IntPoint3d(4000, 500, 0), nullptr, nullptr, 1, e);
    mergeJunctions(improveStore().first());
    EXPECT_EQ(improveVertexCount(), 6);
    HiddenSegment* segs[4];
    for (HiddenSegment* s = improveStore().first(); s; s = BoxGrid::next(s))
        segs[s->mXmin / 1000] = s;
    EXPECT_EQ(segs[0]->mEnds[1], segs[1]->mEnds[0]);
    EXPECT_EQ(segs[2]->mEnds[1], segs[3]->mEnds[0]);
    EXPECT_NE(segs[1]->mEnds[1], segs[2]->mEnds[0]);
    ImprovePairs pairs;
    improveStore().run(pairs);
    unlinkNearMissJunctions(improveStore().first());
    EXPECT_EQ(segs[0]->chainNext(segs[0]->mEnds[1]), segs[1]);
    // The near miss ends both chains there.
    EXPECT_TRUE(segs[1]->mEnds[1]->isFlagOn(kNearMissVertexMark));
    EXPECT_TRUE(segs[2]->mEnds[0]->isFlagOn(kNearMissVertexMark));
    EXPECT_EQ(segs[1]->ringNext(segs[1]->mEnds[1]), segs[1]);
}
