// NaN and infinity at every public entry that takes coordinates, vectors, sizes, angles or
// scales: each is refused with the code of the argument it came in, and the operand body is
// left as it was.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "core/finite.h"
#include "facetrix.h"
#include "polyline_recorder.h"
#include "thrown_code.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

// Every number that tells the operand's geometry and topology apart.
std::vector<double> fingerprint(const Body& b) {
    // The three counts and the negation flag come first, then three coordinates for each vertex,
    // so a cube gives 4 + 8 * 3 = 28 numbers. A NaN that slips into a vertex makes the list
    // unequal to any other, because NaN compares unequal even to itself, so a plain == on two
    // lists notices it.
    std::vector<double> f = {double(b.vertexCount()), double(b.faceCount()), double(b.edgeCount()),
                             double(b.isNegated())};
    // Coordinates are taken in list order and later compared exactly, so vertices that merely
    // swapped places in the list also count as a change.
    for (const Vertex* v = b.vertexList(); v; v = v->next())
        f.insert(f.end(), {v->point().x, v->point().y, v->point().z});
    return f;
}

// The operand every case may change: the unit cube at (1, 2, 3).
Body operandCube() {
    // The cube spans (1, 2, 3) to (2, 3, 4), and the cases below count on it: (1.5, 2.5, 3.5) is
    // its middle, the plane z = 3.5 cuts it in half, and (1.5, 2, 3) lies on one of its edges.
    return Body::box(Point3d(1, 2, 3), Vector3d(1, 1, 1));
}

// Valid arguments shared by the table. A case fills the places it is not testing with such values,
// so that the number under test is the only reason for a refusal.
const Point3d kO(0, 0, 0);
const Vector3d kZ(0, 0, 1);
const Line3d kAxis(Point3d(0, 0, 0), Vector3d(0, 0, 2));
const std::vector<Point3d> kSquare = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}};
// Lies in the plane y = 0, which holds the z axis, with x running from 1 to 2, so it can be
// revolved about kAxis without touching it. kSquare lies in z = 0 instead and suits an extrusion
// along kZ.
const std::vector<Point3d> kSide = {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}};

// The square with one coordinate replaced by x.
std::vector<Point3d> squareWith(double x) {
    // Works on a copy, so kSquare stays good for the next case. Corner (2, 1, 0) becomes (2, x,
    // 0), which keeps the outline planar for a finite x; x = 1 gives the square back, and the
    // second test uses that.
    std::vector<Point3d> p = kSquare;
    p[2].y = x;
    return p;
}

// Gives a body with one 2 by 2 square face at height z, centred on the z axis. The face is created
// into b through the pointer argument, which is why the result of new is not kept.
Body squareProfile(double z) {
    Body b;
    const Point3d p[4] = {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}};
    new Face(p, 4, 0, 0, &b, nullptr);
    return b;
}

// The normal is a parameter here, while twisted() and revolve() pass kNull for it, so the case for
// a bad extrusion normal goes through this helper.
Body extrude(const std::vector<Point3d>& p, Vector3d normal, Vector3d v) {
    return Body::extrusion(p.data(), nullptr, int(p.size()), normal, v);
}

// Scaling by 1 about a point gives the same shape whatever the point is, so the case for a bad
// fixed point passes scale 2 to make that point matter.
Body twisted(const std::vector<Point3d>& p, Vector3d v, Point3d fixed, double scale, double twist) {
    return Body::extrusion(p.data(), nullptr, int(p.size()), Vector3d::kNull, v, fixed, scale,
                           twist);
}

// The defaults give scale 1 and no twist, so a case about the axis, the angle or a profile point
// need not mention the last three arguments.
Body revolve(const std::vector<Point3d>& p, Line3d axis, double angle, Point3d fixed = kO,
             double scale = 1.0, double twist = 0.0) {
    return Body::axisRevolution(p.data(), nullptr, int(p.size()), Vector3d::kNull, axis, angle, 8,
                                fixed, scale, twist);
}

