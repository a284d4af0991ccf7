// pair_cases.cpp - the table of body pairs.
#include "pair_cases.h"
#include <cmath>

namespace fixtures {

using namespace Facetrix;

namespace {

Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return makeBox(Point3d(x0, y0, z0), Point3d(x1, y1, z1));
}

const std::vector<PairCase> kCases = {
    {"OverlappingCorner", [] { return box(0, 0, 0, 2, 2, 2); },
     [] { return box(1, 1, 1, 3, 3, 3); }, 2, 2, 2},
    {"InsideNoContact", [] { return box(0, 0, 0, 4, 4, 4); }, [] { return box(1, 1, 1, 2, 2, 2); },
     2, 4, 2},
    {"DisjointBoxes", [] { return box(0, 0, 0, 1, 1, 1); }, [] { return box(2, 2, 2, 3, 3, 3); }, 4,
     2, 0},
    {"DisjointOverlappingBoxes", [] { return makePrism(Point3d(0, 0, 0), 1.0, 24, 0, 1); },
     [] { return box(0.8, 0.8, 0.2, 1.2, 1.2, 0.8); }, 4, 2, 0},
    {"CylinderThroughBox", [] { return box(-1, -1, -1, 1, 1, 1); },
     [] { return makePrism(Point3d(0, 0, 0), 0.5, 16, -2, 2); }, 2, 0, 2},
    {"BlindCylinderInBox", [] { return box(-1, -1, -1, 1, 1, 1); },
     [] { return makePrism(Point3d(0.1, 0.2, 0), 0.5, 12, 0, 2); }, 2, 2, 2},
    {"CylinderSharingBottomPlane", [] { return box(-1, -1, -1, 1, 1, 1); },
     [] { return makePrism(Point3d(0, 0, 0), 0.5, 16, -1, 2); }, 2, 0, 2},
    {"SharedSidePlanes", [] { return box(0, 0, 0, 2, 2, 2); }, [] { return box(1, 0, 0, 3, 2, 2); },
     2, 2, 2},
    {"TouchingFaceOnTop", [] { return box(0, 0, 0, 2, 2, 2); },
     [] { return box(0.5, 0.5, 2, 1.5, 1.5, 3); }, 2, 2, 0},
    {"TouchingAlongEdge", [] { return box(0, 0, 0, 1, 1, 1); },
     [] { return box(1, 1, 0, 2, 2, 1); }, kSkip, 2, 0},
    {"IdenticalBoxes", [] { return box(0, 0, 0, 1, 1, 1); }, [] { return box(0, 0, 0, 1, 1, 1); },
     2, 0, 2},
    {"OverlappingSpheres", [] { return makeSphere(Point3d(0, 0, 0), 1.0, 16, 8); },
     [] { return makeSphere(Point3d(0.7, 0.3, 0.2), 1.0, 16, 8); }, 2, 2, 2},
    {"BoxAndSphere", [] { return box(-1, -1, -1, 1, 1, 1); },
     [] { return makeSphere(Point3d(1, 1, 1), 0.9, 12, 6); }, 2, 2, 2},
    {"SphereInsideBox", [] { return box(-2, -2, -2, 2, 2, 2); },
     [] { return makeSphere(Point3d(0.1, 0.2, 0.3), 1.0, 12, 6); }, 2, 4, 2},
    {"CrossingCylinders", [] { return makePrism(Point3d(0, 0, 0), 1.0, 16, -2, 2, 0); },
     [] { return makePrism(Point3d(0, 0, 0), 0.7, 12, -2, 2, 1); }, 2, 0, 2},
    {"PrimitiveBoxMinusCylinder", [] { return Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2)); },
     [] { return Body::cylinder(Line3d(Point3d(0, 0, -2), Vector3d(0, 0, 4)), 0.5, 16); }, 2, 0, 2},
    {"PrimitiveSpheres", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
     [] { return Body::sphere(Point3d(0.6, 0.5, 0.4), 0.8, 12); }, 2, 2, 2},
    {"PrimitiveCylinderAndSphere",
     [] { return Body::cylinder(Line3d(Point3d(0, 0, -1), Vector3d(0, 0, 2)), 0.6, 20); },
     [] { return Body::sphere(Point3d(0.3, 0, 0.9), 0.5, 12); }, 2, 2, 2},
    {"CornerTouchingFace", [] { return box(0, 0, 0, 1, 1, 1); },
     [] {
         return Body::tetrahedron(Point3d(0.5, 0.5, 1), Point3d(0, 0, 2), Point3d(1, 0, 2),
                                  Point3d(0.5, 1, 2));
     },
     4, 2, 0},
    {"EdgeLyingOnFace", [] { return box(0, 0, 0, 1, 1, 1); },
     [] {
         // A square bar turned by 45 degrees, lying on its edge along y = 0.5 on the top.
         Body b = box(0.2, -0.3, -0.3, 0.8, 0.3, 0.3);
         b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(1, 0, 0)), kPi / 4);
         b.translate(Vector3d(0, 0.5, 1 + 0.3 * std::sqrt(2.0)));
         return b;
     },
     kSkip, 2, 0},
    {"ShiftBelowTolerance", [] { return box(0, 0, 0, 1, 1, 1); },
     [] { return box(1e-10, 0, 0, 1 + 1e-10, 1, 1); }, 2, 0, 2},
    {"CoaxialPrismsSameRadius", [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 0, 2); },
     [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 1, 3); }, 2, 2, 2},
    {"CoaxialPrismsTurned", [] { return makePrism(Point3d(0, 0, 0), 1.0, 12, 0, 2); },
     [] {
         Body b = makePrism(Point3d(0, 0, 0), 1.0, 12, 1, 3);
         b.rotate(Line3d(Point3d(0, 0, 0), Vector3d(0, 0, 1)), kPi / 12);
         return b;
     },
     2, 2, 2},
    {"LShapeAndBoxAtInnerCorner", [] { return makeLPrism(0, 1); },
     [] { return box(0.5, 0.5, -1, 1.5, 1.5, 0.5); }, 2, 2, 2},
    {"TwoLShapesTurned", [] { return makeLPrism(0, 1); },
     [] {
         Body b = makeLPrism(0.25, 0.75);
         b.rotate(Line3d(Point3d(1, 1, 0), Vector3d(0, 0, 1)), kPi);
         return b;
     },
     2, 2, kSkip}, // the intersection is two blocks sharing the inner corner's edge
    {"ThinSliver", [] { return box(0, 0, 0, 1, 1, 1); },
     [] { return box(1 - 1e-6, 0.2, 0.2, 2, 0.8, 0.8); }, 2, 2, 2},
};

} // namespace

const std::vector<PairCase>& pairCases() {
    return kCases;
}

} // namespace fixtures
