// interference.h - the answer of the interference test of two bodies.
#ifndef FACETRIX_INTERFERENCE_H
#define FACETRIX_INTERFERENCE_H

namespace Facetrix {

// Whether two bodies share interior volume (Body::interfere, the && operator of two bodies).
enum BodyInterferenceType { eNoInterference = 0, eTouching = 1, eInterfering = 2 };

} // namespace Facetrix
#endif
