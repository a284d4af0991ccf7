// sweep.cpp - the robustness sweep.
#include "sweep.h"
#include <cmath>
#include <string>

namespace fixtures {

using namespace Facetrix;
using namespace solidchecks;

namespace {

// Runs one operation; returns the volume, or records the failure and returns NAN.
double runOperation(const PairCase& c, const Transf3d& t, int type, SweepTally& tally) {
    // Fresh operands for each run, since boolOper is expected to empty both, whether it succeeds
    // or throws.
    Body a = c.a(), b = c.b();
    // Both operands get the same motion, so their position relative to each other, and with it the
    // expected volumes, stay as they were.
    a.transform(t);
    b.transform(t);
    ++tally.operations;
    try {
        Body r = a.boolOper(b, BoolOperType(type));
        // This only adds to the tally and does not make the run fail, so one run can count under
        // two keys and the failures may add up to more than the runs that did not succeed.
        if (!a.isNull() || !b.isNull())
            ++tally.failures["operand-kept"];
        if (!checkResult(c, type, r)) {
            // A result whose structure holds but whose geometry does not (a face without area,
            // a bent loop, faces pointing inward) is told apart from a broken one.
            BodyCheck structure;
            structure.ringUses = 4;
            structure.geometry = false;
            structure.distinctVertices = false;
            ++tally.failures[checkBody(r, structure) ? "invalid-geometry" : "invalid"];
            // NAN tells the caller to leave this result out of the volume identities.
            return NAN;
        }
        return signedVolume(r);
    } catch (ErrorCode code) {
        if (!a.isNull() || !b.isNull())
            ++tally.failures["operand-kept"];
        ++tally.failures[errorString(code)];
        return NAN;
    }
}

// The generator of the random pairs: a linear congruential sequence from the seed.
struct Random {
    // Holds the whole state of the sequence, so copying a Random and assigning it back replays the
    // same draws.
    unsigned state;
    double next() {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so the lowest eight are dropped. The
        // result runs from 0 to 1 with both ends included.
        return double((state >> 8) & 0xFFFFFF) / double(0xFFFFFF);
    }
    // Gives multiples of one half: a draw of 0.6 with 4 steps gives floor(2.4) = 2, hence 1.0.
    double grid(int steps) { return 0.5 * std::floor(next() * steps); }
};

Body randomBody(Random& r) {
    // A draw of exactly 1 gives kind 4, which the default branch takes along with 3.
    const int kind = int(r.next() * 4);
    const Point3d c(r.grid(4) - 1, r.grid(4) - 1, r.grid(4) - 1);
    Body b;
    switch (kind) {
    case 0:
        // The added 0.5 keeps each edge above zero even when the grid draw is 0.
        b = Body::box(c, Vector3d(0.5 + r.grid(3), 0.5 + r.grid(3), 0.5 + r.grid(3)));
        break;
    case 1:
        // The z component is at least 0.2 before scaling, so the axis cannot be a null vector.
        b = Body::cylinder(Line3d(c, Vector3d(r.next() - 0.5, r.next() - 0.5, r.next() + 0.2) * 3),
                           0.3 + r.next(), 4 + int(r.next() * 20));
        break;
    case 2:
        b = Body::sphere(c, 0.4 + r.next(), 4 + int(r.next() * 16));
        break;
    default:
        b = makeLPrism(0, 1);
        b.translate(c.toVector3d());
        break;
    }
    if (r.next() < 0.5)
        b.rotate(Line3d(c, Vector3d(r.next() - 0.5, r.next() - 0.5, r.next() - 0.5 + 1e-3)),
                 r.next() * 6);
    return b;
}

// The result is valid as a body, possibly touching itself along edges or at points; the
// Euler characteristic is not known beforehand.
::testing::AssertionResult isValidResult(const Body& r) {
    BodyCheck what;
    what.ringUses = 4;
    what.distinctVertices = false;
    return checkBody(r, what);
}

} // namespace

SweepTally sweepRandomPairs(int count, unsigned seed) {
    SweepTally tally;
    Random random{seed};
    for (int i = 0; i < count; ++i) {
        // The state before the pair is kept, so that each operation can build the same two bodies
        // again after the last one used them up.
        const Random start = random;
        double v[3];
        int valid[3];
        for (int type = 0; type < 3; ++type) {
            random = start;
            Body a = randomBody(random), b = randomBody(random);
            ++tally.operations;
            // Set before the call: if it throws, the entry stays 0 and the unset v[type] is not
            // read below.
            valid[type] = 0;
            try {
                Body r = a.boolOper(b, BoolOperType(type));
                v[type] = signedVolume(r);
                valid[type] = isValidResult(r);
                if (!valid[type])
                    ++tally.failures["invalid"];
            } catch (ErrorCode code) {
                ++tally.failures[errorString(code)];
            }
        }
        // The last replay supplies untouched operands for the volumes and leaves the generator
        // just past this pair, where the next round goes on.
        random = start;
        const Body a = randomBody(random), b = randomBody(random);
        const double va = signedVolume(a), vb = signedVolume(b), tol = 1e-7 * (va + vb);
        // Type 0 is the union and type 2 the intersection: their volumes must add up to those of
        // the operands. Two cubes of volume 8 sharing a unit cube give 15 + 1 = 8 + 8. A mismatch
        // is charged to the union.
        if (valid[0] && valid[2] && std::fabs(v[0] + v[2] - va - vb) > tol) {
            ++tally.failures["volume"];
            valid[0] = 0;
        }
        // Type 1 is the difference, which must equal the first operand less the intersection, 8 -
        // 1 = 7 for the same cubes.
        if (valid[1] && valid[2] && std::fabs(v[1] - (va - v[2])) > tol) {
            ++tally.failures["volume"];
            valid[1] = 0;
        }
        tally.succeeded += valid[0] + valid[1] + valid[2];
    }
    return tally;
}

SweepTally sweepCase(const PairCase& c, int motions, unsigned seed) {
    SweepTally tally;
    for (int m = 0; m < motions; ++m) {
        const Transf3d t = randomRigidMotion(seed);
        double v[3];
        for (int type = 0; type < 3; ++type)
            v[type] = runOperation(c, t, type, tally);
        // The operands are measured unmoved, which is enough because a rigid motion does not
        // change volume.
        const double va = signedVolume(c.a()), vb = signedVolume(c.b());
        const double tol = 1e-7 * (va + vb);
        // A NAN from runOperation marks a failure that is already tallied, so it must not be
        // counted again as a volume mismatch.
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

} // namespace fixtures
