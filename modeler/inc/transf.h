// transf.h - 4x4 transforms of points and vectors (placeholder until the value types land).
#ifndef FACETRIX_TRANSF_H
#define FACETRIX_TRANSF_H
namespace Facetrix {
class Transf3d {
public:
    static int isError;
};
} // namespace Facetrix
#endif
