// The convex hull of n points, n = 1,000 to 100,000: a random cloud in a cube (few of them
// corners), points spread over a sphere and the corners of an extruded regular polygon (every
// one a corner). The fitted complexity shows how the time grows with n.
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

// The n corners of a regular polygon of n / 2 sides and radius 1, extruded by 1.
std::vector<Point3d> prism(int n) {
    const int sides = n / 2;
    std::vector<Point3d> points;
    for (int k = 0; k < sides; ++k) {
        const double a = kTwoPi * k / sides;
        points.emplace_back(std::cos(a), std::sin(a), 0.0);
        points.emplace_back(std::cos(a), std::sin(a), 1.0);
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

void BM_HullOfPrism(benchmark::State& state) {
    run(state, prism(int(state.range(0))));
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 3000, 10000, 30000, 100000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

} // namespace

BENCHMARK(BM_HullOfCloud)->Apply(sizes);
BENCHMARK(BM_HullOfSphere)->Apply(sizes);
BENCHMARK(BM_HullOfPrism)->Apply(sizes);
