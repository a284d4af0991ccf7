// The table of body pairs.
#include "pair_cases.h"
#include <cstdlib>

namespace fixtures {

using namespace Facetrix;
using solidchecks::kAnyEuler;

namespace {

// Axis-parallel boxes by their corners: hand-made in the general table, primitives in the
// degenerate one.
Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return makeBox(Point3d(x0, y0, z0), Point3d(x1, y1, z1));
}
Body primitiveBox(double x0, double y0, double z0, double x1, double y1, double z1) {
    // Body::box takes a corner and an extent, so the opposite corner becomes differences here:
    // corners (-1, -1, 0.5) and (2, 2, 0.5 + 1e-6) give the extent (3, 3, 1e-6). The subtraction
    // rounds, which matters for shifts near the tolerance.
    return Body::box(Point3d(x0, y0, z0), Vector3d(x1 - x0, y1 - y0, z1 - z0));
}

// A square bar turned by 45 degrees, lying on its edge along y = 0.5 on the unit cube's top.
Body barOnItsEdge() {
    // The 0.6 x 0.6 cross-section is centred on the x axis, so the turn below keeps its centre at
    // y = z = 0. The x range 0.2 to 0.8 keeps the contact edge inside the cube's top instead of
    // reaching its rim.
    Body b = box(0.2, -0.3, -0.3, 0.8, 0.3, 0.3);
    // The turn has to come before the shift: its axis passes through the origin, which is the
    // bar's centre line only while the bar is still there.
    b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), kPi / 4);
    // After the turn the lowest edge is half a diagonal, 0.3 * sqrt(2) or about 0.424, below the
    // centre line. Lifting the centre to 1 + 0.424 brings that edge down to z = 1, the plane of
    // the cube's top, with rounding error at most.
    b.translate(Vector3d(0, 0.5, 1 + 0.3 * std::sqrt(2.0)));
    return b;
}

// Bit 0 of PairCase::touching, as union is operation 0; checkResult tests it as 1 << type.
const int kUnion = 1;

std::vector<PairCase> makeDegenerate() {
    // Volume of barOnItsEdge, 0.216; it touches the cube without overlapping it, so the union is
    // expected to hold 1 + bar.
    const double bar = 0.6 * 0.6 * 0.6;
    return {
        {"SharedFacePlanes",
         [] { return primitiveBox(0, 0, 0, 2, 2, 2); },
         [] { return primitiveBox(1, 0, 0, 3, 2, 2); },
         {2, 2, 2},
         {12, 4, 4},
         0,
         6,
         eInterfering},
        {"Stacked",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(0, 0, 1, 1, 1, 2); },
         {2, 2, 0},
         {2, 1, 0},
         0,
         6,
         eTouching},
        {"StackedOffsetByHalf",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(0.5, 0.5, 1, 1.5, 1.5, 2); },
         {2, 2, 0},
         {2, 1, 0},
         0,
         12,
         eTouching},
        {"TouchingFaceOnTop",
         [] { return box(0, 0, 0, 2, 2, 2); },
         [] { return box(0.5, 0.5, 2, 1.5, 1.5, 3); },
         {2, 2, 0},
         {9, 8, 0},
         0,
         -1,
         eTouching},
        {"TouchingAlongAnEdge",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(1, 1, 0, 2, 2, 1); },
         {2, 2, 0},
         {2, 1, 0},
         kUnion,
         12,
         eTouching},
        {"TouchingAtAVertex",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(1, 1, 1, 2, 2, 2); },
         {3, 2, 0},
         {2, 1, 0},
         kUnion,
         12,
         eTouching},
        {"CornerTouchingFace",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] {
             // The first point is the tip, resting in the middle of the box's top. The other three
             // form a triangle of area 0.5 at z = 2, one unit higher, so the volume is 0.5 * 1 / 3
             // = 1/6, the term added in the union's expected volume.
             return Body::tetrahedron(Point3d(0.5, 0.5, 1), Point3d(0, 0, 2), Point3d(1, 0, 2),
                                      Point3d(0.5, 1, 2));
         },
         {4, 2, 0},
         {1 + 1.0 / 6.0, 1, 0},
         0,
         -1,
         eTouching},
        {"EdgeLyingOnFace",
         [] { return box(0, 0, 0, 1, 1, 1); },
         barOnItsEdge,
         {2, 2, 0},
         {1 + bar, 1, 0},
         kUnion,
         -1,
         eTouching},
        {"InsideNoContact",
         [] { return primitiveBox(0, 0, 0, 4, 4, 4); },
         [] { return primitiveBox(1, 1, 1, 2, 2, 2); },
         {2, 4, 2},
         {64, 63, 1},
         0,
         6,
         eInterfering},
        {"InsideSharingAFacePlane",
         [] { return primitiveBox(0, 0, 0, 4, 4, 4); },
         [] { return primitiveBox(0, 1, 1, 1, 2, 2); },
         {2, 2, 2},
         {64, 63, 1},
         0,
         6,
         eInterfering},
        {"EqualBodies",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         {2, 0, 2},
         {1, 0, 1},
         0,
         6,
         eInterfering},
        {"ThinSliverOverlap",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(1 - 1e-6, 0.2, 0.2, 2, 0.8, 0.8); },
         {2, 2, 2},
         {1 + 0.36 * (1 + 1e-6) - 0.36e-6, 1 - 0.36e-6, 0.36e-6},
         0,
         -1,
         eInterfering},
        {"ThinSliverSlab",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(-1, -1, 0.5, 2, 2, 0.5 + 1e-6); },
         {2, 4, 2},
         {1 + 9e-6 - 1e-6, 1 - 1e-6, 1e-6},
         0,
         -1,
         eInterfering},
        {"SliverNearTolerance",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(1 - 2e-7, 0.2, 0.2, 2, 0.8, 0.8); },
         {2, 2, 2},
         {1 + 0.36 * (1 + 2e-7) - 0.72e-7, 1 - 0.72e-7, 0.72e-7},
         0,
         -1,
         eInterfering},
        {"ShiftBelowTolerance",
         [] { return primitiveBox(0, 0, 0, 1, 1, 1); },
         [] { return primitiveBox(3e-9, 3e-9, 3e-9, 1 + 3e-9, 1 + 3e-9, 1 + 3e-9); },
         {2, 0, 2},
         {1, 0, 1},
         0,
         6,
         eInterfering},
        {"ShiftFarBelowTolerance",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(1e-10, 0, 0, 1 + 1e-10, 1, 1); },
         {2, 0, 2},
         {1, 0, 1},
         0,
         6,
         eInterfering},
        // Two pairs in general position as a reference for the degenerate ones.
        {"PrismThroughBox",
         [] { return primitiveBox(-1, -1, -1, 1, 1, 1); },
         [] { return Body::cylinder(Line3d(Point3d(0, 0, -1.5), Vector3d(0, 0, 3)), 0.5, 24); },
         {2, 0, 2}},
        {"OffsetSpheres",
         [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
         [] { return Body::sphere(Point3d(0.7, 0.4, 0.3), 1.0, 16); },
         {2, 2, 2}},
    };
}

