// The body container: moving copy, counts, caches, bulk flags, deletion, deep copy, combine.
#include <cmath>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

TEST(BodyLifetime, EmptyBodyHasNoContentAndTheNullBox) {
    Body b;
    EXPECT_TRUE(b.isNull());
    // The flags have to be read before interval() is called, because that call turns on
    // kIntervalValidFlag even for an empty body.
    EXPECT_EQ(b.flags(), 0u);
    EXPECT_EQ(b.vertexCount() + b.faceCount() + b.surfaceCount() + b.curveCount(), 0);
    const Interval3d& box = b.interval();
    // The null box is inside out, with lower at 1e30 and upper at -1e30, so enlarging it by a
    // first point would give that point's own box.
    EXPECT_EQ(box.lower.x, 1e30);
    EXPECT_EQ(box.upper.z, -1e30);
    EXPECT_TRUE(b.isFlagOn(kIntervalValidFlag));
}

TEST(BodyLifetime, CopyConstructionMovesTheContentAndEmptiesTheSource) {
    Body a = makeCube();
    a.setFlagOn(kNegatedFlag);
    Face* first = a.faceList();
    // The copy takes over the entities themselves, so the first face keeps its address and
    // pointers held from before now lead into b.
    Body b = a;
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.vertexCount(), 0);
    EXPECT_EQ(a.flags(), 0u);
    EXPECT_EQ(b.faceList(), first);
    EXPECT_TRUE(b.isNegated());
}

TEST(BodyLifetime, AssignmentFreesTheTargetAndEmptiesTheSource) {
    Body a = makeCube();
    Body b = makeCube();
    Face* bFirst = b.faceList();
    a = b;
    EXPECT_EQ(a.faceList(), bFirst);
    EXPECT_TRUE(b.isNull());
    // Six faces and not twelve: the old content of the target is replaced, not joined to the new.
    EXPECT_EQ(a.faceCount(), 6);
}

TEST(BodyLifetime, SelfAssignmentChangesNothing) {
    Body a = makeCube();
    Body& alias = a;
    // An assignment that freed its target first would destroy its own source here. Going through a
    // reference also avoids the compilers' self-assignment warning.
    a = alias;
    EXPECT_EQ(a.faceCount(), 6);
    EXPECT_TRUE(isConsistent(a));
}

// A cache that counts its deletions, standing in for the mesh's triangle cache.
struct CountedCache : BodyCache {
    // The counter is held by reference and has to outlive the cache, so the test declares it
    // outside the block that owns the bodies.
    explicit CountedCache(int& deleted) : mDeleted(deleted) {}
    ~CountedCache() override { ++mDeleted; }
    int& mDeleted;
};

TEST(BodyLifetime, TheMovingCopyHandsOverTheCacheAndTheLastOwnerFreesIt) {
    int deleted = 0;
    {
        Body a = makeCube();
        a.mpTriangleCache = new CountedCache(deleted);
        BodyCache* cache = a.mpTriangleCache;
        Body b = a;
        EXPECT_EQ(b.mpTriangleCache, cache);
        EXPECT_EQ(a.mpTriangleCache, nullptr);
        // Both bodies are still alive here, so the hand-over itself must not have deleted the
        // cache.
        EXPECT_EQ(deleted, 0);
    }
    // b is destroyed first and frees the cache; a follows with a null pointer. A count of 2 would
    // mean that both had kept it.
    EXPECT_EQ(deleted, 1);
}

TEST(BodyCounts, CubeCounts) {
    Body cube = makeCube();
    // edgeCount counts edge uses: six faces with four each, so twice the twelve edges of the cube.
    // The triangle count is 6 * (4 - 2) = 12.
    EXPECT_EQ(cube.edgeCount(), 24);
    EXPECT_EQ(cube.faceCount(), 6);
    EXPECT_EQ(cube.vertexCount(), 8);
    EXPECT_EQ(cube.triangleCount(), 12);
    EXPECT_EQ(cube.surfaceCount(), 0);
    EXPECT_TRUE(isConsistent(cube));
}