Body sweepAlong(std::vector<Point3d> path, Point3d fixed = kO, double scale = 1.0,
                double twist = 0.0) {
    // The profile lies in z = 0, where the paths of the table begin. The end profile is passed as
    // an empty body.
    Body start = squareProfile(0);
    return Body::extrusionAlongPath(start, Body(), path.data(), nullptr, int(path.size()), 0, 1,
                                    fixed, scale, twist, MorphingMap::kNull);
}

Body skinThrough(Body& a, Body& b) {
    // The array holds pointers to the caller's bodies, not copies, so a vertex the caller has
    // altered reaches skin() as it is.
    Body* profiles[2] = {&a, &b};
    return Body::skin(profiles, 2, 0, 0, nullptr);
}

// The second and third points are fixed at (0, 0) and (0, 4). With a = (4, 0) the two legs are
// equally long and at a right angle, so only the poisoned argument is out of order.
Body wallCorner(Point2d a, double w, double h) {
    Plane p1, p2;
    // These and the planes are outputs the signature asks for; they are dropped, since only the
    // error code is of interest.
    int m1, m2;
    return createWallCornerBody(a, Point2d(0, 0), Point2d(0, 4), 0, w, 1.0, h, 1, p1, p2, m1, m2);
}

// The recorder lives for this call only. The pick cases run this first with a good view, so a pick
// is refused on a body that has already been displayed; the fingerprint taken afterwards then also
// shows that displaying leaves vertices and counts alone.
void display(Body& b, const Transf3d& view) {
    testsupport::PolylineRecorder recorder;
    b.hideDisplay(view, &recorder, 1, eNoImprove);
}

// Element (1, 3) is the shift along y. The view has no shift of its own, so x = 0 gives back the
// plain isometric view.
Transf3d viewWith(double x) {
    Transf3d t = Transf3d::kIsometricView;
    t(1, 3) = x;
    return t;
}

// One row of the table. The same code is expected for NaN and for both infinities, so a sign test
// is not enough: -INFINITY fails r > 0, but +INFINITY passes it and needs a check of its own.
struct FiniteCase {
    // Also the key by which the second test finds a row, so it must be unique and spelled the same
    // there.
    const char* name;
    // Calls the entry with x in one of its numbers; operand may be changed only on success.
    std::function<void(Body& operand, double x)> run;
    ErrorCode code;
};

