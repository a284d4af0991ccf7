// Picking on the last hidden-line display: the vertex, edge, face and body under a view point,
// the nearest winning, and the points and apertures refused.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "draw/hidden_line_state.h"
#include "facetrix.h"
#include "polyline_recorder.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

void display(Body& list, const Transf3d& view = Transf3d::kTopView) {
    testsupport::PolylineRecorder r;
    list.hideDisplay(view, &r, 1, eNoImprove);
}

// The view point of a model point.
Point3d seen(const Point3d& p, const Transf3d& view = Transf3d::kTopView) {
    return view.project(p);
}

bool isFaceWithNormal(const Face* f, const Vector3d& n) {
    return f && (f->plane().mNormal - n).length() < 1e-9;
}

} // namespace

TEST(Picking, NeedsTheGridOfADisplay) {
    forgetDisplayGrid();
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    Body* owner = &box;
    const Point3d p(0.5, 0.5, 0);
    EXPECT_EQ(thrownBy([&] { box.pickVertex(p, 0.1, &owner); }), ePickingNotPossible);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(thrownBy([&] { box.pickEdge(p, 0.1, nullptr); }), ePickingNotPossible);
    EXPECT_EQ(thrownBy([&] { box.pickFace(p, 0.1, nullptr); }), ePickingNotPossible);
    EXPECT_EQ(thrownBy([&] { box.pickBody(p, 0.1); }), ePickingNotPossible);
    display(box);
    EXPECT_EQ(thrownBy([&] { box.pickBody(p, 0.1); }), eOk) << "a display gives the grid back";
}

TEST(Picking, PicksTheNearestVertexEdgeFaceAndBody) {
    Body low = Body::box(Point3d(0, 0, 0), Vector3d(4, 4, 1));
    Body high = Body::box(Point3d(1, 1, 2), Vector3d(2, 2, 1));
    low.setNext(&high);
    display(low);
    Body* owner = nullptr;

    // The top corner of the small box, not the one under it.
    Vertex* v = low.pickVertex(seen(Point3d(1.01, 1.01, 0)), 0.05, &owner);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(owner, &high);
    EXPECT_NEAR(v->point().z, 3, 1e-12);
    // A corner of the low box hidden under nothing, and nothing where no vertex is.
    v = low.pickVertex(seen(Point3d(4, 0, 0)), 0.05, &owner);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(owner, &low);
    EXPECT_NEAR(v->point().z, 1, 1e-12);
    EXPECT_EQ(low.pickVertex(seen(Point3d(2, 2, 0)), 0.05, &owner), nullptr);
    EXPECT_EQ(owner, nullptr);

    // The middle of the small box's top edge at y = 3, and a side of the low box.
    Edge* e = low.pickEdge(seen(Point3d(2, 3.01, 0)), 0.05, &owner);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(owner, &high);
    EXPECT_NEAR(e->vertex()->point().y, 3, 1e-12);
    EXPECT_NEAR(e->next()->vertex()->point().y, 3, 1e-12);
    EXPECT_NEAR(e->vertex()->point().z, 3, 1e-12);
    // A vertical edge (on the grid) through its horizontal distance.
    e = low.pickEdge(seen(Point3d(0.02, 2, 0)), 0.05, &owner);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(owner, &low);
    EXPECT_NEAR(e->vertex()->point().x, 0, 1e-12);
    EXPECT_EQ(low.pickEdge(seen(Point3d(0.5, 0.5, 0)), 0.05, &owner), nullptr);

    // Faces: the small box's top over the low box's top, which is picked beside it.
    Face* f = low.pickFace(seen(Point3d(2, 2, 0)), 0.05, &owner);
    EXPECT_EQ(owner, &high);
    EXPECT_TRUE(isFaceWithNormal(f, Vector3d(0, 0, 1)));
    f = low.pickFace(seen(Point3d(0.5, 0.5, 0)), 0.05, &owner);
    EXPECT_EQ(owner, &low);
    EXPECT_TRUE(isFaceWithNormal(f, Vector3d(0, 0, 1)));
    // A point on the small box's outline still picks it.
    EXPECT_EQ(low.pickBody(seen(Point3d(1, 2, 0)), 0.01), &high);
    EXPECT_EQ(low.pickBody(seen(Point3d(9, 9, 0)), 0.01), nullptr);
    // Picking from the second body walks only the rest of the list.
    EXPECT_EQ(high.pickBody(seen(Point3d(0.5, 0.5, 0)), 0.01), nullptr);
    low.setNext(nullptr);
}

TEST(Picking, CoincidentFacesGoToTheBodyFoundFirst) {
    Body a = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 1));
    Body b = Body::box(Point3d(0.5, 0.5, 0), Vector3d(1, 1, 1));
    for (Body* first : {&a, &b}) {
        Body* second = first == &a ? &b : &a;
        first->setNext(second);
        second->setNext(nullptr);
        display(*first);
        EXPECT_EQ(first->pickBody(seen(Point3d(1, 1, 0)), 0.01), first);
        first->setNext(nullptr);
    }
}

TEST(Picking, OnlyWhatTheLastDisplayPutOnTheGridIsPicked) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    display(box);
    // A vertex made since the display, whose grid point would lie right under the pick.
    Vertex* late = new Vertex(Point3d(0.5, 0.5, 5), &box);
    late->mGridPoint = viewToGrid(seen(Point3d(0.5, 0.5, 0)));
    late->mGridPoint.z = 2000000000;
    EXPECT_EQ(box.pickVertex(seen(Point3d(0.5, 0.5, 0)), 0.1, nullptr), nullptr);
    // A body not in the last display takes no part either.
    Body other = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    EXPECT_EQ(other.pickVertex(seen(Point3d(0, 0, 0)), 0.1, nullptr), nullptr);
    EXPECT_EQ(other.pickFace(seen(Point3d(0.5, 0.5, 0)), 0.1, nullptr), nullptr);
}

