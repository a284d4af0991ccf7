// facetrix.h - the whole public interface of the Facetrix solid modeler.
#ifndef FACETRIX_H
#define FACETRIX_H
#include "consts.h"
#include "errors.h"
#include "vector.h"
#include "point.h"
#include "interval.h"
#include "transf.h"
#include "line.h"
#include "plane.h"
#include "circle.h"
#include "darray.h"
#include "polyvertex.h"
#include "entity.h"
#include "flags.h"
#include "callback.h"
#include "body.h"
#include "vertex.h"
#include "edge.h"
#include "face.h"
#include "surface.h"
#include "curve.h"
#endif
