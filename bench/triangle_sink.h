// triangle_sink.h - a triangle callback for benchmarks that only counts what it receives.
#ifndef FACETRIX_BENCH_TRIANGLE_SINK_H
#define FACETRIX_BENCH_TRIANGLE_SINK_H
#include "facetrix.h"

class TriangleSink : public Facetrix::OutputTriangleCallback {
  public:
    void outputTriangle(Facetrix::Edge** edges, int count) override {
        triangles += count - 2;
        last = edges[count - 1];
    }
    void outputTriStrip(Facetrix::Edge** edges, int count, int) override {
        triangles += count - 2;
        last = edges[count - 1];
    }
    long triangles = 0;
    Facetrix::Edge* last = nullptr;
};
#endif
