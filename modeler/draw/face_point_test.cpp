// face_point_test.cpp - where a grid point lies against the projected loop of a front face and
// how deep the face is there, by a ray cast from the point towards increasing y. Used by the
// display's midpoint test and by picking.
#include <cmath>
#include <cstdlib>
#include "draw/hidden_line_display.h"

namespace Facetrix {

namespace {

// Depth differences within this many grid units count as the same depth.
const double kSameDepth = 1000;

// The result for the point on the loop (kind 1 on a vertex, 2 on a side) where the face is
// zc deep.
int onLoop(int kind, bool near, int z, double zc, int* depth) {
    int result = 0;
    if (near || z + kSameDepth < zc)
        result = kind;
    else if (std::fabs(zc - z) <= kSameDepth)
        result = -kind;
    if (result > 0 && depth)
        *depth = roundHalfAway(zc);
    return result;
}

} // namespace

int testGridPointAgainstFace(int x, int y, int z, const Face* face, int* depth) {
    // A face wholly nearer than the point hides it wherever it covers it.
    const bool near = !depth && face->projInterval().lower.z - kSameDepth > z;
    bool inside = false;
    double highY = -2147483648.0, highZ = 0, lowY = 2147483647.0, lowZ = 0;

    const Edge* head = face->edgeLoop();
    const Edge* e = head;
    do {
        const IntPoint3d& p = e->prev()->vertex()->mGridPoint;
        const IntPoint3d& q = e->vertex()->mGridPoint;
        e = e->next();
        if (x < std::min(p.x, q.x) || x > std::max(p.x, q.x))
            continue;
        double u = 0;
        if (p.x != q.x)
            u = (double(x) - p.x) / (double(q.x) - p.x);
        else if (p.y != q.y)
            u = (double(y) - p.y) / (double(q.y) - p.y);
        const double yc = p.y + (double(q.y) - p.y) * u;
        const double zc = p.z + (double(q.z) - p.z) * u;
        if (!near) {
            if (yc > highY)
                highY = yc, highZ = zc;
            if (yc < lowY)
                lowY = yc, lowZ = zc;
        }
        if (y > p.y && y > q.y)
            continue; // the side lies wholly below the point
        if ((x == p.x && y == p.y) || (x == q.x && y == q.y))
            return onLoop(1, near, z, zc, depth);
        if (p.x == q.x) {
            if (y > std::min(p.y, q.y) && y < std::max(p.y, q.y))
                return onLoop(2, near, z, zc, depth);
            continue;
        }
        // A vertex on the ray counts once, for the side that leaves it to the left.
        if (x == p.x) {
            if (y < p.y && q.x < x)
                inside = !inside;
        } else if (x == q.x) {
            if (y < q.y && p.x < x)
                inside = !inside;
        } else if (p.y > y && q.y > y) {
            inside = !inside;
        } else {
            const double h = y - yc; // the point's height above the side
            if (h < -1)
                inside = !inside;
            else if (h <= 10)
                return onLoop(2, near, z, zc, depth);
        }
    } while (e != head);

    if (!inside)
        return 0;
    if (near)
        return 3;
    const double zi = lowY == highY ? highZ : highZ + (y - highY) / (lowY - highY) * (lowZ - highZ);
    int result = 0;
    if (z + kSameDepth < zi)
        result = 3;
    else if (std::fabs(zi - z) <= kSameDepth)
        result = -3;
    if (result > 0 && depth)
        *depth = roundHalfAway(zi);
    return result;
}

} // namespace Facetrix
