// Edge uses: construction, rings, queries, split and merge, loop joins, make-edge and the loop
// builders.
#include <cmath>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {
// The start points of a loop, from its head.
std::vector<Point3d> starts(const Face* f) {
    std::vector<Point3d> r;
    for (Edge* e : loop(f))
        r.push_back(e->point());
    return r;
}

// The limit is on the squared distance, so points closer than 1e-10 count as the same.
bool samePoint(const Point3d& a, const Point3d& b) {
    return a.distSqrd(b) < 1e-20;
}
} // namespace

TEST(EdgeConstruction, EdgesMadeOneAfterTheOtherRunInCreationOrderAndTheLastIsHead) {
    Body b;
    Vertex* v[3] = {new Vertex(Point3d(0, 0, 0), &b), new Vertex(Point3d(1, 0, 0), &b),
                    new Vertex(Point3d(0, 1, 0), &b)};
    Face* f = new Face(&b);
    Edge* e0 = new Edge(v[0], f, nullptr, nullptr, nullptr);
    // The first edge of a face closes on itself, so next() is never null even in a loop of one.
    EXPECT_EQ(f->edgeLoop(), e0);
    EXPECT_EQ(e0->next(), e0);
    // With a null predecessor the new edge goes in after the current head and becomes the head
    // itself; e2 names its predecessor e1 and lands in the same kind of place.
    Edge* e1 = new Edge(v[1], f, nullptr, nullptr, nullptr);
    Edge* e2 = new Edge(v[2], f, e1, nullptr, nullptr);
    EXPECT_EQ(f->edgeLoop(), e2);
    EXPECT_EQ(e0->next(), e1);
    EXPECT_EQ(e1->next(), e2);
    EXPECT_EQ(e2->next(), e0);
    EXPECT_EQ(e0->prev(), e2);
    EXPECT_EQ(e2->face(), f);
    EXPECT_EQ(e0->color(), gDefaultColor);
    // An edge without a partner is a ring of one, so walking partner() needs no null check.
    EXPECT_EQ(e0->partner(), e0);
}

TEST(EdgeRings, AddingAMemberOrNullChangesNothingAndHasPartnerIncludesItself) {
    Edge a, b, c;
    EXPECT_EQ(a.hasPartner(&a), 1);
    EXPECT_EQ(a.hasPartner(nullptr), 0);
    a.addPartner(&b);
    a.addPartner(&c);
    EXPECT_TRUE(a.hasPartner(&b) && a.hasPartner(&c) && b.hasPartner(&c));
    // b is already in the ring, and linking it a second time could break the circle apart; the
    // count of three shows that it stays whole.
    a.addPartner(&b);
    a.addPartner(nullptr);
    int members = 1;
    for (Edge* m = a.partner(); m != &a; m = m->partner())
        ++members;
    EXPECT_EQ(members, 3);
    b.removePartner();
    // A removed member becomes a ring of its own, and the two that remain close up around the gap.
    EXPECT_EQ(b.partner(), &b);
    EXPECT_TRUE(a.hasPartner(&c));
    EXPECT_FALSE(a.hasPartner(&b));
}

TEST(EdgeQueries, CubeEdgesAreManifoldConvexRightAngles) {
    Body cube = makeCube();
    int euler = 0;
    for (Face* f : faces(cube))
        for (Edge* e : loop(f)) {
            EXPECT_TRUE(e->isManifold());
            // The angle is measured through the solid, so a convex box edge gives pi/2 and the
            // concave edge of the L-block below gives 3pi/2.
            EXPECT_NEAR(e->angleBetweenFaces(), kHalfPi, 1e-12);
            EXPECT_TRUE(e->angleBetweenFacesIsConvex());
            EXPECT_FALSE(e->angleBetweenFacesIsConcave());
            EXPECT_FALSE(e->angleBetweenFacesIsStraight());
            // This angle is measured on the outside of the loop: a square corner with pi/2 inside
            // the face gives 2pi - pi/2 = 3pi/2.
            EXPECT_NEAR(e->angleBetweenEdges(), 1.5 * kPi, 1e-12);
            // Of the two uses of an edge just one counts as the Euler edge, so the sum over 24
            // uses is the number of edges, 12.
            euler += e->isEulerEdge();
            EXPECT_EQ(e->nextSkipBridge(), e->next());
            EXPECT_EQ(e->prevSkipBridge(), e->prev());
        }
    EXPECT_EQ(euler, 12);
}

