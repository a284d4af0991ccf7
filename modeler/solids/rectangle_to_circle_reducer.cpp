// The rectangle-to-circle reducer: a loft from a horizontal rectangle to a horizontal circle
// above it, each rectangle corner fanned to the quarter of the circle that faces it and each
// rectangle side to the circle point that faces it.
#include "body.h"
#include "circle.h"
#include "errors.h"
#include "core/finite.h"
#include "face.h"
#include "morphing.h"
#include "surface.h"

namespace Facetrix {

Body Body::rectangleToCircleReducer(const Point3d& corner, const Vector2d& size,
                                    const Circle3d& circle, int approx) {
    if (!internal::isFinite(size) || size.x <= gEpsAbs || size.y <= gEpsAbs)
        throw eBaseSizesMustBePositive;
    if (!internal::isFinite(circle.mRadius) || circle.mRadius <= gEpsAbs)
        throw eRadiusMustBePositive;
    internal::requireFinite(corner, eBadInput);
    internal::requireFinite(circle, eCircleIsNotValid);
    if (approx < 4)
        throw eApproximationMustBeAtLeastFour;
    const Point3d& centre = circle.mAxis.mPoint;
    if (centre.z <= corner.z + gEpsAbs)
        throw eTopCircleMustLieAboveBaseRectangle;

    Body rectangle;
    const Point3d points[4] = {corner, corner + Vector3d(size.x, 0, 0),
                               corner + Vector3d(size.x, size.y, 0),
                               corner + Vector3d(0, size.y, 0)};
    new Face(points, 4, 0, 0, &rectangle, nullptr);
    // Vertex k of the circle lies at angle k 2 pi / n from +x: 0, n/4, n/2, 3n/4 face +x,
    // +y, -x, -y.
    const int n = (approx + 3) / 4 * 4;
    Body top;
    new Face(Circle3d(Line3d(centre, Vector3d::kZDir), circle.mRadius), 0, n, &top);

    MorphingMap map;
    const int pairs[8][2] = {{0, n / 2}, {0, 3 * n / 4}, {1, 3 * n / 4}, {1, 0},
                             {2, 0},     {2, n / 4},     {3, n / 4},     {3, n / 2}};
    for (const auto& p : pairs)
        map.add(p[0], p[1], 0);
    Body* profiles[2] = {&rectangle, &top};
    MorphingMap* maps[2] = {&map, nullptr};
    Body body = skin(profiles, 2, 0, 0, maps);

    // Every side face is a triangle of a fan; the two faces of more edges are the ends.
    Surface* side = new UnspecifiedSurface(&body);
    for (Face* f = body.mpFaceList; f; f = f->mpNext)
        if (f->edgeCount() == 3)
            f->mpSurface = side;
    return body;
}

} // namespace Facetrix
