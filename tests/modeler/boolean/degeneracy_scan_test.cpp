// The degeneracy scan: a unit cube against a copy turned and shifted about a shared corner, a
// shared edge and a shared face, at angles from 1e-7 to 1 radian and shifts from 1e-9 to 1e-3,
// through +, * and -. Prints the outcome table and asserts what the engine holds today.
#include <cmath>
#include <cstdio>
#include <string>
#include <gtest/gtest.h>
#include "facetrix.h"
#include "thrown_code.h"

using namespace Facetrix;

namespace {

const double kAngles[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1.0};
const double kShifts[] = {0, 1e-9, 1e-8, 2e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3};

enum ScanKind { eAboutCorner, eAboutEdge, eAboutFace };
const char* const kKindNames[] = {"corner", "edge", "face"};

// The second cube: turned about an axis through the origin corner (direction (1, 2, 3)),
// about the edge along y through the origin, or about the top face's normal through its
// centre; then shifted along (1, 1, 1) / sqrt 3, or for the face up along z.
Body turnedCube(ScanKind kind, double angle, double shift) {
    Body b = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
    const Line3d axis = kind == eAboutCorner ? Line3d(Point3d(0, 0, 0), Vector3d(1, 2, 3))
                        : kind == eAboutEdge ? Line3d(Point3d(0, 0, 0), Vector3d(0, 1, 0))
                                             : Line3d(Point3d(0.5, 0.5, 1), Vector3d(0, 0, 1));
    b.rotate(axis, angle);
    const Vector3d dir =
        kind == eAboutFace ? Vector3d(0, 0, 1) : Vector3d(1, 1, 1) * (1 / std::sqrt(3.0));
    b.translate(dir * shift);
    return b;
}

// The volume of the intersection where a closed form exists, else a negative number. Turned
// about the face normal, the common part is the octagon of two concentric unit squares
// (area 2 / (1 + sin a + cos a)) times the height left by the shift; turned about the edge
// without a shift, it is the prism on the quadrilateral of area (1 - sin a) / cos a.
double intersectionVolume(ScanKind kind, double angle, double shift) {
    if (kind == eAboutFace)
        return 2.0 / (1.0 + std::sin(angle) + std::cos(angle)) * (1.0 - shift);
    if (kind == eAboutEdge && shift == 0.0)
        return (1.0 - std::sin(angle)) / std::cos(angle);
    return -1.0;
}

// Well apart: the turn moves the far corners by a thousand tolerances or more, or the shift
// is twice the tolerance at least (features shifted by less than the tolerance are taken for
// coincident, so at large turns every shift counts).
bool isWellApart(double angle, double shift) {
    return angle >= 1e-3 || shift >= 2.0 * gEpsAbs;
}

// At a turn of 1e-6 rad or more every corner but the shared one moves by tens of tolerances,
// and about the edge or the face the turn alone sets where the faces cross: these succeed
// however little the cubes are shifted.
bool succeedsAtEveryShift(ScanKind kind, double angle) {
    return kind != eAboutCorner || angle >= 1e-6;
}

struct ScanTally {
    int operations = 0, valid = 0, invalid = 0, thrown = 0, wrongVolume = 0;
};

TEST(DegeneracyScan, TurnedAndShiftedCubesGiveValidBodiesWhereTheyAreWellApart) {
    ScanTally tally;
    std::string table;
    for (ScanKind kind : {eAboutCorner, eAboutEdge, eAboutFace}) {
        table += std::string(kKindNames[kind]) + " (rows: angle, columns: shift";
        for (double shift : kShifts) {
            char head[16];
            std::snprintf(head, sizeof head, " %g", shift);
            table += head;
        }
        table += ")\n";
        for (double angle : kAngles) {
            char row[16];
            std::snprintf(row, sizeof row, "  %-7g", angle);
            table += row;
            for (double shift : kShifts) {
                std::string cell;
                double volume[3] = {0.0, 0.0, 0.0};
                for (int op = 0; op < 3; ++op) {
                    Body a = Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1));
                    Body b = turnedCube(kind, angle, shift);
                    ++tally.operations;
                    const auto [r, code] = testcodes::outcomeOf([&] {
                        return op == 0 ? a + b : op == 1 ? a * b : a - b;
                    });
                    if (code != eOk) {
                        ++tally.thrown;
                        cell += 'x';
                        continue;
                    }
                    volume[op] = r.volume();
                    if (r.isValid()) {
                        ++tally.valid;
                        cell += 'v';
                    } else {
                        ++tally.invalid;
                        cell += 'I';
                    }
                }
                // Both cubes have volume 1: a + b and a * b make 2, a - b and a * b make 1,
                // checked for every two operations that gave valid bodies. Features within the
                // snap reach (1.5 tolerances) are made to coincide, which may move a unit face
                // by that much: the identities hold to twice that.
                const double expected = intersectionVolume(kind, angle, shift);
                const double slack = 2.0 * 1.5 * gEpsAbs;
                const bool right =
                    (cell[0] != 'v' || cell[1] != 'v' ||
                     std::fabs(volume[0] + volume[1] - 2.0) <= slack) &&
                    (cell[2] != 'v' || cell[1] != 'v' ||
                     std::fabs(volume[2] + volume[1] - 1.0) <= slack) &&
                    (cell[1] != 'v' || expected < 0.0 || std::fabs(volume[1] - expected) <= slack);
                if (!right) {
                    ++tally.wrongVolume;
                    cell += '!';
                }
                EXPECT_TRUE(right) << kKindNames[kind] << " " << angle << " " << shift;
                // Every operation returns a valid body or throws, however close the cubes are.
                EXPECT_EQ(cell.find('I'), std::string::npos)
                    << kKindNames[kind] << " " << angle << " " << shift << " " << cell;
                if (isWellApart(angle, shift) || succeedsAtEveryShift(kind, angle)) {
                    EXPECT_EQ(cell, "vvv") << kKindNames[kind] << " " << angle << " " << shift;
                }
                char text[16];
                std::snprintf(text, sizeof text, " %-4s", cell.c_str());
                table += text;
            }
            table += "\n";
        }
    }
    std::printf("degeneracy scan (v valid, I invalid body, x thrown, ! wrong volume):\n%s"
                "%d operations: %d valid, %d invalid, %d thrown, %d cells with a wrong volume\n",
                table.c_str(), tally.operations, tally.valid, tally.invalid, tally.thrown,
                tally.wrongVolume);
    EXPECT_EQ(tally.wrongVolume, 0);
    EXPECT_EQ(tally.invalid, 0);
}

} // namespace
