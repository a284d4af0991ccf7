// Body transforms, negation and colours.
#include <cmath>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {
// A cube whose faces all lie on one sphere through its corners, with the normals evaluated.
Body makeSphericalCube() {
    Body cube = makeCube();
    // Each corner lies 0.5 from the centre along each axis, so the radius is sqrt(3 * 0.25) =
    // sqrt(0.75).
    Surface* sphere = new SphereSurface(Point3d(0.5, 0.5, 0.5), std::sqrt(0.75), 8, &cube);
    for (Face* f : faces(cube))
        f->setSurface(sphere);
    // This has to follow the surface changes: a planar face gives a vertex no normal entry, so
    // evaluating the plain cube would leave none for the tests to examine.
    cube.evaluateVertexSurfaceData();
    return cube;
}

// The signed volume of a closed body by the divergence theorem over its face fans.
double volume(const Body& body) {
    // Sums six times the signed volume of the tetrahedra that join the origin to each fan
    // triangle. With counter-clockwise loops the sum is positive, with reversed loops negative, so
    // the tests read orientation as well as size from it.
    double v = 0;
    for (Face* f : faces(body)) {
        std::vector<Edge*> l = loop(f);
        // The fan starts at the loop's first point, so a square gives the triangles 0-1-2 and
        // 0-2-3. The loop must not be empty. Here % is the dot product and * the cross product.
        const Vector3d p0 = l[0]->point().toVector3d();
        for (size_t i = 1; i + 1 < l.size(); ++i)
            v += p0 % (l[i]->point().toVector3d() * l[i + 1]->point().toVector3d());
    }
    // For the unit cube the three faces through the origin add 0 and the other three add 2 each,
    // so 6 / 6 = 1.
    return v / 6;
}

} // namespace

TEST(BodyTransform, TranslateMovesEveryVertexAndKeepsTheSurface) {
    Body cube = makeSphericalCube();
    // Box and plane are computed beforehand; otherwise the checks that translate drops them would
    // pass without proving it.
    cube.interval();
    cube.faceList()->plane();
    cube.translate(Vector3d(1, 2, 3));
    EXPECT_FALSE(cube.isFlagOn(kIntervalValidFlag));
    // The member is read directly because plane() is the call that fills it.
    EXPECT_EQ(cube.faceList()->mpPlane, nullptr);
    ASSERT_EQ(cube.surfaceList()->type(), Surface::eSphere);
    EXPECT_TRUE(static_cast<SphereSurface*>(cube.surfaceList())
                    ->center()
                    .isEqual(Point3d(1.5, 2.5, 3.5), 1e-20));
    // The top corners move from z = 1 to 4, and the box is expected to reach 1e-7 beyond them.
    // Calling interval() computes the box anew, so the flag had to be checked earlier.
    EXPECT_DOUBLE_EQ(cube.interval().upper.z, 4 + 1e-7);
    EXPECT_TRUE(isConsistent(cube));
}

TEST(BodyTransform, TheExactIdentityChangesNothing) {
    Body cube = makeCube();
    // Filled caches serve as the witness here: a transform that did any work would drop them, as
    // translating does.
    cube.interval();
    cube.faceList()->plane();
    cube.transform(Transf3d());
    EXPECT_TRUE(cube.isFlagOn(kIntervalValidFlag));
    EXPECT_NE(cube.faceList()->mpPlane, nullptr);
}

TEST(BodyTransform, ScalingChecksItsFactorsFirst) {
    // All cases share this cube by reference, so a change made by any refused call would carry
    // through to the point check at the end.
    Body cube = makeCube();
    // Being positive or non-null is not enough: a factor of 1e-11 and an axis of length 1e-11 are
    // refused like zero ones, and a mirror plane needs a unit normal.
    const testcodes::ThrowCase cases[] = {
        {"zero", [&] { cube.scale(Point3d(0, 0, 0), 0.0); }, eScaleFactorMustBePositive},
        {"negative", [&] { cube.scale(Point3d(0, 0, 0), -1.0); }, eScaleFactorMustBePositive},
        {"tinyY", [&] { cube.scale(Point3d(0, 0, 0), Vector3d(1, 1e-11, 1)); },
         eScaleFactorMustBePositive},
        {"nullAxis", [&] { cube.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 0)), 1.0); },
         eBadAxis},
        {"tinyAxis", [&] { cube.stretch(Line3d(Point3d(0, 0, 0), Vector3d(1e-11, 0, 0))); },
         eBadAxis},
        {"longNormal", [&] { cube.mirror(Plane(Vector3d(0, 0, 2), 0)); }, eBadPlane},
    };
    for (const testcodes::ThrowCase& c : cases)
        EXPECT_EQ(thrownBy(c.run), c.code) << c.name;
    // Corner 6 lies away from the origin, so scaling by 0 or -1 about the origin would have moved
    // it.
    EXPECT_TRUE(vertices(cube)[6]->point().isEqual(Point3d(1, 1, 1), 1e-30));
}

