#include "transf.h"
namespace Facetrix {
int Transf3d::isError = 0;
}
