// The self-intersection test of point polygons of 100 to 100,000 vertices: simple star-shaped
// polygons (random radii about a centre), a regular polygon, and a comb whose long teeth all
// overlap in x, each compared with the pairwise test that it replaces on the smaller sizes.
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {

std::vector<Point3d> star(int n) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> radius(0.5, 1.0);
    std::vector<Point3d> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n, r = radius(random);
        points.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    return points;
}

std::vector<Point3d> regular(int n) {
    std::vector<Point3d> points;
    for (int k = 0; k < n; ++k)
        points.emplace_back(std::cos(2 * kPi * k / n), std::sin(2 * kPi * k / n), 0.0);
    return points;
}

// Teeth of height 1 standing on a bar, n / 2 of them side by side.
std::vector<Point3d> comb(int n) {
    std::vector<Point3d> points;
    const int teeth = n / 4;
    for (int k = 0; k < teeth; ++k) {
        const double x = k;
        points.emplace_back(x, 0.0, 0.0);
        points.emplace_back(x, 1.0, 0.0);
        points.emplace_back(x + 0.5, 1.0, 0.0);
        points.emplace_back(x + 0.5, 0.0, 0.0);
    }
    points.emplace_back(teeth, 0.0, 0.0);
    points.emplace_back(teeth, -1.0, 0.0);
    points.emplace_back(0.0, -1.0, 0.0);
    return points;
}

// The pairwise test over all non-adjacent sides.
int pairwise(const std::vector<Point3d>& p) {
    const int n = int(p.size());
    for (int k = 0; k + 2 < n; ++k)
        for (int l = k + 2; l < n; ++l)
            if (!(k == 0 && l == n - 1) &&
                doIntersect(p[k].toPoint2d(), p[k + 1].toPoint2d(), p[l].toPoint2d(),
                            p[(l + 1) % n].toPoint2d()))
                return 1;
    return 0;
}

void run(benchmark::State& state, const std::vector<Point3d>& points) {
    int hit = 0;
    for (auto _ : state) {
        hit = isPolygonSelfIntersecting(points.data(), int(points.size()), 0, 1);
        benchmark::DoNotOptimize(hit);
    }
    if (hit)
        state.SkipWithError("a simple polygon was found self-intersecting");
    state.SetComplexityN(state.range(0));
}

void BM_SelfIntersectionStar(benchmark::State& state) {
    run(state, star(int(state.range(0))));
}
void BM_SelfIntersectionRegular(benchmark::State& state) {
    run(state, regular(int(state.range(0))));
}
void BM_SelfIntersectionComb(benchmark::State& state) {
    run(state, comb(int(state.range(0))));
}
void BM_PairwiseStar(benchmark::State& state) {
    const std::vector<Point3d> points = star(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(pairwise(points));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_SelfIntersectionStar)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_SelfIntersectionRegular)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_SelfIntersectionComb)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_PairwiseStar)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