TEST(EdgeQueries, TheInnerEdgeOfAnLBlockIsConcave) {
    // An L-shaped prism: the profile (0,0) (2,0) (2,1) (1,1) (1,2) (0,2) extruded by 1 in z.
    Body l;
    const Point3d profile[6] = {Point3d(0, 0, 0), Point3d(2, 0, 0), Point3d(2, 1, 0),
                                Point3d(1, 1, 0), Point3d(1, 2, 0), Point3d(0, 2, 0)};
    Edge* out[6];
    Face* base = new Face(profile, 6, 2, 0, &l, out);
    base->lift(Transf3d::translation(Vector3d(0, 0, 1)), 0, &l);
    ASSERT_TRUE(isConsistent(l));
    // The side edge at the re-entrant corner (1,1) is the side faces' shared vertical edge.
    int concave = 0;
    for (Face* f : faces(l))
        for (Edge* e : loop(f))
            if (e->angleBetweenFacesIsConcave()) {
                ++concave;
                EXPECT_NEAR(e->angleBetweenFaces(), 1.5 * kPi, 1e-12);
                EXPECT_NEAR(e->point().x, 1, 1e-12);
                EXPECT_NEAR(e->point().y, 1, 1e-12);
            }
    // One vertical edge is concave, and the loop meets it once from each of its two side faces.
    EXPECT_EQ(concave, 2);
    // The lifted face is the top; its turning angle at the re-entrant corner is pi/2.
    for (Edge* e : loop(base))
        if (samePoint(e->point(), Point3d(1, 1, 1))) {
            // The inside angle of the face is 3pi/2 at this corner, which leaves pi/2 on the
            // outside.
            EXPECT_NEAR(e->angleBetweenEdges(), kHalfPi, 1e-12);
        }
}

TEST(EdgeQueries, VectorsNormalsAndLinesFollowTheLoop) {
    Body cube = makeCube();
    Edge* e = cube.faceList()->edgeLoop(); // bottom face, (0,0,0) -> (0,1,0)
    EXPECT_TRUE(e->vector().isEqual(Vector3d(0, 1, 0), 1e-20));
    EXPECT_TRUE(e->unitVector().isEqual(Vector3d(0, 1, 0), 1e-20));
    // The direction is the face normal crossed with the edge vector: (0,0,-1) x (0,1,0) = (1,0,0).
    EXPECT_TRUE(e->normal().isEqual(Vector3d(1, 0, 0), 1e-20)); // into the face
    EXPECT_TRUE(e->plane().mNormal.isEqual(Vector3d(0, 0, -1), 1e-20));
    EXPECT_TRUE(e->line().mVector.isEqual(Vector3d(0, 1, 0), 1e-20));
    EXPECT_TRUE(e->vertexNormal().isEqual(Vector3d(0, 0, -1), 1e-20));
    Edge loose;
    // An edge without a face has no plane to work from and answers with the null vector.
    EXPECT_TRUE(loose.normal().isExactNull());
}

