// The profile tessellation, the vertex-data circles, the polygon face and the preparation of the
// extrusion, pyramid and revolution profiles.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "facetrix.h"
#include "thrown_code.h"
#include "solids/profile_tessellation.h"

using namespace Facetrix;
using testcodes::thrownBy;
using namespace Facetrix::internal;

namespace {

const Vector3d kZ(0, 0, 1);
// Passed as the polygon normal it marks a path, for which arcs by radius or bulge are refused. The
// polygon face instead works out its normal from the points when it gets this.
const Vector3d kNone(0, 0, 0);

// The tessellation of one polygon, owning its arrays.
struct Tessellation {
    // The array is allocated by tessellatePolygon and released here with delete[].
    std::unique_ptr<Point3d[]> points;
    // Only the array is owned. The PolygonVertexData objects it points to belong to the test and
    // have to outlive this object.
    std::unique_ptr<PolygonVertexData*[]> data;
    int count = 0;
    Plane plane;

    Tessellation(const std::vector<Point3d>& p, std::vector<PolygonVertexData*> d,
                 const Vector3d& normal) {
        Point3d* op;
        PolygonVertexData** od;
        // An empty vector is passed on as null, meaning no vertex data. If the call throws, the
        // constructor ends before op and od are read, and the two owners are still empty.
        tessellatePolygon(p.data(), d.empty() ? nullptr : d.data(), int(p.size()), normal, op, od,
                          count, plane);
        points.reset(op);
        data.reset(od);
    }
    int straightPieces() const {
        int n = 0;
        // A null entry marks a straight piece; an arc piece points to the data of the vertex its
        // arc started from.
        for (int k = 0; k < count; ++k)
            n += data[k] ? 0 : 1;
        return n;
    }
    // Every point of an arc piece lies on the piece's circle and no two neighbours coincide.
    ::testing::AssertionResult wellFormed() const {
        for (int k = 0; k < count; ++k) {
            const Point3d& a = points[k];
            // The index wraps, so the closing piece from the last point to the first is checked
            // too.
            const Point3d& b = points[(k + 1) % count];
            if (a.distSqrd(b) <= gEpsAbsSqrd)
                return ::testing::AssertionFailure() << "repeated point " << k;
            if (const PolygonVertexData* d = data[k]) {
                // Both ends of the piece are measured, which covers the end of an arc as well. The
                // radius can be negative for a clockwise arc, hence its absolute value.
                const Circle3d& c = d->mCircle;
                for (const Point3d* p : {&a, &b})
                    if (std::fabs(p->dist(c.mAxis.mPoint) - std::fabs(c.mRadius)) > 1e-9)
                        return ::testing::AssertionFailure() << "point off its arc " << k;
            }
        }
        return ::testing::AssertionSuccess();
    }
    double area() const { return polygonArea(points.get(), count); }
    static double polygonArea(const Point3d* p, int n) {
        // The shoelace sum over x and y, positive for a counterclockwise outline. It ignores z,
        // which suits outlines in a plane of constant z.
        double a = 0;
        for (int k = 0; k < n; ++k)
            a += p[k].x * p[(k + 1) % n].y - p[(k + 1) % n].x * p[k].y;
        return 0.5 * a;
    }
};

// The side is 2, so a half circle on one side has radius 1 and its centre at the middle of that
// side.
const std::vector<Point3d> kSquare{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};

TEST(PolylineLength, OpenAndClosed) {
    EXPECT_DOUBLE_EQ(polylineLength(kSquare.data(), 4, 0), 6.0);
    EXPECT_DOUBLE_EQ(polylineLength(kSquare.data(), 4, 1), 8.0);
    // A single point has length 0 even when closed.
    EXPECT_DOUBLE_EQ(polylineLength(kSquare.data(), 1, 1), 0.0);
}

TEST(CompleteVertexData, CirclesOfEachKind) {
    // Entry i describes the side from vertex i to the next one. This circle is given at z = 5,
    // above the side it belongs to.
    PolygonVertexData arc3d(PolygonVertexData::eArc3d, Circle3d(Line3d(Point3d(1, 0, 5), kZ), 1.0),
                            8);
    // The side from (2, 0) to (2, 2) is exactly two radii long, so the centre is forced to its
    // middle.
    PolygonVertexData byRadius(PolygonVertexData::eArcByRadius, 1.0, 1, 8);
    PolygonVertexData flat(PolygonVertexData::eArcByBulge, 0.0, 8);
    PolygonVertexData half(PolygonVertexData::eArcByBulge, -1.0, 8);
    std::vector<PolygonVertexData*> data{&arc3d, &byRadius, &flat, &half};
    // The circles are written into the data objects themselves, which is what the following lines
    // read.
    completeVertexData(kSquare.data(), data.data(), 4, kZ);
    // The given circle comes down to the level of its vertex.
    EXPECT_TRUE(arc3d.mCircle.mAxis.mPoint.isEqual(Point3d(1, 0, 0), 1e-20));
    EXPECT_NEAR(byRadius.mCircle.mAxis.mPoint.dist(kSquare[1]), 1.0, 1e-12);
    EXPECT_NEAR(byRadius.mCircle.mAxis.mPoint.dist(kSquare[2]), 1.0, 1e-12);
    // A bulge of 0 is a straight side, and radius 0 is how the data records it.
    EXPECT_EQ(flat.mCircle.mRadius, 0.0);
    // Bulge -1 from (0,2) to (0,0): a half circle about (0,1), clockwise about the normal.
    EXPECT_TRUE(half.mCircle.mAxis.mPoint.isEqual(Point3d(0, 1, 0), 1e-20));
    EXPECT_LT(half.mCircle.mRadius, 0.0);

    EXPECT_EQ(thrownBy([&] { completeVertexData(kSquare.data(), data.data(), 4, kNone); }),
              eArcByRadiusNotAllowedForPathPolygons_UseArc3d);
    // The full list would stop at its arc by radius, so the bulge is tried in a list of its own.
    std::vector<PolygonVertexData*> bulgeOnly{nullptr, nullptr, nullptr, &half};
    EXPECT_EQ(thrownBy([&] { completeVertexData(kSquare.data(), bulgeOnly.data(), 4, kNone); }),
              eArcByBulgeNotAllowedForPathPolygons_UseArc3d);
}

TEST(FilletTangentPoints, OnBothSidesOrTooLarge) {
    // At a right angle the tangent points lie one radius from the corner: 0.5 back along the first
    // side gives (1.5, 0), and 0.5 up the second gives (2, 0.5).
    const Circle3d fillet(kSquare[0], kSquare[1], kSquare[2], 0.5);
    Point3d s, e;
    filletTangentPoints(fillet, kSquare[0], kSquare[1], kSquare[2], s, e);
    EXPECT_TRUE(s.isEqual(Point3d(1.5, 0, 0), 1e-20));
    EXPECT_TRUE(e.isEqual(Point3d(2, 0.5, 0), 1e-20));
    // The tangent points would lie 3 from the corner, beyond the ends of sides of length 2.
    const Circle3d huge(kSquare[0], kSquare[1], kSquare[2], 3.0);
    EXPECT_EQ(
        thrownBy([&] { filletTangentPoints(huge, kSquare[0], kSquare[1], kSquare[2], s, e); }),
        eFilletRadiusTooLarge);
}

TEST(TessellatePolygon, FilletedSquareHasFourSidesAndFourArcs) {
    // The objects stay in own while data holds the bare pointers the tessellation expects, so own
    // has to live as long as t.
    std::vector<std::unique_ptr<PolygonVertexData>> own;
    std::vector<PolygonVertexData*> data;
    for (int i = 0; i < 4; ++i) {
        own.emplace_back(new PolygonVertexData(PolygonVertexData::eFilletByRadius, 0.5, 16));
        data.push_back(own.back().get());
    }
    Tessellation t(kSquare, data, kZ);
    EXPECT_TRUE(t.wellFormed());
    EXPECT_EQ(t.straightPieces(), 4);
    // It begins where the fillet of the first corner leaves the closing side.
    EXPECT_TRUE(t.points[0].isEqual(Point3d(0, 0.5, 0), 1e-20));
    // The square less four corners, each a little more than the part outside the quarter disc.
    const double exact = 4 - 4 * (1 - kPi / 4) * 0.25;
    EXPECT_NEAR(t.area(), exact, 0.03);
    EXPECT_LT(t.area(), exact);
    EXPECT_NEAR(t.plane.mNormal.z, 1.0, 1e-12);

    // The radius is changed in place through own, so data sees it. A fillet of 2.5 cannot fit on
    // sides of length 2.
    own[2]->mCircle.mRadius = 2.5;
    EXPECT_EQ(thrownBy([&] { Tessellation(kSquare, data, kZ); }), eFilletRadiusTooLarge);
}

// The last fillet ends where the first one starts: the closing point is not repeated (and the
// circle is not refused as touching itself).
TEST(TessellatePolygon, FilletsThatConsumeWholeSidesLeaveNoRepeatedPoint) {
    // With radius 1 the tangent points of neighbouring corners meet at the middle of the side they
    // share, and the outline becomes the circle about (1, 1). Each corner gets its own copy, since
    // the data objects are filled in during the tessellation.
    PolygonVertexData f0(PolygonVertexData::eFilletByRadius, 1.0, 8), f1 = f0, f2 = f0, f3 = f0;
    Tessellation t(kSquare, {&f0, &f1, &f2, &f3}, kZ);
    EXPECT_TRUE(t.wellFormed());
    EXPECT_EQ(t.straightPieces(), 0);
    for (int k = 0; k < t.count; ++k)
        EXPECT_NEAR(t.points[k].dist(Point3d(1, 1, 0)), 1.0, 1e-12);
}

TEST(TessellatePolygon, RepeatedPointsAndZeroBulges) {
    // The third point is 1e-12 from the second and is merged with it, leaving a triangle.
    const std::vector<Point3d> repeated{{0, 0, 0}, {2, 0, 0}, {2, 0, 1e-12}, {2, 2, 0}};
    Tessellation t(repeated, {}, kZ);
    EXPECT_EQ(t.count, 3);
    // The same merging leaves a path with a single point, which is an error instead of a shorter
    // result.
    const std::vector<Point3d> path{{0, 0, 0}, {0, 0, 1e-12}};
    EXPECT_EQ(thrownBy([&] { Tessellation(path, {}, kNone); }), ePolygonPointsCoincide);

    PolygonVertexData flat(PolygonVertexData::eArcByBulge, 0.0, 8);
    Tessellation s(kSquare, {nullptr, &flat, nullptr, nullptr}, kZ);
    EXPECT_EQ(s.count, 4);
    // The side with bulge 0 counts as straight: its entry in the result is null although vertex
    // data was given.
    EXPECT_EQ(s.straightPieces(), 4);

    // The closing side from (0, 2) to (0, 0) gets the half circle about (0, 1), and the negative
    // bulge bends it into the square.
    PolygonVertexData half(PolygonVertexData::eArcByBulge, -1.0, 8);
    Tessellation h(kSquare, {nullptr, nullptr, nullptr, &half}, kZ);
    EXPECT_TRUE(h.wellFormed());
    // The clockwise half circle bites into the square.
    EXPECT_GT(h.area(), 4 - 0.5 * kPi);
    // The bite is smaller than the half disc of pi / 2, because chords replace the arc, and larger
    // than the triangle of area 1 that two chords would cut.
    EXPECT_LT(h.area(), 4 - 1.0);
    for (int k = 0; k < h.count; ++k)
        EXPECT_GE(h.points[k].x, -1e-12);
}

TEST(TessellatePolygon, OnePointWithACircleIsTheFullCircle) {
    const Circle3d c(Line3d(Point3d(0, 0, 0), kZ), 1.0);
    PolygonVertexData d(PolygonVertexData::eArc3d, c, 8);
    // An angle of 0.3 lies between the steps of 45 degrees that 8 facets give. The result has the
    // start point plus the 8 regular points, hence 9.
    const double a = 0.3;
    // One point is accepted here because its data describes a whole circle that starts and ends
    // there.
    Tessellation off({Point3d(std::cos(a), std::sin(a), 0)}, {&d}, kNone);
    EXPECT_EQ(off.count, 9);
    EXPECT_TRUE(off.points[0].isEqual(Point3d(std::cos(a), std::sin(a), 0), 1e-20));
    EXPECT_EQ(off.straightPieces(), 0);
    // Seen from the frame of the circle's axis a grid point: use one the tessellation made.
    Tessellation on({off.points[1]}, {&d}, kNone);
    // Starting on a regular point adds nothing, so the count drops to 8.
    EXPECT_EQ(on.count, 8);
    EXPECT_TRUE(on.wellFormed());
}

TEST(TessellatePolygon, FailuresLeaveTheOutputsCleared) {
    // The outputs start with values that are not null or zero, so the clearing shows. The pointers
    // are never dereferenced.
    Point3d* p = reinterpret_cast<Point3d*>(1);
    PolygonVertexData** d = reinterpret_cast<PolygonVertexData**>(1);
    int count = 7;
    Plane plane(kZ, 3);
    // This input fails at the first argument check, the bow tie below only when the outline is
    // judged. Both ways out have to clear the outputs.
    EXPECT_EQ(thrownBy([&] { tessellatePolygon(nullptr, nullptr, 3, kZ, p, d, count, plane); }),
              ePolygonPointerIsNull);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(plane.mNormal.lengthSqrd(), 0.0);
    const std::vector<Point3d> bowTie{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_EQ(
        thrownBy([&] { tessellatePolygon(bowTie.data(), nullptr, 4, kZ, p, d, count, plane); }),
        ePolygonIsSelfIntersectingOrTouching);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(count, 0);
}

TEST(PolygonFace, CarriesTheArcCurveAndAddsItsVertices) {
    Body b;
    PolygonVertexData half(PolygonVertexData::eArcByBulge, 1.0, 8);
    std::vector<PolygonVertexData*> data{nullptr, &half, nullptr, nullptr};
    // The normal is null, so the face takes it from the order of the points: counterclockwise
    // gives +z, as checked further down.
    Face* f = new Face(kSquare.data(), data.data(), 4, kNone, 0, 0, &b);
    EXPECT_EQ(b.faceList(), f);
    EXPECT_EQ(b.curveCount(), 1);
    // Creating the face stores the new curve in the vertex data, which lets the loop below
    // recognise the arc's edges.
    ASSERT_NE(half.mpCurve, nullptr);
    EXPECT_EQ(f->edgeCount(), b.vertexCount());
    int onCurve = 0;
    Edge* e = f->edgeLoop();
    do {
        onCurve += e->curve() == half.mpCurve ? 1 : 0;
        e = e->next();
    } while (e != f->edgeLoop());
    // Three sides are straight and carry no curve; the remaining edges are chords of the half
    // circle.
    EXPECT_EQ(onCurve, f->edgeCount() - 3);
    EXPECT_GT(onCurve, 1);
    EXPECT_NEAR(f->plane().mNormal.z, 1.0, 1e-12);
    // The half circle of radius 1 bulges out of the square in onCurve chords: the square's 4
    // and onCurve triangles from the arc's centre.
    EXPECT_NEAR(f->area(), 4 + 0.5 * onCurve * std::sin(kPi / onCurve), 1e-12);

    // One point and a circle: the full circle's face, every edge on the circle's curve.
    Body disc;
    PolygonVertexData circle(PolygonVertexData::eArc3d, Circle3d(Line3d(Point3d(0, 0, 0), kZ), 1.0),
                             12);
    std::vector<PolygonVertexData*> one{&circle};
    const Point3d start(1, 0, 0);
    Face* d = new Face(&start, one.data(), 1, kZ, 0, 0, &disc);
    // The count is a lower bound, since a start point between the regular points of the circle
    // would add one.
    EXPECT_GE(d->edgeCount(), 12);
    EXPECT_EQ(disc.vertexCount(), d->edgeCount());
    e = d->edgeLoop();
    do {
        EXPECT_EQ(e->curve(), circle.mpCurve);
        EXPECT_NEAR(e->point().dist(Point3d(0, 0, 0)), 1.0, 1e-12);
        e = e->next();
    } while (e != d->edgeLoop());
    EXPECT_NEAR(d->plane().mNormal.z, 1.0, 1e-12);

    // When a constructor throws, new releases the memory again, so these lines leak nothing.
    EXPECT_EQ(thrownBy([&] { new Face(nullptr, nullptr, 4, kZ, 0, 0, &b); }), eBadPolygon);
    EXPECT_EQ(thrownBy([&] { new Face(kSquare.data(), nullptr, 0, kZ, 0, 0, &b); }), eBadPolygon);
    // Three points on a line span no plane, so with a null normal given there is none to derive.
    const std::vector<Point3d> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(thrownBy([&] { new Face(line.data(), nullptr, 3, kNone, 0, 0, &b); }), eBadNormal);
}

const int kPlanar = -1;

// The prepared profile and its surfaces, owning the arrays and surfaces.
struct Prepared {
    std::unique_ptr<Point3d[]> points;
    // Neighbouring pieces of one arc point to the same surface, so the entries are not distinct.
    std::unique_ptr<Surface*[]> surfaces;
    int count = 0;
    Transf3d toModel;
    // Holds each surface once. Owning the entries of surfaces directly would delete a shared one
    // several times.
    std::vector<std::unique_ptr<Surface>> own;

    // Called once per object, right after the preparing call, to take over both arrays and the
    // surfaces they refer to.
    void adopt(Point3d* p, Surface** s, int n) {
        points.reset(p);
        surfaces.reset(s);
        count = n;
        // A surface is taken over the first time it turns up; null entries and repeats are
        // skipped. The search is linear, which is fine for these short profiles.
        for (int k = 0; k < n; ++k) {
            bool seen = false;
            for (auto& o : own)
                seen = seen || o.get() == s[k];
            if (s[k] && !seen)
                own.emplace_back(s[k]);
        }
    }
    // Counts pieces without a surface. In an extrusion or pyramid those are the straight ones,
    // while a revolution gives a surface to straight sides too.
    int straightPieces() const {
        int n = 0;
        for (int k = 0; k < count; ++k)
            n += surfaces[k] ? 0 : 1;
        return n;
    }
    // The kind of surface k, kPlanar for none.
    int type(int k) const { return surfaces[k] ? int(surfaces[k]->type()) : kPlanar; }
};

TEST(PrepareEndpointRevolution, SurfacesOfStraightPiecesAndArcs) {
    // Along the axis (x), across it, and oblique.
    const std::vector<Point3d> profile{{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 0}};
    Prepared r;
    Point3d* p;
    Surface** s;
    int n;
    // The axis joins the first and last points, so the closing side lies on it and gets no
    // surface. Side 0 is at right angles to the axis and sweeps a flat disc, side 1 is parallel
    // and sweeps a cylinder, and the two slanted sides sweep cones.
    prepareEndpointRevolution(profile.data(), nullptr, 5, Line3d(profile[0], profile[4]), 12, kZ, p,
                              s, n, r.toModel);
    r.adopt(p, s, n);
    ASSERT_EQ(r.count, 5);
    EXPECT_EQ(r.type(0), kPlanar);
    EXPECT_EQ(r.type(1), int(Surface::eCylinder));
    EXPECT_EQ(r.type(2), int(Surface::eCone));
    EXPECT_EQ(r.type(3), int(Surface::eCone));
    EXPECT_EQ(r.type(4), kPlanar);
    for (int k = 0; k < r.count; ++k)
        EXPECT_TRUE((r.toModel * r.points[k]).isEqual(profile[k], 1e-20));
    // In that frame the profile lies on the positive y side of the axis.
    EXPECT_GT(r.points[1].y, 0);

    // A simple polygon that reaches round the end of its closing side to the axis's far side.
    const std::vector<Point3d> crossing{{0, 0, 0}, {1, 1, 0}, {5, 1, 0}, {5, -1, 0}, {4, 0, 0}};
    EXPECT_EQ(thrownBy([&] {
                  // The point (5, -1) is beyond the end of the closing side, so the outline does
                  // not cross itself, yet it lies on the other side of the axis line.
                  prepareEndpointRevolution(crossing.data(), nullptr, 5,
                                            Line3d(crossing[0], crossing[4]), 12, kZ, p, s, n,
                                            r.toModel);
              }),
              eAxisOfRevolutionIntersectsPolygon);
    // The failed call cleared p. The arrays of the earlier call are still held by r.
    EXPECT_EQ(p, nullptr);
}

TEST(PrepareEndpointRevolution, AnArcGetsATorusAboutItsOwnCentre) {
    // A half circle from (1,1) to (3,1) over its centre (2,1): a torus of major radius 1 whose
    // tube circle lies across the axis at x = 2.
    const std::vector<Point3d> profile{{0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}};
    // The arc goes clockwise from (1, 1) to (3, 1), away from the axis.
    PolygonVertexData arc(PolygonVertexData::eArcByBulge, -1.0, 8);
    std::vector<PolygonVertexData*> data{nullptr, &arc, nullptr, nullptr};
    Prepared r;
    Point3d* p;
    Surface** s;
    int n;
    prepareEndpointRevolution(profile.data(), data.data(), 4, Line3d(profile[0], profile[3]), 12,
                              kZ, p, s, n, r.toModel);
    r.adopt(p, s, n);
    ASSERT_NE(arc.mpSurface, nullptr);
    ASSERT_EQ(arc.mpSurface->type(), Surface::eTorus);
    auto* torus = static_cast<TorusSurface*>(arc.mpSurface);
    EXPECT_NEAR(torus->center().x, 2.0, 1e-12);
    // The major radius is the distance of the centre (2, 1) from the axis, the minor one the arc's
    // own radius. Equal values are allowed here, although Body::torus refuses them.
    EXPECT_NEAR(torus->mMajorRadius, 1.0, 1e-12);
    EXPECT_NEAR(torus->mMinorRadius, 1.0, 1e-12);
    // Its normal at an arc point runs from the arc's centre out through the point.
    for (int k = 1; k + 1 < r.count; ++k)
        if (r.surfaces[k - 1] == arc.mpSurface) {
            // Piece k - 1 ends at point k, so the points tested are the far ends of the arc's
            // pieces.
            const Vector3d radial = (r.points[k] - Point3d(2, 1, 0)).normalize();
            EXPECT_NEAR(torus->normal(r.points[k]) % radial, 1.0, 1e-9);
        }

    // The closing side has to lie on the axis, so an arc on it is refused.
    std::vector<PolygonVertexData*> last{nullptr, nullptr, nullptr, &arc};
    EXPECT_EQ(thrownBy([&] {
                  prepareEndpointRevolution(profile.data(), last.data(), 4,
                                            Line3d(profile[0], profile[3]), 12, kZ, p, s, n,
                                            r.toModel);
              }),
              eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution);
    EXPECT_EQ(thrownBy([&] {
                  // An axis along z is at right angles to the plane of the profile.
                  prepareEndpointRevolution(profile.data(), nullptr, 4,
                                            Line3d(profile[0], Vector3d(0, 0, 1)), 12, kZ, p, s, n,
                                            r.toModel);
              }),
              eAxisOfRevolutionMustLieInPolygonPlane);
}

TEST(PrepareExtrusionOrPyramid, ArcSurfacesByTheDirectionOfTheSweep) {
    // A square with a half circle on its right side, centre (2, 1).
    PolygonVertexData arc(PolygonVertexData::eArcByBulge, 1.0, 8);
    std::vector<PolygonVertexData*> data{nullptr, &arc, nullptr, nullptr};
    const struct {
        const char* what;
        // Chooses which of the next two fields counts. The other one is passed along and does not
        // decide the result.
        int isExtrusion;
        Vector3d vector;
        Point3d apex;
        // The arc sweeps a cylinder when the vector is normal to the polygon and a cone when the
        // apex is straight above the arc's centre. The skewed sweeps still get a surface, but an
        // unspecified one.
        Surface::Type type;
    } cases[] = {
        {"right extrusion", 1, Vector3d(0, 0, 3), Point3d(0, 0, 0), Surface::eCylinder},
        {"oblique extrusion", 1, Vector3d(1, 0, 3), Point3d(0, 0, 0), Surface::eUnspecified},
        {"pyramid over the arc centre", 0, Vector3d(0, 0, 0), Point3d(2, 1, 4), Surface::eCone},
        {"pyramid elsewhere", 0, Vector3d(0, 0, 0), Point3d(0, 0, 4), Surface::eUnspecified},
    };
    for (const auto& c : cases) {
        Prepared r;
        Point3d* p;
        Surface** s;
        int n;
        // Copies, because the call rewrites both into the local frame. The checks below map them
        // back and compare them with the originals.
        Vector3d v = c.vector;
        Point3d apex = c.apex;
        prepareExtrusionOrPyramid(kSquare.data(), data.data(), 4, kZ, c.isExtrusion, v, apex, p, s,
                                  n, r.toModel);
        // From here r owns the surface that arc.mpSurface points to and frees it at the end of the
        // round, so the pointer is read only before that.
        r.adopt(p, s, n);
        ASSERT_NE(arc.mpSurface, nullptr) << c.what;
        EXPECT_EQ(arc.mpSurface->type(), c.type) << c.what;
        EXPECT_EQ(r.straightPieces(), 3) << c.what;
        if (c.isExtrusion)
            EXPECT_TRUE((r.toModel * v).isEqual(c.vector, 1e-20)) << c.what;
        else
            EXPECT_TRUE((r.toModel * apex).isEqual(c.apex, 1e-20)) << c.what;
        for (int k = 0; k < r.count; ++k)
            EXPECT_NEAR(r.points[k].z, 0.0, 1e-12) << c.what;
    }
    Point3d* p;
    Surface** s;
    int n;
    Transf3d t;
    Vector3d flat(1, 0, 0), null(0, 0, 0);
    // The point is outside the square but in its plane, and as an apex it is refused all the same.
    // The two extrusion calls also receive it and report their vector instead.
    Point3d inPlane(5, 5, 0);
    EXPECT_EQ(thrownBy([&] {
                  prepareExtrusionOrPyramid(kSquare.data(), nullptr, 4, kZ, 1, flat, inPlane, p, s,
                                            n, t);
              }),
              eExtrusionVectorMustNotBeParallelToPolygon);
    EXPECT_EQ(thrownBy([&] {
                  prepareExtrusionOrPyramid(kSquare.data(), nullptr, 4, kZ, 1, null, inPlane, p, s,
                                            n, t);
              }),
              eNullVector);
    EXPECT_EQ(thrownBy([&] {
                  prepareExtrusionOrPyramid(kSquare.data(), nullptr, 4, kZ, 0, null, inPlane, p, s,
                                            n, t);
              }),
              eApexMustNotLieInPolygon);
}

} // namespace
