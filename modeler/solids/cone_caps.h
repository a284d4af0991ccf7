// cone_caps.h - the private face marks by which the pipe builders find the caps of a cone.
#ifndef FACETRIX_CONE_CAPS_H
#define FACETRIX_CONE_CAPS_H

namespace Facetrix {
namespace internal {

// Left on the cap at the cone's axis point and on the cap at its far end.
const unsigned kBottomCapMark = 0x80000000u;
const unsigned kTopCapMark = 0x40000000u;

} // namespace internal
} // namespace Facetrix
#endif
