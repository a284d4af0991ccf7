// entity.h - the flag-word base of every boundary-model object.
#ifndef FACETRIX_ENTITY_H
#define FACETRIX_ENTITY_H
#include <cstddef>

namespace Facetrix {

// Base of bodies, faces, edges, vertices, vertex normals, surfaces and curves: one 32-bit flag
// word (public flags in bits 0 to 5, temporary marks of single operations above them).
class Entity {
  public:
    Entity() : mFlags(0) {}
    ~Entity() {}
    Entity(const Entity& other) = default;
    // Copies the flag word.
    Entity& operator=(const Entity& other) {
        mFlags = other.mFlags;
        return *this;
    }

    unsigned flags() const { return mFlags; }
    void setFlags(unsigned flags) { mFlags = flags; }
    // The flag word AND mask (non-zero when any mask bit is set; not reduced to 1).
    int isFlagOn(unsigned mask) const { return int(mFlags & mask); }
    // 1 when no mask bit is set, else 0.
    int isFlagOff(unsigned mask) const { return (mFlags & mask) == 0 ? 1 : 0; }
    void setFlagOn(unsigned mask) { mFlags |= mask; }
    void setFlagOff(unsigned mask) { mFlags &= ~mask; }
    void flipFlag(unsigned mask) { mFlags ^= mask; }

    // Storage for any modeler object, taken from and returned to the modeler's pool of blocks
    // of one size each (the ordinary heap under AddressSanitizer).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    unsigned mFlags;
};

} // namespace Facetrix
#endif
