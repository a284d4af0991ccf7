// Class-level allocation of every boundary-model object from the entity pool.
#include "entity.h"
#include "topology/entity_pool.h"

namespace Facetrix {

void* Entity::operator new(std::size_t size) {
    return internal::poolAllocate(size);
}

void Entity::operator delete(void* p, std::size_t size) {
    internal::poolFree(p, size);
}

} // namespace Facetrix
