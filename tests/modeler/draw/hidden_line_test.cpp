// Hidden-line display: the pieces drawn in every mode and view, the crossings that cut them,
// the errors, and the grid state left behind for picking.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include "draw/hidden_line_display.h"
#include "facetrix.h"
#include "thrown_code.h"
#include "polyline_recorder.h"
#include "case_names.h"

using namespace Facetrix;
using testcodes::thrownBy;
using testsupport::DrawnPiece;
using testsupport::PolylineRecorder;

namespace {

// Links the bodies into one display list, in the order given.
Body* chain(std::vector<Body*> bodies) {
    for (size_t k = 0; k < bodies.size(); ++k)
        bodies[k]->setNext(k + 1 < bodies.size() ? bodies[k + 1] : nullptr);
    return bodies.front();
}

PolylineRecorder draw(Body& list, const Transf3d& view, int viewCoords = 0) {
    PolylineRecorder r;
    list.hideDisplay(view, &r, viewCoords, eNoImprove);
    return r;
}

bool same(const Point3d& a, const Point3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const Vector3d& a, const Vector3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool ownedBy(const Edge* e, const Body& b) {
    for (Face* f = b.faceList(); f; f = f->next())
        if (e->face() == f)
            return true;
    return false;
}

int countOf(const PolylineRecorder& r, const Body& b, int visible) {
    int n = 0;
    for (const DrawnPiece& p : r.mPieces)
        n += p.visible == visible && ownedBy(p.edge, b);
    return n;
}

// Distance of p from the segment of the use's edge.
double offEdge(const Point3d& p, const Edge* e) {
    const Point3d a = e->point();
    const Vector3d d = e->vector();
    double t = ((p - a) % d) / (d % d);
    t = std::max(0.0, std::min(1.0, t));
    return (p - (a + d * t)).length();
}

const Transf3d kPerspectiveCorner(Transf3d::ePerspective, Point3d(9, 8, 7), Point3d(2, 1.5, 1),
                                  Vector3d(0, 0, 1));

struct ModeCase {
    const char* name;
    HiddenLinesDisplay mode;
    const Transf3d* view;
    int visible, hidden;
};

using casenames::operator<<;

class BoxModes : public ::testing::TestWithParam<ModeCase> {};

} // namespace

// A box seen from a corner shows three faces: nine edges visible, three behind them.
TEST_P(BoxModes, BoxGivesItsPieceCounts) {
    const ModeCase& c = GetParam();
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(4, 3, 2));
    box.setHiddenLineParams(c.mode, 0, 0);
    PolylineRecorder r = draw(box, *c.view);
    EXPECT_EQ(r.count(1), c.visible);
    EXPECT_EQ(r.count(0), c.hidden);
    EXPECT_EQ(r.mOtherShapes, 0);
    EXPECT_EQ(r.mArcs, 0);
    // Every geometric edge at most once, whole, from vertex to vertex.
    std::set<const Edge*> rings;
    for (const DrawnPiece& p : r.mPieces) {
        EXPECT_TRUE(rings.insert(std::min(p.edge, p.edge->partner())).second);
        EXPECT_TRUE(same(p.a, p.edge->point()));
        EXPECT_TRUE(same(p.b, p.edge->next()->point()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeAndView, BoxModes,
    ::testing::Values(
        ModeCase{"IsometricHiddenRemoved", eRemoveHiddenLines, &Transf3d::kIsometricView, 9, 0},
        ModeCase{"IsometricHiddenShown", eShowHiddenLines, &Transf3d::kIsometricView, 9, 3},
        ModeCase{"IsometricWireframe", eWireframe, &Transf3d::kIsometricView, 12, 0},
        ModeCase{"PerspectiveHiddenRemoved", eRemoveHiddenLines, &kPerspectiveCorner, 9, 0},
        ModeCase{"PerspectiveHiddenShown", eShowHiddenLines, &kPerspectiveCorner, 9, 3},
        ModeCase{"PerspectiveWireframe", eWireframe, &kPerspectiveCorner, 12, 0}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

// Seen along a face normal, the side faces are edge-on: only the near face is a front face,
// its four edges are visible, the other eight are drawn (hidden, whole) only on request.
TEST(HiddenLineDisplay, CubeFaceOnShowsItsNearFace) {
    for (HiddenLinesDisplay mode : {eRemoveHiddenLines, eShowHiddenLines}) {
        Body cube = Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
        cube.setHiddenLineParams(mode, 0, 0);
        PolylineRecorder r = draw(cube, Transf3d::kFrontView);
        EXPECT_EQ(r.count(1), 4);
        EXPECT_EQ(r.count(0), mode == eShowHiddenLines ? 8 : 0);
        int front = 0;
        for (Face* f = cube.faceList(); f; f = f->next()) {
            EXPECT_EQ(f->isFlagOn(kFrontFaceFlag) != 0, f->mpProjInterval != nullptr);
            if (f->isFlagOn(kFrontFaceFlag)) {
                ++front;
                EXPECT_GT(f->plane().mNormal.x, 0.99);
                EXPECT_EQ(f->projInterval().lower.y, -kGridHalfRange);
                EXPECT_EQ(f->projInterval().upper.y, kGridHalfRange);
            }
        }
        EXPECT_EQ(front, 1);
        // The displayed flags mark exactly what was drawn.
        int displayedUses = 0, displayedVertices = 0;
        for (Face* f = cube.faceList(); f; f = f->next()) {
            Edge* e = f->edgeLoop();
            do {
                displayedUses += e->isFlagOn(kDisplayedEdgeFlag) != 0;
                e = e->next();
            } while (e != f->edgeLoop());
        }
        for (Vertex* v = cube.vertexList(); v; v = v->next())
            displayedVertices += v->isFlagOn(kDisplayedVertexFlag) != 0;
        EXPECT_EQ(displayedUses, mode == eShowHiddenLines ? 24 : 8);
        EXPECT_EQ(displayedVertices, mode == eShowHiddenLines ? 8 : 4);
    }
}

// A long thin box behind a cube, seen from above: its two long top edges pass behind the
// cube's outline and are cut there into visible, hidden and visible pieces.
class BehindTheCube : public ::testing::Test {
  protected:
    Body mCube = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
    Body mBar = Body::box(Point3d(-1, 0.5, -3), Vector3d(4, 1, 1));
};

TEST_F(BehindTheCube, EdgesPassingBehindAreCutAtTheOutline) {
    mBar.setHiddenLineParams(eShowHiddenLines, 0, 0);
    PolylineRecorder r = draw(*chain({&mCube, &mBar}), Transf3d::kTopView);
    EXPECT_EQ(countOf(r, mCube, 1), 4);
    EXPECT_EQ(countOf(r, mCube, 0), 0);
    // Top face: 2 x 2 visible ends and 2 short sides; the two hidden middles, the four
    // bottom edges and the four vertical edges.
    EXPECT_EQ(countOf(r, mBar, 1), 6);
    EXPECT_EQ(countOf(r, mBar, 0), 10);
    for (const DrawnPiece& p : r.mPieces) {
        if (!ownedBy(p.edge, mBar) || std::fabs(p.a.z + 2) > 1e-9 || std::fabs(p.b.z + 2) > 1e-9)
            continue;
        // Cut ends lie on the cube's outline; the hidden middles lie inside it.
        const double mid = (p.a.x + p.b.x) / 2;
        if (p.visible == 0) {
            EXPECT_NEAR(std::min(p.a.x, p.b.x), 0, 1e-6);
            EXPECT_NEAR(std::max(p.a.x, p.b.x), 2, 1e-6);
        } else if (std::fabs(p.a.x - p.b.x) > 1e-9) {
            EXPECT_TRUE(mid < 0 || mid > 2) << mid;
        }
    }
}

TEST_F(BehindTheCube, WireframeBodyIsHiddenAndHidesNothing) {
    mBar.setHiddenLineParams(eWireframe, 0, 0);
    mCube.setHiddenLineParams(eShowHiddenLines, 0, 0);
    PolylineRecorder r = draw(*chain({&mBar, &mCube}), Transf3d::kTopView);
    // The bar's long edges lose their middles behind the cube; its vertical edges project
    // onto one point and are not drawn; nothing of the bar is hidden-drawn.
    EXPECT_EQ(countOf(r, mBar, 1), 12);
    EXPECT_EQ(countOf(r, mBar, 0), 0);
    // The bar hides none of the cube: four visible edges, eight hidden ones.
    EXPECT_EQ(countOf(r, mCube, 1), 4);
    EXPECT_EQ(countOf(r, mCube, 0), 8);
    for (Vertex* v = mBar.vertexList(); v; v = v->next())
        if (v->point().z < -2.5) {
            EXPECT_TRUE(v->isFlagOn(kDisplayedVertexFlag));
        }
}

// In a perspective view the cut ends are taken back to the model through the homogeneous
// divide: they lie on their edges.
TEST_F(BehindTheCube, PerspectiveCutEndsLieOnTheirEdges) {
    mBar.setHiddenLineParams(eShowHiddenLines, 0, 0);
    const Transf3d view(Transf3d::ePerspective, Point3d(1.2, 1.1, 12), Point3d(1, 1, 0),
                        Vector3d(0, 1, 0));
    PolylineRecorder r = draw(*chain({&mCube, &mBar}), view);
    EXPECT_EQ(countOf(r, mBar, 1), 6);
    int cut = 0;
    for (const DrawnPiece& p : r.mPieces) {
        EXPECT_LT(offEdge(p.a, p.edge), 1e-6);
        EXPECT_LT(offEdge(p.b, p.edge), 1e-6);
        cut += !same(p.a, p.edge->point()) && !same(p.a, p.edge->next()->point());
    }
    EXPECT_EQ(cut, 4);
}

// View coordinates: every end, vertex or not, is its grid point mapped back to the view.
TEST_F(BehindTheCube, ViewCoordinatesAreGridPoints) {
    PolylineRecorder r = draw(*chain({&mCube, &mBar}), Transf3d::kIsometricView, 1);
    ASSERT_FALSE(r.mPieces.empty());
    const double step = std::max(gGridScale.x, std::max(gGridScale.y, gGridScale.z));
    for (const DrawnPiece& p : r.mPieces)
        for (const Point3d& end : {p.a, p.b}) {
            // Every end lies on a grid point ...
            EXPECT_LT((gridToView(viewToGrid(end)) - end).length(), 1e-9);
        }
    for (const DrawnPiece& p : r.mPieces) {
        // ... and a vertex end is the vertex's own, within a grid step of its projection.
        EXPECT_TRUE(same(p.a, gridToView(p.edge->vertex()->mGridPoint)));
        EXPECT_LT((Transf3d::kIsometricView.project(p.edge->point()) - p.a).length(), step);
    }
}

// More than 200 contour edges in the way of one edge: every crossing cuts it.
TEST(HiddenLineDisplay, EveryCrossingCutsTheEdge) {
    const int n = 110;
    std::vector<std::unique_ptr<Body>> posts;
    std::vector<Body*> list;
    for (int k = 0; k < n; ++k) {
        posts.emplace_back(new Body(Body::box(Point3d(2 * k, 0, 0), Vector3d(1, 2, 1))));
        list.push_back(posts.back().get());
    }
    Body bar = Body::box(Point3d(-1, 0.5, -3), Vector3d(2 * n + 1, 1, 1));
    list.push_back(&bar);
    PolylineRecorder r = draw(*chain(list), Transf3d::kTopView);
    // Each long top edge shows n + 1 gaps; the short sides are whole.
    EXPECT_EQ(countOf(r, bar, 1), 2 * (n + 1) + 2);
}

TEST(HiddenLineDisplay, ErrorsChangeNothing) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    PolylineRecorder r;
    EXPECT_EQ(thrownBy([&] { box.hideDisplay(Transf3d::kTopView, nullptr, 0, eNoImprove); }),
              eCallbackObjectPointerIsNull);
    box.hideDisplay(Transf3d::kTopView, &r, 0, eNoImprove);
    const Vector3d scale = gGridScale;
    const unsigned faceFlags = box.faceList()->flags();
    // An eye inside the box: some vertices lie behind it, which a perspective cannot show.
    const Transf3d inside(Transf3d::ePerspective, Point3d(0.5, 0.5, 0.5), Point3d(0.5, 0.5, -5),
                          Vector3d(0, 1, 0));
    EXPECT_EQ(thrownBy([&] { box.hideDisplay(inside, &r, 0, eNoImprove); }),
              eViewPointLiesInsideScene);
    // An eye in the plane of the top face, one vertex straight beside it (w = 0 there).
    const Transf3d level(Transf3d::ePerspective, Point3d(0.5, 0.5, 3), Point3d(0.5, 0.5, 0),
                         Vector3d(0, 1, 0));
    Body tall = Body::box(Point3d(2, 0, 0), Vector3d(1, 1, 3));
    Body* both = chain({&box, &tall});
    EXPECT_EQ(thrownBy([&] { both->hideDisplay(level, &r, 0, eNoImprove); }),
              eViewPointLiesInsideScene);
    box.setNext(nullptr);
    EXPECT_TRUE(same(gGridScale, scale));
    EXPECT_EQ(box.faceList()->flags(), faceFlags);
}

TEST(HiddenLineDisplay, ListWithoutVerticesDrawsAndChangesNothing) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    draw(box, Transf3d::kTopView);
    const Vector3d scale = gGridScale;
    const Point3d origin = gGridOrigin;
    Body empty;
    PolylineRecorder r = draw(empty, Transf3d::kIsometricView);
    EXPECT_EQ(r.mPolylineCalls, 0);
    EXPECT_TRUE(same(gGridScale, scale));
    EXPECT_TRUE(same(gGridOrigin, origin));
}

// Smooth edges of a facetted cylinder show only on its outline unless asked for; bridge
// edges (the holes' joins) only when asked for.
TEST(HiddenLineDisplay, SmoothAndBridgeEdgesFollowTheBodySettings) {
    auto drawn = [](int approx, int bridge, HiddenLinesDisplay mode, int* bridges) {
        Body block = Body::box(Point3d(-2, -2, 0), Vector3d(4, 4, 2));
        block -= Body::cylinder(Line3d(Point3d(0, 0, -1), Vector3d(0, 0, 4)), 1, 16);
        block.setHiddenLineParams(mode, approx, bridge);
        PolylineRecorder r = draw(block, Transf3d::kIsometricView);
        *bridges = 0;
        for (const DrawnPiece& p : r.mPieces)
            *bridges += p.edge->isBridge() != 0;
        return int(r.mPieces.size());
    };
    for (HiddenLinesDisplay mode : {eRemoveHiddenLines, eWireframe}) {
        int bridges = 0, withBridges = 0, unused = 0;
        const int plain = drawn(0, 0, mode, &bridges);
        EXPECT_EQ(bridges, 0);
        EXPECT_GT(drawn(1, 0, mode, &unused), plain);
        drawn(0, 1, mode, &withBridges);
        EXPECT_GT(withBridges, 0);
    }
}

// A triangle 5000 units deep: on a corner, on a side, inside and outside, at the same depth
// and from behind.
TEST(HiddenLineDisplay, GridPointAgainstATriangle) {
    Body tri =
        Body::tetrahedron(Point3d(0, 0, 0), Point3d(4, 0, 0), Point3d(0, 4, 0), Point3d(0, 0, -4));
    PolylineRecorder r;
    tri.hideDisplay(Transf3d::kTopView, &r, 0, eNoImprove);
    const Face* top = nullptr;
    for (Face* f = tri.faceList(); f; f = f->next())
        if (f->isFlagOn(kFrontFaceFlag) && f->plane().mNormal.z > 0.99)
            top = f;
    ASSERT_NE(top, nullptr);
    const Edge* e = top->edgeLoop();
    const IntPoint3d a = e->vertex()->mGridPoint, b = e->next()->vertex()->mGridPoint,
                     c = e->next()->next()->vertex()->mGridPoint;
    const int z = a.z; // the triangle is level: one depth
    const IntPoint3d side((a.x + b.x) / 2, (a.y + b.y) / 2, z);
    const IntPoint3d in((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, z);
    struct Case {
        IntPoint3d p;
        int same, behind;
    } cases[] = {{a, -1, 1},
                 {side, -2, 2},
                 {in, -3, 3},
                 {IntPoint3d(in.x + 2 * kGridHalfRange / 3, in.y + kGridHalfRange, z), 0, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(testGridPointAgainstFace(k.p.x, k.p.y, k.p.z, top, nullptr), k.same);
        int depth = 7;
        EXPECT_EQ(testGridPointAgainstFace(k.p.x, k.p.y, k.p.z - 5000, top, &depth), k.behind);
        if (k.behind > 0) {
            EXPECT_EQ(depth, z);
        }
        EXPECT_EQ(testGridPointAgainstFace(k.p.x, k.p.y, k.p.z + 5000, top, nullptr), 0);
    }
}

// The sides of a long loop filed by x answer exactly as the walk over the whole loop does, on
// the loop's corners, on its sides, in its holes and across its box.
TEST(HiddenLineDisplay, FiledSidesAnswerAsTheLoopWalk) {
    Body slab = Body::box(Point3d(0, 0, 0), Vector3d(4, 4, 1));
    for (int k = 0; k < 4; ++k)
        slab -= Body::cylinder(
            Line3d(Point3d(1 + 2 * (k % 2), 1 + 2 * (k / 2), -1), Vector3d(0, 0, 3)), 0.6, 24);
    PolylineRecorder r;
    slab.hideDisplay(Transf3d::kIsometricView, &r, 0, eNoImprove);
    const Face* top = nullptr;
    for (Face* f = slab.faceList(); f; f = f->next())
        if (f->isFlagOn(kFrontFaceFlag) && (!top || f->edgeCount() > top->edgeCount()))
            top = f;
    ASSERT_GT(top->edgeCount(), 90);
    const LoopSides sides(top);
    const IntInterval3d& box = top->projInterval();
    std::vector<IntPoint3d> points;
    const Edge* e = top->edgeLoop();
    do {
        const IntPoint3d& p = e->vertex()->mGridPoint;
        const IntPoint3d& q = e->next()->vertex()->mGridPoint;
        points.push_back(p);
        points.push_back(IntPoint3d((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2));
        e = e->next();
    } while (e != top->edgeLoop());
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j)
            points.push_back(IntPoint3d(
                box.lower.x + int((double(box.upper.x) - box.lower.x) * i / 40),
                box.lower.y + int((double(box.upper.y) - box.lower.y) * j / 40), box.lower.z));
    int inside = 0;
    for (const IntPoint3d& p : points)
        for (int dz : {-3000, 0, 3000}) {
            int d1 = 1, d2 = 2;
            const int walk = testGridPointAgainstFace(p.x, p.y, p.z + dz, top, &d1);
            EXPECT_EQ(sides.test(p.x, p.y, p.z + dz, &d2), walk);
            EXPECT_EQ(testGridPointAgainstFace(p.x, p.y, p.z + dz, top, nullptr),
                      sides.test(p.x, p.y, p.z + dz, nullptr));
            if (walk > 0) {
                EXPECT_EQ(d1, d2);
            }
            inside += walk == 3;
        }
    EXPECT_GT(inside, 100);
}

// An edge passing behind two corners of a cube's outline meets two contour edges at the same
// parameter at each: the crossings count as meetings, the empty pieces between them vanish,
// and the midpoint test decides the rest.
TEST(HiddenLineDisplay, EdgeBehindOutlineCornersIsCutOnceAtEach) {
    Body cube = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
    Body wedge = Body::tetrahedron(Point3d(-1, -1, -3), Point3d(3, 3, -3), Point3d(3, -1, -3),
                                   Point3d(3, -1, -5));
    wedge.setHiddenLineParams(eShowHiddenLines, 0, 0);
    PolylineRecorder r = draw(*chain({&cube, &wedge}), Transf3d::kTopView);
    std::vector<DrawnPiece> diagonal;
    for (const DrawnPiece& p : r.mPieces)
        if (ownedBy(p.edge, wedge) && std::fabs(p.a.x - p.a.y) < 1e-6 &&
            std::fabs(p.b.x - p.b.y) < 1e-6)
            diagonal.push_back(p);
    ASSERT_EQ(diagonal.size(), 3u);
    int hidden = 0;
    for (const DrawnPiece& p : diagonal) {
        const double lo = std::min(p.a.x, p.b.x), hi = std::max(p.a.x, p.b.x);
        if (p.visible) {
            EXPECT_TRUE(hi <= 1e-6 || lo >= 2 - 1e-6) << lo << " " << hi;
        } else {
            ++hidden;
            EXPECT_NEAR(lo, 0, 1e-6);
            EXPECT_NEAR(hi, 2, 1e-6);
        }
    }
    EXPECT_EQ(hidden, 1);
}