TEST(EdgeSplit, SplittingAManifoldEdgePairsTheHalvesAndMergeUndoesIt) {
    Body cube = makeCube();
    Edge* ab = cube.faceList()->edgeLoop();
    Edge* ba = ab->partner();
    Face* f1 = ab->face();
    Face* f2 = ba->face();
    // The heads are kept to show that splitting inserts the new uses without moving the start of
    // either loop.
    Edge* head1 = f1->edgeLoop();
    Edge* head2 = f2->edgeLoop();
    Vertex* a = ab->vertex();
    Vertex* b = ba->vertex();
    Vertex* v = new Vertex(Point3d(0, 0.5, 0), &cube);
    // In f1 the use a-b becomes ab (a to v) and vb (v to b); in f2 the use b-a becomes ba (b to v)
    // and va (v to a). Partners must run in opposite directions over the same half, so ab pairs
    // with va, and vb with ba. Two uses are added: 24 + 2 = 26.
    ab->split(v);
    Edge* vb = ab->next();
    Edge* va = ba->next();
    EXPECT_EQ(vb->vertex(), v);
    EXPECT_EQ(vb->next()->vertex(), b);
    EXPECT_EQ(va->vertex(), v);
    EXPECT_EQ(va->next()->vertex(), a);
    EXPECT_EQ(ab->partner(), va);
    EXPECT_EQ(vb->partner(), ba);
    EXPECT_EQ(f1->edgeLoop(), head1);
    EXPECT_EQ(f2->edgeLoop(), head2);
    EXPECT_EQ(cube.edgeCount(), 26);
    EXPECT_TRUE(isConsistent(cube));

    // Merging at v deletes the uses ending at v (ab and va) and stretches the others.
    vb->merge();
    EXPECT_EQ(cube.edgeCount(), 24);
    EXPECT_EQ(vb->vertex(), a);
    EXPECT_EQ(vb->next()->vertex(), b);
    EXPECT_EQ(vb->partner(), ba);
    EXPECT_EQ(ba->next()->vertex(), a);
    EXPECT_TRUE(vb->isManifold());
    // The split vertex is the caller's to delete.
    v->setFlagOn(1u << 30);
    cube.deleteMarkedVertices(1u << 30);
    EXPECT_TRUE(isConsistent(cube));
}

TEST(EdgeSplit, ANullVertexIsRefused) {
    Body cube = makeCube();
    EXPECT_EQ(thrownBy([&] { cube.faceList()->edgeLoop()->split(nullptr); }), eVertexPointerIsNull);
    // The refusal comes before any change, so both loops still have their original uses.
    EXPECT_EQ(cube.edgeCount(), 24);
}

TEST(EdgeSplit, ARingOfThreeUsesSplitsIntoTwoRingsOfThree) {
    Body b;
    Vertex* p = new Vertex(Point3d(0, 0, 0), &b);
    Vertex* q = new Vertex(Point3d(1, 0, 0), &b);
    Vertex* r1 = new Vertex(Point3d(0, 1, 0), &b);
    Vertex* r2 = new Vertex(Point3d(0, -1, 0), &b);
    Vertex* r3 = new Vertex(Point3d(0, 0, 1), &b);
    Vertex* t1[3] = {p, q, r1};
    Vertex* t2[3] = {q, p, r2};
    Vertex* t3[3] = {p, q, r3};
    Edge *o1[3], *o2[3], *o3[3];
    // Three triangles share the edge from p to q. The first and the third run from p to q and the
    // second from q to p, so the ring mixes directions.
    new Face(t1, nullptr, nullptr, 3, 0, 0, &b, o1);
    Edge* partners2[3] = {o1[0], nullptr, nullptr};
    new Face(t2, nullptr, partners2, 3, 0, 0, &b, o2);
    Edge* partners3[3] = {o1[0], nullptr, nullptr};
    new Face(t3, nullptr, partners3, 3, 0, 0, &b, o3);
    Vertex* v = new Vertex(Point3d(0.5, 0, 0), &b);
    o1[0]->split(v);
    // The first ring covers the half from p to v and the second the half from v to q. Each must
    // hold one use from every triangle.
    for (Edge* first : {o1[0], o1[0]->next()}) {
        int members = 1;
        for (Edge* m = first->partner(); m != first; m = m->partner())
            ++members;
        EXPECT_EQ(members, 3);
    }
    EXPECT_TRUE(o1[0]->hasPartner(o3[0]));
    // The second triangle runs the other way, so its use on the half near p is the new one after
    // o2[0], not o2[0] itself.
    EXPECT_TRUE(o1[0]->hasPartner(o2[0]->next()));
    EXPECT_TRUE(isConsistent(b, false));
}

