// The body validity test: sound bodies pass, each kind of damage fails with a report on
// standard output, errors of the operations it calls fail without one, and nested tests
// answer at once.
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include "facetrix.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "topology/validity_guard.h"

using namespace Facetrix;
using fixtures::makeCube;
using fixtures::makePolyhedron;

namespace {

const Line3d kUnitZ(Point3d(0, 0, 0), Vector3d(0, 0, 1));

// The printed text is kept beside the result because the tests tell two kinds of failure apart:
// with a report and without one.
struct Verdict {
    int valid;
    std::string printed;
};

Verdict check(const Body& body) {
    ::testing::internal::CaptureStdout();
    // The result is stored before the capture is read, since the report is complete only once the
    // test has returned. Each capture is closed here because gtest allows one on stdout at a time.
    const int valid = body.isValid();
    fflush(stdout);
    return {valid, ::testing::internal::GetCapturedStdout()};
}

Body makeTetrahedron() {
    // The right-angled corner sits at the origin. Each call builds a new body, so damage done in
    // one case cannot reach another.
    return Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0),
                             Point3d(0, 0, 1));
}

Face* nthFace(const Body& b, int n) {
    // n counts from 0, so in the cube 1 is the top. It must be below the face count, because the
    // walk does not look for the end of the list.
    Face* f = b.faceList();
    while (n-- > 0)
        f = f->next();
    return f;
}

} // namespace

TEST(BodyIsValid, SoundBodiesPassSilently) {
    // The table holds functions, not bodies, so each body is built under the trace that names its
    // case.
    const struct {
        const char* name;
        std::function<Body()> make;
    } cases[] = {
        {"hand-built cube", makeCube},
        {"tetrahedron", makeTetrahedron},
        {"box", [] { return Body::box(Point3d(1, 2, 3), Vector3d(2, -1, 0.5)); }},
        {"sphere", [] { return Body::sphere(Point3d(0, 0, 0), 2.0, 12); }},
        {"cylinder", [] { return Body::cylinder(kUnitZ, 1.0, 16); }},
        {"cone with apex", [] { return Body::cone(kUnitZ, 1.0, 0.0, 8); }},
        {"torus", [] { return Body::torus(kUnitZ, 3.0, 1.0, 12, 8); }},
        {"prism on a cylinder surface", [] { return fixtures::makeCylinderPrism(8); }},
        {"a large box turned about a slanted axis",
         [] {
             // Far from the origin and turned off the axes, the corners carry rounding errors in
             // proportion to coordinates in the thousands, which the checks have to tolerate.
             Body b = Body::box(Point3d(1000, 2000, -500), Vector3d(300, 200, 100));
             b.rotate(Line3d(Point3d(10, 20, 30), Vector3d(1, 2, 3)), 0.7);
             return b;
         }},
        {"a turned sphere",
         [] {
             Body b = Body::sphere(Point3d(1, 2, 3), 5.0, 16);
             b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(3, -1, 2)), 1.1);
             return b;
         }},
        {"a wedge whose faces meet at 1e-5 rad along the edge from the origin up",
         [] {
             // Its faces y = 0 and the one through (1, 1e-5, 0) part by a thousand tolerances:
             // normals nearly opposite, but no face folded onto another.
             return Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1e-5, 0),
                                      Point3d(0, 0, 1));
         }},
        {"a needle a hundred tolerances across",
         [] {
             // Its end face's area (5e-13) is below what a length counts as zero at, but the
             // face is far wider than the tolerance: it has its plane.
             return Body::tetrahedron(Point3d(0, 0, 0), Point3d(1e-6, 0, 0), Point3d(0, 1e-6, 0),
                                      Point3d(0, 0, 1));
         }},
        {"box minus a cylinder through it",
         [] {
             Body box = Body::box(Point3d(-2, -2, 0), Vector3d(4, 4, 1));
             // The cylinder runs from z = -1 to 2, past both ends of the box at 0 and 1, so no cap
             // lies in a box face. Its radius of 1 stays inside the half width of 2.
             Body hole = Body::cylinder(Line3d(Point3d(0, 0, -1), Vector3d(0, 0, 3)), 1.0, 12);
             return box - hole;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body body = c.make();
        body.interval(); // a valid cached box is compared, not refused
        const Verdict v = check(body);
        EXPECT_EQ(v.valid, 1);
        EXPECT_EQ(v.printed, "");
    }
}

