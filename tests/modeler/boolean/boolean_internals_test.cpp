// The engine's internal helpers where a case cannot be reached through boolOper alone.
#include <functional>
#include <vector>
#include "boolean/bool_state.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace Facetrix::internal;
using testcodes::thrownBy;

namespace {

TEST(BooleanInternals, SweepTestAtAHalfTurn) {
    // The arms to a and b are opposite, so their cross product is zero and the angle alone cannot
    // tell the sides apart. Only the sense of turn does: clockwise about n from +x to -x passes
    // -y, not +y.
    const Point3d o(0, 0, 0), a(1, 0, 0), b(-1, 0, 0);
    const Vector3d n(0, 0, 1);
    EXPECT_EQ(isInsideSweep(a, o, b, Point3d(0, -1, 0), n), 1);
    EXPECT_EQ(isInsideSweep(a, o, b, Point3d(0, 1, 0), n), 0);
}

TEST(BooleanInternals, SweepTestsOfLessAndMoreThanHalfATurn) {
    const Point3d o(0, 0, 0);
    const Vector3d n(0, 0, 1);
    // A quarter turn clockwise from +x to -y, and the three quarters from +x to +y.
    EXPECT_EQ(isInsideSweep(Point3d(1, 0, 0), o, Point3d(0, -1, 0), Point3d(1, -1, 0), n), 1);
    // (-1, 1) lies in the three quarters that the short sweep leaves out.
    EXPECT_EQ(isInsideSweep(Point3d(1, 0, 0), o, Point3d(0, -1, 0), Point3d(-1, 1, 0), n), 0);
    EXPECT_EQ(isInsideSweep(Point3d(1, 0, 0), o, Point3d(0, 1, 0), Point3d(-1, 1, 0), n), 1);
    // The long sweep passes -y and -x before it reaches +y, so the quarter holding (1, 1) is the
    // one left out.
    EXPECT_EQ(isInsideSweep(Point3d(1, 0, 0), o, Point3d(0, 1, 0), Point3d(1, 1, 0), n), 0);
}

// The first point equals the centre, so that arm has length zero and no direction to measure a
// turn from.
TEST(BooleanInternals, SweepTestWithCoincidentPointsThrowsSweepArmTooShort) {
    EXPECT_EQ(thrownBy([] {
                  isInsideSweep(Point3d(0, 0, 0), Point3d(0, 0, 0), Point3d(1, 0, 0),
                                Point3d(0, 1, 0), Vector3d(0, 0, 1));
              }),
              boolError(eBoolSweepArmTooShort));
}

TEST(BooleanInternals, FloodOfALoopWithoutClassOrIntersectionEdgeThrows) {
    static Body box;
    // The body is static so that the lambda below, which captures nothing, can still name it.
    box = fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    for (Face* f = box.faceList(); f; f = f->next())
        for (Edge* e = f->edgeLoop();;) {
            e->setFlagOff(0xFFC0);
            e = e->next();
            if (e == f->edgeLoop())
                break;
        }
    EXPECT_EQ(thrownBy([] { floodLoop(box.faceList()->edgeLoop()); }),
              boolError(eBoolLoopNotClassified));
    box.init(1);
}

TEST(BooleanInternals, FloodOfALoopWithTwoClassesThrowsLoopClassesDiffer) {
    static Body box;
    box = fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* head = box.faceList()->edgeLoop();
    // Two neighbours on one loop carry opposite classes, so whichever is met first, the other
    // contradicts it.
    head->setFlagOn(kBoolInsideMark);
    head->next()->setFlagOn(kBoolOutsideMark);
    EXPECT_EQ(thrownBy([] { floodLoop(box.faceList()->edgeLoop()); }),
              boolError(eBoolLoopClassesDiffer));
    box.init(1);
}

// A flood over loops and rings that the engine's phases would never leave behind: each
// inconsistency has its own code. spoil changes the unit box and returns what undoes it.
struct FloodCase {
    const char* name;
    // The returned function holds raw edge pointers into the box, so it must run while that box is
    // alive.
    std::function<std::function<void()>(Body&)> spoil;
    BoolCode code;
};

TEST(BooleanInternals, FloodsOfInconsistentLoopsAndRingsThrowTheirCodes) {
    const std::vector<FloodCase> cases = {
        {"StartNotOnALoop",
         [](Body& box) {
             Edge* x = box.faceList()->edgeLoop()->next();
             Edge* saved = x->next();
             // The second edge now leads nowhere, so a walk from the head never comes back to its
             // start.
             x->setNext(nullptr);
             return std::function<void()>([x, saved] { x->setNext(saved); });
         },
         eBoolLoopNotClassified},
        {"LoopHoldingAUseOfAnotherFace",
         [](Body& box) {
             Edge* x = box.faceList()->edgeLoop()->next();
             Face* own = x->face();
             // The edge stays linked in the first face's loop but names the next face as its own;
             // only the face pointer is inconsistent.
             x->setFace(box.faceList()->next());
             return std::function<void()>([x, own] { x->setFace(own); });
         },
         eBoolLoopNotClassified},
        {"FloodReachingACut",
         [](Body& box) {
             Edge* head = box.faceList()->edgeLoop();
             head->setFlagOn(kBoolInsideMark);
             // The head is classed inside and is no cut, yet its partner is marked as one, so the
             // class would spread across the edge into a cut.
             head->partner()->setFlagOn(kBoolIntersectionMark);
             return std::function<void()>([] {});
         },
         eBoolFloodReachesCut},
        {"PartnerOfAnotherClass",
         [](Body& box) {
             Edge* head = box.faceList()->edgeLoop();
             head->setFlagOn(kBoolInsideMark);
             // Both uses of one uncut edge should share a class; here they are given opposite
             // ones.
             head->partner()->setFlagOn(kBoolOutsideMark);
             return std::function<void()>([] {});
         },
         eBoolPartnerClassDiffers},
        {"CutWhosePartnerIsNoCut",
         [](Body& box) {
             // Only one use of the edge is marked, so its ring is half cut and half not.
             box.faceList()->edgeLoop()->next()->setFlagOn(kBoolIntersectionMark);
             return std::function<void()>([] {});
         },
         eBoolCutPartnerNotCut},
        {"CutWithoutAUseOfTheOtherOperand",
         [](Body& box) {
             Edge* cut = box.faceList()->edgeLoop()->next();
             cut->setFlagOn(kBoolIntersectionMark);
             // Both uses are marked, which gets past the partner test, but both belong to the same
             // box and no use from a second operand is in the ring.
             cut->partner()->setFlagOn(kBoolIntersectionMark);
             return std::function<void()>([] {});
         },
         eBoolCutWithoutOtherOperand},
    };
    for (const FloodCase& c : cases) {
        Body box = fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
        // Starts each case without setup or class marks, so the code thrown comes from what spoil
        // changes and not from marks already on the edges.
        for (Face* f = box.faceList(); f; f = f->next())
            for (Edge* e : fixtures::loop(f))
                e->setFlagOff(kBoolSetupEdgeMarks | kBoolClassMarks);
        const std::function<void()> undo = c.spoil(box);
        EXPECT_EQ(thrownBy([&] { floodLoop(box.faceList()->edgeLoop()); }), boolError(c.code))
            << c.name;
        // Relinks the edges before the box is destroyed at the end of this pass, so its destructor
        // meets whole loops.
        undo();
    }
}

TEST(BooleanInternals, AnEdgeOnNoClassifiedLoopIsReportedBeforeAssembly) {
    Body box = fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* e = box.faceList()->edgeLoop();
    // The marks are set by hand, without any flood, so exactly one of the two edges passed in
    // lacks the classified mark.
    e->setFlagOff(kBoolClassifiedMark);
    e->next()->setFlagOn(kBoolClassifiedMark);
    const std::vector<Edge*> held = {e->next(), e}; // the unclassified one not first
    EXPECT_EQ(thrownBy([&] { checkEveryEdgeClassified(held); }), boolError(eBoolLoopNotClassified));
    e->setFlagOn(kBoolClassifiedMark);
    // The same list passes once the mark is back, which shows that the mark alone decided the
    // result above.
    EXPECT_EQ(thrownBy([&] { checkEveryEdgeClassified(held); }), eOk);
}

// One square in z = 0 and one in x = 0 that meet along x = z = 0 for |y| <= 0.5.
TEST(BooleanInternals, FacesCrossingInTheirInteriorsGetOneCutPairEach) {
    // The crossing runs from (0, -0.5, 0) to (0, 0.5, 0). Both ends are interior to a, whose y
    // range is -1 to 1, but lie on the sides of b, so one call covers a closed cut and a crossing
    // one.
    Body a =
        fixtures::makePolyhedron({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 3}});
    Body b = fixtures::makePolyhedron({{0, -0.5, -1}, {0, 0.5, -1}, {0, 0.5, 1}, {0, -0.5, 1}},
                                      {{0, 1, 2, 3}});
    Face* fa = a.faceList();
    Face* fb = b.faceList();
    // Called directly so that the new edges and face marks can be examined before a later phase
    // uses them.
    intersectFaces(a, b);
    for (Face* f : {fa, fb}) {
        Edge* e1 = newEdgeList(f);
        ASSERT_NE(e1, nullptr);
        Edge* e2 = nextNewEdge(e1);
        ASSERT_NE(e2, nullptr);
        EXPECT_EQ(nextNewEdge(e2), nullptr); // one pair
        // Two uses in each of the two faces form one ring, so four partner steps lead back to e1.
        EXPECT_EQ(e1->partner()->partner()->partner()->partner(), e1);
        EXPECT_TRUE(e1->isFlagOn(kBoolIntersectionMark));
        EXPECT_TRUE(f->isFlagOn(kBoolCutFaceMark));
    }
    // The cut lies inside face a (closing on itself) and runs across face b.
    EXPECT_TRUE(fa->isFlagOff(kBoolSingleLoopMark));
    EXPECT_TRUE(fb->isFlagOn(kBoolSingleLoopMark));
    // The sides y = -0.5 and y = 0.5 each split at z = 0, making 4 + 2 = 6; the cut's own two uses
    // are not in this count.
    EXPECT_EQ(fb->edgeCount(), 6); // two of its sides split where the cut ends
    // gBool is shared by all operations and this one stops half way, so its state is reclaimed by
    // hand before another test uses it.
    gBool.reclaimAfterFailure();
}

} // namespace
