// Hidden-line display benchmarks: the isometric view, hidden lines removed, of a slab minus k
// cylinders (k = 1 to 64) and of a faceted sphere (16 to 256 segments). Counters: the edges
// of the body, the pieces drawn and the time per piece ("per_piece", in seconds). The slabs are
// also drawn in the two improve modes, timed per segment handed to the improve pass (the pieces
// of the plain drawing, "per_segment") with the chains and arcs delivered.
#include <benchmark/benchmark.h>
#include "compare/hlr_scenes.h"
#include "facetrix.h"

using namespace Facetrix;

namespace {

void runDisplay(benchmark::State& state, Body& body) {
    compare::PieceCounter counter;
    for (auto _ : state)
        body.hideDisplay(Transf3d::kIsometricView, &counter, 1, eNoImprove);
    const double edges = body.edgeCount() / 2.0;
    const double pieces = double(counter.mPieces) / double(state.iterations());
    state.SetComplexityN(long(edges));
    state.counters["edges"] = edges;
    state.counters["pieces"] = pieces;
    state.counters["per_piece"] =
        benchmark::Counter(pieces * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HideBoxMinusCylinders(benchmark::State& state) {
    Body body = compare::boxMinusCylinders(int(state.range(0)));
    runDisplay(state, body);
}
BENCHMARK(BM_HideBoxMinusCylinders)
    ->RangeMultiplier(2)
    ->Range(1, 64)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// An improve mode on the slab minus k cylinders.
void runImproved(benchmark::State& state, HiddenLineDrawingImprove improve) {
    Body body = compare::boxMinusCylinders(int(state.range(0)));
    compare::PieceCounter plain;
    body.hideDisplay(Transf3d::kIsometricView, &plain, 1, eNoImprove);
    compare::PieceCounter chains;
    for (auto _ : state)
        body.hideDisplay(Transf3d::kIsometricView, &chains, 1, improve);
    const double segments = double(plain.mPieces);
    state.SetComplexityN(long(segments));
    state.counters["segments"] = segments;
    state.counters["chains"] = double(chains.mPieces + chains.mArcs) / double(state.iterations());
    state.counters["per_segment"] =
        benchmark::Counter(segments * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HideBoxMinusCylindersPolylines(benchmark::State& state) {
    runImproved(state, eImprovePolylines);
}
BENCHMARK(BM_HideBoxMinusCylindersPolylines)
    ->RangeMultiplier(2)
    ->Range(1, 64)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_HideBoxMinusCylindersArcs(benchmark::State& state) {
    runImproved(state, eImprovePolylinesAndArcs);
}
BENCHMARK(BM_HideBoxMinusCylindersArcs)
    ->RangeMultiplier(2)
    ->Range(1, 64)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_HideFacetedSphere(benchmark::State& state) {
    Body body = compare::facetedSphere(int(state.range(0)));
    runDisplay(state, body);
}
BENCHMARK(BM_HideFacetedSphere)
    ->RangeMultiplier(2)
    ->Range(16, 256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
