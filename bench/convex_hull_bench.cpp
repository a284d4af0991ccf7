// The convex hull of n points: a random cloud in a cube (few of them corners) and points spread
// over a sphere (every one a corner).
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {

std::vector<Point3d> cloud(int n) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    std::vector<Point3d> points;
    for (int k = 0; k < n; ++k)
        points.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    return points;
}

// n points on the unit sphere along a spiral, no four of them coplanar.
std::vector<Point3d> sphere(int n) {
    std::vector<Point3d> points;
    const double golden = kPi * (3.0 - std::sqrt(5.0));
    for (int k = 0; k < n; ++k) {
        const double z = 1.0 - 2.0 * (k + 0.5) / n, r = std::sqrt(1.0 - z * z);
        points.emplace_back(r * std::cos(golden * k), r * std::sin(golden * k), z);
    }
    return points;
}

void run(benchmark::State& state, const std::vector<Point3d>& points) {
    int faces = 0;
    for (auto _ : state) {
        Body hull = Body::convexHull(points.data(), int(points.size()));
        faces = hull.faceCount();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = faces;
    state.SetComplexityN(state.range(0));
}

void BM_HullOfCloud(benchmark::State& state) {
    run(state, cloud(int(state.range(0))));
}

void BM_HullOfSphere(benchmark::State& state) {
    run(state, sphere(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_HullOfCloud)->RangeMultiplier(4)->Range(64, 16384)->Complexity();
BENCHMARK(BM_HullOfSphere)->RangeMultiplier(4)->Range(64, 4096)->Complexity();