TEST(BodyTransform, UniformScalingDoublesASphere) {
    Body cube = makeSphericalCube();
    cube.scale(Point3d(0, 0, 0), 2.0);
    ASSERT_EQ(cube.surfaceList()->type(), Surface::eSphere);
    EXPECT_NEAR(static_cast<SphereSurface*>(cube.surfaceList())->radius(), 2 * std::sqrt(0.75),
                1e-12);
    // Doubling all three axes multiplies the volume by 2 * 2 * 2 = 8.
    EXPECT_NEAR(volume(cube), 8, 1e-12);
}

TEST(BodyTransform, StretchingReplacesASphereAndRepointsFacesAndNormals) {
    Body cube = makeSphericalCube();
    // Kept for comparing addresses only; the stretch deletes the sphere, so the pointer must not
    // be followed afterwards.
    Surface* old = cube.surfaceList();
    // Unequal factors turn the sphere into an ellipsoid, which a centre and one radius cannot
    // describe, so a surface of unspecified kind takes its place.
    cube.scale(Point3d(0, 0, 0), Vector3d(1, 1, 2));
    ASSERT_EQ(cube.surfaceCount(), 1);
    Surface* now = cube.surfaceList();
    EXPECT_NE(now, old);
    EXPECT_EQ(now->type(), Surface::eUnspecified);
    for (Face* f : faces(cube))
        EXPECT_EQ(f->surface(), now);
    // No vertex normal is left on the deleted sphere.
    for (Vertex* v : vertices(cube))
        for (VertexSurfaceData* d = v->vertexSurfaceDataList(); d; d = d->next())
            EXPECT_EQ(d->surface(), now);
    EXPECT_TRUE(isConsistent(cube));
    EXPECT_NEAR(volume(cube), 2, 1e-12);
}

TEST(BodyTransform, StretchingACylinderAlongItsAxisKeepsItAndAcrossReplacesIt) {
    Body along = makeCylinderPrism(8);
    along.faceList()->edgeLoop()->curve();
    // Stretching along the axis leaves every cross-section a circle, so cylinder and circle keep
    // their kinds.
    along.stretch(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 3)));
    EXPECT_EQ(along.surfaceList()->type(), Surface::eCylinder);
    EXPECT_EQ(along.curveList()->type(), Curve::eCircle);
    Body across = makeCylinderPrism(8);
    // Across the axis the cross-sections become ellipses, so neither the cylinder nor its circle
    // can stay.
    across.stretch(Line3d(Point3d(0, 0, 0), Vector3d(3, 0, 0)));
    ASSERT_EQ(across.surfaceCount(), 1);
    ASSERT_EQ(across.curveCount(), 1);
    EXPECT_EQ(across.surfaceList()->type(), Surface::eUnspecified);
    EXPECT_EQ(across.curveList()->type(), Curve::eUnspecified);
    // An edge may have no curve, but one that has must name the replacement on the list.
    for (Face* f : faces(across))
        for (Edge* e : loop(f))
            if (e->curve()) {
                EXPECT_EQ(e->curve(), across.curveList());
            }
    EXPECT_TRUE(isConsistent(across));
}

TEST(BodyTransform, MirroringKeepsTheNegatedFlagAndReversesTheLoops) {
    for (unsigned flags : {0u, kNegatedFlag}) {
        Body cube = makeCube();
        // This sets the flag without reversing any loop, so the volume is 1 before mirroring in
        // both rounds.
        cube.setFlags(flags);
        Edge* head = cube.faceList()->edgeLoop();
        Vertex* secondStart = head->next()->vertex();
        cube.mpTriangleCache = new StandInCache();
        cube.mirror(Plane(Vector3d(1, 0, 0), 0));
        EXPECT_EQ(cube.flags() & kNegatedFlag, flags);
        EXPECT_EQ(cube.mpTriangleCache, nullptr);
        // If the head ran from A to B, the reversed head is the same object running from B to A,
        // and so starts where the second edge used to.
        EXPECT_EQ(head->vertex(), secondStart);
        // Reflecting the points alone would give -1; reversing the loops brings the sign back.
        EXPECT_NEAR(volume(cube), 1, 1e-12);
        EXPECT_TRUE(isConsistent(cube));
    }
}

