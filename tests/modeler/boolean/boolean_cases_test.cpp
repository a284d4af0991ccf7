// Union, difference and intersection of pairs of test bodies in many relative positions:
// valid closed results, the volume identities and agreement with contains() at sample points.
#include <cmath>
#include <functional>
#include <string>
#include "check_body.h"

using namespace Facetrix;
using namespace booltest;

namespace {

const int kSkip = 1000; // no Euler check (the result is not a 2-manifold)

struct PairCase {
    const char* name;
    std::function<Body()> a, b;
    int eulerUnion, eulerDifference, eulerIntersection;
};

std::ostream& operator<<(std::ostream& os, const PairCase& c) { return os << c.name; }

Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return makeBox(Point3d(x0, y0, z0), Point3d(x1, y1, z1));
}

const PairCase kCases[] = {
    {"OverlappingCorner", [] { return box(0, 0, 0, 2, 2, 2); }, [] { return box(1, 1, 1, 3, 3, 3); },
     2, 2, 2},
    {"InsideNoContact", [] { return box(0, 0, 0, 4, 4, 4); }, [] { return box(1, 1, 1, 2, 2, 2); },
     2, 4, 2},
    {"DisjointBoxes", [] { return box(0, 0, 0, 1, 1, 1); }, [] { return box(2, 2, 2, 3, 3, 3); },
     4, 2, 0},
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
    {"TouchingAlongEdge", [] { return box(0, 0, 0, 1, 1, 1); }, [] { return box(1, 1, 0, 2, 2, 1); },
     kSkip, 2, 0},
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
};

double volumeOf(BoolOperType type, const PairCase& c, int euler) {
    Body a = c.a(), b = c.b();
    Body r = a.boolOper(b, type);
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    if (euler == 0 && r.faceList() == nullptr)
        return 0.0;
    BodyFacts facts;
    if (euler != kSkip) {
        EXPECT_TRUE(checkBody(r, euler, &facts)) << "operation " << int(type);
    }
    return signedVolume(r);
}

class BooleanPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(BooleanPairs, ResultsAreValidAndVolumesAdd) {
    const PairCase& c = GetParam();
    const double va = signedVolume(c.a()), vb = signedVolume(c.b());
    const double vu = volumeOf(eUnion, c, c.eulerUnion);
    const double vd = volumeOf(eDifference, c, c.eulerDifference);
    const double vi = volumeOf(eIntersection, c, c.eulerIntersection);
    const double tol = 1e-9 * (va + vb);
    EXPECT_NEAR(vu + vi, va + vb, tol);
    EXPECT_NEAR(vd, va - vi, tol);
}

TEST_P(BooleanPairs, ContainsAgreesWithOperands) {
    const PairCase& c = GetParam();
    const Body a = c.a(), b = c.b();
    Interval3d range = a.interval();
    range += b.interval();
    Body results[3];
    for (int t = 0; t < 3; ++t) {
        Body x = c.a(), y = c.b();
        results[t] = x.boolOper(y, BoolOperType(t));
    }
    unsigned seed = 7;
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        Point3d p;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            p[k] = range.lower[k] + range.length(k) * double((seed >> 8) & 0xFFFF) / 65535.0;
        }
        const PointInBodyLocation la = a.contains(p), lb = b.contains(p);
        if ((la != eInside && la != eOutside) || (lb != eInside && lb != eOutside))
            continue;
        const bool inA = la == eInside, inB = lb == eInside;
        const bool expected[3] = {inA || inB, inA && !inB, inA && inB};
        for (int t = 0; t < 3; ++t) {
            const PointInBodyLocation lr = results[t].contains(p);
            if (lr == eInside || lr == eOutside) {
                EXPECT_EQ(lr == eInside, expected[t])
                    << "operation " << t << " at " << p.x << " " << p.y << " " << p.z;
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanPairs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
