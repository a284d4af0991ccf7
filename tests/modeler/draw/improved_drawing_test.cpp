// Improved hidden-line drawings: chains of one visibility and colour as polylines, true circles
// of faces seen face-on as arcs and circles, in view and in model coordinates.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {

// Keeps every chain and arc of a drawing.
struct ShapeRecorder : OutputPolylineCallback {
    // The three vectors have equal length, since outputPolyline fills each from the same count. A
    // closed chain of n points has n spans and an open one n - 1, which is why the tests add
    // closed when they count spans.
    struct Chain {
        std::vector<Point3d> points;
        std::vector<double> bulges;
        std::vector<Edge*> edges;
        int closed, visible;
    };
    // Angles are in radians and run counter-clockwise from start to end; equal angles stand for a
    // whole circle.
    struct Arc {
        Point3d centre;
        double radius, start, end;
        int visible;
    };
    // The arrays are copied, so a chain can be read after hideDisplay has returned. The edges are
    // copied only as pointers and must not be followed once their body is gone.
    void outputPolyline(Edge** edges, Point3d* points, double* bulges, int count, int closed,
                        int visible) override {
        chains.push_back({std::vector<Point3d>(points, points + count),
                          std::vector<double>(bulges, bulges + count),
                          std::vector<Edge*>(edges, edges + count), closed, visible});
    }
    void outputArc(Edge* edge, const Point3d& centre, double radius, double start, double end,
                   int visible) override {
        // The edge is not stored, so it is checked here for every arc of every test; the check is
        // non-fatal and the arc is still recorded.
        EXPECT_NE(edge, nullptr);
        arcs.push_back({centre, radius, start, end, visible});
    }
    std::vector<Chain> chains;
    std::vector<Arc> arcs;
};

// Draws b together with the bodies linked behind it by setNext, and returns the recording by
// value. viewCoords 1 asks for points in view coordinates, 0 for points in model coordinates.
ShapeRecorder draw(Body& b, const Transf3d& view, HiddenLineDrawingImprove improve,
                   int viewCoords = 1) {
    ShapeRecorder r;
    b.hideDisplay(view, &r, viewCoords, improve);
    return r;
}

} // namespace

TEST(ImprovedDrawing, CubeFromAboveIsOneClosedSquare) {
    // From above, the vertical edges shrink to points and the bottom edges fall under the top
    // ones, so four spans remain. None is curved, so both modes must give the same chain.
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(2, 1, 1));
    for (HiddenLineDrawingImprove mode : {eImprovePolylines, eImprovePolylinesAndArcs}) {
        ShapeRecorder r = draw(box, Transf3d::kTopView, mode);
        ASSERT_EQ(r.chains.size(), 1u);
        EXPECT_TRUE(r.arcs.empty());
        const ShapeRecorder::Chain& c = r.chains[0];
        EXPECT_EQ(c.points.size(), 4u);
        EXPECT_EQ(c.closed, 1);
        EXPECT_EQ(c.visible, 1);
        for (size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(c.bulges[k], 0);
            EXPECT_NE(c.edges[k], nullptr);
        }
    }
}

TEST(ImprovedDrawing, HiddenEdgesOfABoxChainApartFromTheVisibleOnes) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    // Without this the hidden edges are left out of the drawing and hiddenSegments would stay 0.
    box.setHiddenLineParams(eShowHiddenLines, 0, 0);
    for (auto type : {Transf3d::eParallel, Transf3d::ePerspective}) {
        // The eye lies beyond 1 on all three axes, so both projections see the faces x = 1, y = 1
        // and z = 1. The hidden edges are the three that meet at the origin.
        const Transf3d view(type, Point3d(5, 4, 3), Point3d(0, 0, 0), Vector3d(0, 0, 1));
        ShapeRecorder r = draw(box, view, eImprovePolylines, 0);
        int visibleSegments = 0, hiddenSegments = 0;
        // Counting spans makes the result independent of how the edges are split into chains: a
        // closed chain of six points counts 6 - 1 + 1 = 6, an open one of two points counts 1.
        for (const ShapeRecorder::Chain& c : r.chains)
            (c.visible ? visibleSegments : hiddenSegments) += int(c.points.size()) - 1 + c.closed;
        // Nine edges are seen, three lie behind; every point is a model corner.
        EXPECT_EQ(visibleSegments, 9);
        EXPECT_EQ(hiddenSegments, 3);
        for (const ShapeRecorder::Chain& c : r.chains)
            for (const Point3d& p : c.points)
                for (double v : {p.x, p.y, p.z})
                    EXPECT_TRUE(std::fabs(v) < 1e-6 || std::fabs(v - 1) < 1e-6) << v;
    }
}

