// sweep.cpp - the robustness sweep.
#include "sweep.h"
#include <cmath>
#include <string>

namespace fixtures {

using namespace Facetrix;
using namespace solidchecks;

namespace {

int isValidResult(const Body& r);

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
        const int valid = euler == kSkip
                              ? isValidResult(r)
                              : (euler == 0 && r.faceList() == nullptr) || checkBody(r, euler);
        if (!valid) {
            ++tally.failures["invalid"];
            return NAN;
        }
        return signedVolume(r);
    } catch (ErrorCode code) {
        ++tally.failures[errorString(code)];
        return NAN;
    }
}

// The generator of the random pairs: a linear congruential sequence from the seed.
struct Random {
    unsigned state;
    double next() {
        state = state * 1103515245u + 12345u;
        return double((state >> 8) & 0xFFFFFF) / double(0xFFFFFF);
    }
    double grid(int steps) { return 0.5 * std::floor(next() * steps); }
};

Body randomBody(Random& r) {
    const int kind = int(r.next() * 4);
    const Point3d c(r.grid(4) - 1, r.grid(4) - 1, r.grid(4) - 1);
    Body b;
    switch (kind) {
    case 0:
        b = Body::box(c, Vector3d(0.5 + r.grid(3), 0.5 + r.grid(3), 0.5 + r.grid(3)));
        break;
    case 1:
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

// 1 when every partner ring holds two or four uses: a closed body, possibly touching itself
// along edges.
int hasOnlyPairsAndQuads(const Body& body) {
    for (Face* f = body.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            int uses = 0;
            Edge* p = e;
            do {
                ++uses;
                p = p->partner();
            } while (p != e && uses < 5);
            if (uses != 2 && uses != 4)
                return 0;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    return 1;
}

// The result is valid as a body; the Euler characteristic is not known beforehand.
int isValidResult(const Body& r) {
    if (!r.faceList())
        return 1;
    const ::testing::AssertionResult check = checkBody(r, 2);
    if (check)
        return 1;
    const std::string m = check.message();
    const int onlyEuler = m.find(';') == m.rfind(';') && m.find("Euler") != std::string::npos;
    return onlyEuler ||
           (hasOnlyPairsAndQuads(r) && m.find("partner") != std::string::npos &&
            m.find("loop") == std::string::npos && m.find("inward") == std::string::npos);
}

} // namespace

SweepTally sweepRandomPairs(int count, unsigned seed) {
    SweepTally tally;
    Random random{seed};
    for (int i = 0; i < count; ++i) {
        const Random start = random;
        double v[3];
        int valid[3];
        for (int type = 0; type < 3; ++type) {
            random = start;
            Body a = randomBody(random), b = randomBody(random);
            ++tally.operations;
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
        random = start;
        const Body a = randomBody(random), b = randomBody(random);
        const double va = signedVolume(a), vb = signedVolume(b), tol = 1e-7 * (va + vb);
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

} // namespace fixtures