TEST(BodyCaches, IntervalIsTheEnlargedBoxAndStaysCachedUntilModified) {
    Body cube = makeCube();
    // This is a copy and not a reference, so the values stay those of the first call whatever the
    // body recomputes later.
    const Interval3d box = cube.interval();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(box.lower[i], -1e-7);
        EXPECT_DOUBLE_EQ(box.upper[i], 1 + 1e-7);
    }
    // Moving a vertex does not reach the cached box: upper.x stays at 1 + 1e-7 until modified()
    // clears the flag, and the next interval() call gives 5 + 1e-7.
    cube.vertexList()->setPoint(Point3d(5, 5, 5));
    EXPECT_DOUBLE_EQ(cube.interval().upper.x, 1 + 1e-7);
    cube.modified();
    EXPECT_FALSE(cube.isFlagOn(kIntervalValidFlag));
    EXPECT_DOUBLE_EQ(cube.interval().upper.x, 5 + 1e-7);
}

TEST(BodyCaches, ModifiedDropsTheTriangleCache) {
    Body cube = makeCube();
    cube.mpTriangleCache = new StandInCache();
    cube.modified();
    EXPECT_EQ(cube.mpTriangleCache, nullptr);
}

TEST(BodyCaches, DeleteFaceIntervalsKeepsPlanesAndTheOtherDropsThem) {
    Body cube = makeCube();
    Face* f = cube.faceList();
    // The caches are filled first, since the null checks below would otherwise pass without
    // anything having been deleted.
    f->plane();
    f->interval();
    f->setProjInterval(IntInterval3d());
    f->setFlagOn(kFrontFaceFlag);
    cube.deleteFaceIntervals();
    EXPECT_EQ(f->mpInterval, nullptr);
    EXPECT_EQ(f->mpProjInterval, nullptr);
    EXPECT_FALSE(f->isFlagOn(kFrontFaceFlag));
    EXPECT_NE(f->mpPlane, nullptr);
    cube.deleteFaceIntervalsAndPlanes();
    EXPECT_EQ(f->mpPlane, nullptr);
}

// The mode decides the hidden-line and wireframe flags, and the two integers decide the approx and
// bridge flags. In the first row wireframe and approx are on before; the show mode with 0 and 1
// swaps them for hidden lines and bridge edges. A mode value of 7 leaves the first pair as it was,
// while the integers still take effect. The negated flag is untouched.
TEST(BodyFlags, HiddenLineParamsFollowTheMode) {
    struct Case {
        unsigned before;
        HiddenLinesDisplay mode;
        int approx, bridge;
        unsigned after;
    } cases[] = {
        {kWireframeFlag | kShowApproxEdgesFlag, eShowHiddenLines, 0, 1,
         kShowHiddenLinesFlag | kShowBridgeEdgesFlag},
        {kShowHiddenLinesFlag | kWireframeFlag, eRemoveHiddenLines, 1, 0, kShowApproxEdgesFlag},
        {kShowHiddenLinesFlag, eWireframe, 0, 0, kWireframeFlag},
        {kShowHiddenLinesFlag | kNegatedFlag, HiddenLinesDisplay(7), 1, 1,
         kShowHiddenLinesFlag | kNegatedFlag | kShowApproxEdgesFlag | kShowBridgeEdgesFlag},
    };
    for (const Case& c : cases) {
        Body b;
        b.setFlags(c.before);
        b.setHiddenLineParams(c.mode, c.approx, c.bridge);
        EXPECT_EQ(b.flags(), c.after) << "mode " << c.mode;
    }
}

TEST(BodyFlags, BulkSettersReachEveryEntityAndOnlyOnSets) {
    Body cube = makeCube();
    cube.setEdgeFlags(eOn, 1u << 20);
    cube.setFaceFlags(OnOff(1), 1u << 21);
    cube.setVertexFlags(eOn, 1u << 22);
    int marked = 0;
    for (Face* f : faces(cube)) {
        EXPECT_TRUE(f->isFlagOn(1u << 21));
        for (Edge* e : loop(f))
            marked += e->isFlagOn(1u << 20) ? 1 : 0;
    }
    EXPECT_EQ(marked, 24);
    for (Vertex* v : vertices(cube))
        EXPECT_TRUE(v->isFlagOn(1u << 22));
    // The bit was set above, so this shows that a value other than on clears it instead of being
    // ignored or taken as true.
    cube.setFaceFlags(OnOff(5), 1u << 21);
    for (Face* f : faces(cube))
        EXPECT_TRUE(f->isFlagOff(1u << 21));
}