TEST(EdgeLoops, JoiningTwoFacesAcrossAnEdgeLeavesOneLoopAndAnEmptyFace) {
    Body b = makePolyhedron({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(2, 0, 0), Point3d(2, 1, 0),
                             Point3d(1, 1, 0), Point3d(0, 1, 0)},
                            {{0, 1, 4, 5}, {1, 2, 3, 4}});
    std::vector<Face*> f = faces(b);
    Edge* shared = loop(f[0])[1]; // 1 -> 4, the head is 0 -> 1
    // A cached interval is put in place so that its removal by the join can be seen.
    f[0]->interval();
    // The head is set to the edge that is about to vanish, the case in which a join could leave
    // the face with a dangling head.
    f[0]->setEdgeLoop(shared);
    shared->mergeLoopsSharingEdge();
    EXPECT_EQ(f[1]->edgeLoop(), nullptr);
    EXPECT_EQ(f[0]->mpInterval, nullptr);
    std::vector<Point3d> s = starts(f[0]);
    // Two loops of four lose the two uses of the shared edge: 4 + 4 - 2 = 6.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_TRUE(samePoint(s[0], Point3d(0, 0, 0))); // the head moved to the predecessor
    EXPECT_TRUE(samePoint(s[1], Point3d(1, 0, 0)));
    EXPECT_TRUE(samePoint(s[2], Point3d(2, 0, 0)));
    EXPECT_TRUE(samePoint(s[5], Point3d(0, 1, 0)));
    for (Edge* e : loop(f[0]))
        EXPECT_EQ(e->face(), f[0]);
    // The emptied face stays in the body's list, so it has to be marked and deleted separately.
    f[1]->setFlagOn(1u << 30);
    b.deleteMarkedFaces(1u << 30);
    EXPECT_TRUE(isConsistent(b, false));
}

TEST(EdgeLoops, ABridgePairJoinsAHoleIntoTheOuterLoop) {
    Body b;
    const Point3d outer[4] = {Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(4, 4, 0),
                              Point3d(0, 4, 0)};
    // The hole runs clockwise while the outer loop runs counter-clockwise, so its area is
    // subtracted once both are one loop.
    const Point3d inner[4] = {Point3d(1, 1, 0), Point3d(1, 3, 0), Point3d(3, 3, 0),
                              Point3d(3, 1, 0)};
    Edge *eo[4], *ei[4];
    Face* face = new Face(outer, 4, 0, 0, &b, eo);
    Face* hole = new Face(inner, 4, 0, 0, &b, ei);
    eo[0]->mergeLoopsAddBridgeEdge(ei[0]);
    // Four outer uses, four inner uses and the two uses of the bridge.
    EXPECT_EQ(face->edgeCount(), 10);
    Edge* b2 = eo[3]->next();
    EXPECT_TRUE(b2->isBridge());
    EXPECT_EQ(b2->next(), ei[0]);
    Edge* b1 = ei[3]->next();
    EXPECT_TRUE(b1->isBridge());
    // The joined loop runs eo[0] to eo[3], b2, ei[0] to ei[3], b1 and back to eo[0].
    EXPECT_EQ(b1->next(), eo[0]);
    EXPECT_EQ(b1->partner(), b2);
    EXPECT_EQ(eo[0]->nextSkipBridge(), eo[1]);
    // After eo[3] comes the bridge use b2. Its partner b1 is followed by eo[0], so skipping the
    // bridge stays on the outer boundary and passes over the hole.
    EXPECT_EQ(eo[3]->nextSkipBridge(), eo[0]);
    for (Edge* e : loop(face))
        EXPECT_EQ(e->face(), face);
    // The outer square has area 16 and the hole 4. The bridge is walked once each way and adds
    // nothing.
    EXPECT_NEAR(face->area(), 12, 1e-12);
    // The edges of the hole now belong to the joined loop, so the head is cleared to keep the
    // deletion of this face away from them.
    hole->setEdgeLoop(nullptr);
    hole->setFlagOn(1u << 30);
    b.deleteMarkedFaces(1u << 30);
    EXPECT_TRUE(isConsistent(b, false));
}

