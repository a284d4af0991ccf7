// consts.h - the modeler's tolerances, numeric constants and default colour.
#ifndef FACETRIX_CONSTS_H
#define FACETRIX_CONSTS_H

namespace Facetrix {

// The colour number of faces and edges (the DXF colour); -1 marks an edge drawings skip.
typedef int Color;
// The colour of an edge that drawings and DXF output leave out.
const Color eInvisibleColor = -1;

// Absolute length tolerance: points closer than this coincide. Set by setEpsAbs only.
extern double gEpsAbs;
// gEpsAbs squared, compared with squared distances. Set by setEpsAbs only.
extern double gEpsAbsSqrd;
// Tolerance of unit-length quantities (dot products of unit vectors, normalised comparisons).
extern const double gEpsNor;
// Squared-length tolerance of null vectors and of differences of unit vectors.
extern const double gEpsNorSqrd;
// A length or determinant at or below this counts as zero.
extern const double kEpsZero;
// Lower bound of the null interval; the distance that means "no hit".
extern const double kMaxReal;
// Upper bound of the null interval.
extern const double kMinReal;
extern const double kPi;
extern const double kTwoPi;
extern const double kHalfPi;
// Degrees to radians: kPi / 180.
extern const double kDeg2Rad;

// The colour every newly made face and edge takes (initially 1).
extern Color gDefaultColor;

// Sets gEpsAbs = eps and gEpsAbsSqrd = eps * eps; not while any modeler operation runs.
// @throw eEpsilonMustBePositive when eps <= 0 or is not finite; the tolerances are then left
// unchanged.
void setEpsAbs(double eps);

// The number of segments (a multiple of 4 from 4 to 128) of a full circle whose chords
// deviate from it by at most d, d being a fraction of the radius.
int deviationToApprox(double d);

} // namespace Facetrix

#endif
