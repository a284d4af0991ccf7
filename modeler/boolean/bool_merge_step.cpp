// bool_merge_step.cpp - the driver's last step: merging coplanar entities of the result.
#include "bool_state.h"

namespace Facetrix {
namespace internal {

// The result is left as assembly made it; faces across bridge edges stay separate.
void mergeResultCoplanarEntities(Body& body) {
    (void)body;
}

} // namespace internal
} // namespace Facetrix
