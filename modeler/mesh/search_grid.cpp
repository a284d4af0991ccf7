// The uniform search grid of large face triangulations.
#include <algorithm>
#include <cmath>
#include "mesh/search_grid.h"
#include "mesh/triangulation_ring.h"

namespace Facetrix {
namespace internal {

SearchGrid::SearchGrid(const Interval2d& box, int cells) {
    const double w = std::max(box.upper.x - box.lower.x, 1e-30);
    const double h = std::max(box.upper.y - box.lower.y, 1e-30);
    // Cells come out near square: a 10 by 5 box with 50 cells gives side 1, then 11 columns and 6
    // rows, since the + 1 applies even when the division is exact.
    const double side = std::sqrt(w * h / std::max(cells, 1));
    mColumns = std::max(1, std::min(2048, int(w / side) + 1));
    mRows = std::max(1, std::min(2048, int(h / side) + 1));
    mU0 = box.lower.x;
    mV0 = box.lower.y;
    mCellU = w / mColumns;
    mCellV = h / mRows;
    mSides.resize(size_t(mColumns) * mRows);
    mPoints.resize(size_t(mColumns) * mRows);
}

// Coordinates outside the box clamp to the border columns, so filing and searching agree on them.
// The clamp tests the double before the cast, which would be undefined for values beyond int.
int SearchGrid::column(double u) const {
    const double c = std::floor((u - mU0) / mCellU);
    return c < 0 ? 0 : c >= mColumns ? mColumns - 1 : int(c);
}

int SearchGrid::row(double v) const {
    const double r = std::floor((v - mV0) / mCellV);
    return r < 0 ? 0 : r >= mRows ? mRows - 1 : int(r);
}

// Older entries stay when a node is filed again, so a cell may hold it twice.
void SearchGrid::insertSide(TriangulationNode* n) {
    const int c0 = column(n->box.lower.x), c1 = column(n->box.upper.x);
    const int r0 = row(n->box.lower.y), r1 = row(n->box.upper.y);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            mSides[r * mColumns + c].push_back(n);
}

void SearchGrid::insertPoint(TriangulationNode* n) {
    mPoints[row(n->v) * mColumns + column(n->u)].push_back(n);
}

} // namespace internal
} // namespace Facetrix