TEST(EdgeEuler, MakeEdgeOnEmptyFacesGivesTwoTwoEdgeLoopsWithOnePartnerPair) {
    Body b;
    Vertex* p = new Vertex(Point3d(0, 0, 0), &b);
    Vertex* q = new Vertex(Point3d(1, 0, 0), &b);
    Face* fa = new Face(&b);
    Face* fb = new Face(&b);
    // Each face gets a loop of two uses, one from p to q and one back. Of these four, u in fa and
    // its opposite w in fb are paired; the two return uses stay partnerless.
    Edge* u = me(fa, fb, p, q);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(fa->edgeCount(), 2);
    EXPECT_EQ(fb->edgeCount(), 2);
    EXPECT_EQ(u->vertex(), p);
    EXPECT_EQ(u->next()->vertex(), q);
    // The head is the return use and not u itself.
    EXPECT_EQ(fa->edgeLoop(), u->next());
    Edge* w = u->partner();
    EXPECT_EQ(w->face(), fb);
    EXPECT_EQ(w->vertex(), q);
    EXPECT_EQ(w->partner(), u);
    EXPECT_EQ(u->next()->partner(), u->next());
    EXPECT_EQ(w->next()->partner(), w->next());

    // The same call again finds the uses and makes nothing.
    EXPECT_EQ(me(fa, fb, p, q), u);
    EXPECT_EQ(b.edgeCount(), 4);
}

TEST(EdgeEuler, MakeEdgeIntoOneFaceBuildsASpur) {
    Body b;
    Vertex* p = new Vertex(Point3d(0, 0, 0), &b);
    Vertex* q = new Vertex(Point3d(1, 0, 0), &b);
    Vertex* r = new Vertex(Point3d(0, 1, 0), &b);
    Face* f = new Face(&b);
    me(f, f, p, q);
    Edge* u = me(f, f, q, r);
    // The first call leaves the loop p, q. The second hangs an edge on q, so the walk is p, q, r,
    // q: out along both edges and back again, with four uses.
    EXPECT_EQ(u->vertex(), q);
    EXPECT_EQ(u->next()->vertex(), r);
    EXPECT_EQ(u->next()->next()->vertex(), q);
    EXPECT_EQ(f->edgeCount(), 4);
    EXPECT_TRUE(isConsistent(b, false));
}

TEST(EdgeLoopBuilders, ACircleOfRadiusTwoInFourStepsStartsOnTheFrameXAxis) {
    Body b;
    Face* f = new Face(&b);
    const Circle3d c(Line3d(Point3d(1, 1, 1), Vector3d(0, 0, 1)), 2.0);
    Edge* first = makeEdgeLoop(c, 0, 4, f, nullptr, &b);
    EXPECT_EQ(f->edgeLoop(), first);
    EXPECT_EQ(b.vertexCount(), 4);
    // The four edges share one curve object, which belongs to the body.
    ASSERT_EQ(b.curveCount(), 1);
    EXPECT_EQ(first->curve(), b.curveList());
    const Transf3d frame(c.mAxis);
    std::vector<Edge*> l = loop(f);
    ASSERT_EQ(l.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Step i stands at i * 90 degrees in the frame built from the circle's axis, at distance 2
        // from the centre; i = 0 gives the frame point (2,0,0).
        const Point3d expected =
            frame * Point3d(2 * std::cos(i * kHalfPi), 2 * std::sin(i * kHalfPi), 0);
        EXPECT_NEAR(l[i]->point().dist(expected), 0, 1e-12) << i;
        EXPECT_NEAR(l[i]->point().dist(Point3d(1, 1, 1)), 2, 1e-12);
    }
    EXPECT_GT(f->plane().mNormal.z, 0.99); // counter-clockwise about the normal
}

