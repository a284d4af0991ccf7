// A revolution and a path sweep of growing segment counts (16 to 4,096), each on a four-sided
// profile: the rectangle x 1..2, z 0..1 turned once round the z axis in n steps, and the square
// -1..1 carried up a straight path of height 2 in n segments while it twists by a quarter turn.
// compare/sweep_compare.sh runs the same shapes through Manifold's Revolve and Extrude in the
// same run; the "volume" counter lets it check that both made the same solid.
#include <benchmark/benchmark.h>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {

// Times make() alone; the volume of the last body made and n go to the report.
template <class Make> void timeBuilds(benchmark::State& state, int n, Make make) {
    double volume = 0.0;
    for (auto _ : state) {
        Body b = make();
        benchmark::DoNotOptimize(b.faceList());
        state.PauseTiming();
        volume = b.volume();
        b.init(1);
        state.ResumeTiming();
    }
    state.counters["volume"] = volume;
    state.SetComplexityN(n);
}

void revolution(benchmark::State& state) {
    const int n = int(state.range(0));
    const Point3d profile[4] = {Point3d(1, 0, 0), Point3d(2, 0, 0), Point3d(2, 0, 1),
                                Point3d(1, 0, 1)};
    const Line3d axis(Point3d(0, 0, 0), Vector3d(0, 0, 1));
    timeBuilds(state, n, [&] {
        return Body::axisRevolution(profile, nullptr, 4, Vector3d::kNull, axis, kTwoPi, n);
    });
}

void twistedSweep(benchmark::State& state) {
    const int n = int(state.range(0));
    Body square;
    const Point3d corners[4] = {Point3d(-1, -1, 0), Point3d(1, -1, 0), Point3d(1, 1, 0),
                                Point3d(-1, 1, 0)};
    new Face(corners, 4, 0, 0, &square, nullptr);
    std::vector<Point3d> path;
    for (int k = 0; k <= n; ++k)
        path.emplace_back(0.0, 0.0, 2.0 * k / n);
    timeBuilds(state, n, [&] {
        return Body::extrusionAlongPath(square, Body(), path.data(), nullptr, n + 1, 0, 1,
                                        Point3d(0, 0, 0), 1.0, kPi / 2, MorphingMap::kNull);
    });
}

} // namespace

BENCHMARK(revolution)
    ->Name("revolve")
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(twistedSweep)
    ->Name("extrude")
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