TEST(BodyIsValid, TheEmptyBodyPassesAndTheNextTestChecksNormally) {
    Body empty;
    const Verdict v = check(empty);
    EXPECT_EQ(v.valid, 1);
    EXPECT_EQ(v.printed, "");
    // The second body is damaged on purpose. Had the empty body left the test marked as running,
    // the next call would answer 1 at once, and a sound body could not show the difference.
    Body tetra = makeTetrahedron();
    tetra.faceList()->negate();
    EXPECT_EQ(check(tetra).valid, 0);
}

// Each case damages a sound cube or tetrahedron in one way that the test must find.
TEST(BodyIsValid, DamagedBodiesFailWithAReport) {
    const struct {
        const char* name;
        std::function<Body()> make;
    } cases[] = {
        {"a face loop reversed",
         [] {
             Body b = makeTetrahedron();
             // Reversing one loop alone makes its uses start at the same vertices as their
             // partners, where partners should run opposite ways.
             b.faceList()->negate();
             return b;
         }},
        {"a single face",
         [] {
             Body b;
             const Point3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
             new Face(square, 4, 0, 0, &b, nullptr);
             return b;
         }},
        {"a stale cached box",
         [] {
             Body b = makeCube();
             // The box has to be cached before the move; without it there would be nothing stale
             // to find. The corner goes from x = 0 to -0.5, outside that box.
             b.interval();
             b.vertexList()->mPoint.x = -0.5; // moved without telling the body
             return b;
         }},
        {"a flat body",
         [] {
             // A tetrahedron squashed into its base plane: its faces have no area.
             Body b = makeTetrahedron();
             for (Vertex* v = b.vertexList(); v; v = v->next())
                 v->mPoint.z = 0.0;
             // Dropping the cached boxes and planes makes the test judge the moved points, not
             // fail merely on outdated values.
             b.deleteFaceIntervalsAndPlanes();
             return b;
         }},
        {"two faces folded onto each other",
         [] {
             // The apex moved into the base plane, over the base: the side faces turn over.
             Body b = makeTetrahedron();
             // Only the apex has z above 0.5. Its new place lies inside the base triangle, since
             // 0.2 + 0.2 < 1, so the side faces keep some area.
             for (Vertex* v = b.vertexList(); v; v = v->next())
                 if (v->mPoint.z > 0.5)
                     v->mPoint = Point3d(0.2, 0.2, 0.0);
             b.deleteFaceIntervalsAndPlanes();
             return b;
         }},
        {"the complement of a cube (inside out)",
         [] {
             Body b = makeCube();
             // Negating the whole body keeps links and partners in agreement, so the damage lies
             // in the orientation: the volume becomes -1.
             b.negate();
             return b;
         }},
        {"a vertex that no face uses",
         [] {
             Body b = makeCube();
             new Vertex(Point3d(5, 5, 5), &b);
             return b;
         }},
        {"a surface that no face uses",
         [] {
             Body b = makeCube();
             new CylinderSurface(kUnitZ, 1.0, 8, &b);
             return b;
         }},
        {"a face surface missing from the list",
         [] {
             Body b = makeCube();
             // Static storage keeps the surface alive after the lambda returns, while no body's
             // list holds it.
             static UnspecifiedSurface stray;
             b.faceList()->setSurface(&stray);
             return b;
         }},
        {"an edge without a partner",
         [] {
             Body b = makeCube();
             b.faceList()->edgeLoop()->removePartner();
             return b;
         }},
        {"partners with different smooth flags",
         [] {
             Body b = makeCube();
             // One use of the pair gets the flag and its partner does not, and that disagreement
             // is the damage.
             b.faceList()->edgeLoop()->setFlagOn(kApproxEdgeFlag);
             return b;
         }},
        {"a bridge edge between faces of different planes",
         [] {
             Body b = makeCube();
             Edge* e = b.faceList()->edgeLoop();
             // Both partners get the flag, so they agree with each other; what is wrong is that
             // the bottom and a side meet at a right angle.
             e->setFlagOn(kBridgeEdgeFlag);
             e->partner()->setFlagOn(kBridgeEdgeFlag);
             return b;
         }},
        {"an edge of zero length",
         [] {
             Body b = makeCube();
             Edge* e = b.faceList()->edgeLoop();
             // The new vertex has the same position as the edge's start, so one of the two pieces
             // has both ends at one point.
             e->split(new Vertex(e->point(), &b));
             return b;
         }},
        {"a non-planar face",
         [] {
             Body b = makeCube();
             Vertex* top = nthFace(b, 1)->edgeLoop()->vertex();
             // Three corners of the top stay at z = 1 and one rises to 1.1. The upright sides
             // contain the z direction, so they remain planar and only the top is bent.
             top->mPoint.z += 0.1;
             b.deleteFaceIntervalsAndPlanes();
             return b;
         }},
        {"a normal of no length",
         [] {
             Body b = makeCube();
             // A new entry has the normal (0, 0, 0). Its surface is put on the body's list and
             // given to a face that uses this vertex, so the missing length is not hidden behind
             // an unused or unlisted surface.
             VertexSurfaceData* d = new VertexSurfaceData();
             d->setSurface(new UnspecifiedSurface(&b));
             b.faceList()->setSurface(d->surface());
             b.vertexList()->setVertexSurfaceDataList(d);
             return b;
         }},
        {"an edge naming another face",
         [] {
             Body b = makeCube();
             b.faceList()->edgeLoop()->setFace(nthFace(b, 1));
             return b;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body body = c.make();
        const Verdict v = check(body);
        EXPECT_EQ(v.valid, 0);
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the report to open with these words.
        EXPECT_EQ(v.printed.rfind("\nBody ", 0), 0u) << v.printed;
        EXPECT_NE(v.printed.find("Face    count = "), std::string::npos);
    }
}

TEST(BodyIsValid, AnErrorOfACalledOperationFailsWithoutAReport) {
    // With a coarse tolerance a tetrahedron 1e-5 high passes every check of its own, but its
    // points lie within the tolerance of one plane, so its hull cannot be built.
    Body thin = Body::tetrahedron(Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0),
                                  Point3d(0.25, 0.25, 1e-5));
    // The height of 1e-5 is a tenth of this tolerance but a thousand times the ordinary 1e-8. The
    // setting is shared by all bodies, so it is put back straight after the test.
    setEpsAbs(1e-4);
    const Verdict v = check(thin);
    setEpsAbs(1e-8);
    EXPECT_EQ(v.valid, 0);
    EXPECT_EQ(v.printed, "");
    // The same body passes now, which shows that the tolerance alone caused the failure.
    EXPECT_EQ(check(thin).valid, 1) << "sound at the ordinary tolerance";
}

TEST(BodyIsValid, ALoopThatCannotBeWalkedFailsWithoutAReport) {
    // These cases damage a body handed to them instead of making one, because the test must record
    // the sound links beforehand.
    const struct {
        const char* name;
        std::function<void(Body&)> damage;
    } cases[] = {
        {"a null link", [](Body& b) { b.faceList()->edgeLoop()->next()->setNext(nullptr); }},
        {"a loop running into another face's loop",
         [](Body& b) { b.faceList()->edgeLoop()->setNext(nthFace(b, 1)->edgeLoop()); }},
        {"a use without a start vertex",
         [](Body& b) { b.faceList()->edgeLoop()->setVertex(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Body b = makeCube();
        struct Links {
            Edge* e;
            Edge* next;
            Vertex* vertex;
        };
        // The loop is recorded before the damage, while it can still be walked. The bottom's loop
        // is enough, since each case changes only a use in it.
        std::vector<Links> kept;
        for (Edge* e : fixtures::loop(b.faceList()))
            kept.push_back({e, e->next(), e->vertex()});
        c.damage(b);
        const Verdict v = check(b);
        // These must stay EXPECT: an ASSERT would leave the function before the mending, and the
        // broken body would then be destroyed.
        EXPECT_EQ(v.valid, 0);
        EXPECT_EQ(v.printed, "");
        for (const Links& l : kept) { // mended so that the body can be freed
            l.e->setNext(l.next);
            l.e->setVertex(l.vertex);
        }
    }
}

TEST(BodyIsValid, ATestStartedDuringAnotherAnswersOneAtOnce) {
    Body tetra = makeTetrahedron();
    // The body is damaged so that an answer of 1 inside the scope can come only from the guard and
    // not from a real test.
    tetra.faceList()->negate();
    Verdict nested;
    {
        // The guard lasts as long as this object, so the inner block ends it before the body is
        // tested again.
        internal::ValidityTestScope running;
        nested = check(tetra);
    }
    EXPECT_EQ(nested.valid, 1);
    EXPECT_EQ(nested.printed, "");
    // Outside the scope the same body gets its true answer, so the nested 1 was not remembered.
    EXPECT_EQ(check(tetra).valid, 0);
    EXPECT_FALSE(internal::isValidityTestRunning()) << "the guard is cleared on the way out";
}
