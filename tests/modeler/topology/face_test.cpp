// Faces: constructors, the plane fit and area, planarity, splitting, lifting and the dump.
#include <cmath>
#include <cstdio>
#include <string>
#include "dump_capture.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {
// A face on the points in a body of its own.
struct PointFace {
    // The face is built straight into the member body, so the pointer is good only while this
    // object lives, and nothing here deletes it. The type and split values go through unchanged: 0
    // keeps the input order, 1 turns the face round, 2 adds a twin, and a split of 1 lets a
    // non-planar loop be cut into triangles.
    explicit PointFace(std::vector<Point3d> pts, int type = 0, int split = 0) {
        face = new Face(pts.data(), int(pts.size()), type, split, &body, nullptr);
    }
    Body body;
    Face* face;
};
} // namespace

TEST(FacePlane, PlanesAndAreasOfSimpleLoops) {
    // The plane is the set of points where normal · p + d = 0, so the pentagon at z = 3 with
    // normal +z has d = -3. Its area is a 2 by 2 square plus a triangle of base 2 and height 1, so
    // 4 + 1 = 5. Reversing a loop flips the normal but leaves the area positive. Collinear points
    // give a zero normal, d and area rather than an error.
    struct Case {
        const char* name;
        std::vector<Point3d> points;
        Vector3d normal;
        double d, area;
    } cases[] = {
        {"unit square",
         {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)},
         Vector3d(0, 0, 1),
         0,
         1},
        {"reversed square",
         {Point3d(0, 1, 0), Point3d(1, 1, 0), Point3d(1, 0, 0), Point3d(0, 0, 0)},
         Vector3d(0, 0, -1),
         0,
         1},
        {"triangle",
         {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(0, 2, 0)},
         Vector3d(0, 0, 1),
         0,
         2},
        {"raised pentagon",
         {Point3d(0, 0, 3), Point3d(2, 0, 3), Point3d(2, 2, 3), Point3d(1, 3, 3), Point3d(0, 2, 3)},
         Vector3d(0, 0, 1),
         -3,
         5},
        {"collinear",
         {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(2, 0, 0), Point3d(3, 0, 0), Point3d(4, 0, 0)},
         Vector3d(0, 0, 0),
         0,
         0},
    };
    for (const Case& c : cases) {
        PointFace f(c.points);
        const Plane& pl = f.face->plane();
        EXPECT_TRUE(pl.mNormal.isEqual(c.normal, 1e-20)) << c.name;
        EXPECT_NEAR(pl.mD, c.d, 1e-12) << c.name;
        EXPECT_NEAR(f.face->area(), c.area, 1e-12) << c.name;
    }
}

TEST(FacePlane, ANonPlanarQuadFitsThroughTheMeanOfItsCorners) {
    PointFace f({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 1), Point3d(0, 1, 0)});
    // The mean of the corners is (0.5, 0.5, 0.25), because a single corner is raised by 1 and 1/4
    // = 0.25. No plane holds all four corners, so the fit is pinned down by this point instead.
    EXPECT_NEAR(f.face->plane().dist(Point3d(0.5, 0.5, 0.25)), 0, 1e-12);
}

TEST(FacePlane, ASmallFaceWithinTheToleranceOfAPlaneGetsAPlaneThatHoldsItsCorners) {
    // A face of area 0.095 and extent 1, one corner 5.8e-9 above y = 1 (the others on it):
    // its area vector tilts by 4e-8 and leaves corners 2e-8 off that plane, though y = 1
    // holds them all within the tolerance.
    const double up = 5.7735026918962584e-09;
    PointFace f({Point3d(1, 1, 0.90468625266779024),
                 Point3d(0.099833422420330845, 1 + up, 0.9950041710515285), Point3d(0, 1, 0),
                 Point3d(0, 1, 1), Point3d(1, 1, 1)});
    EXPECT_EQ(f.face->isPlanar(gEpsAbs), 1);
    // A unit normal tilted by t has y of about 1 - t*t/2, so this limit allows a tilt of roughly
    // 4.5e-8. The sign matters too: the corner order must give +y and not -y.
    EXPECT_GT(f.face->plane().mNormal.y, 1.0 - 1e-15);
    EXPECT_NEAR(f.face->area(), 0.0953, 1e-4);
    // One corner 6 tolerances off a square: the best plane leaves every corner 1.5 off.
    PointFace bent({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 6e-8), Point3d(0, 1, 0)});
    EXPECT_EQ(bent.face->isPlanar(gEpsAbs), 0);
}

