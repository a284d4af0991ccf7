// The robustness sweep of the finished operators: coplanar faces, touching along a face, an
// edge and a vertex, one body inside another, equal bodies and thin slivers, each under random
// rigid motions through the operators +, - and *, sections of the union by random planes, and
// the interference test.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "body_fixtures.h"
#include "solid_checks.h"

using namespace Facetrix;
using fixtures::randomRigidMotion;
using solidchecks::checkBody;

namespace {

// The union is not a 2-manifold (an edge of four uses): only volumes are checked.
const int kAnyEuler = 1000;

struct RobustCase {
    const char* name;
    std::function<Body()> a, b;
    int euler[3];     // union, difference, intersection
    double volume[3]; // the same, exactly
    int unionFaces;   // faces of the union after the coplanar merge, -1 not checked
    BodyInterferenceType verdict;
};

// Test lists show the case by its name.
void PrintTo(const RobustCase& c, std::ostream* os) {
    *os << c.name;
}

Body box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return Body::box(Point3d(x0, y0, z0), Vector3d(x1 - x0, y1 - y0, z1 - z0));
}

const std::vector<RobustCase>& robustCases() {
    static const std::vector<RobustCase> cases{
        {"SharedFacePlanes",
         [] { return box(0, 0, 0, 2, 2, 2); },
         [] { return box(1, 0, 0, 3, 2, 2); },
         {2, 2, 2},
         {12, 4, 4},
         6,
         eInterfering},
        {"Stacked",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(0, 0, 1, 1, 1, 2); },
         {2, 2, 0},
         {2, 1, 0},
         6,
         eTouching},
        {"StackedOffsetByHalf",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(0.5, 0.5, 1, 1.5, 1.5, 2); },
         {2, 2, 0},
         {2, 1, 0},
         12,
         eTouching},
        {"TouchingAlongAnEdge",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(1, 1, 0, 2, 2, 1); },
         {kAnyEuler, 2, 0},
         {2, 1, 0},
         -1,
         eTouching},
        {"TouchingAtAVertex",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(1, 1, 1, 2, 2, 2); },
         {kAnyEuler, 2, 0},
         {2, 1, 0},
         -1,
         eTouching},
        {"InsideNoContact",
         [] { return box(0, 0, 0, 4, 4, 4); },
         [] { return box(1, 1, 1, 2, 2, 2); },
         {2, 4, 2},
         {64, 63, 1},
         6,
         eInterfering},
        {"InsideSharingAFacePlane",
         [] { return box(0, 0, 0, 4, 4, 4); },
         [] { return box(0, 1, 1, 1, 2, 2); },
         {2, 2, 2},
         {64, 63, 1},
         6,
         eInterfering},
        {"EqualBodies",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(0, 0, 0, 1, 1, 1); },
         {2, 0, 2},
         {1, 0, 1},
         6,
         eInterfering},
        {"ThinSliverOverlap",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(1 - 1e-6, 0.2, 0.2, 2, 0.8, 0.8); },
         {2, 2, 2},
         {1 + 0.36 * (1 + 1e-6) - 0.36e-6, 1 - 0.36e-6, 0.36e-6},
         -1,
         eInterfering},
        {"ThinSliverSlab",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(-1, -1, 0.5, 2, 2, 0.5 + 1e-6); },
         {2, 4, 2},
         {1 + 9e-6 - 1e-6, 1 - 1e-6, 1e-6},
         -1,
         eInterfering},
        {"SliverNearTolerance",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(1 - 2e-7, 0.2, 0.2, 2, 0.8, 0.8); },
         {2, 2, 2},
         {1 + 0.36 * (1 + 2e-7) - 0.72e-7, 1 - 0.72e-7, 0.72e-7},
         -1,
         eInterfering},
        {"ShiftBelowTolerance",
         [] { return box(0, 0, 0, 1, 1, 1); },
         [] { return box(3e-9, 3e-9, 3e-9, 1 + 3e-9, 1 + 3e-9, 1 + 3e-9); },
         {2, 0, 2},
         {1, 0, 1},
         6,
         eInterfering},
        {"PrismThroughBox",
         [] { return box(-1, -1, -1, 1, 1, 1); },
         [] { return Body::cylinder(Line3d(Point3d(0, 0, -1.5), Vector3d(0, 0, 3)), 0.5, 24); },
         {2, 0, 2},
         {NAN, NAN, NAN},
         -1,
         eInterfering},
        {"OffsetSpheres",
         [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 16); },
         [] { return Body::sphere(Point3d(0.7, 0.4, 0.3), 1.0, 16); },
         {2, 2, 2},
         {NAN, NAN, NAN},
         -1,
         eInterfering},
    };
    return cases;
}