TEST(BodyDeletion, MarkedEntitiesGoAndTheRestKeepTheirOrder) {
    Body b;
    // The body passed to the constructor takes each vertex into its list, so the bare new leaks
    // nothing.
    for (int i = 0; i < 6; ++i)
        new Vertex(Point3d(i, 0, 0), &b);
    std::vector<Vertex*> before = vertices(b);
    before[1]->setFlagOn(1u << 30);
    // The extra bit 3 shows that a vertex goes when it has the mask's bit, even if its flag word
    // is not equal to the mask.
    before[4]->setFlagOn(1u << 30 | 1u << 3);
    b.deleteMarkedVertices(1u << 30);
    EXPECT_EQ(vertices(b), (std::vector<Vertex*>{before[0], before[2], before[3], before[5]}));
}

TEST(BodyDeletion, AMaskThatMatchesNothingRemovesNothing) {
    Body cube = makeCube();
    cube.deleteMarkedFaces(1u << 29);
    EXPECT_EQ(cube.faceCount(), 6);
}

TEST(BodyDeletion, DeletingMarkedEntitiesDropsTheTriangleCache) {
    Body cube = makeCube();
    // No face refers to this surface, so deleting it leaves no dangling surface pointer.
    new UnspecifiedSurface(&cube);
    cube.surfaceList()->setFlagOn(1u << 30);
    cube.mpTriangleCache = new StandInCache();
    cube.deleteMarkedSurfaces(1u << 30);
    EXPECT_EQ(cube.mpTriangleCache, nullptr);
    EXPECT_EQ(cube.surfaceCount(), 0);
}

TEST(BodyCopy, TheCopyKeepsOrdersHeadsAndRingsButNotFaceFlags) {
    Body cube = makeCube();
    new SphereSurface(Point3d(0, 0, 0), 1, 8, &cube);
    cube.faceList()->setSurface(cube.surfaceList());
    // One face flag and one edge flag are set so that the copy can be seen to drop the first and
    // keep the second.
    cube.faceList()->setFlagOn(kConvexFaceFlag);
    cube.faceList()->edgeLoop()->setFlagOn(kBridgeEdgeFlag);
    cube.mpTriangleCache = new StandInCache();
    Body copy = cube.copy();
    EXPECT_EQ(copy.mpTriangleCache, nullptr);
    EXPECT_TRUE(isConsistent(copy));
    ASSERT_EQ(copy.surfaceCount(), 1);
    EXPECT_NE(copy.surfaceList(), cube.surfaceList());
    EXPECT_EQ(copy.faceList()->surface(), copy.surfaceList());
    std::vector<Face*> a = faces(cube), b = faces(copy);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i]->flags(), 0u);
        std::vector<Edge*> la = loop(a[i]), lb = loop(b[i]);
        ASSERT_EQ(la.size(), lb.size());
        for (size_t k = 0; k < la.size(); ++k) {
            EXPECT_EQ(la[k]->point()[0], lb[k]->point()[0]);
            EXPECT_EQ(la[k]->point()[2], lb[k]->point()[2]);
            EXPECT_EQ(la[k]->flags(), lb[k]->flags());
        }
    }
    // Streams of the source and the copy differ in the face flag words only.
    std::vector<unsigned char> sa = saved(cube), sb = saved(copy);
    ASSERT_EQ(sa.size(), sb.size());
    // The face records begin at byte 36 + 8 * 25 + 24 * 16 = 620, after eight vertex records of 25
    // bytes and 24 edge records of 16.
    const size_t faceRecords = 36 + 8 * 25 + 24 * 16;
    for (size_t i = 0; i < sa.size(); ++i) {
        // Each of the six face records has 16 bytes, the first four being the flags: bytes 620 to
        // 623 for the first face, 636 to 639 for the second. Other bytes must agree.
        const bool inFaceFlags =
            i >= faceRecords && i < faceRecords + 6 * 16 && (i - faceRecords) % 16 < 4;
        if (!inFaceFlags) {
            EXPECT_EQ(sa[i], sb[i]) << "byte " << i;
        }
    }
    // This confirms the computed offset: the convex flag of the first face shows up exactly there.
    EXPECT_NE(sa[faceRecords], sb[faceRecords]);
}