TEST(FacePlane, IsPlanarTestsBothSidesOfThePlane) {
    // One corner 0.1 off a square puts the fitted plane about 0.1/4 = 0.025 from every corner,
    // alternately above and below, which is more than the 0.01 allowed.
    PointFace quad({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, -0.1)});
    EXPECT_EQ(quad.face->isPlanar(0.01), 0);
    // Below the plane by more than the tolerance fails as well as above it.
    PointFace pentagon({Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 2, 0), Point3d(1, 3, -0.1),
                        Point3d(0, 2, 0)});
    const Plane& pl = pentagon.face->plane();
    // The signed distance has to be negative here, which shows that the apex lies behind the
    // normal by more than the 0.01 tried next.
    EXPECT_LT(pl.dist(Point3d(1, 3, -0.1)), -0.01);
    EXPECT_EQ(pentagon.face->isPlanar(0.01), 0);
    EXPECT_EQ(pentagon.face->isPlanar(0.2), 1);
    // Collinear points have a zero normal and d = 0, so a distance worked out from that plane is 0
    // for every point. The face must still be reported as not planar, however large the tolerance.
    PointFace line({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(2, 0, 0)});
    EXPECT_EQ(line.face->isPlanar(1.0), 0);
}

TEST(FaceConstruction, PointsGiveVerticesInTheBodyAndOutGivesTheEdgesInInputOrder) {
    // Type 1 turns the normal round, yet the out array follows the input points for both types,
    // and the head of the loop is the edge of the first point. Callers can therefore index out by
    // point without knowing the type.
    for (int type : {0, 1}) {
        Body b;
        const Point3d pts[4] = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0),
                                Point3d(0, 1, 0)};
        // The constructor fills one entry per point, so the array needs room for all four.
        Edge* out[4];
        Face* f = new Face(pts, 4, type, 0, &b, out);
        EXPECT_EQ(b.vertexCount(), 4);
        EXPECT_EQ(b.faceList(), f);
        EXPECT_EQ(f->edgeLoop(), out[0]);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(out[i]->point().isEqual(pts[i], 1e-20)) << type << " " << i;
        EXPECT_NEAR(f->plane().mNormal.z, type == 0 ? 1 : -1, 1e-12);
    }
}

TEST(FaceConstruction, TypeTwoMakesATwinFacingTheOtherWay) {
    Body b;
    const Point3d pts[3] = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0)};
    // The constructor returns the face in input order, and its twin is the next face in the body's
    // list. Together the two close the body, although it encloses no volume.
    Face* f = new Face(pts, 3, 2, 0, &b, nullptr);
    ASSERT_EQ(b.faceCount(), 2);
    Face* twin = f->next();
    EXPECT_NEAR(twin->plane().mNormal.z, -1, 1e-12);
    EXPECT_TRUE(isConsistent(b));
}

TEST(FaceConstruction, ACountOfZeroIsRefusedAndLeavesTheBodyAsItWas) {
    Body b;
    const Point3d pts[1] = {Point3d(0, 0, 0)};
    for (int type : {0, 2}) {
        // When a constructor throws, C++ frees the memory but does not run the destructor of Face.
        // The count must therefore be refused before the face or its vertices are linked into the
        // body, or the body would keep pointers to freed memory.
        EXPECT_THROW(new Face(pts, 0, type, 0, &b, nullptr), ErrorCode);
        EXPECT_THROW(
            new Face(static_cast<Vertex**>(nullptr), nullptr, nullptr, -1, type, 0, &b, nullptr),
            ErrorCode);
    }
    EXPECT_EQ(b.faceCount(), 0);
    EXPECT_EQ(b.vertexCount(), 0);
}