TEST(ImprovedDrawing, CylinderAlongItsAxisDrawsCircles) {
    Body cyl = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 3, 24);
    // Without arcs the end circle stays a closed polygon; the second drawing must replace that
    // chain by a single arc, not add the arc to it.
    ShapeRecorder plain = draw(cyl, Transf3d::kTopView, eImprovePolylines);
    ASSERT_EQ(plain.chains.size(), 1u);
    EXPECT_EQ(plain.chains[0].closed, 1);
    EXPECT_TRUE(plain.arcs.empty());

    ShapeRecorder r = draw(cyl, Transf3d::kTopView, eImprovePolylinesAndArcs);
    EXPECT_TRUE(r.chains.empty());
    ASSERT_EQ(r.arcs.size(), 1u);
    EXPECT_EQ(r.arcs[0].start, r.arcs[0].end);
    EXPECT_NEAR(r.arcs[0].radius, 3, 1e-6);
    EXPECT_NEAR(r.arcs[0].centre.x, 0, 1e-6);
    EXPECT_NEAR(r.arcs[0].centre.y, 0, 1e-6);
}

TEST(ImprovedDrawing, HalfOfAnEndCircleBehindABoxIsAnArcInViewCoordinates) {
    Body cyl = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 3, 24);
    // The box spans y from 0 to 5 at z = 3 to 4, above the cylinder's top at z = 2, so it covers
    // exactly the half circle with y > 0.
    Body box = Body::box(Point3d(-5, 0, 3), Vector3d(10, 5, 1));
    box.setNext(&cyl);
    for (int viewCoords : {1, 0}) {
        ShapeRecorder r = draw(box, Transf3d::kTopView, eImprovePolylinesAndArcs, viewCoords);
        // Hidden lines are not switched on, so only the visible half arrives as an arc. The box's
        // own outline is straight and goes to the chains, which are not checked here.
        ASSERT_EQ(r.arcs.size(), 1u);
        const ShapeRecorder::Arc& a = r.arcs[0];
        EXPECT_NEAR(a.radius, 3, 1e-6);
        // The visible half lies below y = 0: counter-clockwise from pi to 2 pi.
        EXPECT_NEAR(a.start, kPi, 1e-6);
        // The end of the half circle may be given as 0 or as 2 pi; the remainder accepts both.
        EXPECT_NEAR(std::fmod(a.end, 2 * kPi), 0, 1e-6);
    }
    box.setNext(nullptr);
}

