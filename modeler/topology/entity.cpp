// Class-level allocation of every boundary-model object on the ordinary heap.
#include "entity.h"
#include <new>

namespace Facetrix {

void* Entity::operator new(std::size_t size) {
    return ::operator new(size);
}

void Entity::operator delete(void* p) {
    ::operator delete(p);
}

} // namespace Facetrix
