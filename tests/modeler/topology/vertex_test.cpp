// Vertices: normals kept per surface, the walk around a vertex, transforms and the dump.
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

namespace {
// A four-sided pyramid with apex (0,0,1) over the square (+-1, +-1, 0); faces: base, then the
// four sides, all sides on one unspecified surface.
Body makePyramid() {
    Body b = makePolyhedron({Point3d(-1, -1, 0), Point3d(1, -1, 0), Point3d(1, 1, 0),
                             Point3d(-1, 1, 0), Point3d(0, 0, 1)},
                            {{0, 3, 2, 1}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}});
    Surface* s = new UnspecifiedSurface(&b);
    std::vector<Face*> f = faces(b);
    for (size_t i = 1; i < f.size(); ++i)
        f[i]->setSurface(s);
    return b;
}

Edge* useLeaving(const Face* f, const Point3d& p) {
    for (Edge* e : loop(f))
        if (e->point().distSqrd(p) < 1e-20)
            return e;
    return nullptr;
}
} // namespace

TEST(VertexNormals, OneEntryPerSurfaceNewOnesInFront) {
    Body prism = makeCylinderPrism(8);
    std::vector<Face*> f = faces(prism);
    // Two side faces that meet at the vertex (1, 0, 0).
    Edge* a = nullptr;
    Edge* b = nullptr;
    for (size_t i = 1; i + 1 < f.size() && !b; ++i)
        if (Edge* e = useLeaving(f[i], Point3d(1, 0, 0)))
            (a ? b : a) = e;
    ASSERT_TRUE(a && b);
    Vertex* v = a->vertex();
    VertexSurfaceData* d = v->vertexSurfaceData(a);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(v->vertexSurfaceData(b), d);
    EXPECT_TRUE(d->normal().isEqual(Vector3d(1, 0, 0), 1e-20));
    // A planar face gives no entry; another surface's face adds one in front.
    Edge* bottomUse = useLeaving(f.back(), Point3d(1, 0, 0));
    EXPECT_EQ(v->vertexSurfaceData(bottomUse), nullptr);
    Surface* other = new UnspecifiedSurface(&prism);
    f.back()->setSurface(other);
    VertexSurfaceData* second = v->vertexSurfaceData(bottomUse);
    EXPECT_EQ(v->vertexSurfaceDataList(), second);
    EXPECT_EQ(second->next(), d);
    EXPECT_EQ(second->surface(), other);
}

TEST(VertexNormals, ASphereNormalPointsFromTheCentreAlsoOnANegatedBody) {
    Body cube = makeCube();
    Surface* sphere = new SphereSurface(Point3d(0.5, 0.5, 0.5), 0.8660254037844386, 8, &cube);
    for (Face* f : faces(cube))
        f->setSurface(sphere);
    cube.negate();
    Edge* e = loop(cube.faceList())[0];
    VertexSurfaceData d(e);
    const Vector3d expected = (e->point() - Point3d(0.5, 0.5, 0.5)).normalize();
    EXPECT_TRUE(d.normal().isEqual(expected, 1e-20));
    // The use's normal is turned to the side its face faces (inward on the negated body).
    EXPECT_LT(e->vertexNormal() % expected, 0);
}

TEST(VertexNormals, AnUnspecifiedSurfaceAveragesTheFaceNormalsAroundTheApex) {
    Body pyramid = makePyramid();
    Edge* atApex = useLeaving(faces(pyramid)[1], Point3d(0, 0, 1));
    ASSERT_NE(atApex, nullptr);
    const Vector3d n = VertexSurfaceData(atApex).normal();
    EXPECT_TRUE(n.isEqual(Vector3d(0, 0, 1), 1e-20));
    // At a base corner only the two side faces there contribute, equally.
    Edge* atCorner = useLeaving(faces(pyramid)[1], Point3d(1, -1, 0));
    const Vector3d c = VertexSurfaceData(atCorner).normal();
    EXPECT_NEAR(c.x, -c.y, 1e-12);
    EXPECT_NEAR(c.length(), 1, 1e-12);
}

TEST(VertexNormals, EvaluatingTheBodyMakesEntriesOnlyWhereFacesAreCurved) {
    Body pyramid = makePyramid();
    pyramid.evaluateVertexSurfaceData();
    for (Vertex* v : vertices(pyramid)) {
        ASSERT_NE(v->vertexSurfaceDataList(), nullptr);
        EXPECT_EQ(v->vertexSurfaceDataList()->next(), nullptr);
    }
    pyramid.deleteVertexSurfaceData();
    for (Vertex* v : vertices(pyramid))
        EXPECT_EQ(v->vertexSurfaceDataList(), nullptr);
}

TEST(VertexWalk, ACubeCornerHasThreeUsesLeavingIt) {
    Body cube = makeCube();
    Edge* e = cube.faceList()->edgeLoop();
    Darray around;
    around.add(e); // previous content is discarded
    around.add(e);
    getAllConnectedEdgesSharingVertex(e, around);
    ASSERT_EQ(around.length(), 3);
    EXPECT_EQ(around[0], e);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<Edge*>(around[i])->vertex(), e->vertex());
    EXPECT_NE(around[1], around[2]);
}

TEST(VertexWalk, AnUnpairedEdgeListsItselfOnceThenWhatItsPredecessorReaches) {
    // Two triangles sharing the edge 0-1 and no other; the turn stops at the unpaired uses.
    Body b =
        makePolyhedron({Point3d(0, 0, 0), Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, -1, 0)},
                       {{0, 1, 2}, {1, 0, 3}});
    Edge* open = loop(faces(b)[0])[0]; // 0 -> 1; its predecessor 2 -> 0 has no partner
    Darray around;
    getAllConnectedEdgesSharingVertex(open, around);
    EXPECT_EQ(around.length(), 1);
    Edge* other = loop(faces(b)[1])[1]; // 0 -> 3
    getAllConnectedEdgesSharingVertex(other, around);
    ASSERT_EQ(around.length(), 2);
    EXPECT_EQ(around[0], other);
    EXPECT_EQ(around[1], open);
}

TEST(VertexTransform, NonUniformScalingLeavesTheNormalsUnnormalised) {
    Body prism = makeCylinderPrism(8);
    prism.evaluateVertexSurfaceData();
    Vertex* v = nullptr;
    for (Vertex* w : vertices(prism))
        if (w->point().distSqrd(Point3d(1, 0, 0)) < 1e-20)
            v = w;
    ASSERT_NE(v, nullptr);
    v->transform(Transf3d::scaling(Point3d(0, 0, 0), Vector3d(3, 1, 1)));
    EXPECT_TRUE(v->point().isEqual(Point3d(3, 0, 0), 1e-20));
    EXPECT_NEAR(v->vertexSurfaceDataList()->normal().length(), 3, 1e-12);
    v->modified();
    EXPECT_EQ(v->vertexSurfaceDataList(), nullptr);
}

TEST(VertexDump, VertexAndNormalLinesUseTheFixedFormats) {
    Vertex v(Point3d(1, -2.5, 1000), nullptr);
    v.mIndex = 3;
    EXPECT_EQ(captured([&](FILE* f) { v.print(f); }),
              "Vertex[ 3]    =    1.000    -2.500  1000.000\n");
    VertexSurfaceData d;
    EXPECT_EQ(captured([&](FILE* f) { d.print(f); }),
              "VertexSurfaceData =    0.000     0.000     0.000\n");
}
