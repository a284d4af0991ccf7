// Coplanar merge: faces across bridge edges, spurs, collinear vertices, unused curves, the
// convex-face flag, and the walk that goes on from each change.
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "grid_top_box.h"
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using fixtures::loop;
using fixtures::makePolyhedron;
using fixtures::makeSplitTopBox;
using solidchecks::isConsistent;

namespace {

// The use of face f leaving corner point a towards point b.
Edge* useBetween(const Body& body, const Point3d& a, const Point3d& b) {
    // The direction counts: the partner of the wanted use runs from b to a and is not matched. The
    // first match in face order is returned, or null if there is none.
    for (Face* f = body.faceList(); f; f = f->next())
        for (Edge* e : loop(f))
            if (e->point().isEqual(a, gEpsAbsSqrd) && e->next()->point().isEqual(b, gEpsAbsSqrd))
                return e;
    return nullptr;
}

// The loops of the faces in list order, as their corner points from the head, and the vertex
// list: equal descriptions mean equal results.
std::string describe(const Body& body) {
    // Starting each loop at its head means that two bodies differ here even if only a head or the
    // order of a list differs. The face colour shows which face survived a merge.
    std::ostringstream s;
    for (Face* f = body.faceList(); f; f = f->next()) {
        s << "F" << f->color() << ":";
        for (Edge* e : loop(f))
            s << " (" << e->point().x << "," << e->point().y << "," << e->point().z << ")";
        s << "\n";
    }
    for (Vertex* v = body.vertexList(); v; v = v->next())
        s << "V(" << v->point().x << "," << v->point().y << "," << v->point().z << ")";
    return s.str();
}

// The grid-top box (see grid_top_box.h) as a body.
Body gridTopBox(int k, const std::vector<int>& order) {
    const gridfixtures::CornersAndFaces box = gridfixtures::gridTopBox(k, order);
    return makePolyhedron(box.corners, box.faces);
}

// The same clean-up as Body::mergeCoplanarEntities in its plain form: every change walks the
// loop again from its head. The reference for the results of the shorter walk. The counted
// member of each ring goes by address, which differs between two bodies, so the caller passes
// the members to count.
void mergeWithRestarts(Body& body, const std::set<Edge*>& counted) {
    // One high flag bit marks faces first and vertices later. It is cleared before each use, since
    // a leftover mark would delete an entity that should stay.
    const unsigned mark = 0x80000000u;
    // True only for a ring of two distinct uses; rim edges, which are their own partner, are thus
    // left alone.
    auto pair = [](const Edge* e) { return e->partner() != e && e->partner()->partner() == e; };
    body.setFaceFlags(eOff, mark);
    for (Face* f = body.faceList(); f; f = f->next()) {
        if (f->mFlags & mark)
            continue;
        for (bool changed = true; changed && f->edgeLoop();) {
            changed = false;
            for (Edge* e : loop(f)) {
                // Only the counted use of a ring starts a merge, which settles that its face f
                // stays and the other face g goes. The surfaces must be the same object or both
                // null, and the normals must point the same way.
                Face* g = e->partner()->face();
                if (e->isBridge() && counted.count(e) && g->surface() == f->surface() && g != f &&
                    pair(e) && g->plane().mNormal % f->plane().mNormal > 0.0) {
                    // The absorbed face is only marked, as the outer loop is still walking the
                    // face list. The inner loop must stop, because its list of edges was taken
                    // before the merge.
                    g->mFlags |= mark;
                    e->mergeLoopsSharingEdge();
                    changed = true;
                    break;
                }
            }
        }
    }
    body.deleteMarkedFaces(mark);
    // From here mIndex holds the number of uses leaving each vertex in all loops. The two later
    // passes rely on it: 1 means the tip of a spur, 2 a vertex between just two edges.
    for (Vertex* v = body.vertexList(); v; v = v->next()) {
        v->mIndex = 0;
        v->mFlags &= ~mark;
    }
    for (Face* f = body.faceList(); f; f = f->next())
        for (Edge* e : loop(f))
            e->vertex()->mIndex += 1;
    for (Face* f = body.faceList(); f; f = f->next()) {
        for (bool changed = true; changed;) {
            changed = false;
            for (Edge* e : loop(f)) {
                // At a spur's tip p arrives and e goes straight back, with no other use leaving
                // the vertex. The test e->next() != p spares a loop made of these two uses alone,
                // which would have nothing left to link.
                Edge* p = e->partner();
                if (e->vertex()->mIndex == 1 && p->face() == f && pair(e) && p->next() == e &&
                    e->next() != p) {
                    e->vertex()->mFlags |= mark;
                    p->prev()->setNext(e->next());
                    e->next()->setPrev(p->prev());
                    // The head may be one of the two uses about to be deleted, so it moves to one
                    // that stays.
                    f->setEdgeLoop(e->next());
                    // The foot of the spur loses the use p. If its count drops to 1 it is a tip
                    // itself, and the next walk removes it, so a chain goes edge by edge from its
                    // end.
                    p->vertex()->mIndex -= 1;
                    delete e;
                    delete p;
                    changed = true;
                    break;
                }
            }
        }
    }
    for (Face* f = body.faceList(); f; f = f->next()) {
        for (bool changed = true; changed;) {
            changed = false;
            for (Edge* e : loop(f)) {
                // Around the vertex of e, r arrives and e leaves on this side, while p arrives and
                // q leaves on the other. The vertex may go only if r and q are the same edge and
                // both sides agree in colour and curve.
                Edge* r = e->prev();
                Edge* p = e->partner();
                Edge* q = p->next();
                // Parallel alone would also accept an edge that doubles back, so the dot product
                // must be positive as well.
                const Vector3d dr = e->point() - r->point(), de = e->vector();
                if (e->vertex()->mIndex == 2 && q->face() == p->face() &&
                    r->color() == e->color() && p->color() == q->color() &&
                    r->curve() == e->curve() && p->curve() == q->curve() && pair(e) && pair(r) &&
                    r->partner() == q && dr.isParallel(de) && dr % de > 0.0) {
                    e->vertex()->mFlags |= mark;
                    e->merge();
                    changed = true;
                    break;
                }
            }
        }
    }
    // Vertices are deleted last, in one go, after both passes have marked theirs.
    body.deleteMarkedVertices(mark);
}

TEST(CoplanarMerge, SplitTopOfABoxBecomesOneFaceAndLosesTheSplitVertices) {
    Body body = makeSplitTopBox();
    body.setFaceFlags(eOn, kConvexFaceFlag);
    // The convex flag is set by hand on each face, so the test below shows that the merge keeps
    // it.
    body.setAEFAndBEFFlags();
    body.mergeCoplanarEntities();
    ASSERT_TRUE(isConsistent(body));
    EXPECT_EQ(body.faceCount(), 6);
    EXPECT_EQ(body.vertexCount(), 8);
    // edgeCount() counts uses: 12 edges with two uses each make 24.
    EXPECT_EQ(body.edgeCount(), 24);
    EXPECT_NEAR(body.volume(), 2.0, 1e-12);
    for (Face* f = body.faceList(); f; f = f->next()) {
        EXPECT_EQ(f->edgeCount(), 4);
        EXPECT_TRUE(f->mFlags & kConvexFaceFlag) << "a rectangle stays convex";
    }
}

// Two unit squares side by side in z = 0, sharing the edge x = 1, marked as a bridge.
struct SheetCase {
    const char* name;
    // The two surface fields below index the list {none, A, B} built in the test, so equal numbers
    // mean the same surface object.
    bool reversed;  // the second square faces down
    int firstSurf;  // 0 none, 1 surface A
    int secondSurf; // 0 none, 1 surface A, 2 surface B
    int facesAfter;
};

// Test lists show the case by its name.
using casenames::operator<<;

class CoplanarMergeSheet : public ::testing::TestWithParam<SheetCase> {};

// The squares merge only if their surfaces match and both face the same way. The bridge flag is
// set by hand on both uses, so surfaces and normals alone decide.
TEST_P(CoplanarMergeSheet, MergesOnlySameSurfaceAndOrientation) {
    const SheetCase& c = GetParam();
    std::vector<Point3d> pts{Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0),
                             Point3d(0, 1, 0), Point3d(2, 0, 0), Point3d(2, 1, 0)};
    Body body = makePolyhedron(
        pts,
        {{0, 1, 2, 3}, c.reversed ? std::vector<int>{1, 2, 5, 4} : std::vector<int>{1, 4, 5, 2}});
    Face* first = body.faceList();
    Face* second = first->next();
    Edge* e = nullptr;
    Edge* p = nullptr;
    for (Edge* x : loop(first))
        if (x->point().isEqual(pts[1], gEpsAbsSqrd) &&
            x->next()->point().isEqual(pts[2], gEpsAbsSqrd))
            e = x;
    // The second square's use of the shared edge starts at (1,1) when it faces up, and at (1,0)
    // when it is reversed.
    for (Edge* x : loop(second))
        if (x->point().isEqual(pts[c.reversed ? 1 : 2], gEpsAbsSqrd))
            p = x;
    // In the reversed case neither use runs against the other, so they are not paired by opposite
    // direction and must be joined here.
    if (c.reversed)
        e->addPartner(p); // both uses run from (1,0) to (1,1)
    ASSERT_NE(e, p);
    e->setFlagOn(kBridgeEdgeFlag);
    p->setFlagOn(kBridgeEdgeFlag);
    Surface* a = new UnspecifiedSurface(&body);
    Surface* b = new UnspecifiedSurface(&body);
    Surface* pick[] = {nullptr, a, b};
    first->setSurface(pick[c.firstSurf]);
    second->setSurface(pick[c.secondSurf]);
    body.mergeCoplanarEntities();
    ASSERT_TRUE(isConsistent(body, false));
    EXPECT_EQ(body.faceCount(), c.facesAfter);
    // Two squares have 8 uses, and a merge removes the two of the shared edge, leaving 6. The
    // vertices (1,0) and (1,1) stay although their edges are collinear, because the rim edges have
    // no partner.
    EXPECT_EQ(body.edgeCount(), c.facesAfter == 1 ? 6 : 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoplanarMergeSheet,
                         ::testing::Values(SheetCase{"NoSurfaces", false, 0, 0, 1},
                                           SheetCase{"OppositeNormals", true, 0, 0, 2},
                                           SheetCase{"SameSurface", false, 1, 1, 1},
                                           SheetCase{"DifferentSurfaces", false, 1, 2, 2},
                                           SheetCase{"OnlyOneWithSurface", false, 1, 0, 2}),
                         casenames::ByName());

struct SpurCase {
    const char* name;
    std::vector<Point3d> points;
    std::vector<int> corners; // the one face's loop, spur included
    int verticesAfter;
};

// Test lists show the case by its name.
class CoplanarMergeSpur : public ::testing::TestWithParam<SpurCase> {};

// The spur lies inside a single face, so both of its uses belong to one loop; removing it must
// leave the plain square.
TEST_P(CoplanarMergeSpur, SpurAndItsTipVertexGo) {
    const SpurCase& c = GetParam();
    Body body = makePolyhedron(c.points, {c.corners});
    // Pair the spur's two uses (the same corners both ways within the face).
    std::vector<Edge*> uses = loop(body.faceList());
    // Two uses match when each starts where the other ends. Asking for a->partner() == a keeps a
    // pair from being joined a second time from its other use.
    for (Edge* a : uses)
        for (Edge* b : uses)
            if (a != b && a->vertex() == b->next()->vertex() &&
                b->vertex() == a->next()->vertex() && a->partner() == a)
                a->addPartner(b);
    body.mergeCoplanarEntities();
    ASSERT_TRUE(isConsistent(body, false));
    EXPECT_EQ(body.faceList()->edgeCount(), 4);
    EXPECT_EQ(body.vertexCount(), c.verticesAfter);
}

// A square and two inner points for the spurs. Cases that use only point 4 still carry point 5 as
// a vertex without edges.
const std::vector<Point3d> kSquareAndInside{Point3d(0, 0, 0), Point3d(2, 0, 0),
                                            Point3d(2, 2, 0), Point3d(0, 2, 0),
                                            Point3d(1, 1, 0), Point3d(1.5, 1.2, 0)};

INSTANTIATE_TEST_SUITE_P(
    Cases, CoplanarMergeSpur,
    ::testing::Values(SpurCase{"OneEdge", kSquareAndInside, {0, 4, 0, 1, 2, 3}, 5},
                      SpurCase{"ChainOfTwo", kSquareAndInside, {1, 2, 3, 0, 4, 5, 4, 0}, 4},
                      SpurCase{"AtTheHead", kSquareAndInside, {4, 0, 1, 2, 3, 0}, 5}),
    casenames::ByName());

// The face {3, 4} has just two uses, which become partners. Taking the spur away leaves no loop,
// so the face itself has to go and only the triangle remains.
TEST(CoplanarMerge, FaceThatIsNothingButASpurIsDeleted) {
    Body body = makePolyhedron(
        {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(3, 0, 0), Point3d(3, 1, 0)},
        {{3, 4}, {0, 1, 2}});
    Face* spur = body.faceList();
    std::vector<Edge*> uses = loop(spur);
    uses[0]->addPartner(uses[1]);
    body.mergeCoplanarEntities();
    EXPECT_EQ(body.faceCount(), 1);
    EXPECT_TRUE(isConsistent(body, false));
}

// A unit cube with a vertex in the middle of its edge from (0,0,0) to (1,0,0), shared by the
// bottom and front faces.
Body cubeWithEdgeMidpoint() {
    // The midpoint is index 8 and stands in both loops at that edge, so exactly two uses leave it,
    // one for each face.
    return makePolyhedron(
        {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0), Point3d(0, 1, 0), Point3d(0, 0, 1),
         Point3d(1, 0, 1), Point3d(1, 1, 1), Point3d(0, 1, 1), Point3d(0.5, 0, 0)},
        {{0, 3, 2, 1, 8}, {4, 5, 6, 7}, {0, 8, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
}

struct CollinearCase {
    const char* name;
    int recolourBothUses; // colour 7 on both uses of the edge from the midpoint to (1,0,0)
    int recolourOneUse;   // colour 7 on the bottom face's use of that edge only
    int curveOnRing;      // a curve on both uses of that edge
    int verticesAfter;
};

// Test lists show the case by its name.
class CoplanarMergeCollinear : public ::testing::TestWithParam<CollinearCase> {};

TEST_P(CoplanarMergeCollinear, VertexGoesOnlyBetweenEdgesOfEqualColourAndCurve) {
    const CollinearCase& c = GetParam();
    Body body = cubeWithEdgeMidpoint();
    // The loops run 0, 8, 1 in front and 1, 8, 0 at the bottom, so the use from the midpoint to
    // (1,0,0) is the front face's; the search the other way round makes the test independent of
    // that.
    Edge* e = useBetween(body, Point3d(0.5, 0, 0), Point3d(1, 0, 0));
    if (!e)
        e = useBetween(body, Point3d(1, 0, 0), Point3d(0.5, 0, 0));
    ASSERT_NE(e, nullptr);
    if (c.recolourBothUses)
        e->setColor(7, 1);
    if (c.recolourOneUse) {
        // The bottom face is the first in the list, so the use is taken from that side whichever
        // one was found.
        Edge* bottomUse = e->face() == body.faceList() ? e : e->partner();
        bottomUse->setColor(7, 0);
    }
    if (c.curveOnRing)
        e->setCurve(new UnspecifiedCurve(&body), 1);
    body.mergeCoplanarEntities();
    ASSERT_TRUE(isConsistent(body));
    EXPECT_EQ(body.vertexCount(), c.verticesAfter);
    // A curve still carried by an edge must survive the clean-up of unused curves, so the count
    // equals the number set.
    EXPECT_EQ(body.curveCount(), c.curveOnRing);
    EXPECT_NEAR(body.volume(), 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoplanarMergeCollinear,
                         ::testing::Values(CollinearCase{"SameColourNoCurve", 0, 0, 0, 8},
                                           CollinearCase{"OtherColourOnBothUses", 1, 0, 0, 9},
                                           CollinearCase{"OtherColourOnOneSide", 0, 1, 0, 9},
                                           CollinearCase{"CurveOnOneEdge", 0, 0, 1, 9}),
                         casenames::ByName());

// With no faces there are no edges to use the curves, so both go. The interval flag is set by hand
// first, so finding it off shows that the body was marked modified.
TEST(CoplanarMerge, BodyWithoutFacesLosesItsCurvesAndIsMarkedModified) {
    Body body;
    new UnspecifiedCurve(&body);
    new CircleCurve(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 8, &body);
    body.mFlags |= kIntervalValidFlag;
    body.mergeCoplanarEntities();
    EXPECT_EQ(body.curveCount(), 0);
    EXPECT_FALSE(body.mFlags & kIntervalValidFlag);
}

struct ConvexCase {
    const char* name;
    std::vector<Point3d> points;
    std::vector<std::vector<int>> faces;
    bool convexAfter;
};

// Test lists show the case by its name.
class CoplanarMergeConvexFlag : public ::testing::TestWithParam<ConvexCase> {};

// Each face starts with the convex flag, right for both parts, so the result depends on the shape
// of the merged loop alone.
TEST_P(CoplanarMergeConvexFlag, AbsorbingFaceKeepsTheFlagOnlyWhenStillConvex) {
    const ConvexCase& c = GetParam();
    Body body = makePolyhedron(c.points, c.faces);
    body.setFaceFlags(eOn, kConvexFaceFlag);
    body.setAEFAndBEFFlags();
    body.mergeCoplanarEntities();
    ASSERT_EQ(body.faceCount(), 1);
    EXPECT_EQ(bool(body.faceList()->mFlags & kConvexFaceFlag), c.convexAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoplanarMergeConvexFlag,
    ::testing::Values(ConvexCase{"TwoSquaresMakeARectangle",
                                 {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0),
                                  Point3d(0, 1, 0), Point3d(2, 0, 0), Point3d(2, 1, 0)},
                                 {{0, 1, 2, 3}, {1, 4, 5, 2}},
                                 true},
                      ConvexCase{"SquareAndRectangleMakeAnL",
                                 {Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(1, 1, 0),
                                  Point3d(0, 1, 0), Point3d(2, 0, 0), Point3d(2, 2, 0),
                                  Point3d(1, 2, 0)},
                                 {{0, 1, 2, 3}, {1, 4, 5, 6, 2}},
                                 false}),
    casenames::ByName());

// The 64 cells of the top must merge into one face, and the vertices left along its rim must go
// too, until only a box with 8 corners remains.
TEST(CoplanarMerge, GridTopOfABoxBecomesASingleFace) {
    const int k = 8;
    std::vector<int> order(k * k);
    for (int i = 0; i < k * k; ++i)
        order[i] = i;
    Body body = gridTopBox(k, order);
    body.setAEFAndBEFFlags();
    body.mergeCoplanarEntities();
    ASSERT_TRUE(isConsistent(body));
    EXPECT_EQ(body.faceCount(), 6);
    EXPECT_EQ(body.vertexCount(), 8);
    EXPECT_EQ(body.edgeCount(), 24);
    EXPECT_NEAR(body.volume(), double(k * k), 1e-9);
}

// Each round cleans up two equal bodies, one by the method under test and one by the plain walk
// above, and compares their descriptions. The grid size k runs from 2 to 14, and the fixed seed
// repeats the same random numbers.
TEST(CoplanarMerge, WalkFromEachChangeGivesTheResultOfWalksFromTheHead) {
    std::mt19937 random(12345);
    for (int round = 0; round < 80; ++round) {
        const int k = 2 + round % 13;
        std::vector<int> order(k * k);
        for (int i = 0; i < k * k; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        Body ours = gridTopBox(k, order);
        Body reference = gridTopBox(k, order);
        // Some edges in other colours keep some of the vertices between collinear edges.
        std::vector<Face*> of = fixtures::faces(ours), rf = fixtures::faces(reference);
        // Each random number is drawn once and applied to both bodies. Drawing separately for each
        // would make them differ before the merge.
        for (size_t f = 0; f < of.size(); ++f) {
            // Faces in their own colours show which face goes on after each merge.
            const Color c = Color(1 + random() % 50);
            of[f]->setColor(c, 0, 0);
            rf[f]->setColor(c, 0, 0);
            std::vector<Edge*> oe = loop(of[f]), re = loop(rf[f]);
            for (size_t i = 0; i < oe.size(); ++i)
                if (random() % 7 == 0) {
                    oe[i]->setColor(3, 1);
                    re[i]->setColor(3, 1);
                }
        }
        ours.setAEFAndBEFFlags();
        reference.setAEFAndBEFFlags();
        // Both bodies list faces and edges in the same order, so position i in a loop finds the
        // matching use. This must come after the flags are set and before either merge, which
        // deletes edges.
        std::set<Edge*> counted;
        for (size_t f = 0; f < of.size(); ++f) {
            std::vector<Edge*> oe = loop(of[f]), re = loop(rf[f]);
            for (size_t i = 0; i < oe.size(); ++i)
                if (oe[i]->isEulerEdge())
                    counted.insert(re[i]);
        }
        ours.mergeCoplanarEntities();
        mergeWithRestarts(reference, counted);
        ASSERT_TRUE(isConsistent(ours)) << "round " << round;
        // Equal text means the same faces survived in the same order, with the same heads, corners
        // and vertices.
        ASSERT_EQ(describe(ours), describe(reference)) << "round " << round;
    }
}

// Which of the two uses of a bridge edge the merge walks across follows the geometry, not
// where the heap put the uses: the same operation after other work of the process, which
// leaves the heap's free blocks in another order, saves the same bytes.
TEST(CoplanarMerge, ResultDoesNotDependOnWhereTheHeapPutTheEntities) {
    struct Case {
        const char* name;
        std::function<Body()> a, b;
        BoolOperType type;
    };
    const Case cases[] = {
        {"boxes side by side", [] { return fixtures::makeBox(Point3d(0, 0, 0), Point3d(1, 1, 1)); },
         [] { return fixtures::makeBox(Point3d(0.5, 0.5, 0), Point3d(1.5, 1.5, 1)); }, eUnion},
        {"L-prism and box", [] { return fixtures::makeLPrism(0, 1); },
         [] { return fixtures::makeBox(Point3d(0.5, -0.5, 0), Point3d(1.5, 0.5, 1)); }, eUnion},
        {"box minus a box through its top",
         [] { return fixtures::makeBox(Point3d(0, 0, 0), Point3d(2, 2, 1)); },
         [] { return fixtures::makeBox(Point3d(0.5, 0.5, 0.5), Point3d(1.5, 3, 1)); }, eDifference},
        {"cylinders on one plane",
         [] { return Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0, 12); },
         [] { return Body::cylinder(Line3d(Point3d(1, 0, 0), Vector3d(0, 0, 1)), 1.0, 12); },
         eUnion},
    };
    for (const Case& c : cases) {
        Body a = c.a(), b = c.b();
        const std::vector<unsigned char> quiet = fixtures::saved(a.boolOper(b, c.type));
        for (int round = 1; round <= 3; ++round) {
            // Other work first: bodies made, and every second one freed again.
            std::vector<Body> other;
            for (int i = 0; i < 40 * round; ++i)
                other.push_back(fixtures::makeBox(Point3d(i, 0, 0), Point3d(i + 1, 1, 1)));
            for (size_t i = 0; i < other.size(); i += 2)
                other[i].init(1);
            Body x = c.a(), y = c.b();
            EXPECT_EQ(fixtures::saved(x.boolOper(y, c.type)), quiet) << c.name << " " << round;
        }
    }
}

} // namespace
