// facetrix.h - the whole public interface of the Facetrix solid modeler.
#ifndef FACETRIX_H
#define FACETRIX_H
#include "transf.h"
#endif