TEST(Picking, EveryVertexOfALargeDisplayIsOnTheGrid) {
    // Enough vertices that the record of the display's vertices must resolve many collisions.
    Body ball = Body::sphere(Point3d(0, 0, 0), 1, 48);
    display(ball, Transf3d::kIsometricView);
    int vertices = 0, picked = 0;
    for (Vertex* v = ball.vertexList(); v; v = v->next(), ++vertices)
        picked += ball.pickVertex(gridToView(v->mGridPoint), 0, nullptr) != nullptr;
    EXPECT_GT(vertices, 1000);
    EXPECT_EQ(picked, vertices);
}

TEST(Picking, NegativeOrUndefinedAperturesAndPointsAreRefused) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    display(box);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Point3d point;
        double aperture;
    } cases[] = {
        {"negative aperture", Point3d(0.5, 0.5, 0), -0.1},
        {"undefined aperture", Point3d(0.5, 0.5, 0), nan},
        {"undefined point", Point3d(0.5, nan, 0), 0.1},
    };
    for (const Case& c : cases) {
        Body* owner = &box;
        EXPECT_EQ(thrownBy([&] { box.pickVertex(c.point, c.aperture, &owner); }), eBadInput)
            << c.name;
        EXPECT_EQ(owner, nullptr) << c.name;
        EXPECT_EQ(thrownBy([&] { box.pickEdge(c.point, c.aperture, nullptr); }), eBadInput);
        EXPECT_EQ(thrownBy([&] { box.pickFace(c.point, c.aperture, nullptr); }), eBadInput);
        EXPECT_EQ(thrownBy([&] { box.pickBody(c.point, c.aperture); }), eBadInput);
    }
    // An aperture far below one grid unit still picks what lies exactly under the point.
    EXPECT_NE(box.pickVertex(seen(Point3d(1, 1, 1)), 0, nullptr), nullptr);
    EXPECT_NE(box.pickEdge(seen(Point3d(0.5, 1, 1)), 0, nullptr), nullptr);
}

TEST(Picking, PickSquaresBeyondTheGridFindWhatLiesOnIt) {
    // The unit box fills the grid of its display, so a few box widths beside it lie far
    // beyond the grid's range of int.
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    display(box);
    struct Case {
        const char* name;
        Point3d point;
        double aperture;
        bool vertex, edge, face;
    } cases[] = {
        {"beside the drawing", Point3d(5, 5, 0), 0.01, false, false, false},
        {"far beside it", Point3d(1e12, 0.5, 0), 0.1, false, false, false},
        {"far beside it, huge aperture", Point3d(-1e300, 0.5, 0), 1e200, false, false, false},
        // The square reaches from x = 0.4 to 9.6: the corners and side at x = 1 lie in it.
        {"beside it, reaching in", Point3d(5, 0.5, 0), 4.6, true, true, false},
        {"around the whole grid", Point3d(0.5, 0.5, 0), 1e9, true, true, true},
        {"around it from beside it", Point3d(7, 0.5, 0), 1e9, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body* owner = &box;
        Vertex* v = box.pickVertex(seen(c.point), c.aperture, &owner);
        EXPECT_EQ(v != nullptr, c.vertex);
        EXPECT_EQ(owner, c.vertex ? &box : nullptr);
        if (v) {
            EXPECT_NEAR(v->point().z, 1, 1e-12); // the nearest corner
        }
        owner = &box;
        Edge* e = box.pickEdge(seen(c.point), c.aperture, &owner);
        EXPECT_EQ(e != nullptr, c.edge);
        EXPECT_EQ(owner, c.edge ? &box : nullptr);
        if (e) {
            EXPECT_NEAR(e->vertex()->point().z, 1, 1e-12);
        }
        owner = &box;
        Face* f = box.pickFace(seen(c.point), c.aperture, &owner);
        EXPECT_EQ(f != nullptr, c.face);
        EXPECT_EQ(owner, c.face ? &box : nullptr);
        if (f) {
            EXPECT_TRUE(isFaceWithNormal(f, Vector3d(0, 0, 1)));
        }
        EXPECT_EQ(box.pickBody(seen(c.point), c.aperture), c.face ? &box : nullptr);
    }
}

TEST(Picking, AVertexHiddenBehindAFaceIsPickedWhenItIsTheNearestInTheSquare) {
    Body plate = Body::box(Point3d(-5, -5, 3), Vector3d(10, 10, 1));
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    plate.setNext(&box);
    display(plate);
    Body* owner = nullptr;
    Vertex* v = plate.pickVertex(seen(Point3d(1, 1, 0)), 0.05, &owner);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(owner, &box);
    EXPECT_NEAR(v->point().z, 1, 1e-12);
    // The face there is the plate's, which hides the box.
    EXPECT_EQ(plate.pickBody(seen(Point3d(1, 1, 0)), 0.05), &plate);
    // The box's edges were not drawn (hidden lines removed), so none is picked.
    EXPECT_EQ(plate.pickEdge(seen(Point3d(0.5, 1, 0)), 0.05, &owner), nullptr);
    plate.setNext(nullptr);
}
