// faceted_volumes.h - the exact areas and volumes of faceted solids that the solids tests
// expect: regular polygons and faceted solids of revolution.
#ifndef FACETRIX_TESTS_FACETED_VOLUMES_H
#define FACETRIX_TESTS_FACETED_VOLUMES_H
#include <cmath>
#include <utility>
#include <vector>
#include "facetrix.h"

namespace facetedvolumes {

// The area of the regular n-gon of circumradius r.
inline double polygonArea(int n, double r) {
    return 0.5 * n * r * r * std::sin(Facetrix::kTwoPi / n);
}

// The volume of n facets around an axis of the closed profile (radius, height) joined by
// chords: every section normal to the axis is a ring of regular n-gons, so the volume is
// n sin(2 pi / n) times the integral of the radius over the profile's area.
inline double facetedRevolutionVolume(int n,
                                      const std::vector<std::pair<double, double>>& profile) {
    double sixfold = 0.0; // 6 times the integral of r over the area, signed
    for (size_t i = 0; i < profile.size(); ++i) {
        const auto& [r0, z0] = profile[i];
        const auto& [r1, z1] = profile[(i + 1) % profile.size()];
        sixfold += (r0 + r1) * (r0 * z1 - r1 * z0);
    }
    return n * std::sin(Facetrix::kTwoPi / n) * std::fabs(sixfold) / 6.0;
}

} // namespace facetedvolumes
#endif