// Runs per case; FACETRIX_OPS_MOTIONS asks for more in a longer run.
int motionCount() {
    const char* text = std::getenv("FACETRIX_OPS_MOTIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 60;
}

struct Tally {
    int runs = 0;
    int ok = 0;
    std::map<std::string, int> failures;
    void fail(const std::string& why) { ++failures[why]; }
    std::string text() const {
        std::string s = std::to_string(ok) + "/" + std::to_string(runs);
        for (const auto& f : failures)
            s += " " + f.first + ":" + std::to_string(f.second);
        return s;
    }
};

int eulerOf(const Body& body) {
    return body.vertexCount() - body.edgeCount() / 2 + body.faceCount();
}

// One operator on moved copies of the operands; the result through *out when asked.
bool runOperator(const RobustCase& c, const Transf3d& t, int type, double volumeA, double volumeB,
                 double volumeI, Tally& tally, Body* out) {
    Body a = c.a(), b = c.b();
    a *= t;
    b *= t;
    ++tally.runs;
    try {
        Body r = type == 0 ? a + b : (type == 1 ? a - b : a * b);
        if (!a.isNull() || !b.isNull()) {
            tally.fail("operand-kept");
            return false;
        }
        const int euler = c.euler[type];
        if (euler != kAnyEuler && !(euler == 0 && r.isNull()) && !checkBody(r, euler)) {
            tally.fail("invalid");
            return false;
        }
        const double expected = std::isnan(c.volume[type])
                                    ? (type == 0 ? volumeA + volumeB - volumeI
                                                 : (type == 1 ? volumeA - volumeI : volumeI))
                                    : c.volume[type];
        if (!std::isnan(expected) &&
            std::fabs(r.volume() - expected) > 1e-9 * (volumeA + volumeB)) {
            tally.fail("volume");
            return false;
        }
        if (type == 0 && c.unionFaces >= 0 && r.faceCount() != c.unionFaces) {
            tally.fail("unmerged");
            return false;
        }
        ++tally.ok;
        if (out)
            *out = r;
        return true;
    } catch (ErrorCode code) {
        tally.fail(errorString(code));
        return false;
    }
}

// The body cut by a random plane through its centroid and by the opposite plane: both parts
// valid (when the whole is a 2-manifold), their volumes adding up to the whole.
void runSections(const Body& whole, bool manifold, unsigned& seed, Tally& tally) {
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xFFFFFF) / double(0xFFFFFF) - 0.5;
    };
    Vector3d n(next(), next(), next());
    if (n.length() < 1e-3)
        n = Vector3d(0, 0, 1);
    n = n.normalize();
    double area, volume;
    Point3d centroid, moments, products;
    whole.massProperties(area, volume, centroid, moments, products);
    const Plane plane(n, -(n % centroid.toVector3d()));
    double parts = 0.0;
    for (const Plane& p : {plane, -plane}) {
        ++tally.runs;
        Body part = whole.copy();
        try {
            part -= p;
            if (manifold && !part.isNull() && !checkBody(part, eulerOf(part))) {
                tally.fail("invalid");
                continue;
            }
            parts += part.volume();
            ++tally.ok;
        } catch (ErrorCode code) {
            tally.fail(errorString(code));
            parts = NAN;
        }
    }
    if (!std::isnan(parts) && std::fabs(parts - volume) > 1e-9 * std::fabs(volume)) {
        tally.fail("section-volume");
        --tally.ok;
    }
}

void runInterference(const RobustCase& c, const Transf3d& t, Tally& tally) {
    Body a = c.a(), b = c.b();
    a *= t;
    b *= t;
    const int facesA = a.faceCount(), facesB = b.faceCount();
    ++tally.runs;
    try {
        const BodyInterferenceType v = a && b;
        if (v != c.verdict)
            tally.fail("verdict-" + std::to_string(int(v)));
        else if (a.faceCount() != facesA || b.faceCount() != facesB)
            tally.fail("operand-changed");
        else
            ++tally.ok;
    } catch (ErrorCode code) {
        tally.fail(errorString(code));
    }
}

class OperatorRobustness : public ::testing::TestWithParam<RobustCase> {};

TEST_P(OperatorRobustness, RandomRigidMotionsKeepEveryOperatorValid) {
    const RobustCase& c = GetParam();
    const double volumeA = c.a().volume(), volumeB = c.b().volume();
    double volumeI = NAN;
    {
        Body a = c.a(), b = c.b();
        volumeI = (a * b).volume();
    }
    Tally operators, sections, interference;
    unsigned seed = 2024u, planeSeed = 77u;
    const int motions = motionCount();
    for (int m = 0; m < motions; ++m) {
        const Transf3d t = m == 0 ? Transf3d() : randomRigidMotion(seed);
        Body unionResult;
        runOperator(c, t, 0, volumeA, volumeB, volumeI, operators, &unionResult);
        runOperator(c, t, 1, volumeA, volumeB, volumeI, operators, nullptr);
        runOperator(c, t, 2, volumeA, volumeB, volumeI, operators, nullptr);
        if (!unionResult.isNull())
            runSections(unionResult, c.euler[0] != kAnyEuler, planeSeed, sections);
        runInterference(c, t, interference);
    }
    std::printf("robustness %-24s operators %s | sections %s | interference %s\n", c.name,
                operators.text().c_str(), sections.text().c_str(), interference.text().c_str());
    EXPECT_EQ(operators.ok, operators.runs) << operators.text();
    EXPECT_EQ(sections.ok, sections.runs) << sections.text();
    EXPECT_EQ(interference.ok, interference.runs) << interference.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, OperatorRobustness, ::testing::ValuesIn(robustCases()),
                         [](const ::testing::TestParamInfo<RobustCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