TEST(ImprovedDrawing, ArcOfMoreThanHalfACircleKeepsItsOwnSide) {
    // A box covers a third of the end circle: the visible run turns through 240 degrees.
    Body cyl = Body::cylinder(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 2)), 3, 36);
    // The box's side at y = 1.5 cuts the circle of radius 3 where the sine is 0.5, at 30 and 150
    // degrees, so 120 degrees are covered.
    Body box = Body::box(Point3d(-5, 1.5, 3), Vector3d(10, 5, 1));
    box.setNext(&cyl);
    ShapeRecorder r = draw(box, Transf3d::kTopView, eImprovePolylinesAndArcs);
    ASSERT_EQ(r.arcs.size(), 1u);
    const ShapeRecorder::Arc& a = r.arcs[0];
    double sweep = a.end - a.start;
    // The visible run goes from 150 degrees through 270 to 30. If the end is given as 30, the
    // difference is -120, and a full turn brings it to 240.
    if (sweep < 0)
        sweep += 2 * kPi;
    EXPECT_NEAR(sweep, 4 * kPi / 3, 0.05);
    // The middle of the arc drawn lies at the bottom of the circle, away from the box.
    const double middle = a.start + sweep / 2;
    // With the numbers above the middle is 150 + 120 = 270 degrees, where the sine is -1. An arc
    // drawn on the covered side would have its middle at 90 degrees, with sine +1.
    EXPECT_LT(std::sin(middle), -0.99);
    box.setNext(nullptr);
}

TEST(ImprovedDrawing, RoundEndedSlabIsOneClosedChainOfLinesAndHalfCircles) {
    Body slab = Body::box(Point3d(0, 0, 0), Vector3d(4, 2, 1));
    // Each cylinder has half the slab's width as radius and is centred on an end face, so its
    // circle meets the long sides without a corner. The union's outline is two straight sides and
    // two half circles.
    slab += Body::cylinder(Line3d(Point3d(4, 1, 0), Vector3d(0, 0, 1)), 1, 24);
    slab += Body::cylinder(Line3d(Point3d(0, 1, 0), Vector3d(0, 0, 1)), 1, 24);
    for (int viewCoords : {1, 0}) {
        ShapeRecorder r = draw(slab, Transf3d::kTopView, eImprovePolylinesAndArcs, viewCoords);
        ASSERT_EQ(r.chains.size(), 1u);
        // Curved spans that belong to a longer chain are passed as bulges within it, not through
        // outputArc.
        EXPECT_TRUE(r.arcs.empty());
        const ShapeRecorder::Chain& c = r.chains[0];
        EXPECT_EQ(c.closed, 1);
        ASSERT_EQ(c.points.size(), 4u);
        int halfCircles = 0;
        for (size_t k = 0; k < 4; ++k) {
            const Point3d& p = c.points[k];
            EXPECT_TRUE(std::fabs(p.x) < 1e-6 || std::fabs(p.x - 4) < 1e-6) << p.x;
            EXPECT_TRUE(std::fabs(p.y) < 1e-6 || std::fabs(p.y - 2) < 1e-6) << p.y;
            // Each half circle is one span of bulge 1 (its sign follows the chain's sense).
            if (c.bulges[k] != 0) {
                // A bulge is the tangent of a quarter of the arc's angle: for a half circle, tan
                // 45 degrees = 1.
                EXPECT_NEAR(std::fabs(c.bulges[k]), 1, 1e-6);
                ++halfCircles;
            }
        }
        EXPECT_EQ(halfCircles, 2);
    }
}

TEST(ImprovedDrawing, CallbackErrorEndsTheOutputAndTheNextDisplayStartsClean) {
    // Throws at the first chain, so the pass is abandoned with the rest of its output undelivered.
    struct Refusing : ShapeRecorder {
        void outputPolyline(Edge**, Point3d*, double*, int, int, int) override {
            throw eFileWriteError;
        }
    } refusing;
    {
        Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
        box.setHiddenLineParams(eShowHiddenLines, 0, 0);
        const Transf3d view(Transf3d::eParallel, Point3d(5, 4, 3), Point3d(0, 0, 0),
                            Vector3d(0, 0, 1));
        EXPECT_THROW(box.hideDisplay(view, &refusing, 0, eImprovePolylines), ErrorCode);
    } // the body goes while the pass still holds segments and vertices of it
    Body other = Body::box(Point3d(0, 0, 0), Vector3d(2, 1, 1));
    ShapeRecorder r = draw(other, Transf3d::kTopView, eImprovePolylines);
    // Anything left over from the abandoned pass would show up here as extra chains or points.
    ASSERT_EQ(r.chains.size(), 1u);
    EXPECT_EQ(r.chains[0].points.size(), 4u);
}

