// polyline_recorder.h - a hidden-line drawing callback that keeps every piece it is given, for
// tests and benchmarks that count and inspect what a display drew.
#ifndef FACETRIX_TESTS_POLYLINE_RECORDER_H
#define FACETRIX_TESTS_POLYLINE_RECORDER_H
#include <vector>
#include "facetrix.h"

namespace testsupport {

// One two-point piece of a drawing.
struct DrawnPiece {
    Facetrix::Edge* edge;
    Facetrix::Point3d a, b;
    int visible;
};

class PolylineRecorder : public Facetrix::OutputPolylineCallback {
  public:
    void outputPolyline(Facetrix::Edge** edges, Facetrix::Point3d* points, double* bulges,
                        int count, int closed, int visible) override {
        ++mPolylineCalls;
        if (count == 2 && !closed && !edges[1] && bulges[0] == 0 && bulges[1] == 0)
            mPieces.push_back({edges[0], points[0], points[1], visible});
        else
            ++mOtherShapes;
    }
    void outputArc(Facetrix::Edge*, const Facetrix::Point3d&, double, double, double,
                   int) override {
        ++mArcs;
    }
    int count(int visible) const {
        int n = 0;
        for (const DrawnPiece& p : mPieces)
            n += p.visible == visible;
        return n;
    }

    std::vector<DrawnPiece> mPieces;
    int mPolylineCalls = 0;
    int mOtherShapes = 0;
    int mArcs = 0;
};

} // namespace testsupport
#endif