TEST(FaceConstruction, ARejectedCircleLeavesNoTwinInTheBody) {
    Body b;
    EXPECT_EQ(thrownBy([&] {
                  // Three segments are one too few for a circle. Type 2 also asks for a twin, so
                  // the counts below check that neither face, nor any vertex or curve, is left
                  // behind by the failed call.
                  new Face(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 2, 3, &b);
              }),
              eApproximationMustBeAtLeastFour);
    EXPECT_EQ(b.faceCount(), 0);
    EXPECT_EQ(b.vertexCount(), 0);
    EXPECT_EQ(b.curveCount(), 0);
}

TEST(FaceConstruction, ACircleFaceWithTwinIsAClosedDisc) {
    Body b;
    Face* f = new Face(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 2, 12, &b);
    EXPECT_EQ(b.faceList(), f);
    EXPECT_EQ(b.faceCount(), 2);
    // Twelve segments give a loop of twelve edges, and the twin accounts for the second face.
    EXPECT_EQ(f->edgeCount(), 12);
    EXPECT_TRUE(isConsistent(b));
}

TEST(FaceSplitting, AFivePointFaceWithOnePointOffThePlaneBecomesAFanOfThree) {
    const std::vector<Point3d> pts = {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 2, 0.5),
                                      Point3d(1, 3, 0), Point3d(0, 2, 0)};
    // A fan over n points from the first one gives n - 2 triangles, here 5 - 2 = 3.
    PointFace split(pts, 0, 1);
    EXPECT_EQ(split.body.faceCount(), 3);
    for (Face* f : faces(split.body)) {
        EXPECT_EQ(f->edgeCount(), 3);
        // Each triangle must touch the first point, but which of its edges heads the loop is left
        // open, so all three positions are tried.
        EXPECT_TRUE(loop(f)[0]->point().isEqual(pts[0], 1e-20) ||
                    loop(f)[1]->point().isEqual(pts[0], 1e-20) ||
                    loop(f)[2]->point().isEqual(pts[0], 1e-20));
        // Three points have a plane unless they are collinear, so this also rules out degenerate
        // triangles.
        EXPECT_TRUE(f->isPlanar(1e-9));
    }
    EXPECT_TRUE(isConsistent(split.body, false));
    // Without the split flag the same points stay one face of five edges, even though they do not
    // lie in a plane.
    PointFace kept(pts, 0, 0);
    EXPECT_EQ(kept.body.faceCount(), 1);
    EXPECT_EQ(kept.face->edgeCount(), 5);
}

TEST(FaceSplitting, FourNonCoplanarPointsShareTheDiagonalFromTheFirstToTheThird) {
    for (int type : {0, 1}) {
        const std::vector<Point3d> pts = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 1),
                                          Point3d(0, 1, 0)};
        PointFace f(pts, type, 1);
        ASSERT_EQ(f.body.faceCount(), 2);
        // Each triangle holds its own half of the diagonal, marked as approximate, so one shared
        // diagonal is counted twice.
        int diagonals = 0;
        for (Face* face : faces(f.body))
            for (Edge* e : loop(face))
                if (e->isApprox()) {
                    ++diagonals;
                    // An edge stores its start point only; its end is the start of the next edge.
                    // The two halves run in opposite directions, so either order of the end points
                    // is accepted.
                    const Point3d a = e->point(), b = e->next()->point();
                    EXPECT_TRUE((a.isEqual(pts[0], 1e-20) && b.isEqual(pts[2], 1e-20)) ||
                                (a.isEqual(pts[2], 1e-20) && b.isEqual(pts[0], 1e-20)));
                    EXPECT_EQ(e->partner()->partner(), e);
                }
        EXPECT_EQ(diagonals, 2) << type;
    }
}