// The calls sit inside lambdas, so constants such as Transf3d::kIsometricView are read when a test
// runs and not while static objects are still being set up. A lambda with an unnamed Body
// parameter builds its own bodies and leaves the operand out of play.
const FiniteCase kCases[] = {
    // Primitives and fittings.
    {"boxCorner", [](Body&, double x) { Body::box(Point3d(x, 0, 0), Vector3d(1, 1, 1)); },
     eBadInput},
    {"boxSize", [](Body&, double x) { Body::box(kO, Vector3d(1, x, 1)); }, eBoxSizesMustNotBeZero},
    {"sphereCentre", [](Body&, double x) { Body::sphere(Point3d(0, 0, x), 1, 8); }, eBadInput},
    {"sphereRadius", [](Body&, double x) { Body::sphere(kO, x, 8); }, eRadiusMustBePositive},
    {"cylinderAxis", [](Body&, double x) { Body::cylinder(Line3d(Point3d(x, 0, 0), kZ), 1, 8); },
     eBadAxis},
    {"cylinderRadius", [](Body&, double x) { Body::cylinder(kAxis, x, 8); },
     eRadiusMustBeNonNegative},
    {"cylinderBaseNormal", [](Body&, double x) { Body::cylinder(kAxis, Vector3d(0, x, 1), 1, 8); },
     eBaseNormalPerpendicularToAxisVector},
    {"coneAxis", [](Body&, double x) { Body::cone(Line3d(kO, Vector3d(0, 0, x)), 1, 0, 8); },
     eBadAxis},
    {"coneRadius", [](Body&, double x) { Body::cone(kAxis, 1, x, 8); }, eRadiusMustBeNonNegative},
    {"torusAxis", [](Body&, double x) { Body::torus(Line3d(kO, Vector3d(x, 0, 1)), 3, 1, 8, 8); },
     eBadAxis},
    {"torusRadius", [](Body&, double x) { Body::torus(kAxis, x, 1, 8, 8); }, eRadiusMustBePositive},
    {"tetrahedronCorner",
     [](Body&, double x) {
         Body::tetrahedron(kO, Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, x));
     },
     eBadInput},
    {"pipeAxis", [](Body&, double x) { Body::pipe(Line3d(kO, Vector3d(0, x, 1)), 2, 1, 8); },
     eBadAxis},
    {"pipeRadius", [](Body&, double x) { Body::pipe(kAxis, 2, x, 8); }, eRadiusMustBePositive},
    {"pipeConicRadius", [](Body&, double x) { Body::pipeConic(kAxis, 2, 1, x, 1, 8); },
     eRadiusMustBePositive},
    {"elbowRadius",
     [](Body&, double x) {
         // Both ends are 10 away from the centre in perpendicular directions, so the elbow is well
         // formed apart from the second radius.
         Body::reducingElbow(kO, Point3d(10, 0, 0), Point3d(0, 10, 0), 1, x, 16, 8);
     },
     eRadiusMustBePositive},
    {"elbowEnd",
     [](Body&, double x) {
         Body::reducingElbow(kO, Point3d(10, 0, 0), Point3d(0, 10, x), 1, 1, 16, 8);
     },
     eBadInput},
    {"elbowCentre",
     [](Body&, double x) {
         Body::reducingElbow(Point3d(x, 0, 0), Point3d(10, 0, 0), Point3d(0, 10, 0), 1, 1, 16, 8);
     },
     eBadInput},
    {"reducerSize",
     [](Body&, double x) {
         // The circle centre (0.5, 0.5, 2) stands above the middle of the 1 by 1 base that the
         // finite arguments describe, so base and circle agree.
         Body::rectangleToCircleReducer(kO, Vector2d(x, 1),
                                        Circle3d(Line3d(Point3d(0.5, 0.5, 2), kZ), 1), 8);
     },
     eBaseSizesMustBePositive},
    {"reducerCircle",
     [](Body&, double x) {
         Body::rectangleToCircleReducer(kO, Vector2d(1, 1),
                                        Circle3d(Line3d(Point3d(x, 0.5, 2), kZ), 1), 8);
     },
     eCircleIsNotValid},
    {"reducerCorner",
     [](Body&, double x) {
         Body::rectangleToCircleReducer(Point3d(0, x, 0), Vector2d(1, 1),
                                        Circle3d(Line3d(Point3d(0.5, 0.5, 2), kZ), 1), 8);
     },
     eBadInput},
    {"wallCornerPoint", [](Body&, double x) { wallCorner(Point2d(x, 0), 1, 3); }, eBadInput},
    {"wallCornerWidth", [](Body&, double x) { wallCorner(Point2d(4, 0), x, 3); }, eWidthTooSmall},
    {"wallCornerHeight", [](Body&, double x) { wallCorner(Point2d(4, 0), 1, x); }, eHeightTooSmall},
    {"convexHullPoint",
     [](Body&, double x) {
         // The first four points already span a solid. A NaN fails every ordered comparison, so
         // without an explicit check the fifth point could pass for an interior one and be dropped
         // unnoticed.
         const Point3d p[5] = {kO, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, 1, 1}};
         Body::convexHull(p, 5);
     },
     eBadInput},

    // Profile solids.
    {"extrusionPoint", [](Body&, double x) { extrude(squareWith(x), Vector3d::kNull, kZ); },
     eBadPolygon},
    {"extrusionNormal", [](Body&, double x) { extrude(kSquare, Vector3d(0, x, 1), kZ); },
     eBadNormal},
    {"extrusionVector",
     [](Body&, double x) { extrude(kSquare, Vector3d::kNull, Vector3d(x, 0, 1)); }, eNullVector},
    {"scaledExtrusionPoint", [](Body&, double x) { twisted(squareWith(x), kZ, kSquare[0], 2, 0); },
     eBadPolygon},
    {"scaledExtrusionVector",
     [](Body&, double x) { twisted(kSquare, Vector3d(0, 0, x), kSquare[0], 2, 0); }, eNullVector},
    {"scaledExtrusionFixedPoint",
     [](Body&, double x) { twisted(kSquare, kZ, Point3d(x, 0, 0), 2, 0); }, eBadInput},
    {"scaledExtrusionScale", [](Body&, double x) { twisted(kSquare, kZ, kSquare[0], x, 0); },
     eScaleFactorMustBePositive},
    {"scaledExtrusionTwist", [](Body&, double x) { twisted(kSquare, kZ, kSquare[0], 1, x); },
     eBadInput},
    {"pyramidApex",
     [](Body&, double x) {
         Body::pyramid(kSquare.data(), nullptr, 4, Vector3d::kNull, Point3d(1, 1, x));
     },
     eBadInput},
    {"pyramidPoint",
     [](Body&, double x) {
         const std::vector<Point3d> p = squareWith(x);
         Body::pyramid(p.data(), nullptr, 4, Vector3d::kNull, Point3d(1, 1, 1));
     },
     eBadPolygon},
    {"endpointRevolutionAngle",
     [](Body&, double x) {
         // No axis is passed; the first and last points, (0, 0, 0) and (0, 0, 1), are the ones on
         // the z axis. A non-finite angle shares the code of a zero angle.
         const std::vector<Point3d> p = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
         Body::endpointRevolution(p.data(), nullptr, 4, Vector3d::kNull, x, 8);
     },
     eAngleMustNotBeZero},
    {"endpointRevolutionPoint",
     [](Body&, double x) {
         const std::vector<Point3d> p = {{0, 0, 0}, {1, 0, x}, {1, 0, 1}, {0, 0, 1}};
         Body::endpointRevolution(p.data(), nullptr, 4, Vector3d::kNull, kPi, 8);
     },
     eBadPolygon},
    {"axisRevolutionAxis",
     [](Body&, double x) { revolve(kSide, Line3d(kO, Vector3d(0, 0, x)), kPi); }, eBadAxis},
    {"axisRevolutionAngle", [](Body&, double x) { revolve(kSide, kAxis, x); }, eAngleMustNotBeZero},
    {"axisRevolutionPoint",
     [](Body&, double x) {
         // Changes the distance from the axis only, so for a finite x the profile stays in the
         // plane y = 0.
         std::vector<Point3d> p = kSide;
         p[1].x = x;
         revolve(p, kAxis, kPi);
     },
     eBadPolygon},
    {"axisRevolutionFixedPoint",
     [](Body&, double x) { revolve(kSide, kAxis, kPi, Point3d(1.5, 0, x), 2.0); }, eBadInput},
    {"axisRevolutionScale",
     [](Body&, double x) { revolve(kSide, kAxis, kPi, Point3d(1.5, 0, 0.5), x); },
     eScaleFactorMustBePositive},
    {"axisRevolutionTwist",
     [](Body&, double x) { revolve(kSide, kAxis, kPi, Point3d(1.5, 0, 0.5), 1.0, x); }, eBadInput},
    {"pathPoint",
     [](Body&, double x) {
         // The bad coordinate is in the last point, so the whole path has to be checked and not
         // just its first segment.
         sweepAlong({kO, Point3d(0, 0, 1), Point3d(0, x, 2)});
     },
     eBadPolygon},
    {"pathScale",
     [](Body&, double x) {
         sweepAlong({kO, Point3d(0, 0, 2)}, kO, x);
     },
     eScaleFactorMustBePositive},
    {"pathTwist",
     [](Body&, double x) {
         sweepAlong({kO, Point3d(0, 0, 2)}, kO, 1, x);
     },
     eBadInput},
    {"pathFixedPoint",
     [](Body&, double x) {
         // Scale 2 makes the fixed point count, as in the scaled extrusion.
         sweepAlong({kO, Point3d(0, 0, 2)}, Point3d(x, 0, 0), 2);
     },
     eBadInput},
    {"pathProfileVertex",
     [](Body&, double x) {
         Body start = squareProfile(0);
         // The number is put in after the profile is built, because the Face constructor would
         // refuse it at once, as the pointFace case shows. The sweep therefore has to examine the
         // vertices of the bodies it is given.
         start.vertexList()->setPoint(Point3d(x, 0, 0));
         const Point3d path[2] = {kO, Point3d(0, 0, 2)};
         Body::extrusionAlongPath(start, Body(), path, nullptr, 2, 0, 1, kO, 1, 0,
                                  MorphingMap::kNull);
     },
     eNonPlanarProfileFace},
    {"skinProfileVertex",
     [](Body&, double x) {
         Body a = squareProfile(0), b = squareProfile(1);
         // Only the second profile is spoilt, so a check of the first one alone would miss it. The
         // new point keeps z = 1, the plane of that profile.
         b.vertexList()->setPoint(Point3d(1, x, 1));
         skinThrough(a, b);
     },
     eNonPlanarProfileFace},
    {"polygonFacePoint",
     [](Body&, double x) {
         const std::vector<Point3d> p = squareWith(x);
         Body b;
         // When a constructor throws, the language releases the memory that new obtained, so the
         // refused face needs no delete.
         new Face(p.data(), nullptr, 4, Vector3d::kNull, 0, 0, &b);
     },
     eBadPolygon},
    {"polygonFaceNormal",
     [](Body&, double x) {
         Body b;
         new Face(kSquare.data(), nullptr, 4, Vector3d(x, 0, 1), 0, 0, &b);
     },
     eBadNormal},
    {"pointFace",
     [](Body& operand, double x) {
         const std::vector<Point3d> p = squareWith(x);
         // The constructor that takes plain points answers eBadInput, where the one taking vertex
         // data answers eBadPolygon for the same outline. The target is the operand itself, so the
         // fingerprint shows whether vertices or a face were left behind.
         new Face(p.data(), 4, 0, 0, &operand, nullptr);
     },
     eBadInput},
    {"circleFace",
     [](Body& operand, double x) { new Face(Circle3d(Line3d(kO, kZ), x), 0, 8, &operand); },
     eCircleIsNotValid},
    {"arcDatumRadius",
     [](Body&, double x) { PolygonVertexData(PolygonVertexData::eArcByRadius, x, 1, 8); },
     eRadiusMustNotBeZero},
    {"arcDatumBulge",
     [](Body&, double x) { PolygonVertexData(PolygonVertexData::eArcByBulge, x, 8); }, eBadInput},
    {"filletDatumRadius",
     [](Body&, double x) { PolygonVertexData(PolygonVertexData::eFilletByRadius, x, 8); },
     eFilletRadiusMustBePositive},
    {"arcDatumCircle",
     [](Body&, double x) {
         PolygonVertexData(PolygonVertexData::eArc3d, Circle3d(Line3d(Point3d(x, 0, 0), kZ), 1), 8);
     },
     eCircleIsNotValid},
    {"arcDatumChangedToNaN",
     [](Body&, double x) {
         PolygonVertexData arc(PolygonVertexData::eArcByBulge, 0.5, 8);
         // The datum is valid when constructed and spoilt through its public field, which passes
         // by the constructor's check. The extrusion must test the data again, and it reports
         // eBadPolygon, not the eBadInput of the constructor.
         arc.mBulge = x;
         PolygonVertexData* data[4] = {&arc, nullptr, nullptr, nullptr};
         Body::extrusion(kSquare.data(), data, 4, Vector3d::kNull, kZ);
     },
     eBadPolygon},

    // Changes of the operand.
    {"transform",
     [](Body& b, double x) {
         Transf3d t;
         // Spoils the shift, while the operator case below spoils an element of the 3 by 3 part,
         // so the two together look at both regions of the matrix.
         t(0, 3) = x;
         b.transform(t);
     },
     eBadTransform},
    {"transformOperator",
     [](Body& b, double x) {
         Transf3d t;
         t(2, 1) = x;
         b *= t;
     },
     eBadTransform},
    {"translate", [](Body& b, double x) { b.translate(Vector3d(0, x, 0)); }, eBadInput},
    {"rotateAxis", [](Body& b, double x) { b.rotate(Line3d(kO, Vector3d(x, 0, 1)), 1); }, eBadAxis},
    {"rotateAngle", [](Body& b, double x) { b.rotate(kAxis, x); }, eBadInput},
    {"scaleFactor", [](Body& b, double x) { b.scale(kO, x); }, eScaleFactorMustBePositive},
    {"scaleFactors", [](Body& b, double x) { b.scale(kO, Vector3d(1, x, 1)); },
     eScaleFactorMustBePositive},
    {"scalePoint", [](Body& b, double x) { b.scale(Point3d(x, 0, 0), 2); }, eBadInput},
    {"stretch", [](Body& b, double x) { b.stretch(Line3d(kO, Vector3d(0, 0, x))); }, eBadAxis},
    {"mirror", [](Body& b, double x) { b.mirror(Plane(kZ, x)); }, eBadPlane},
    {"alignSourcePoints",
     [](Body& b, double x) {
         b.align(kO, Point3d(x, 0, 0), Point3d(0, 1, 0), kO, Point3d(0, 1, 0), Point3d(1, 0, 0));
     },
     eSourceArgumentsAreColinearOrCoincident},
    {"alignDestinationFrame",
     [](Body& b, double x) {
         b.align(kO, Vector3d::kXDir, Vector3d::kYDir, Point3d(0, x, 0), Vector3d::kYDir,
                 Vector3d::kXDir);
     },
     eDestinationArgumentsAreColinearOrCoincident},
    {"alignDirections",
     [](Body& b, double x) { b.align(kO, Vector3d::kXDir, kO, Vector3d(0, 1, x)); },
     eDestinationArgumentsAreColinearOrCoincident},
    {"copyGeomFrom",
     [](Body& b, double x) {
         Transf3d t;
         t(1, 1) = x;
         b.copyGeomFrom(operandCube(), t);
     },
     eBadTransform},
    {"changeVertexCoordinates",
     [](Body& b, double x) {
         int indices[2] = {0, 3};
         // The first point is good and the second is bad, so the points have to be checked before
         // the first of them is stored.
         Point3d points[2] = {Point3d(1, 2, 3), Point3d(x, 2, 3)};
         b.changeVertexCoordinates(indices, points, 2, 1);
     },
     eBadInput},
    {"liftFace",
     [](Body& b, double x) {
         Transf3d t;
         t(2, 3) = x;
         b.faceList()->lift(t, 0, &b);
     },
     eBadTransform},
    {"breakEdge", [](Body& b, double x) { breakEdge(b, Point3d(1.5, 2, x)); }, eBadInput},
    {"breakEdgeBetween",
     [](Body& b, double x) { breakEdge(b, Point3d(1.5, 2, 3), Point3d(1.5, x, 3)); }, eBadInput},
    {"extremeVertices",
     [](Body& b, double x) {
         // Left unset on purpose: the call is refused, and nothing reads them afterwards.
         Vertex *lo, *hi;
         extremeVertices(b, Vector3d(0, 0, x), lo, hi);
     },
     eNullVector},

    // Queries.
    {"section", [](Body& b, double x) { b.section(Plane(kZ, x)); }, eBadPlane},
    {"sectionNormal", [](Body& b, double x) { b -= Plane(Vector3d(0, x, 1), -3.5); }, eBadPlane},
    {"rayLine",
     [](Body& b, double x) {
         Entity* e;
         b.rayIntersection(Line3d(Point3d(0, x, 0), kZ), 1e-6, e);
     },
     eBadLine},
    {"rayTolerance",
     [](Body& b, double x) {
         Entity* e;
         // fabs turns -INFINITY into +INFINITY and leaves NaN as NaN, so the tolerance is never
         // negative here and the refusal cannot come from its sign. The ray itself is good and
         // runs through the middle of the cube.
         b.rayIntersection(Line3d(Point3d(1.5, 2.5, 0), kZ), std::fabs(x), e);
     },
     eToleranceMustBePositive},
    {"contains", [](Body& b, double x) { b.contains(Point3d(1.5, x, 3.5)); }, eBadInput},
    {"containsOperator", [](Body& b, double x) { (void)(b && Point3d(x, 2.5, 3.5)); }, eBadInput},
    {"hideDisplayView", [](Body& b, double x) { display(b, viewWith(x)); }, eBadTransform},
    {"hideDisplayDxfView",
     [](Body& b, double x) {
         const std::string name = ::testing::TempDir() + "finite_input.dxf";
         // Removes a file left by an earlier run; otherwise the fopen below could find that one
         // and blame this call.
         std::remove(name.c_str());
         try {
             b.hideDisplayDxf(viewWith(x), name.c_str(), 1, eNoImprove);
         } catch (ErrorCode) {
             // Refused before the file was opened.
             EXPECT_EQ(std::fopen(name.c_str(), "r"), nullptr);
             // Passes the code on to thrownBy(), which compares it. Had nothing been thrown, the
             // handler would be skipped and the comparison with eBadTransform would fail instead.
             throw;
         }
     },
     eBadTransform},
    {"pickVertexPoint",
     [](Body& b, double x) {
         display(b, Transf3d::kIsometricView);
         b.pickVertex(Point3d(x, 0, 0), 1, nullptr);
     },
     eBadInput},
    {"pickEdgeAperture",
     [](Body& b, double x) {
         display(b, Transf3d::kIsometricView);
         b.pickEdge(Point3d(0, 0, 0), x, nullptr);
     },
     eBadInput},
    {"pickFacePoint",
     [](Body& b, double x) {
         display(b, Transf3d::kIsometricView);
         b.pickFace(Point3d(0, x, 0), 1, nullptr);
     },
     eBadInput},
    {"pickBodyAperture",
     [](Body& b, double x) {
         display(b, Transf3d::kIsometricView);
         b.pickBody(Point3d(0, 0, 0), x);
     },
     eBadInput},
    {"setEpsAbs", [](Body&, double x) { setEpsAbs(x); }, eEpsilonMustBePositive},
};

