// path_station.h - the working record of one point of a swept path, and the sweep's steps that
// work on the whole chain of them: carrying the profile from station to station and giving the
// lofted side faces their surfaces.
#ifndef FACETRIX_PATH_STATION_H
#define FACETRIX_PATH_STATION_H
#include <vector>
#include "point.h"
#include "transf.h"
#include "vector.h"

namespace Facetrix {
class Body;
class MorphingMap;
class PolygonVertexData;
namespace internal {

// One point of the tessellated path with the profile that lies there. The profile lies in the
// mitre plane (through mPoint, normal mMitreNormal) and leaves along mOutDirection; the right
// section is the plane through mPoint perpendicular to mOutDirection. The record owns its
// profile; it is moved, never copied.
struct PathStation {
    Point3d mPoint;
    // The fixed point of scale and twist, carried along with the profile.
    Point3d mFixedPoint;
    // The datum of the path piece that starts here (NULL for a straight piece).
    PolygonVertexData* mpData;
    // Path length from the first point to this one (sum of the tessellated chords).
    double mLength;
    Vector3d mMitreNormal;
    Vector3d mOutDirection;
    // Carries the previous station's profile onto this station's mitre plane.
    Transf3d mToStation;
    // Carries a profile in this station's mitre plane back onto the previous station's.
    Transf3d mBackToPrevious;
    // The orthogonal projection onto the right section.
    Transf3d mToRightSection;
    Body* mpProfile;
    // The map from this profile to the next one; not owned.
    MorphingMap const* mpMap;

    PathStation();
    ~PathStation();
    PathStation(PathStation&& other) noexcept;
    PathStation& operator=(PathStation&& other) noexcept;
    PathStation(PathStation const&) = delete;
    PathStation& operator=(PathStation const&) = delete;
};

// Gives every station from the second on its profile, carried over from the previous station
// (station 1 starts from mid when mid is given), its mitre normal, out direction, transforms,
// length and fixed point. Station 0 must hold its profile, directions and fixed point.
// @throw eBadPath for a null path step, a null or perpendicular pair of directions.
void carryProfileAlongPath(std::vector<PathStation>& stations, int closed, Body const* mid);

// Gives the side faces of the lofted body their surfaces: the analytic surfaces (cylinders,
// cones, tori) of a rigid sweep, unspecified surfaces once an end profile, scale or twist makes
// the sweep non-rigid, none under a morphing map that is not an identity. reference is the
// profile as it left station 0 before the loft; the station profiles still hold the loft's
// side-edge links and are projected onto their right sections.
void assignSweepSurfaces(Body& result, std::vector<PathStation>& stations, Body const& reference,
                         int closed, int rigid, int identityMap);

} // namespace internal
} // namespace Facetrix
#endif
