// Saving and restoring a body of about a million edge uses, beside the deep copy of the same
// body: a box whose six sides are each cut into 204 x 204 squares (998 784 uses).
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>
#include "facetrix.h"

using namespace Facetrix;

namespace {
const int kCells = 204;

// A closed box of kCells^3 lattice steps whose sides are split into unit squares.
Body makeLatticeBox() {
    Body body;
    const int n = kCells;
    std::unordered_map<int64_t, Vertex*> vertices;
    auto vertexAt = [&](int x, int y, int z) {
        const int64_t key = (int64_t(x) * (n + 1) + y) * (n + 1) + z;
        auto it = vertices.find(key);
        if (it != vertices.end())
            return it->second;
        Vertex* v = new Vertex(Point3d(x, y, z), &body);
        vertices.emplace(key, v);
        return v;
    };
    std::unordered_map<uint64_t, Edge*> uses;
    auto pairKey = [](const Vertex* a, const Vertex* b) {
        return (uint64_t(reinterpret_cast<uintptr_t>(a)) * 0x9E3779B97F4A7C15ull) ^
               uint64_t(reinterpret_cast<uintptr_t>(b));
    };
    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
    for (int axis = 0; axis < 3; ++axis)
        for (int side : {0, n})
            for (int u = 0; u < n; ++u)
                for (int v = 0; v < n; ++v) {
                    Vertex* corners[4];
                    for (int c = 0; c < 4; ++c) {
                        // Counter-clockwise about +axis in the cyclic (u, v) plane; reversed on the
                        // low side, whose outside faces the other way.
                        const int k = side == n ? c : 3 - c;
                        int p[3];
                        p[axis] = side;
                        p[(axis + 1) % 3] = u + du[k];
                        p[(axis + 2) % 3] = v + dv[k];
                        corners[c] = vertexAt(p[0], p[1], p[2]);
                    }
                    Edge* partners[4];
                    for (int c = 0; c < 4; ++c) {
                        auto it = uses.find(pairKey(corners[(c + 1) % 4], corners[c]));
                        partners[c] = it == uses.end() ? nullptr : it->second;
                    }
                    Edge* out[4];
                    new Face(corners, nullptr, partners, 4, 0, 0, &body, out);
                    for (int c = 0; c < 4; ++c)
                        uses.emplace(pairKey(corners[c], corners[(c + 1) % 4]), out[c]);
                }
    return body;
}

const Body& latticeBox() {
    static Body box = makeLatticeBox();
    return box;
}

// The stream as one growing block, kept between runs.
class Sink : public SaveRestoreCallback {
  public:
    int writeBytes(const void* data, int count) override {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + count);
        return 1;
    }
    int readBytes(void*, int) override { throw eFileReadError; }
    std::vector<unsigned char> bytes;
};

class Source : public SaveRestoreCallback {
  public:
    explicit Source(const std::vector<unsigned char>& b) : bytes(b) {}
    int writeBytes(const void*, int) override { throw eFileWriteError; }
    int readBytes(void* data, int count) override {
        if (bytes.size() - position < size_t(count))
            throw eFileReadError;
        std::memcpy(data, bytes.data() + position, count);
        position += count;
        return 1;
    }
    const std::vector<unsigned char>& bytes;
    size_t position = 0;
};

std::vector<unsigned char> streamOf(const Body& body) {
    Sink s;
    body.save(&s);
    return s.bytes;
}

void BM_Save(benchmark::State& state) {
    const Body& box = latticeBox();
    Sink sink;
    sink.bytes.reserve(streamOf(box).size());
    for (auto _ : state) {
        sink.bytes.clear();
        box.save(&sink);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sink.bytes.size()));
    state.counters["edge_uses"] = box.edgeCount();
}

void BM_Restore(benchmark::State& state) {
    const std::vector<unsigned char> stream = streamOf(latticeBox());
    for (auto _ : state) {
        Source source(stream);
        Body body = Body::restore(&source);
        benchmark::DoNotOptimize(body.mpFaceList);
        state.PauseTiming(); // freeing the result is not part of reading it
        body.init(1);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}

void BM_Copy(benchmark::State& state) {
    const Body& box = latticeBox();
    const size_t streamSize = streamOf(box).size();
    for (auto _ : state) {
        Body copy = box.copy();
        benchmark::DoNotOptimize(copy.mpFaceList);
        state.PauseTiming();
        copy.init(1);
        state.ResumeTiming();
    }
    // The stream size per copy, so the rates read side by side with save and restore.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(streamSize));
}
} // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