// Entries that stop after the Euler numbers take the PairCase defaults: NaN volumes, no touching,
// no face count and eInterfering. An Euler number of 0 has two meanings here: an empty result, as
// for the intersection of disjoint boxes, or a solid with one through hole, as for the difference
// in CylinderThroughBox. In DisjointOverlappingBoxes just the bounding boxes overlap: the box's
// nearest edge is at (0.8, 0.8), about 1.13 from the axis of a prism of radius 1.
std::vector<PairCase> makeGeneral() {
    return {
        {"OverlappingCorner",
         [] { return box(0, 0, 0, 2, 2, 2); },
         [] { return box(1, 1, 1, 3, 3, 3); },
         {2, 2, 2},
         {15, 7, 1}},
        {"DisjointBoxes",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(2, 2, 2, 3, 3, 3); },
         {4, 2, 0},
         {2, 1, 0},
         0,
         -1,
         eNoInterference},
        {"DisjointOverlappingBoxes",
         [] { return makePrism(Point3d(0, 0, 0), 1.0, 24, 0, 1); },
         [] { return box(0.8, 0.8, 0.2, 1.2, 1.2, 0.8); },
         {4, 2, 0},
         {NAN, NAN, 0},
         0,
         -1,
         eNoInterference},
        // The 16-gon of radius 0.5 has area 2 sin(pi / 8); the prism is 4 long, 2 in the box.
        {"CylinderThroughBox",
         [] { return box(-1, -1, -1, 1, 1, 1); },
         [] { return makePrism(Point3d(0, 0, 0), 0.5, 16, -2, 2); },
         {2, 0, 2},
         {8 + 4 * std::sin(kPi / 8), 8 - 4 * std::sin(kPi / 8), 4 * std::sin(kPi / 8)}},
        {"BlindCylinderInBox",
         [] { return box(-1, -1, -1, 1, 1, 1); },
         [] { return makePrism(Point3d(0.1, 0.2, 0), 0.5, 12, 0, 2); },
         {2, 2, 2}},
        {"CylinderSharingBottomPlane",
         [] { return box(-1, -1, -1, 1, 1, 1); },
         [] { return makePrism(Point3d(0, 0, 0), 0.5, 16, -1, 2); },
         {2, 0, 2}},
        {"OverlappingSpheres",
         [] { return makeSphere(Point3d(0, 0, 0), 1.0, 16, 8); },
         [] { return makeSphere(Point3d(0.7, 0.3, 0.2), 1.0, 16, 8); },
         {2, 2, 2}},
        {"BoxAndSphere",
         [] { return box(-1, -1, -1, 1, 1, 1); },
         [] { return makeSphere(Point3d(1, 1, 1), 0.9, 12, 6); },
         {2, 2, 2}},
        {"SphereInsideBox",
         [] { return box(-2, -2, -2, 2, 2, 2); },
         [] { return makeSphere(Point3d(0.1, 0.2, 0.3), 1.0, 12, 6); },
         {2, 4, 2}},
        {"CrossingCylinders",
         [] { return makePrism(Point3d(0, 0, 0), 1.0, 16, -2, 2, 0); },
         [] { return makePrism(Point3d(0, 0, 0), 0.7, 12, -2, 2, 1); },
         {2, 0, 2}},
        {"PrimitiveBoxMinusCylinder",
         [] { return Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2)); },
         [] { return Body::cylinder(Line3d(Point3d(0, 0, -2), Vector3d(0, 0, 4)), 0.5, 16); },
         {2, 0, 2}},
        {"PrimitiveSpheres",
         [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
         [] { return Body::sphere(Point3d(0.6, 0.5, 0.4), 0.8, 12); },
         {2, 2, 2}},
        {"PrimitiveCylinderAndSphere",
         [] { return Body::cylinder(Line3d(Point3d(0, 0, -1), Vector3d(0, 0, 2)), 0.6, 20); },
         [] { return Body::sphere(Point3d(0.3, 0, 0.9), 0.5, 12); },
         {2, 2, 2}},
        {"CoaxialPrismsSameRadius",
         [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 0, 2); },
         [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 1, 3); },
         {2, 2, 2}},
        {"CoaxialPrismsTurned",
         [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 0, 2); },
         [] {
             // A 12-gon repeats every 30 degrees, so a turn of pi / 12, or 15 degrees, puts the
             // corners of one prism over the middles of the other's sides. The side planes
             // therefore differ, unlike in CoaxialPrismsSameRadius, while the axis and the overlap
             // from z = 1 to 2 stay the same.
             Body b = makePrism(Point3d(0, 0, 0), 1.0, 12, 1, 3);
             b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), kPi / 12);
             return b;
         },
         {2, 2, 2}},
        {"LShapeAndBoxAtInnerCorner",
         [] { return makeLPrism(0, 1); },
         [] { return box(0.5, 0.5, -1, 1.5, 1.5, 0.5); },
         {2, 2, 2}},
        // The intersection is two blocks sharing the inner corner's edge.
        {"TwoLShapesTurned",
         [] { return makeLPrism(0, 1); },
         [] {
             // Half a turn about the vertical line through the inner corner (1, 1) maps (x, y) to
             // (2 - x, 2 - y), so the turned L lacks the square from (0, 0) to (1, 1) and the
             // other L the one from (1, 1) to (2, 2). Two diagonal squares remain in common,
             // meeting at (1, 1). The touching value 4 below is 1 << 2, the bit of the
             // intersection.
             Body b = makeLPrism(0.25, 0.75);
             b.rotate(Line3d(Point3d(1, 1, 0), Vector3d(0, 0, 1)), kPi);
             return b;
         },
         {2, 2, 2},
         {NAN, NAN, NAN},
         4},
    };
}

} // namespace

