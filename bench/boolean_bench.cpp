// Boolean engine benchmarks: a box minus an N-facet cylinder (through its middle, across one
// of its edges, along one side), and the union of two overlapping faceted spheres. The
// counter "failures" counts operations that threw (a cut face beyond the fixed capacity of
// region building throws its code).
#include <benchmark/benchmark.h>
#include "facetrix.h"

using namespace Facetrix;

namespace {

// Runs a - b for freshly made operands; the making is not timed.
template <typename Make> void runDifference(benchmark::State& state, Make make, BoolOperType type) {
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Body a, b;
        make(a, b);
        state.ResumeTiming();
        try {
            Body r = a.boolOper(b, type);
            benchmark::DoNotOptimize(r.faceList());
        } catch (ErrorCode) {
            ++failures;
        }
    }
    state.counters["failures"] = failures;
}

void BM_BoxMinusCylinderThrough(benchmark::State& state) {
    const int n = int(state.range(0));
    runDifference(
        state,
        [n](Body& a, Body& b) {
            a = Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
            b = Body::cylinder(Line3d(Point3d(0.01, 0.02, -2), Vector3d(0, 0, 4)), 0.5, n);
        },
        eDifference);
    state.SetComplexityN(n);
}
BENCHMARK(BM_BoxMinusCylinderThrough)
    ->RangeMultiplier(4)
    ->Range(16, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_BoxMinusCylinderAcrossEdge(benchmark::State& state) {
    const int n = int(state.range(0));
    runDifference(
        state,
        [n](Body& a, Body& b) {
            a = Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
            b = Body::cylinder(Line3d(Point3d(1.01, 0.98, -2), Vector3d(0, 0, 4)), 0.5, n);
        },
        eDifference);
    state.SetComplexityN(n);
}
BENCHMARK(BM_BoxMinusCylinderAcrossEdge)
    ->RangeMultiplier(4)
    ->Range(16, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The cylinder cuts a groove along one side: every cut in the top and bottom faces hangs on
// their boundary, so no face needs region building.
void BM_BoxMinusCylinderAtSide(benchmark::State& state) {
    const int n = int(state.range(0));
    runDifference(
        state,
        [n](Body& a, Body& b) {
            a = Body::box(Point3d(-1, -1, -1), Vector3d(2, 2, 2));
            b = Body::cylinder(Line3d(Point3d(-1.25, 0.01, -2), Vector3d(0, 0, 4)), 0.5, n);
        },
        eDifference);
    state.SetComplexityN(n);
}
BENCHMARK(BM_BoxMinusCylinderAtSide)
    ->RangeMultiplier(4)
    ->Range(16, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_SphereUnion(benchmark::State& state) {
    const int n = int(state.range(0));
    int facets = 0;
    runDifference(
        state,
        [n, &facets](Body& a, Body& b) {
            a = Body::sphere(Point3d(0, 0, 0), 1.0, n);
            b = Body::sphere(Point3d(0.7, 0.4, 0.3), 1.0, n);
            facets = a.faceCount();
        },
        eUnion);
    state.counters["facets"] = facets;
    state.SetComplexityN(facets);
}
BENCHMARK(BM_SphereUnion)
    ->RangeMultiplier(2)
    ->Range(8, 256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
