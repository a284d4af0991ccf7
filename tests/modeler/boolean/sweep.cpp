// sweep.cpp - the robustness sweep.
#include "sweep.h"
#include <cmath>

namespace booltest {

using namespace Facetrix;

namespace {

// Runs one operation; returns the volume, or records the failure and returns NAN.
double runOperation(const PairCase& c, const Transf3d& t, int type, SweepTally& tally) {
    Body a = c.a(), b = c.b();
    a.transform(t);
    b.transform(t);
    ++tally.operations;
    try {
        Body r = a.boolOper(b, BoolOperType(type));
        const int euler =
            type == 0 ? c.eulerUnion : (type == 1 ? c.eulerDifference : c.eulerIntersection);
        if (euler != kSkip && !(euler == 0 && r.faceList() == nullptr) && !checkBody(r, euler)) {
            ++tally.failures["invalid"];
            return NAN;
        }
        return signedVolume(r);
    } catch (ErrorCode code) {
        ++tally.failures[errorString(code)];
        return NAN;
    }
}

} // namespace

SweepTally sweepCase(const PairCase& c, int motions, unsigned seed) {
    SweepTally tally;
    for (int m = 0; m < motions; ++m) {
        const Transf3d t = randomRigidMotion(seed);
        double v[3];
        for (int type = 0; type < 3; ++type)
            v[type] = runOperation(c, t, type, tally);
        const double va = signedVolume(c.a()), vb = signedVolume(c.b());
        const double tol = 1e-7 * (va + vb);
        int valid[3] = {!std::isnan(v[0]), !std::isnan(v[1]), !std::isnan(v[2])};
        if (valid[0] && valid[2] && std::fabs(v[0] + v[2] - va - vb) > tol) {
            ++tally.failures["volume"];
            valid[0] = 0;
        }
        if (valid[1] && valid[2] && std::fabs(v[1] - (va - v[2])) > tol) {
            ++tally.failures["volume"];
            valid[1] = 0;
        }
        tally.succeeded += valid[0] + valid[1] + valid[2];
    }
    return tally;
}

} // namespace booltest
