// Body::triangulate of a sphere of about a million triangles: face by face, the first caching
// call (which builds the cache), and the replay of the cache as triangles, quads and strips.
#include <benchmark/benchmark.h>
#include "facetrix.h"
#include "triangle_sink.h"

using namespace Facetrix;

namespace {

Body& sphere() {
    // 1000 facets around and 500 bands: 998,000 triangles.
    static Body b = Body::sphere(Point3d(0, 0, 0), 1.0, 1000);
    return b;
}

void deliver(benchmark::State& state, TriangulationType type, int cache) {
    Body& b = sphere();
    TriangleSink sink;
    b.triangulate(&sink, type, cache); // the cache, when asked for, is built here
    sink.triangles = 0;
    for (auto _ : state) {
        b.triangulate(&sink, type, cache);
        benchmark::DoNotOptimize(sink.last);
    }
    state.SetItemsProcessed(sink.triangles);
}

void BM_SphereUncached(benchmark::State& state) {
    deliver(state, TriangulationType(state.range(0)), 0);
}

void BM_SphereCachedReplay(benchmark::State& state) {
    deliver(state, TriangulationType(state.range(0)), 1);
}

void BM_SphereCacheBuild(benchmark::State& state) {
    Body& b = sphere();
    TriangleSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        b.modified();
        state.ResumeTiming();
        b.triangulate(&sink, TriangulationType(state.range(0)), 1);
    }
    state.SetItemsProcessed(sink.triangles);
}

} // namespace

BENCHMARK(BM_SphereUncached)
    ->Arg(eTriangles)
    ->Arg(eTrianglesAndQuads)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereCachedReplay)
    ->Arg(eTriangles)
    ->Arg(eTrianglesAndQuads)
    ->Arg(eTriStrips)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereCacheBuild)
    ->Arg(eTriangles)
    ->Arg(eTrianglesAndQuads)
    ->Unit(benchmark::kMillisecond);