TEST(FiniteInput, EveryEntryRefusesNaNAndInfinityWithItsCodeAndChangesNothing) {
    // Taken from a separate cube built in the same way, so the exact comparison needs no
    // tolerance.
    const std::vector<double> before = fingerprint(operandCube());
    // The tolerance is global, so a bad value accepted by setEpsAbs would outlive its case and
    // disturb the ones after it; it is compared after each run.
    const double epsAbs = gEpsAbs;
    for (const FiniteCase& c : kCases)
        for (double x : {double(NAN), double(INFINITY), -double(INFINITY)}) {
            // A fresh operand for each number, so that one failing case does not spoil the next.
            Body operand = operandCube();
            EXPECT_EQ(thrownBy([&] { c.run(operand, x); }), c.code) << c.name << " " << x;
            EXPECT_EQ(fingerprint(operand), before) << c.name << " " << x;
            EXPECT_TRUE(operand.isValid()) << c.name << " " << x;
            EXPECT_EQ(gEpsAbs, epsAbs) << c.name;
        }
}

// Each case's finite counterpart passes the check that refused it, so the code came from the
// number and not from the rest of the call.
TEST(FiniteInput, TheSameCallsWithAFiniteNumberGetPastTheCheck) {
    // Each number is chosen to make the whole call succeed: -3.5 puts the section plane at z =
    // 3.5, 2.5 puts the tested point in the middle of the cube, and 1.0 restores the square of
    // extrusionPoint.
    const struct {
        const char* name;
        double x;
    } finite[] = {{"boxCorner", 0.5},
                  {"sphereRadius", 1.0},
                  {"coneRadius", 0.5},
                  {"extrusionPoint", 1.0},
                  {"scaledExtrusionTwist", 0.5},
                  {"pathTwist", 0.5},
                  {"axisRevolutionScale", 0.5},
                  {"translate", 1.0},
                  {"rotateAngle", 1.0},
                  {"section", -3.5},
                  {"contains", 2.5},
                  {"hideDisplayView", 0.0},
                  {"pickVertexPoint", 0.0}};
    for (const auto& f : finite) {
        const FiniteCase* found = nullptr;
        for (const FiniteCase& c : kCases)
            if (std::string(c.name) == f.name)
                found = &c;
        // Stops the test on a name that is not in the table, before the null pointer is used.
        ASSERT_NE(found, nullptr) << f.name;
        Body operand = operandCube();
        // eOk stands for nothing thrown, so the call must run to its end and not merely get beyond
        // the first check.
        EXPECT_EQ(thrownBy([&] { found->run(operand, f.x); }), eOk) << f.name;
    }
}

