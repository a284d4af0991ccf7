// search_grid.h - a uniform grid over a large face's projection that finds the ring sides
// along a diagonal-search ray and the corners inside a region without walking the whole ring.
#ifndef FACETRIX_SEARCH_GRID_H
#define FACETRIX_SEARCH_GRID_H
#include <vector>
#include "interval.h"
#include "mesh/triangulation_ring.h"

namespace Facetrix {
namespace internal {

struct TriangulationNode;

class SearchGrid {
  public:
    // A grid of about `cells` cells over the box.
    SearchGrid(const Interval2d& box, int cells);
    // Files the node's side under every cell its box covers (again after the box changed).
    void insertSide(TriangulationNode* n);
    // Files the node under the cell of its point.
    void insertPoint(TriangulationNode* n);
    // Every live side filed in the row (alongU) or column of the line through (u, v), from
    // the cell of (u, v) on in the ray's direction, until stop(distance along the ray to the
    // next cell's near edge) holds; may repeat a side and give sides whose box has moved on.
    // Entries of nodes taken out of their rings are dropped on the way.
    template <class Visit, class Stop>
    void sidesAlongRay(double u, double v, bool alongU, bool positive, Visit visit, Stop stop);
    // Every live node filed under a cell meeting the box.
    template <class Visit> void pointsIn(const Interval2d& box, Visit visit);

  private:
    int column(double u) const;
    int row(double v) const;
    template <class Visit> void visitCell(int c, int r, Visit& visit);

    double mU0, mV0, mCellU, mCellV;
    int mColumns, mRows;
    std::vector<std::vector<TriangulationNode*>> mSides, mPoints;
};

template <class Visit> void SearchGrid::visitCell(int c, int r, Visit& visit) {
    std::vector<TriangulationNode*>& cell = mSides[r * mColumns + c];
    for (size_t k = 0; k < cell.size();) {
        TriangulationNode* n = cell[k];
        if (n->ring < 0) {
            cell[k] = cell.back();
            cell.pop_back();
            continue;
        }
        visit(n);
        ++k;
    }
}

template <class Visit, class Stop>
void SearchGrid::sidesAlongRay(double u, double v, bool alongU, bool positive, Visit visit,
                               Stop stop) {
    const int step = positive ? 1 : -1;
    if (alongU) {
        const int r = row(v);
        for (int c = column(u); c >= 0 && c < mColumns; c += step) {
            const double near = positive ? mU0 + c * mCellU - u : u - (mU0 + (c + 1) * mCellU);
            if (stop(near))
                return;
            visitCell(c, r, visit);
        }
    } else {
        const int c = column(u);
        for (int r = row(v); r >= 0 && r < mRows; r += step) {
            const double near = positive ? mV0 + r * mCellV - v : v - (mV0 + (r + 1) * mCellV);
            if (stop(near))
                return;
            visitCell(c, r, visit);
        }
    }
}

template <class Visit> void SearchGrid::pointsIn(const Interval2d& box, Visit visit) {
    const int c0 = column(box.lower.x), c1 = column(box.upper.x);
    const int r0 = row(box.lower.y), r1 = row(box.upper.y);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            std::vector<TriangulationNode*>& cell = mPoints[r * mColumns + c];
            for (size_t k = 0; k < cell.size();) {
                if (cell[k]->ring < 0) {
                    cell[k] = cell.back();
                    cell.pop_back();
                    continue;
                }
                visit(cell[k]);
                ++k;
            }
        }
}

} // namespace internal
} // namespace Facetrix
#endif
