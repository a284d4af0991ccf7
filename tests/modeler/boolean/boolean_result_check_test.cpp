// The last check of a Boolean result: broken loops and rings are reported, never returned.
#include "boolean/bool_codes.h"
#include "boolean/bool_state.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace Facetrix::internal;
using namespace fixtures;
using namespace solidchecks;

namespace {

// The check reports by throwing, so the outcome is turned into a code here: a body that passes
// gives eOk, which lets one test compare the state before and after a repair.
ErrorCode codeOfCheck(const Body& body) {
    return testcodes::thrownBy([&] { checkResultTopology(body); });
}

TEST(BooleanResultCheck, AcceptsAClosedBody) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    EXPECT_EQ(codeOfCheck(box), eOk);
}

TEST(BooleanResultCheck, RefusesARingWhoseUsesRunOneWay) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* e = box.faceList()->edgeLoop();
    Edge* p = e->partner();
    // Now e is a ring of its own while p still names e, so the two links no longer agree.
    e->setPartner(e);
    EXPECT_EQ(codeOfCheck(box), eBadBodyGeometry);
    // Putting p back shows that this one link caused the refusal, and the box is whole again when
    // it goes out of scope.
    e->setPartner(p);
    EXPECT_EQ(codeOfCheck(box), eOk);
}

TEST(BooleanResultCheck, RefusesALoopThatRunsIntoAnotherFace) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* e = box.faceList()->edgeLoop();
    Edge* n = e->next();
    Edge* foreign = box.faceList()->next()->edgeLoop();
    // Only the forward link changes, so a walk from e enters the second face's loop and does not
    // come back to e.
    e->setNext(foreign);
    EXPECT_EQ(codeOfCheck(box), eBadBodyGeometry);
    e->setNext(n);
    EXPECT_EQ(codeOfCheck(box), eOk);
}

TEST(BooleanResultCheck, RefusesAFaceWithoutALoop) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    // The face is handed to the box on construction and gets no edge loop.
    new Face(&box);
    EXPECT_EQ(codeOfCheck(box), eBadBodyGeometry);
}

TEST(BooleanResultCheck, RefusesARingHoldingAUseOfNoLoop) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* e = box.faceList()->edgeLoop();
    Edge* p = e->partner();
    // This use starts where e ends, as p does, but has no face. It lives on the stack, so it must
    // be out of the ring before the test ends.
    Edge loose(e->next()->vertex(), nullptr, nullptr, nullptr, nullptr);
    e->setPartner(&loose);
    loose.setPartner(p);
    EXPECT_EQ(codeOfCheck(box), eBadBodyGeometry);
    e->setPartner(p);
    EXPECT_EQ(codeOfCheck(box), eOk);
}

TEST(BooleanResultCheck, RefusesARingJoiningOtherVertices) {
    Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
    Edge* e = box.faceList()->edgeLoop();
    Edge* f = e->next();
    Edge* pe = e->partner();
    Edge* pf = f->partner();
    // The four calls swap partners crosswise. Each ring still has exactly two uses naming each
    // other, but e and pf both end at the same vertex, so only the end vertices give the fault
    // away.
    e->setPartner(pf);
    pf->setPartner(e);
    f->setPartner(pe);
    pe->setPartner(f);
    EXPECT_EQ(codeOfCheck(box), eBadBodyGeometry);
    e->setPartner(pe);
    pe->setPartner(e);
    f->setPartner(pf);
    pf->setPartner(f);
    EXPECT_EQ(codeOfCheck(box), eOk);
}

TEST(BooleanResultCheck, RefusesACornerOffItsFacesPlanesAsTheValidityTestDoes) {
    // The faces keep their planes from before the corner moved; the check fits them anew, so
    // it refuses exactly the corners that no plane of the face holds within the tolerance.
    for (double shift : {0.0, 2e-9, 6e-8, 1e-7, 1e-3}) {
        SCOPED_TRACE(shift);
        Body box = makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1));
        // Asking for the interval and the planes now has them computed from the unmoved cube,
        // before the corner shifts.
        box.interval();
        for (const Face* f = box.faceList(); f; f = f->next())
            f->plane();
        Vertex* v = box.vertexList();
        const Point3d p = v->point();
        v->setPoint(Point3d(p.x + shift, p.y + shift, p.z + shift));
        box.modified();
        const ErrorCode code = codeOfCheck(box);
        EXPECT_EQ(code, shift < gEpsAbs ? eOk : eBadBodyGeometry);
        EXPECT_EQ(box.isValid(), code == eOk ? 1 : 0);
    }
}

TEST(BooleanResultCheck, RefusesABodyOfNoVolumeAsTheValidityTestDoes) {
    // A needle of length 1 whose end is a right triangle of legs w: every edge longer than the
    // tolerance, every face of more area than its square, but at w = 2e-8 a volume of 6.7e-17.
    for (double w : {2e-8, 1e-7}) {
        SCOPED_TRACE(w);
        Body needle = makePolyhedron({{0, 0, 0}, {1, 0, 0}, {1, w, 0}, {1, 0, w}},
                                     {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}});
        const ErrorCode code = codeOfCheck(needle);
        EXPECT_EQ(code, w * w / 6 <= gEpsAbsSqrd ? eBadBodyGeometry : eOk);
        EXPECT_EQ(needle.isValid(), code == eOk ? 1 : 0);
    }
}

// Faces a few tolerances apart are where cut linking can go wrong; whatever boolOper does
// there, it either throws one of the engine's codes or the result check's, or hands out a
// consistent body, and empties both operands.
TEST(BooleanResultCheck, NearToleranceOperationsThrowOrSucceedCleanly) {
    for (double d : {3e-9, 6e-9, 9e-9, 1.1e-8, 1.5e-8}) {
        for (int type : {eUnion, eDifference, eIntersection}) {
            Body a = makeBox(Point3d(0, 0, 0), Point3d(2, 2, 2));
            Body b = makeBox(Point3d(1 + d, d, d), Point3d(3, 2 + d, 2 - d));
            Body r;
            const ErrorCode code =
                testcodes::thrownBy([&] { r = a.boolOper(b, BoolOperType(type)); });
            if (code == eOk)
                EXPECT_EQ(codeOfCheck(r), eOk) << "d " << d << " type " << type;
            else
                EXPECT_TRUE(code == eBadBodyGeometry || (int(code) >= eBoolSweepArmTooShort &&
                                                         int(code) <= eInterCoverNotClosed))
                    << "d " << d << " type " << type << ": " << code;
            EXPECT_TRUE(a.isNull());
            EXPECT_TRUE(b.isNull());
        }
    }
}

} // namespace
