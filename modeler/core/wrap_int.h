// wrap_int.h - int arithmetic that wraps on overflow instead of being undefined.
#ifndef FACETRIX_CORE_WRAP_INT_H
#define FACETRIX_CORE_WRAP_INT_H

namespace Facetrix {
namespace internal {

inline int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
inline int wrapSub(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
inline int wrapNeg(int a) {
    return static_cast<int>(0u - static_cast<unsigned>(a));
}

} // namespace internal
} // namespace Facetrix

#endif