TEST(EdgeLoopBuilders, BadCirclesAreRefusedBeforeAnythingIsMade) {
    struct Case {
        Circle3d circle;
        int approx;
        ErrorCode code;
    } cases[] = {
        {Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 3,
         eApproximationMustBeAtLeastFour},
        {Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 0.0), 3, eCircleIsNotValid},
        {Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 0)), 1.0), 8, eCircleIsNotValid},
    };
    for (const Case& c : cases) {
        Body b;
        Face* f = new Face(&b);
        EXPECT_EQ(thrownBy([&] { makeEdgeLoop(c.circle, 0, c.approx, f, nullptr, &b); }), c.code);
        // A refused call must leave no stray vertices or curve in the body.
        EXPECT_EQ(b.vertexCount(), 0);
        EXPECT_EQ(b.curveCount(), 0);
        f->setFlagOn(1u << 30);
        b.deleteMarkedFaces(1u << 30);
    }
}

TEST(EdgeLoopBuilders, TypeOneRunsClockwiseAndTypeTwoFillsTheTwin) {
    Body b;
    Face* cw = new Face(&b);
    makeEdgeLoop(Circle3d(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), 1.0), 1, 6, cw, nullptr, &b);
    EXPECT_LT(cw->plane().mNormal.z, -0.99);

    Face* f = new Face(&b);
    Face* twin = new Face(&b);
    Edge* first =
        makeEdgeLoop(Circle3d(Line3d(Point3d(0, 0, 5), Vector3d(0, 0, 1)), 1.0), 2, 6, f, twin, &b);
    EXPECT_EQ(twin->edgeLoop(), first->partner());
    EXPECT_EQ(twin->edgeCount(), 6);
    for (Edge* e : loop(f)) {
        Edge* t = e->partner();
        EXPECT_EQ(t->face(), twin);
        // The twin use covers the same edge backwards: it starts where e ends, and its successor
        // starts where e starts.
        EXPECT_EQ(t->vertex(), e->next()->vertex());
        EXPECT_EQ(t->next()->vertex(), e->vertex());
        EXPECT_EQ(t->curve(), e->curve());
    }
    EXPECT_TRUE(isConsistent(b, false));
}

TEST(EdgeLoopBuilders, ArraysGiveVerticesCurvesAndPartners) {
    Body b;
    Vertex* v[3] = {new Vertex(Point3d(0, 0, 0), &b), new Vertex(Point3d(1, 0, 0), &b),
                    new Vertex(Point3d(0, 1, 0), &b)};
    Curve* c = new UnspecifiedCurve(&b);
    Curve* curves[3] = {c, nullptr, c};
    Face* f = new Face(&b);
    Edge* first = makeEdgeLoop(v, curves, nullptr, 3, 0, f, nullptr);
    EXPECT_EQ(first->vertex(), v[0]);
    EXPECT_EQ(first->curve(), c);
    // A null entry in the curve array gives an edge without a curve, and one curve may appear in
    // several entries.
    EXPECT_EQ(first->next()->curve(), nullptr);
    // A count of zero returns null before the face is needed, so a null face is accepted here.
    EXPECT_EQ(makeEdgeLoop(v, nullptr, nullptr, 0, 0, nullptr, nullptr), nullptr);
}

