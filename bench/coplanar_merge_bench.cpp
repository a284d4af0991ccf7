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

using namespace Facetrix;

namespace {

// A k x k x 1 box: the bottom, the k x k top squares in the given order, then the four sides,
// which carry the grid's boundary points. Uses of one corner pair are partners, and the edges
// between the top squares are bridges.
void makeGridTopBox(Body& body, int k, const std::vector<int>& order) {
    std::vector<Point3d> points{Point3d(0, 0, 0), Point3d(k, 0, 0), Point3d(k, k, 0),
                                Point3d(0, k, 0)};
    auto top = [k](int i, int j) { return 4 + j * (k + 1) + i; };
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i)
            points.push_back(Point3d(i, j, 1));
    std::vector<std::vector<int>> faces{{0, 3, 2, 1}};
    for (int c : order) {
        const int i = c % k, j = c / k;
        faces.push_back({top(i, j), top(i + 1, j), top(i + 1, j + 1), top(i, j + 1)});
    }
    std::vector<int> front{0, 1}, right{1, 2}, back{2, 3}, left{3, 0};
    for (int i = k; i >= 0; --i)
        front.push_back(top(i, 0));
    for (int j = k; j >= 0; --j)
        right.push_back(top(k, j));
    for (int i = 0; i <= k; ++i)
        back.push_back(top(i, k));
    for (int j = 0; j <= k; ++j)
        left.push_back(top(0, j));
    for (auto& f : {front, right, back, left})
        faces.push_back(f);

    std::vector<Vertex*> vertices;
    for (const Point3d& p : points)
        vertices.push_back(new Vertex(p, &body));
    std::map<std::pair<int, int>, Edge*> uses;
    for (const std::vector<int>& c : faces) {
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
