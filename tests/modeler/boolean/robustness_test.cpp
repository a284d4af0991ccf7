// The robustness sweep of the finished operators: coplanar faces, touching along a face, an
// edge and a vertex, one body inside another, equal bodies and thin slivers, each under random
// rigid motions through the operators +, - and *, sections of the union by random planes, and
// the interference test, over the shared table of degenerate pairs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <ostream>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "sweep.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {

// One operator on moved copies of the operands through the strict harness, then the expected
// volume and merged-face count; the result through *out when asked.
void runOperator(const PairCase& c, const Transf3d& t, int type, double volumeA, double volumeB,
                 double volumeI, SweepTally& tally, Body* out) {
    const std::optional<Body> r = runStrict(c, t, type, BoolCall::operators, tally);
    if (!r)
        return;
    const double expected =
        std::isnan(c.volume[type])
            ? (type == 0 ? volumeA + volumeB - volumeI : (type == 1 ? volumeA - volumeI : volumeI))
            : c.volume[type];
    if (!std::isnan(expected) && std::fabs(r->volume() - expected) > 1e-9 * (volumeA + volumeB)) {
        tally.fail("volume");
        return;
    }
    if (type == 0 && c.unionFaces >= 0 && r->faceCount() != c.unionFaces) {
        tally.fail("unmerged");
        return;
    }
    ++tally.succeeded;
    if (out)
        *out = *r;
}

// The body cut by a random plane through its centroid and by the opposite plane: both parts
// valid (with rings of up to 4 uses where the whole touches itself), their volumes adding up
// to the whole.
void runSections(const Body& whole, bool touching, unsigned& seed, SweepTally& tally) {
    BodyCheck valid;
    if (touching) {
        valid.ringUses = 4;
        valid.distinctVertices = false;
    }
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
        ++tally.operations;
        Body part = whole.copy();
        const ErrorCode code = thrownBy([&] { part -= p; });
        if (code != eOk) {
            tally.fail(errorString(code));
            parts = NAN;
            continue;
        }
        if (!part.isNull() && !checkBody(part, valid)) {
            tally.fail("invalid");
            continue;
        }
        parts += part.volume();
        ++tally.succeeded;
    }
    if (!std::isnan(parts) && std::fabs(parts - volume) > 1e-9 * std::fabs(volume)) {
        tally.fail("section-volume");
        --tally.succeeded;
    }
}

void runInterference(const PairCase& c, const Transf3d& t, SweepTally& tally) {
    Body a = c.a(), b = c.b();
    a *= t;
    b *= t;
    const int facesA = a.faceCount(), facesB = b.faceCount();
    ++tally.operations;
    BodyInterferenceType v = eNoInterference;
    const ErrorCode code = thrownBy([&] { v = a && b; });
    if (code != eOk)
        tally.fail(errorString(code));
    else if (v != c.verdict)
        tally.fail("verdict-" + std::to_string(int(v)));
    else if (a.faceCount() != facesA || b.faceCount() != facesB)
        tally.fail("operand-changed");
    else
        ++tally.succeeded;
}

class OperatorRobustness : public ::testing::TestWithParam<PairCase> {};

TEST_P(OperatorRobustness, RandomRigidMotionsKeepEveryOperatorValid) {
    const PairCase& c = GetParam();
    const double volumeA = c.a().volume(), volumeB = c.b().volume();
    double volumeI = NAN;
    {
        Body a = c.a(), b = c.b();
        volumeI = (a * b).volume();
    }
    SweepTally operators, sections, interference;
    unsigned seed = 2024u, planeSeed = 77u;
    // 60 per case; FACETRIX_OPS_MOTIONS asks for more in a longer run.
    const int motions = motionCount("FACETRIX_OPS_MOTIONS", 60);
    for (int m = 0; m < motions; ++m) {
        const Transf3d t = m == 0 ? Transf3d() : randomRigidMotion(seed);
        Body unionResult;
        runOperator(c, t, 0, volumeA, volumeB, volumeI, operators, &unionResult);
        runOperator(c, t, 1, volumeA, volumeB, volumeI, operators, nullptr);
        runOperator(c, t, 2, volumeA, volumeB, volumeI, operators, nullptr);
        if (!unionResult.isNull())
            runSections(unionResult, c.touching & 1, planeSeed, sections);
        runInterference(c, t, interference);
    }
    std::printf("robustness %-24s operators %s | sections %s | interference %s\n", c.name,
                operators.text().c_str(), sections.text().c_str(), interference.text().c_str());
    EXPECT_EQ(operators.succeeded, operators.operations) << operators.text();
    EXPECT_EQ(sections.succeeded, sections.operations) << sections.text();
    EXPECT_EQ(interference.succeeded, interference.operations) << interference.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, OperatorRobustness, ::testing::ValuesIn(degeneratePairs()),
                         casenames::ByName());

} // namespace