TEST(BodyTransform, RotateAndAlignMoveTheBodyRigidly) {
    Body cube = makeCube();
    // Corner 1 starts at (1, 0, 0) and is followed through every step; each call works on the
    // result of the one before.
    cube.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), kHalfPi);
    EXPECT_TRUE(vertices(cube)[1]->point().isEqual(Point3d(0, 1, 0), 1e-20));
    // The origin goes to (5, 0, 0) and the y direction to x, so the corner one unit along y lands
    // at (6, 0, 0).
    cube.align(Point3d(0, 0, 0), Vector3d(0, 1, 0), Point3d(5, 0, 0), Vector3d(1, 0, 0));
    EXPECT_TRUE(vertices(cube)[1]->point().isEqual(Point3d(6, 0, 0), 1e-20));
    cube.align(Point3d(5, 0, 0), Point3d(6, 0, 0), Point3d(5, 1, 0), Point3d(0, 0, 0),
               Point3d(1, 0, 0), Point3d(0, 1, 0));
    EXPECT_TRUE(vertices(cube)[1]->point().isEqual(Point3d(1, 0, 0), 1e-20));
    // Both directions map to themselves, which leaves a plain shift by one along z.
    cube.align(Point3d(0, 0, 0), Vector3d(1, 0, 0), Vector3d(0, 1, 0), Point3d(0, 0, 1),
               Vector3d(1, 0, 0), Vector3d(0, 1, 0));
    EXPECT_TRUE(vertices(cube)[1]->point().isEqual(Point3d(1, 0, 1), 1e-20));
    // A volume of +1 after all four moves rules out a hidden scaling or reflection.
    EXPECT_NEAR(volume(cube), 1, 1e-12);
}

TEST(BodyNegation, NegatingTwiceRestoresEveryLoopAndTheFlag) {
    Body cube = makeCube();
    // Start vertices are recorded by address and in loop order, so the comparison at the end also
    // notices a loop that begins at a different vertex.
    std::vector<std::vector<Vertex*>> before;
    for (Face* f : faces(cube)) {
        std::vector<Vertex*> starts;
        for (Edge* e : loop(f))
            starts.push_back(e->vertex());
        before.push_back(starts);
    }
    cube.negate();
    EXPECT_TRUE(cube.isNegated());
    EXPECT_NEAR(volume(cube), -1, 1e-12);
    EXPECT_TRUE(isConsistent(cube));
    cube.negate();
    EXPECT_FALSE(cube.isNegated());
    size_t i = 0;
    for (Face* f : faces(cube)) {
        std::vector<Vertex*> starts;
        for (Edge* e : loop(f))
            starts.push_back(e->vertex());
        EXPECT_EQ(starts, before[i++]);
    }
}

TEST(BodyNegation, CachedPlanesStayWithReversedNormals) {
    Body cube = makeCube();
    Face* bottom = cube.faceList();
    // Everything kept on the face is filled in first, so the checks can tell what negation turns,
    // keeps and drops.
    bottom->plane();
    bottom->interval();
    bottom->setProjInterval(IntInterval3d());
    bottom->setFlagOn(kFrontFaceFlag);
    cube.negate();
    ASSERT_NE(bottom->mpPlane, nullptr);
    // The bottom's outward normal was (0, 0, -1). The box below survives because reversing a loop
    // moves no point.
    EXPECT_TRUE(bottom->mpPlane->mNormal.isEqual(Vector3d(0, 0, 1), 1e-20));
    EXPECT_NE(bottom->mpInterval, nullptr);
    EXPECT_EQ(bottom->mpProjInterval, nullptr);
    EXPECT_FALSE(bottom->isFlagOn(kFrontFaceFlag));
}

TEST(BodyColour, SetColorColoursEveryFaceAndEveryUse) {
    Body cube = makeCube();
    cube.setColor(3);
    for (Face* f : faces(cube)) {
        EXPECT_EQ(f->color(), 3);
        for (Edge* e : loop(f))
            EXPECT_EQ(e->color(), 3);
    }
}

TEST(FacePaint, PaintFloodsTheSmoothSideButNotTheCaps) {
    Body prism = makeCylinderPrism(8);
    prism.setAEFAndBEFFlags();
    std::vector<Face*> f = faces(prism);
    // Face 0 is the top cap and the last face the bottom cap, so 3 is one of the eight sides and
    // the loop from 1 to size - 2 visits exactly those.
    Face* side = f[3];
    side->paint(prism, 6, 0, 0);
    EXPECT_EQ(f.front()->color(), gDefaultColor);
    EXPECT_EQ(f.back()->color(), gDefaultColor);
    for (size_t i = 1; i + 1 < f.size(); ++i) {
        EXPECT_EQ(f[i]->color(), 6);
        EXPECT_TRUE(f[i]->isFlagOn(0x80000000u));
    }
    // The cap's edges are coloured where they border the painted side.
    for (Edge* e : loop(f.front()))
        EXPECT_EQ(e->color(), 6);

    Body again = makeCylinderPrism(8);
    again.setAEFAndBEFFlags();
    std::vector<Face*> g = faces(again);
    // With the third argument 1 instead of 0 the colour stays on the starting face. A new prism is
    // used because the first already carries the colour.
    g[3]->paint(again, 6, 1, 0);
    int painted = 0;
    for (Face* face : g)
        painted += face->color() == 6 ? 1 : 0;
    EXPECT_EQ(painted, 1);
}
