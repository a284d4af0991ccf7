// ray_body.cpp - Body::rayIntersection and Body::contains.
#include <cmath>
#include "body.h"
#include "consts.h"
#include "core/finite.h"
#include "errors.h"
#include "face.h"
#include "ray_face.h"

namespace Facetrix {

using internal::testRayAgainstFace;

namespace {

// 1 when the clipped box is empty on some axis.
int isEmptyClip(const Interval3d& clip) {
    return clip.upper.x < clip.lower.x || clip.lower.y > clip.upper.y ||
           clip.upper.z < clip.lower.z;
}

} // namespace

// The output distance doubles as the best hit so far: it is passed to each face as the limit, so a
// later hit replaces an earlier one only when it is nearer. A start on a face (1 to 3) ends the
// search at once.
RayBodyIntersection Body::rayIntersection(const Line3d& ray, double tol, Entity*& entity,
                                          double& distance) const {
    entity = nullptr;
    distance = kMaxReal;
    if (!internal::isFinite(ray) || ray.mVector.lengthSqrd() <= gEpsNorSqrd)
        throw eBadLine;
    if (!internal::isFinite(tol) || tol <= 0.0)
        throw eToleranceMustBePositive;
    Interval3d box = interval();
    box.enlarge(tol);
    const Interval3d clip = box * ray;
    if (isEmptyClip(clip))
        return eRayMisses;
    // Unit length makes the parallel test against gEpsNor depend on the direction alone, not on
    // how long the caller's vector is.
    const Line3d unitRay(ray.mPoint, ray.mVector.normalize());
    int found = eRayMisses;
    for (Face* f = mpFaceList; f; f = f->mpNext) {
        Entity* hit = nullptr;
        double length = kMaxReal;
        int r = testRayAgainstFace(unitRay, f, clip, tol, hit, distance, length, 0);
        if (r >= 1 && r <= 3) {
            distance = 0.0;
            entity = hit;
            return static_cast<RayBodyIntersection>(r);
        }
        // length is copied only on a hit, because testRayAgainstFace can write it and still report
        // a miss.
        if (r >= 4 && r <= 6) {
            distance = length;
            entity = hit;
            found = r;
        }
    }
    return static_cast<RayBodyIntersection>(found);
}

RayBodyIntersection Body::rayIntersection(const Line3d& ray, double tol, Entity*& entity) const {
    double distance;
    return rayIntersection(ray, tol, entity, distance);
}

PointInBodyLocation Body::contains(const Point3d& p, Entity*& entity) const {
    entity = nullptr;
    internal::requireFinite(p, eBadInput);
    // A negated body covers the space beyond its faces, so a point that no face separates from
    // infinity is inside it.
    const PointInBodyLocation deflt = isNegated() ? eInside : eOutside;
    const Interval3d& box = interval();
    if (!(box && p))
        return deflt;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Line3d ray(p, Vector3d::random());
        const Interval3d clip = box * ray;
        double best = kMaxReal;
        Face* nearest = nullptr;
        int abandoned = 0;
        for (Face* f = mpFaceList; f && !abandoned; f = f->mpNext) {
            Entity* hit = nullptr;
            double length = kMaxReal;
            int r = testRayAgainstFace(ray, f, clip, gEpsAbs, hit, best, length, 0);
            if (r == 0)
                continue;
            if (r >= 1 && r <= 3) {
                entity = hit;
                return static_cast<PointInBodyLocation>(r);
            }
            // Only a hit inside a face tells the side reliably. A vertex or edge hit, or an
            // undecided test, drops this ray, and the next attempt draws a new direction.
            if (r == 6) {
                best = length;
                nearest = f;
            } else {
                abandoned = 1;
            }
        }
        if (abandoned)
            continue;
        if (!nearest)
            return deflt;
        // The nearest face decides: a normal along the ray means the ray leaves the body there.
        // Normal (0, 0, 1) with ray (0, 0, 1) gives 1, so p is inside.
        return (nearest->plane().mNormal % ray.mVector) > 0.0 ? eInside : eOutside;
    }
    return deflt;
}

PointInBodyLocation Body::contains(const Point3d& p) const {
    Entity* entity;
    return contains(p, entity);
}

} // namespace Facetrix
