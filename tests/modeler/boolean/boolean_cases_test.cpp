// Union, difference and intersection of pairs of test bodies in many relative positions:
// valid closed results, the volume identities and agreement with contains() at sample points.
#include <cmath>
#include <string>
#include "pair_cases.h"
#include "case_names.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;

namespace {

// Makes its own operands on every call, because boolOper empties both; the three operations of a
// case therefore never share a body.
double volumeOf(BoolOperType type, const PairCase& c) {
    Body a = c.a(), b = c.b();
    Body r = a.boolOper(b, type);
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(a.vertexList(), nullptr);
    EXPECT_TRUE(checkResult(c, type, r)) << "operation " << int(type);
    const double v = signedVolume(r);
    // NaN marks a case with no volume given; it is then held only to the identities in
    // ResultsAreValidAndVolumesAdd.
    if (!std::isnan(c.volume[type])) {
        EXPECT_NEAR(v, c.volume[type], 1e-9 * (1 + std::fabs(c.volume[type])))
            << "operation " << int(type);
    }
    return v;
}

class BooleanPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(BooleanPairs, ResultsAreValidAndVolumesAdd) {
    const PairCase& c = GetParam();
    const double va = signedVolume(c.a()), vb = signedVolume(c.b());
    const double vu = volumeOf(eUnion, c);
    const double vd = volumeOf(eDifference, c);
    const double vi = volumeOf(eIntersection, c);
    const double tol = 1e-9 * (va + vb);
    // What both bodies share is counted twice in va + vb. Two unit boxes overlapping in 0.125 give
    // 1.875 + 0.125 = 2 here, and 1 - 0.125 = 0.875 for the difference.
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
            // A fixed seed and wrapping unsigned arithmetic give the same points on every run; 16
            // middle bits are scaled to 0..1, both ends included.
            seed = seed * 1103515245u + 12345u;
            p[k] = range.lower[k] + range.length(k) * double((seed >> 8) & 0xFFFF) / 65535.0;
        }
        const PointInBodyLocation la = a.contains(p), lb = b.contains(p);
        // A point on or too near an operand's boundary has no definite expected answer, so it is
        // left out.
        if ((la != eInside && la != eOutside) || (lb != eInside && lb != eOutside))
            continue;
        const bool inA = la == eInside, inB = lb == eInside;
        // The order must follow the operation values 0, 1, 2 used to fill results.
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
    // Guards against passing because nearly all of the 300 points were skipped.
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanPairs, ::testing::ValuesIn(pairCases()),
                         casenames::ByName());

} // namespace