TEST(EdgeCircles, ACapEdgeOfACylinderPrismLiesOnItsFullCircle) {
    Body prism = makeCylinderPrism(8);
    Face* top = prism.faceList();
    for (Edge* e : loop(top)) {
        EXPECT_EQ(e->isOnCircle(), 1);
        // The question can be asked from either side of the edge, from the flat cap or from the
        // curved side face.
        EXPECT_EQ(e->partner()->isOnCircle(), 1);
        EXPECT_EQ(e->isOnFullCircle(), 1);
        const Circle3d c = e->circle();
        EXPECT_NEAR(c.mRadius, 1, 1e-12);
        EXPECT_TRUE(c.mAxis.mPoint.isEqual(Point3d(0, 0, 1), 1e-20));
        const Circle3d fromSide = e->partner()->circle();
        EXPECT_NEAR(fromSide.mRadius, 1, 1e-12);
    }
    // A side-to-side edge borders two curved faces: not on a circle, and its circle is null.
    Edge* side = loop(faces(prism)[1])[1];
    EXPECT_EQ(side->isOnCircle(), 0);
    // A radius of 0 marks the null circle, so callers can test the radius before using the result.
    EXPECT_EQ(side->circle().mRadius, 0);
}

TEST(EdgeCircles, ABrokenCapRingIsNotAFullCircle) {
    Body prism = makeCylinderPrism(8);
    // Without its surface this side face no longer counts as part of the cylinder, which breaks
    // the ring of neighbours around the cap.
    faces(prism)[1]->setSurface(nullptr);
    Edge* e = loop(prism.faceList())[4];
    EXPECT_EQ(e->isOnCircle(), 1);
    // The edge itself still borders a curved side face and lies on the circle; the full circle
    // fails because the whole ring around the cap has to agree.
    EXPECT_EQ(e->isOnFullCircle(), 0);
}

TEST(EdgeLoopBuilders, HeadsAreSetOnlyOnTheFacesGiven) {
    Body b;
    Vertex* v[3] = {new Vertex(Point3d(0, 0, 0), &b), new Vertex(Point3d(1, 0, 0), &b),
                    new Vertex(Point3d(0, 1, 0), &b)};
    // Without faces the edges still form a closed loop of their own.
    Edge* first = makeEdgeLoop(v, nullptr, nullptr, 3, 2, nullptr, nullptr);
    EXPECT_EQ(first->next()->next()->next(), first);
    EXPECT_EQ(first->face(), nullptr);
    Edge* twin = first->partner();
    EXPECT_NE(twin, first);
    EXPECT_EQ(twin->next()->next()->next(), twin);
    // The first loop starts from v[0] to v[1], so its twin use starts at v[1].
    EXPECT_EQ(twin->vertex(), v[1]);
    // The loops belong to no face, so the test frees them itself.
    for (Edge* start : {first, twin}) {
        // The start edge is deleted last, since the loop condition compares against it, and next()
        // is read before each edge goes.
        Edge* e = start->next();
        while (e != start) {
            Edge* n = e->next();
            delete e;
            e = n;
        }
        delete start;
    }
}

TEST(EdgeTopology, OperatorsThatCannotReachTheirBodyMakeEveryTriangleCacheStale) {
    Body cube = makeCube();
    cube.mpTriangleCache = new StandInCache();
    EXPECT_EQ(cube.mpTriangleCache->isCurrent(), 1);
    cube.faceList()->edgeLoop()->split(new Vertex(Point3d(0, 0.5, 0), &cube));
    // The cache is still attached after the split; it is no longer current, so users have to ask
    // isCurrent() before they rely on it.
    EXPECT_EQ(cube.mpTriangleCache->isCurrent(), 0);
    // A new cache is needed for the second half: the old one is already stale, so the check after
    // negate() would pass whatever negate() does.
    delete cube.mpTriangleCache;
    cube.mpTriangleCache = new StandInCache();
    cube.faceList()->negate();
    EXPECT_EQ(cube.mpTriangleCache->isCurrent(), 0);
}
