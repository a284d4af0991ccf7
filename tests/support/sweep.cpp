// sweep.cpp - the strict harness of the Boolean sweeps.
#include "sweep.h"
#include <cmath>
#include <string>
#include "thrown_code.h"

namespace fixtures {

using namespace Facetrix;
using namespace solidchecks;

std::string SweepTally::failureText() const {
    std::string s;
    // The map keeps its keys sorted, so equal tallies print alike whatever order the failures came
    // in.
    for (const auto& f : failures)
        s += " " + f.first + ":" + std::to_string(f.second);
    return s;
}

// With 3 operations, 2 successes and one volume failure this gives "2/3 volume:1".
std::string SweepTally::text() const {
    return std::to_string(succeeded) + "/" + std::to_string(operations) + failureText();
}

std::optional<Body> runStrict(const PairCase& c, const Transf3d& t, int type, BoolCall call,
                              SweepTally& tally) {
    // Every call builds its operands afresh, since a Boolean is expected to empty them.
    Body a = c.a(), b = c.b();
    a.transform(t);
    b.transform(t);
    // Counted before the call, so an operation that throws still counts as run.
    ++tally.operations;
    Body r;
    const ErrorCode code = testcodes::thrownBy([&] {
        if (call == BoolCall::boolOper)
            r = a.boolOper(b, BoolOperType(type));
        else
            r = type == 0 ? a + b : (type == 1 ? a - b : a * b);
    });
    // This and the next check are independent: one operation can record both, so the failure
    // counts may add up to more than the failed operations.
    if (!a.isNull() || !b.isNull())
        tally.fail("operand-kept");
    if (code != eOk)
        tally.fail(errorString(code));
    if (!a.isNull() || !b.isNull() || code != eOk)
        return std::nullopt;
    if (!checkResult(c, type, r)) {
        // A result whose structure holds but whose geometry does not (a face without area, a
        // bent loop, faces pointing inward) is told apart from a broken one.
        BodyCheck structure;
        structure.ringUses = 4;
        structure.geometry = false;
        structure.distinctVertices = false;
        // The Euler number stays at kAnyEuler here, so only the links and rings decide between the
        // two names.
        tally.fail(checkBody(r, structure) ? "invalid-geometry" : "invalid");
        return std::nullopt;
    }
    return r;
}

void runThree(const PairCase& c, const Transf3d& t, SweepTally& tally) {
    double v[3];
    bool valid[3];
    for (int type = 0; type < 3; ++type) {
        const std::optional<Body> r = runStrict(c, t, type, BoolCall::boolOper, tally);
        valid[type] = r.has_value();
        // NAN only fills the slot; the valid flags keep it out of the identities below.
        v[type] = r ? signedVolume(*r) : NAN;
    }
    // Measured on the unmoved operands, which holds only while t preserves volume, as a rigid
    // motion does.
    const double va = signedVolume(c.a()), vb = signedVolume(c.b());
    const double tol = 1e-7 * (va + vb);
    // Two unit cubes sharing half their volume give 1.5 + 0.5 - 1 - 1 = 0. A mismatch is charged
    // to the union, and a failed intersection skips both identities.
    if (valid[0] && valid[2] && std::fabs(v[0] + v[2] - va - vb) > tol) {
        tally.fail("volume");
        valid[0] = false;
    }
    if (valid[1] && valid[2] && std::fabs(v[1] - (va - v[2])) > tol) {
        tally.fail("volume");
        valid[1] = false;
    }
    tally.succeeded += int(valid[0]) + int(valid[1]) + int(valid[2]);
}

namespace {

// The generator of the random pairs: a linear congruential sequence from the seed.
struct Random {
    // The whole state of the generator, so a copy of the struct marks a place in the sequence.
    unsigned state;
    double next() {
        state = state * 1103515245u + 12345u;
        // Drops the low 8 bits, the least random of such a sequence, and scales the next 24 to
        // 0..1, both ends included.
        return double((state >> 8) & 0xFFFFFF) / double(0xFFFFFF);
    }
    // A draw of 0.7 with 4 steps gives floor(2.8) * 0.5 = 1.
    double grid(int steps) { return 0.5 * std::floor(next() * steps); }
};

Body randomBody(Random& r) {
    // A draw of exactly 1 gives 4, which the default case takes along with 3.
    const int kind = int(r.next() * 4);
    const Point3d c(r.grid(4) - 1, r.grid(4) - 1, r.grid(4) - 1);
    Body b;
    switch (kind) {
    case 0:
        b = Body::box(c, Vector3d(0.5 + r.grid(3), 0.5 + r.grid(3), 0.5 + r.grid(3)));
        break;
    case 1:
        // The z part is at least 0.2 before scaling, so the axis never has zero length.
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

} // namespace

SweepTally sweepCase(const PairCase& c, int motions, unsigned seed) {
    SweepTally tally;
    for (int m = 0; m < motions; ++m)
        runThree(c, randomRigidMotion(seed), tally);
    return tally;
}

SweepTally sweepRandomPairs(int count, unsigned seed) {
    SweepTally tally;
    Random random{seed};
    for (int i = 0; i < count; ++i) {
        // runThree builds each operand several times, so both builders replay from this saved
        // state and give the same body every time.
        const Random start = random;
        const PairCase pair{"RandomGridPair",
                            [start] {
                                Random r = start;
                                return randomBody(r);
                            },
                            [start] {
                                Random r = start;
                                // Builds and drops the first body to bring the generator to where
                                // the second begins.
                                randomBody(r);
                                return randomBody(r);
                            },
                            {kAnyEuler, kAnyEuler, kAnyEuler},
                            {NAN, NAN, NAN},
                            7};
        runThree(pair, Transf3d(), tally);
        // The builders advanced only their own copies. The number of draws varies with the kind
        // and the turn, so replaying both bodies is what finds the start of the next pair.
        random = start;
        randomBody(random);
        randomBody(random);
    }
    return tally;
}

} // namespace fixtures