const std::vector<PairCase>& degeneratePairs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The cases hold functions that make bodies, not bodies, so a test can alter what it
    // gets without affecting another.
    static const std::vector<PairCase> cases = makeDegenerate();
    return cases;
}

const std::vector<PairCase>& pairCases() {
    // Filling the list inside the static's initializer runs it once, and calling degeneratePairs()
    // from there makes sure that table exists first, whatever order the callers use.
    static const std::vector<PairCase> cases = [] {
        std::vector<PairCase> all = makeGeneral();
        for (const PairCase& c : degeneratePairs())
            all.push_back(c);
        return all;
    }();
    return cases;
}

int motionCount(const char* variable, int fallback) {
    // An unset variable gives a null pointer, which must not reach atoi. Text that is not a number
    // yields 0, and zero or negative counts also end in the fallback: "50" gives 50, "0" gives
    // fallback.
    const char* text = std::getenv(variable);
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

::testing::AssertionResult checkResult(const PairCase& c, int type, const Body& r) {
    // With an expected 0, a result without faces is accepted at once; one with faces goes on and
    // must reach 0 as a solid with a through hole does. When something else is expected, an empty
    // result fails in checkBody, whose count then comes to 0. The volume, unionFaces and verdict
    // of the case are not compared here.
    const int euler = c.euler[type];
    if (euler == 0 && !r.faceList())
        return ::testing::AssertionSuccess();
    solidchecks::BodyCheck what;
    what.euler = euler;
    // Where solids touch along an edge, four uses can share one ring, and where they touch at a
    // point, two vertices may lie at the same place. Both would fail the strict rules, so these
    // are relaxed for the marked operation alone.
    if (c.touching & (1 << type)) {
        what.ringUses = 4;
        what.distinctVertices = false;
    }
    return solidchecks::checkBody(r, what);
}

} // namespace fixtures