namespace {

// Distance in x and y only; z is ignored. len is the squared length, and t is clamped so that
// points beyond an end measure to that end: for p (3, 1) and the span (0, 0) to (2, 0), t = 6 / 4
// becomes 1 and the distance is the root of 2. A span of zero length counts as its point a.
double distanceToSpan(const Point3d& p, const Point3d& a, const Point3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = dx * dx + dy * dy;
    double t = len == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Calls f(a, b) for every straight span of the drawing's chains of the given visibility.
template <class F> void forEachSpan(const ShapeRecorder& r, int visible, F f) {
    for (const ShapeRecorder::Chain& c : r.chains) {
        if (c.visible != visible)
            continue;
        const size_t n = c.points.size();
        // The closing span of a closed chain comes from the modulo: with n = 4, k = 3 joins point
        // 3 to point 0. Adding on both sides, instead of subtracting from n, keeps the unsigned
        // bound right for an empty chain.
        for (size_t k = 0; k + 1 < n + size_t(c.closed); ++k)
            f(c.points[k], c.points[(k + 1) % n]);
    }
}

// The distance from p to the nearest span of the given visibility.
double nearestSpan(const Point3d& p, const ShapeRecorder& r, int visible) {
    // This value is returned when no span has the wanted visibility, so a "near" check then fails
    // and a "far" check passes.
    double nearest = 1e30;
    forEachSpan(r, visible, [&](const Point3d& a, const Point3d& b) {
        nearest = std::min(nearest, distanceToSpan(p, a, b));
    });
    return nearest;
}

} // namespace

TEST(ImprovedDrawing, VisiblePiecesStayDrawnAndNoHiddenSpanLiesOnAVisibleOne) {
    Body cube = Body::box(Point3d(0, 0, 0), Vector3d(2, 2, 2));
    Body ball = Body::sphere(Point3d(4, 1, 1), 1.2, 12);
    Body cone = Body::cone(Line3d(Point3d(1, 4.5, 0), Vector3d(0, 0, 2.5)), 1.2, 0.0, 16);
    Body inner = Body::box(Point3d(0.5, 0.5, 0.5), Vector3d(1, 1, 1)); // inside the cube
    cube.setNext(&ball);
    ball.setNext(&cone);
    cone.setNext(&inner);
    for (Body* b = &cube; b; b = b->next())
        b->setHiddenLineParams(eShowHiddenLines, 0, 0);
    // From above, the hidden bottom edges lie right under the visible top ones.
    const Transf3d views[] = {Transf3d::kIsometricView, Transf3d::kTopView,
                              Transf3d(Transf3d::ePerspective, Point3d(14, -9, 8),
                                       Point3d(2.5, 2.5, 1), Vector3d(0, 0, 1))};
    for (const Transf3d& view : views) {
        ShapeRecorder plain = draw(cube, view, eNoImprove);
        ShapeRecorder improved = draw(cube, view, eImprovePolylines);
        size_t plainVisible = 0;
        forEachSpan(plain, 1, [&](const Point3d& a, const Point3d& b) {
            ++plainVisible;
            // Chaining may merge pieces, so spans cannot be compared one to one. Instead the
            // middle of each plain piece must lie on some visible span of the improved drawing.
            EXPECT_LT(nearestSpan((a + b) / 2, improved, 1), 1e-6);
        });
        // Guards against an empty plain drawing, for which the check above would pass without
        // testing anything.
        EXPECT_GT(plainVisible, 20u);
        forEachSpan(improved, 0, [&](const Point3d& a, const Point3d& b) {
            EXPECT_GT(nearestSpan((a + b) / 2, improved, 1), 1e-6);
        });
        // Fewer, longer shapes: chains instead of pieces.
        EXPECT_LT(improved.chains.size(), plainVisible);
    }
    cone.setNext(nullptr);
}
