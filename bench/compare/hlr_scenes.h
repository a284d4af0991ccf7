// hlr_scenes.h - the bodies of the hidden-line benchmarks and of their comparison with a
// peer's polyhedral hidden-line removal.
#ifndef FACETRIX_BENCH_HLR_SCENES_H
#define FACETRIX_BENCH_HLR_SCENES_H
#include <string>
#include <vector>
#include "facetrix.h"

namespace compare {

// A slab of cells 2 x 2 wide and 1.5 high, as near square as k allows, drilled by k cylinders
// of 24 facets, one through the middle of each cell.
Facetrix::Body boxMinusCylinders(int k);
// A faceted unit sphere of the given number of segments around.
Facetrix::Body facetedSphere(int segments);

// Counts the pieces of a drawing and keeps nothing.
class PieceCounter : public Facetrix::OutputPolylineCallback {
  public:
    void outputPolyline(Facetrix::Edge**, Facetrix::Point3d*, double*, int, int, int) override {
        ++mPieces;
    }
    void outputArc(Facetrix::Edge*, const Facetrix::Point3d&, double, double, double,
                   int) override {
        ++mArcs;
    }
    long mPieces = 0;
    long mArcs = 0;
};

// One scene: its name, maker and size.
struct HlrScene {
    std::string name;
    Facetrix::Body (*make)(int);
    int size;
};

// box-minus-cylinders-k for k = 1 to 64 by factors of 2, sphere-N for N = 16 to 256.
std::vector<HlrScene> hiddenLineScenes();

} // namespace compare
#endif
