// The coplanar merge of a box whose top is a grid of k x k unit squares, all of which merge into
// one face: the squares in list order (each merge next to the last) and shuffled (merges land
// anywhere on the growing face). The making of the body is not timed.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>
#include "facetrix.h"
#include "grid_top_box.h"

using namespace Facetrix;

namespace {

// The grid-top box (see grid_top_box.h) as a body, its face and vertex lists in the given
// orders (new entities go to the lists' fronts, so they are made last to first). Uses of one
// corner pair are partners, and the edges between the top squares are bridges.
void makeGridTopBox(Body& body, int k, const std::vector<int>& order) {
    const gridfixtures::CornersAndFaces box = gridfixtures::gridTopBox(k, order);
    std::vector<Vertex*> vertices(box.corners.size());
    for (size_t i = box.corners.size(); i-- > 0;)
        vertices[i] = new Vertex(box.corners[i], &body);
    std::map<std::pair<int, int>, Edge*> uses;
    for (size_t f = box.faces.size(); f-- > 0;) {
        const std::vector<int>& c = box.faces[f];
        const int n = int(c.size());
        std::vector<Vertex*> vs(n);
        std::vector<Edge*> partners(n), out(n);
        for (int i = 0; i < n; ++i) {
            vs[i] = vertices[c[i]];
            auto it = uses.find({c[(i + 1) % n], c[i]});
            partners[i] = it == uses.end() ? nullptr : it->second;
        }
        new Face(vs.data(), nullptr, partners.data(), n, 0, 0, &body, out.data());
        for (int i = 0; i < n; ++i)
            uses[{c[i], c[(i + 1) % n]}] = out[i];
    }
    body.setAEFAndBEFFlags();
}

void run(benchmark::State& state, bool shuffled) {
    const int k = int(state.range(0));
    std::vector<int> order(k * k);
    for (int i = 0; i < k * k; ++i)
        order[i] = i;
    if (shuffled)
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    int faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Body body;
        makeGridTopBox(body, k, order);
        state.ResumeTiming();
        body.mergeCoplanarEntities();
        faces = body.faceCount();
        benchmark::DoNotOptimize(faces);
        state.PauseTiming();
        body.init(1);
        state.ResumeTiming();
    }
    state.counters["faces"] = faces;
    state.counters["squares"] = k * k;
    state.SetComplexityN(k * k);
}

void BM_MergeGridOrdered(benchmark::State& state) {
    run(state, false);
}

void BM_MergeGridShuffled(benchmark::State& state) {
    run(state, true);
}

BENCHMARK(BM_MergeGridOrdered)
    ->RangeMultiplier(2)
    ->Range(8, 256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MergeGridShuffled)
    ->RangeMultiplier(2)
    ->Range(8, 256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
