// Unions of three slightly turned cubes: a unit cube united with a copy turned by a about a
// random axis through the centre and one turned by 2a about another, a drawn evenly from
// -1e-3 to 1e-3 rad. Every random number is drawn before the operations, so a case is the same
// whatever the engine does with the others. Prints the outcome per seed and asserts what the
// engine holds today.
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "facetrix.h"
#include "pair_cases.h"
#include "thrown_code.h"

using namespace Facetrix;

namespace {

struct ThreeCubes {
    double angle;
    Vector3d axis1, axis2;
};

// A number drawn evenly from [0, 1) with 24 bits, the same on every platform.
double unitDraw(std::mt19937& g) {
    return double(g() >> 8) / double(1u << 24);
}

Vector3d axisDraw(std::mt19937& g) {
    const double x = 2.0 * unitDraw(g) - 1.0;
    const double y = 2.0 * unitDraw(g) - 1.0;
    const double z = 2.0 * unitDraw(g) - 1.0;
    return Vector3d(x, y, z);
}

std::vector<ThreeCubes> drawCases(unsigned seed, int count) {
    std::mt19937 g(seed);
    std::vector<ThreeCubes> cases(static_cast<size_t>(count));
    for (ThreeCubes& c : cases) {
        c.angle = (2.0 * unitDraw(g) - 1.0) * 1e-3;
        c.axis1 = axisDraw(g);
        c.axis2 = axisDraw(g);
    }
    return cases;
}

// A unit cube turned by angle about an axis through its centre (not turned for a zero angle).
Body turnedCube(const Vector3d& axis, double angle) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    if (angle != 0.0)
        b.rotate(Line3d(Point3d(0.5, 0.5, 0.5), axis), angle);
    return b;
}

// The cases of the first 3,000 of each seed whose union the engine does not give today, with
// the code it throws (eBadBodyGeometry where the result check rejects the result).
const std::map<std::pair<unsigned, int>, int> kThrowing = {
    {{1, 268}, 1016}, {{1, 530}, 1016},  {{1, 1020}, 1011}, {{1, 1119}, 1016},
    {{1, 1261}, 3},   {{1, 2021}, 3},    {{1, 2504}, 1016}, {{1, 2675}, 3},
    {{2, 502}, 1016}, {{2, 2522}, 1016}, {{3, 2019}, 1016}, {{3, 2617}, 1016}};

class ThreeCubeUnions : public ::testing::TestWithParam<unsigned> {};

// 3,000 cases per seed; FACETRIX_THREE_CUBE_UNIONS asks for another number.
TEST_P(ThreeCubeUnions, GiveValidBodiesOfTheInclusionExclusionVolume) {
    const unsigned seed = GetParam();
    const int count = fixtures::motionCount("FACETRIX_THREE_CUBE_UNIONS", 3000);
    const std::vector<ThreeCubes> cases = drawCases(seed, count);
    int valid = 0, thrown = 0, mended = 0;
    std::map<int, int> codes;
    for (int i = 0; i < count; ++i) {
        const ThreeCubes& c = cases[size_t(i)];
        const auto a = [&] { return turnedCube(c.axis1, 0.0); };
        const auto b = [&] { return turnedCube(c.axis1, c.angle); };
        const auto d = [&] { return turnedCube(c.axis2, 2.0 * c.angle); };
        const auto known = kThrowing.find({seed, i});
        const auto [r, code] = testcodes::outcomeOf([&] {
            Body u = a();
            u += b();
            u += d();
            return u;
        });
        if (code != eOk) {
            ++thrown;
            ++codes[int(code)];
            EXPECT_TRUE(known != kThrowing.end() || i >= 3000)
                << seed << "/" << i << " throws " << code;
            continue;
        }
        // Never an invalid body: the result check reports what it cannot vouch for.
        ASSERT_EQ(r.isValid(), 1) << seed << "/" << i;
        ++valid;
        if (known != kThrowing.end()) {
            ++mended;
            std::printf("three cubes %u/%d: now valid\n", seed, i);
        }
        // Inclusion and exclusion: the union from the volumes of the pairwise and the triple
        // intersections, where those succeed.
        const auto [expected, refused] = testcodes::outcomeOf([&] {
            Body ab = a() * b();
            return 3.0 - ab.volume() - (a() * d()).volume() - (b() * d()).volume() +
                   (ab * d()).volume();
        });
        if (refused == eOk) {
            EXPECT_NEAR(r.volume(), expected, 1e-8) << seed << "/" << i;
        }
    }
    std::string text;
    for (const auto& c : codes)
        text += " " + std::to_string(c.first) + ":" + std::to_string(c.second);
    std::printf("three cubes seed %u: %d of %d valid, %d thrown%s (%d of the known ones now "
                "valid)\n",
                seed, valid, count, thrown, text.c_str(), mended);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ThreeCubeUnions, ::testing::Values(1u, 2u, 3u));

} // namespace