// A vertex with a NaN or infinite coordinate is not drawn at some made-up point: the display
// refuses the list before it outputs or marks anything.
TEST(FiniteInput, HideDisplayRefusesABodyWithANaNVertex) {
    for (double x : {double(NAN), double(INFINITY)}) {
        Body good = operandCube();
        // Placed second in the list, behind a good body, so a display that checked each body just
        // before drawing it would already have output the cube.
        Body bad = Body::box(Point3d(5, 0, 0), Vector3d(1, 1, 1));
        bad.vertexList()->next()->setPoint(Point3d(5, x, 1));
        good.setNext(&bad);
        testsupport::PolylineRecorder recorder;
        EXPECT_EQ(thrownBy([&] { good.hideDisplay(Transf3d::kTopView, &recorder, 0, eNoImprove); }),
                  eBadBodyGeometry)
            << x;
        EXPECT_EQ(recorder.mPolylineCalls, 0);
        // No face of the good body may carry the flag, which shows that the refusal came before
        // the faces were classified.
        for (Face* f = good.faceList(); f; f = f->next())
            EXPECT_FALSE(f->isFlagOn(kFrontFaceFlag));
        EXPECT_EQ(thrownBy([&] {
                      bad.hideDisplay(Transf3d::kTopView, &recorder, 1, eImprovePolylinesAndArcs);
                  }),
                  eBadBodyGeometry);
        // The recorder is shared by both calls and its count runs on, so zero here covers the two
        // of them.
        EXPECT_EQ(recorder.mPolylineCalls, 0);
        // bad is declared after good and so is destroyed first; the link is cut so that good does
        // not point to a dead body.
        good.setNext(nullptr);
    }
}