TEST(FaceSplitting, SplittingASquareGivesTwoTrianglesAndTheNewFaceComesFirst) {
    Body b;
    const Point3d pts[4] = {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0)};
    Edge* e[4];
    Face* f = new Face(pts, 4, 0, 0, &b, e);
    // The colour is set before the split so that the new face can be seen to take it over.
    f->setColor(7, 0, 0);
    // The old face keeps e[0] and e[1], closed by a new edge from point 2 back to point 0. The new
    // face gets e[2] and e[3], closed by the opposite edge from point 0 to point 2. Each new edge
    // becomes the head of its loop.
    Face* g = f->split(e[0], e[2], &b);
    EXPECT_EQ(b.faceList(), g);
    EXPECT_EQ(f->edgeCount(), 3);
    EXPECT_EQ(g->edgeCount(), 3);
    EXPECT_EQ(g->color(), 7);
    EXPECT_EQ(f->edgeLoop()->partner(), g->edgeLoop());
    EXPECT_EQ(f->edgeLoop()->next(), e[0]);
    EXPECT_EQ(g->edgeLoop()->next(), e[2]);
    // Two of these edges belonged to the old face, so their face pointers must have been moved as
    // well.
    for (Edge* x : loop(g))
        EXPECT_EQ(x->face(), g);
}

TEST(FaceLifting, LiftingACubeTopByOneGivesAClosedTenFaceBody) {
    Body cube = makeCube();
    Face* top = faces(cube)[1];
    // Lifting a square leaves the old rim in place and adds four vertices and four side walls: 8 +
    // 4 = 12 vertices and 6 + 4 = 10 faces. The lifted face itself moves from z = 1 to z = 2.
    top->lift(Transf3d::translation(Vector3d(0, 0, 1)), 0, &cube);
    top->modified();
    EXPECT_EQ(cube.faceCount(), 10);
    EXPECT_EQ(cube.vertexCount(), 12);
    EXPECT_TRUE(isConsistent(cube));
    for (Edge* e : loop(top))
        EXPECT_NEAR(e->point().z, 2, 1e-12);
    std::vector<Face*> f = faces(cube);
    // The side walls are put at the front of the face list, so the first four entries are the new
    // 1 by 1 squares.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i]->edgeCount(), 4);
        EXPECT_NEAR(f[i]->area(), 1, 1e-12);
    }
}

TEST(FaceLifting, AnInvalidTransformIsRefused) {
    Body cube = makeCube();
    // A scale of 0 along z flattens space and has no inverse. The refusal must come before any
    // wall or vertex is made, as the unchanged counts show.
    Transf3d flat = Transf3d::scaling(Point3d(0, 0, 0), Vector3d(1, 1, 0));
    EXPECT_THROW(faces(cube)[1]->lift(flat, 0, &cube), ErrorCode);
    EXPECT_EQ(cube.faceCount(), 6);
    EXPECT_EQ(cube.vertexCount(), 8);
}

TEST(FaceCaches, DeleteProjIntervalClearsTheFrontFlagEvenWithoutABox) {
    Face f;
    f.setFlagOn(kFrontFaceFlag | kConvexFaceFlag);
    f.deleteProjInterval();
    EXPECT_EQ(f.flags(), kConvexFaceFlag);
    // A box made from a single point has that point as its lower corner, hence y = 2.
    f.setProjInterval(IntInterval3d(IntPoint3d(1, 2, 3)));
    EXPECT_EQ(f.projInterval().lower.y, 2);
}

