// Body::isValid of bodies of n vertices, n = 1,000 to 100,000: an extruded regular polygon of
// n / 2 sides (two caps of n / 2 corners) and a faceted sphere. The fitted complexity shows how
// the time grows with n.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {

void run(benchmark::State& state, const Body& body) {
    int valid = 0;
    for (auto _ : state) {
        valid = body.isValid();
        benchmark::DoNotOptimize(valid);
    }
    if (!valid)
        state.SkipWithError("the body is not valid");
    state.counters["vertices"] = body.vertexCount();
    state.SetComplexityN(state.range(0));
}

void BM_IsValidOfPrism(benchmark::State& state) {
    const int sides = int(state.range(0)) / 2;
    std::vector<Point3d> corners;
    for (int k = 0; k < sides; ++k)
        corners.emplace_back(std::cos(kTwoPi * k / sides), std::sin(kTwoPi * k / sides), 0.0);
    run(state,
        Body::extrusion(corners.data(), nullptr, sides, Vector3d(0, 0, 1), Vector3d(0, 0, 1)));
}

// A sphere of approx a has about a * a / 2 vertices.
void BM_IsValidOfSphere(benchmark::State& state) {
    const int approx = int(std::lround(std::sqrt(2.0 * double(state.range(0)))));
    run(state, Body::sphere(Point3d(0, 0, 0), 1.0, approx));
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 3000, 10000, 30000, 100000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

} // namespace

BENCHMARK(BM_IsValidOfPrism)->Apply(sizes);
BENCHMARK(BM_IsValidOfSphere)->Apply(sizes);
