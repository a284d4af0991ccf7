// The wall corner: the piece between two wall ends, the end planes handed back, the moved
// flags, the coloured end faces, the empty pieces and the refused arguments.
#include <gtest/gtest.h>
#include <cmath>
#include "facetrix.h"
#include "solid_checks.h"
#include "thrown_code.h"
#include "case_names.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

// Calls createWallCornerBody for two walls that run from a and c to the corner b, and compares the
// body, both planes and both flags with fixed expected values. The parameterised test takes its
// rows from CornerCase; the plain tests cover a turned path, layouts that yield no piece and calls
// that throw. A plane is read as normal * p + mD = 0, so normal (-1, 0, 0) with mD 2 is the plane
// x = 2.
const Color kEndColour = 5;

struct CornerCase {
    const char* name;
    Point2d a, b, c;
    int f;
    // w1 belongs to the wall from a, w2 to the wall from c. Each is measured across its own wall,
    // so the wall from a ends w2 before the corner: widths 1 and 2 give a box 2 long in x and 1 in
    // y.
    double w1, w2;
    Point3d lower, upper; // the piece's box (height 3)
    // 1 where the end plane lies away from b, 0 where it still passes through b. A piece inside
    // the turn shortens both walls; one outside leaves both ends at the corner.
    int moved1, moved2;
    Plane plane1, plane2;
    // Opposite to the normals of plane1 and plane2: the plane looks out of the wall, the face out
    // of the piece, and the two touch there.
    Vector3d coloured[2]; // outward normals of the coloured faces
};

using casenames::operator<<;

class WallCorner : public ::testing::TestWithParam<CornerCase> {};

// A plane facing the other way counts as different: (-1, 0, 0) with 1 and (1, 0, 0) with -1 both
// describe x = 1 but do not match here.
bool samePlane(const Plane& p, const Plane& q) {
    return (p.mNormal - q.mNormal).length() < 1e-12 && std::fabs(p.mD - q.mD) < 1e-12;
}

// The height is fixed at 3, which upper.z minus lower.z of each row has to match.
Body corner(const CornerCase& c, Plane& p1, Plane& p2, int& m1, int& m2) {
    return createWallCornerBody(c.a, c.b, c.c, c.f, c.w1, c.w2, 3.0, kEndColour, p1, p2, m1, m2);
}

} // namespace