TEST(FiniteInput, TheFiniteTestCoversEveryNumberOfAValue) {
    Transf3d t;
    EXPECT_TRUE(internal::isFinite(t));
    // The bottom row is the easiest to forget, since it is 0, 0, 0, 1 in an affine matrix; it has
    // to be tested too.
    t(3, 2) = NAN;
    EXPECT_FALSE(internal::isFinite(t));
    EXPECT_FALSE(internal::isFinite(Plane(kZ, INFINITY)));
    EXPECT_FALSE(internal::isFinite(Circle3d(Line3d(kO, Vector3d(0, 0, NAN)), 1)));
    EXPECT_FALSE(internal::isFinite(Circle3d(Line3d(kO, kZ), -INFINITY)));
    // Both numbers are finite but their squares overflow, so the test must look at each coordinate
    // and not at a length.
    EXPECT_TRUE(internal::isFinite(Point2d(1e308, -1e308)));
    const Point3d p[2] = {kO, Point3d(0, 0, NAN)};
    // With a count of 1 the NaN in the second point lies outside the range and must not be looked
    // at.
    EXPECT_TRUE(internal::isFinite(p, 1));
    EXPECT_FALSE(internal::isFinite(p, 2));
    // A null array counts as finite whatever the count, so an optional array can be passed on
    // without a test first.
    EXPECT_TRUE(internal::isFinite(static_cast<const Point3d*>(nullptr), 3));
}

} // namespace