TEST(BodyCombine, BothOperandsEndEmptyAndTheFirstOperandsFacesComeFirst) {
    Body a = makeCube();
    Body b =
        makePolyhedron({Point3d(0, 0, 5), Point3d(1, 0, 5), Point3d(0, 1, 5), Point3d(0, 0, 6)},
                       {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}});
    a.setFlagOn(kNegatedFlag);
    b.setFlagOn(kWireframeFlag);
    Face* aFirst = a.faceList();
    // This turns on the interval flag in the first operand. The result must not inherit it,
    // because the old box does not cover the faces of the second.
    a.interval();
    Body r = a.combine(b);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(r.faceCount(), 10);
    EXPECT_EQ(r.vertexCount(), 12);
    EXPECT_EQ(r.faceList(), aFirst);
    // The flags come from the first operand, less the interval flag; the wireframe flag of the
    // second is gone.
    EXPECT_EQ(r.flags(), kNegatedFlag);
    EXPECT_TRUE(isConsistent(r));
}

TEST(BodyClassification, BoxEdgesGetNoMarks) {
    Body cube = makeCube();
    cube.setAEFAndBEFFlags();
    for (Face* f : faces(cube))
        for (Edge* e : loop(f))
            EXPECT_EQ(e->flags(), 0u);
}

TEST(BodyClassification, CoplanarNeighboursGetBridgeMarksAndSharedSurfacesSmoothMarks) {
    Body b = makeSplitTopBox();
    ASSERT_TRUE(isConsistent(b));
    b.setAEFAndBEFFlags();
    int bridges = 0;
    for (Face* face : faces(b))
        for (Edge* e : loop(face))
            bridges += e->isBridge() ? 1 : 0;
    // One split edge, counted once from each of its two faces.
    EXPECT_EQ(bridges, 2);
    Edge* shared = loop(faces(b)[1])[1]; // along the split
    EXPECT_TRUE(shared->isBridge());
    EXPECT_TRUE(shared->partner()->isBridge());

    Body prism = makeCylinderPrism(8);
    prism.setAEFAndBEFFlags();
    // The second call must leave the marks as they are, so it may neither toggle nor lose them.
    prism.setAEFAndBEFFlags();
    int smooth = 0, other = 0;
    for (Face* face : faces(prism))
        for (Edge* e : loop(face))
            (e->isApprox() ? smooth : other) += 1;
    // The eight edges between side faces have two uses each, which makes 16. The two caps add 2 *
    // 8 edges, again with two uses each, which makes 32.
    EXPECT_EQ(smooth, 16);
    EXPECT_EQ(other, 32);
}

TEST(BodyGeometryCopy, AnEmptySourceChangesNothing) {
    Body cube = makeCube();
    cube.interval();
    Body empty;
    cube.copyGeomFrom(empty, Transf3d());
    // The box flag is still on, so the call returned without treating the body as changed.
    EXPECT_TRUE(cube.isFlagOn(kIntervalValidFlag));
}

TEST(BodyGeometryCopy, PositionsFollowTheSourceThroughTheTransform) {
    Body cube = makeCube();
    Body moved = makeCube();
    // The box, the triangle cache and a face plane are filled beforehand, so that the checks after
    // the call show each of them being dropped.
    moved.interval();
    moved.mpTriangleCache = new StandInCache();
    moved.faceList()->plane();
    moved.copyGeomFrom(cube, Transf3d::translation(Vector3d(0, 0, 10)));
    EXPECT_FALSE(moved.isFlagOn(kIntervalValidFlag));
    EXPECT_EQ(moved.mpTriangleCache, nullptr);
    EXPECT_EQ(moved.faceList()->mpPlane, nullptr);
    std::vector<Vertex*> a = vertices(cube), b = vertices(moved);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_DOUBLE_EQ(b[i]->point().z, a[i]->point().z + 10);
}

TEST(BodyGeometryCopy, AShorterTargetStopsAtItsLastVertex) {
    Body big = makeCube();
    Body small;
    new Vertex(Point3d(9, 9, 9), &small);
    small.copyGeomFrom(big, Transf3d());
    EXPECT_EQ(small.vertexCount(), 1);
    // The single vertex took the position of the first source vertex, whose x is 0, in place of
    // its own 9.
    EXPECT_EQ(small.vertexList()->point().x, 0);
}
