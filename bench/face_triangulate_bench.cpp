// Triangulation of one face of n corners: convex, star-shaped (every other corner reflex) and
// a disc with a row of round holes joined by bridges.
#include <benchmark/benchmark.h>
#include "face_fixtures.h"
#include "facetrix.h"
#include "triangle_sink.h"

using namespace Facetrix;

namespace {

void run(benchmark::State& state, Face* face) {
    TriangleSink sink;
    for (auto _ : state) {
        face->triangulate(&sink, eTriangles);
        benchmark::DoNotOptimize(sink.last);
    }
    state.SetItemsProcessed(sink.triangles);
    state.SetComplexityN(state.range(0));
}

void BM_ConvexFace(benchmark::State& state) {
    Body body;
    run(state, facefixtures::polygon(body, facefixtures::circle(int(state.range(0)), 1.0)));
}

void BM_StarFace(benchmark::State& state) {
    Body body;
    run(state, facefixtures::polygon(body, facefixtures::star(int(state.range(0)), 0.5)));
}

// Holes of 50 corners, one per 100 corners of the face; the outer boundary takes the rest.
void BM_HoledFace(benchmark::State& state) {
    const int n = int(state.range(0)), holes = n / 100;
    Body body;
    run(state, facefixtures::holedDisc(body, n - holes * 50 - 4 * holes, holes, 50));
}

} // namespace

BENCHMARK(BM_ConvexFace)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_StarFace)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
BENCHMARK(BM_HoledFace)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