TEST(FaceLoops, AddAndRemoveEdgeKeepTheHeadOnTheLoop) {
    Body b;
    Vertex* v = new Vertex(Point3d(0, 0, 0), &b);
    Face* f = new Face(&b);
    Edge* a = new Edge();
    a->setVertex(v);
    // With no edge given to insert after, the added edge becomes the head. A lone edge is its own
    // successor, since the loop is circular.
    f->addEdge(a, nullptr);
    EXPECT_EQ(f->edgeLoop(), a);
    EXPECT_EQ(a->next(), a);
    Edge* c = new Edge();
    c->setVertex(v);
    f->addEdge(c, nullptr);
    EXPECT_EQ(f->edgeLoop(), c);
    EXPECT_EQ(f->edgeCount(), 2);
    // Removing the head must move it to an edge that is still in the loop, and the removed edge
    // loses its links to both loop and face. That cleared state is what lets a second removal be
    // harmless.
    f->removeEdge(c);
    EXPECT_EQ(f->edgeLoop(), a);
    EXPECT_EQ(c->next(), nullptr);
    EXPECT_EQ(c->face(), nullptr);
    f->removeEdge(c); // not in the face any more
    EXPECT_EQ(f->edgeCount(), 1);
    // Once removed, the edge belongs to no face, so the test has to free it.
    delete c;
}

TEST(FaceColour, SetColorReachesTheLoopAndOptionallyThePartners) {
    Body cube = makeCube();
    Face* f = cube.faceList();
    // The second argument extends the colour to the edges of the loop, the third to their partners
    // in the neighbouring faces.
    f->setColor(4, 1, 0);
    for (Edge* e : loop(f)) {
        EXPECT_EQ(e->color(), 4);
        EXPECT_EQ(e->partner()->color(), gDefaultColor);
    }
    f->setColor(5, 1, 1);
    for (Edge* e : loop(f))
        EXPECT_EQ(e->partner()->color(), 5);
    EXPECT_EQ(f->color(), 5);
}

TEST(FaceDump, APlanarFaceWithoutSurfacePrintsItsNumberAndItsEdges) {
    Body cube = makeCube();
    FILE* sink = fopen("/dev/null", "w");
    // The face dump prints entity numbers, so they have to be assigned by a full print before the
    // face is printed alone.
    cube.print(sink); // numbers every entity from 1
    fclose(sink);
    const std::string s = captured([&](FILE* f) { cube.faceList()->print(f); });
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s.rfind("Face[1]: ", 0), 0u);
    EXPECT_EQ(s.find("surface"), std::string::npos);
    EXPECT_EQ(s.find("not planar"), std::string::npos);
    EXPECT_NE(s.find("\n    Edge[ 1]: Vertex= 1  Partner="), std::string::npos);
    EXPECT_NE(s.find("    Edge[ 4]: Vertex= 2  Partner="), std::string::npos);
}

TEST(BodyDump, ACubePrintsItsCountsBoxMassVerticesAndFaces) {
    Body cube = makeCube();
    const std::string s = captured([&](FILE* f) { cube.print(f); });
    EXPECT_EQ(s.rfind("\nBody ", 0), 0u);
    // The text between "Body " and the colon is not checked. Edges are counted once per face, so
    // the cube has 6 * 4 = 24 of them rather than 12.
    const std::string expectedMiddle = ":\n\n"
                                       "Face    count =   6\n"
                                       "Edge    count =  24\n"
                                       "Vertex  count =   8\n"
                                       "Surface count =   0\n"
                                       "\n"
                                       "Interval.lower  =   -0.000    -0.000    -0.000\n"
                                       "Interval.upper  =    1.000     1.000     1.000\n"
                                       "\n"
                                       "Area          =    6.000\n"
                                       "Volume        =    1.000\n"
                                       "Centroid      =    0.500     0.500     0.500\n";
    EXPECT_NE(s.find(expectedMiddle), std::string::npos) << s;
    EXPECT_NE(s.find("\nVertex[ 1]    =    0.000     0.000     0.000\n"), std::string::npos);
    EXPECT_NE(s.find("\nVertex[ 8]    =    0.000     1.000     1.000\n\nFace[1]: "),
              std::string::npos);
    EXPECT_NE(s.find("Face[6]: "), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 2), "\n\n");
    Body empty;
    // The flag shows that the word Negative is printed even when the body has nothing else to
    // print.
    empty.setFlagOn(kNegatedFlag);
    const std::string e = captured([&](FILE* f) { empty.print(f); });
    EXPECT_NE(e.find(":  Negative    <The body is null>\n\n"), std::string::npos);
}