TEST_P(WallCorner, FillsTheCornerBetweenTheWallEnds) {
    const CornerCase& c = GetParam();
    Plane p1, p2;
    // Neither expected flag is -1, so a flag the call left alone shows up as a mismatch.
    int m1 = -1, m2 = -1;
    Body body = corner(c, p1, p2, m1, m2);
    EXPECT_EQ(m1, c.moved1);
    EXPECT_EQ(m2, c.moved2);
    EXPECT_TRUE(samePlane(p1, c.plane1)) << p1.mNormal.x << ' ' << p1.mNormal.y << ' ' << p1.mD;
    EXPECT_TRUE(samePlane(p2, c.plane2)) << p2.mNormal.x << ' ' << p2.mNormal.y << ' ' << p2.mD;

    ASSERT_EQ(body.faceCount(), 6);
    EXPECT_TRUE(solidchecks::isClosedManifold(body));
    EXPECT_TRUE(body.isValid());
    const Vector3d size = c.upper - c.lower;
    EXPECT_NEAR(body.volume(), size.x * size.y * size.z, 1e-12);
    // Each coordinate has to sit on one of the box's two limits along its axis. The volume alone
    // would also accept a box of the right size in the wrong place.
    for (Vertex* v = body.vertexList(); v; v = v->next())
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(std::fabs(v->point()[k] - c.lower[k]) < 1e-12 ||
                        std::fabs(v->point()[k] - c.upper[k]) < 1e-12);

    Face* coloured[2] = {nullptr, nullptr};
    for (Face* f = body.faceList(); f; f = f->next()) {
        const Vector3d n = f->plane().mNormal;
        const bool isEnd =
            (n - c.coloured[0]).length() < 1e-12 || (n - c.coloured[1]).length() < 1e-12;
        // Two truth values are compared, so an end face without the colour fails just as a
        // coloured cap or outer side does.
        EXPECT_EQ(f->color() == kEndColour, isEnd);
        if (isEnd)
            coloured[(n - c.coloured[0]).length() < 1e-12 ? 0 : 1] = f;
    }
    // Both pointers are followed below, so the test stops here if either normal was not found.
    ASSERT_TRUE(coloured[0] && coloured[1]);
    // Every edge use of the end faces has the colour but the one edge they share.
    int shared = 0;
    for (Face* f : coloured) {
        Edge* e = f->edgeLoop();
        do {
            // The shared edge is the upright one where the two end faces meet, at x = 1, y = 1 in
            // the first row.
            const bool isShared =
                e->partner()->face() == coloured[0] || e->partner()->face() == coloured[1];
            shared += isShared ? 1 : 0;
            EXPECT_EQ(e->color(), isShared ? gDefaultColor : kEndColour);
            EXPECT_EQ(e->partner()->color(), e->color());
            e = e->next();
        } while (e != f->edgeLoop());
    }
    // Each end face passes the shared edge once in its own loop, so the one edge is counted twice.
    EXPECT_EQ(shared, 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corners, WallCorner,
    ::testing::Values(
        //         name                     a                b              c               f  w1 w2
        //         box lower, upper                          moved  plane1, plane2
        CornerCase{"walls_inside_the_turn", Point2d(10, 0),  Point2d(0, 0), Point2d(0, 10),  0, 1, 1,
                   Point3d(0, 0, 0), Point3d(1, 1, 3),       1, 1,  Plane(Vector3d(-1, 0, 0), 1),
                   Plane(Vector3d(0, -1, 0), 1),             {Vector3d(1, 0, 0), Vector3d(0, 1, 0)}},
        CornerCase{"walls_outside_the_turn", Point2d(10, 0), Point2d(0, 0), Point2d(0, 10),  1, 1, 1,
                   Point3d(-1, -1, 0), Point3d(0, 0, 3),     0, 0,  Plane(Vector3d(-1, 0, 0), 0),
                   Plane(Vector3d(0, -1, 0), 0),             {Vector3d(1, 0, 0), Vector3d(0, 1, 0)}},
        CornerCase{"unequal_widths",        Point2d(10, 0),  Point2d(0, 0), Point2d(0, 10),  0, 1, 2,
                   Point3d(0, 0, 0), Point3d(2, 1, 3),       1, 1,  Plane(Vector3d(-1, 0, 0), 2),
                   Plane(Vector3d(0, -1, 0), 1),             {Vector3d(1, 0, 0), Vector3d(0, 1, 0)}},
        CornerCase{"moved_corner",          Point2d(15, 7),  Point2d(5, 7), Point2d(5, 17),  0, 1, 2,
                   Point3d(5, 7, 0), Point3d(7, 8, 3),       1, 1,  Plane(Vector3d(-1, 0, 0), 7),
                   Plane(Vector3d(0, -1, 0), 8),             {Vector3d(1, 0, 0), Vector3d(0, 1, 0)}}),
    casenames::ByName());
// clang-format on

// Turned and moved, the piece keeps its volume and the planes follow it.
TEST(WallCornerMotion, FollowsARigidMotionOfThePath) {
    const double angle = 0.7;
    // A rotation by 0.7 radians, then a shift by (3, -2). Lengths and the sense of the turn are
    // kept, so the volume stays 2 * 1 * 3 = 6.
    auto turn = [&](Point2d p) {
        return Point2d(3 + std::cos(angle) * p.x - std::sin(angle) * p.y,
                       -2 + std::sin(angle) * p.x + std::cos(angle) * p.y);
    };
    Plane p1, p2;
    int m1 = 0, m2 = 0;
    Body body =
        createWallCornerBody(turn(Point2d(10, 0)), turn(Point2d(0, 0)), turn(Point2d(0, 10)), 0, 1,
                             2, 3.0, kEndColour, p1, p2, m1, m2);
    EXPECT_TRUE(body.isValid());
    EXPECT_NEAR(body.volume(), 6.0, 1e-9);
    EXPECT_EQ(m1 + m2, 2);
    // Points on the unturned planes x = 2 and y = 1, carried along with the path.
    const Point2d through1 = turn(Point2d(2, 0)), through2 = turn(Point2d(0, 1));
    EXPECT_NEAR(p1.dist(Point3d(through1)), 0.0, 1e-12);
    EXPECT_NEAR(p2.dist(Point3d(through2)), 0.0, 1e-12);
    // The sign fixes the orientation: the wall's far point lies 10 - 2 = 8 behind its end plane. A
    // reversed plane would pass the zero distances above but give +8 here.
    EXPECT_NEAR(p1.dist(Point3d(turn(Point2d(10, 0)))), -8.0, 1e-12);
}

// The corner b is the origin in each row, which is why both mD are expected to be exactly 0. A
// wall of no length has no direction and gets a zero normal.
struct EmptyCase {
    const char* name;
    Point2d a, c;
    int f;
    Vector3d normal1, normal2;
};

TEST(WallCornerEmpty, StraightOnTurningBackOrEndingAtTheCornerGivesNoPiece) {
    const EmptyCase cases[] = {
        {"straight_on", Point2d(10, 0), Point2d(-10, 0), 0, Vector3d(-1, 0, 0), Vector3d(1, 0, 0)},
        {"turning_back", Point2d(10, 0), Point2d(20, 0), 0, Vector3d(-1, 0, 0), Vector3d(-1, 0, 0)},
        {"c_at_the_corner", Point2d(10, 0), Point2d(0, 0), 0, Vector3d(-1, 0, 0),
         Vector3d(0, 0, 0)},
        {"a_at_the_corner_seen_from_c", Point2d(0, 0), Point2d(0, 10), 1, Vector3d(0, 0, 0),
         Vector3d(0, -1, 0)},
    };
    for (const EmptyCase& c : cases) {
        Plane p1, p2;
        int m1 = -1, m2 = -1;
        Body body =
            createWallCornerBody(c.a, Point2d(0, 0), c.c, c.f, 1, 1, 3, kEndColour, p1, p2, m1, m2);
        EXPECT_TRUE(body.isNull()) << c.name;
        EXPECT_EQ(m1, 0) << c.name;
        EXPECT_EQ(m2, 0) << c.name;
        EXPECT_NEAR((p1.mNormal - c.normal1).length(), 0.0, 1e-15) << c.name;
        EXPECT_NEAR((p2.mNormal - c.normal2).length(), 0.0, 1e-15) << c.name;
        EXPECT_EQ(p1.mD, 0.0) << c.name;
        EXPECT_EQ(p2.mD, 0.0) << c.name;
    }
}

// The walk must not start at the corner: a is refused there with f 0 and c with f 1. At the far
// end of the walk the same coincidence only gives an empty piece.
TEST(WallCornerRefuses, BadSizesAndAFirstPointAtTheCorner) {
    struct {
        const char* name;
        Point2d a, c;
        int f;
        double w2, h;
        ErrorCode code;
        Vector3d normal2; // of the end plane of the path's second wall
    } cases[] = {
        {"no_width", Point2d(10, 0), Point2d(0, 10), 0, 0.0, 3.0, eWidthTooSmall,
         Vector3d(0, -1, 0)},
        {"flat", Point2d(10, 0), Point2d(0, 10), 0, 1.0, 1e-9, eHeightTooSmall, Vector3d(0, -1, 0)},
        {"a_at_b", Point2d(0, 0), Point2d(0, 10), 0, 1.0, 3.0,
         eSourceArgumentsAreColinearOrCoincident, Vector3d(0, -1, 0)},
        {"c_at_b_seen_from_c", Point2d(10, 0), Point2d(0, 0), 1, 1.0, 3.0,
         eSourceArgumentsAreColinearOrCoincident, Vector3d(-1, 0, 0)},
    };
    for (const auto& c : cases) {
        Plane p1, p2;
        int m1 = -1, m2 = -1;
        EXPECT_EQ(thrownBy([&] {
                      createWallCornerBody(c.a, Point2d(0, 0), c.c, c.f, 1.0, c.w2, c.h, kEndColour,
                                           p1, p2, m1, m2);
                  }),
                  c.code)
            << c.name;
        // The planes of the path's first and second wall, not exchanged.
        EXPECT_EQ(m1, 0) << c.name;
        EXPECT_EQ(m2, 0) << c.name;
        // After a throw p2 belongs to the second wall walked. In the last row, walked from c, that
        // is the wall from a, hence (-1, 0, 0); a call that returns keeps p2 for the wall from c
        // even with f 1.
        EXPECT_NEAR((p2.mNormal - c.normal2).length(), 0.0, 1e-15) << c.name;
    }
}
