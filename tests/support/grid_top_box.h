// grid_top_box.h - a box whose top is a grid of unit squares, as corner points and faces, for
// the coplanar-merge tests and benchmark.
#ifndef FACETRIX_TESTS_GRID_TOP_BOX_H
#define FACETRIX_TESTS_GRID_TOP_BOX_H
#include <vector>
#include "facetrix.h"

namespace gridfixtures {

// Corner points and faces given as corner numbers, each face counter-clockwise seen from outside.
struct CornersAndFaces {
    std::vector<Facetrix::Point3d> corners;
    std::vector<std::vector<int>> faces;
};

// A k x k x 1 box whose top is a grid of k x k unit squares, its sides carrying the grid's
// boundary points: the bottom, the top squares in the given order (square c at column c % k,
// row c / k), then the front, right, back and left sides.
inline CornersAndFaces gridTopBox(int k, const std::vector<int>& order) {
    using Facetrix::Point3d;
    CornersAndFaces box;
    std::vector<Point3d>& pts = box.corners;
    auto top = [k](int i, int j) { return 4 + j * (k + 1) + i; };
    for (Point3d p : {Point3d(0, 0, 0), Point3d(k, 0, 0), Point3d(k, k, 0), Point3d(0, k, 0)})
        pts.push_back(p);
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i)
            pts.push_back(Point3d(i, j, 1));
    box.faces.push_back({0, 3, 2, 1});
    for (int c : order) {
        const int i = c % k, j = c / k;
        box.faces.push_back({top(i, j), top(i + 1, j), top(i + 1, j + 1), top(i, j + 1)});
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
        box.faces.push_back(f);
    return box;
}

} // namespace gridfixtures
#endif
