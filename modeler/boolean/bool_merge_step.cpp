// bool_merge_step.cpp - the driver's last step: merging coplanar entities of the result.
#include "bool_state.h"

namespace Facetrix {
namespace internal {

void mergeResultCoplanarEntities(Body& body) {
    body.mergeCoplanarEntities();
}

} // namespace internal
} // namespace Facetrix
