// axes.h - the coordinate-axis convention shared by the value types.
#ifndef FACETRIX_CORE_AXES_H
#define FACETRIX_CORE_AXES_H

namespace Facetrix {
namespace internal {

// The two coordinates that a projection along a coordinate axis keeps, in cyclic order:
// axis 0 keeps (y, z), axis 1 keeps (z, x), any other value keeps (x, y).
template <typename Out, typename In> Out projectAlongAxis(In const& v, int axis) {
    switch (axis) {
    case 0:
        return Out(v.y, v.z);
    case 1:
        return Out(v.z, v.x);
    default:
        return Out(v.x, v.y);
    }
}

} // namespace internal
} // namespace Facetrix

#endif
