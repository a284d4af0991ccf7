// Lofts through one-face profiles: boxes, frustums, square-to-triangle bands, twisted bands,
// closed rings, smooth edges and the refusals.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <vector>
#include "facetrix.h"
#include "thrown_code.h"
#include "solid_checks.h"

using namespace Facetrix;
using testcodes::thrownBy;

namespace {

// A one-face profile body on the points, in their order.
std::unique_ptr<Body> profile(const std::vector<Point3d>& pts) {
    std::unique_ptr<Body> b(new Body);
    new Face(pts.data(), int(pts.size()), 0, 0, b.get(), nullptr);
    return b;
}

// A square of side s centred on (cx, cy) at height z, counter-clockwise seen from above,
// turned by angle about its centre.
std::unique_ptr<Body> square(double s, double z, double angle = 0, double cx = 0, double cy = 0) {
    std::vector<Point3d> p;
    for (int k = 0; k < 4; ++k) {
        const double a = angle + kPi / 4 + k * kPi / 2, r = s / std::sqrt(2.0);
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), z);
    }
    return profile(p);
}

struct Loft {
    std::vector<std::unique_ptr<Body>> owned;
    std::vector<Body*> profiles;
    std::vector<MorphingMap*> maps;
    void add(std::unique_ptr<Body> b) {
        profiles.push_back(b.get());
        owned.push_back(std::move(b));
    }
    Body run(int closed, int split) {
        return Body::skin(profiles.data(), int(profiles.size()), closed, split,
                          maps.empty() ? nullptr : maps.data());
    }
};

::testing::AssertionResult isGoodSolid(const Body& b) {
    if (!b.isValid())
        return ::testing::AssertionFailure() << "isValid refuses the body";
    return solidchecks::isClosedManifold(b);
}

int smoothUses(const Body& b) {
    int n = 0;
    for (Face* f = b.faceList(); f; f = f->next()) {
        Edge* e = f->edgeLoop();
        do {
            n += e->isApprox() ? 1 : 0;
            e = e->next();
        } while (e != f->edgeLoop());
    }
    return n;
}

int facesOfEdges(const Body& b, int edges) {
    int n = 0;
    for (Face* f = b.faceList(); f; f = f->next())
        n += f->edgeCount() == edges ? 1 : 0;
    return n;
}

TEST(Skin, TwoEqualSquaresMakeABox) {
    Loft l;
    l.add(square(2, 0));
    l.add(square(2, 3));
    Body b = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_EQ(b.faceCount(), 6);
    EXPECT_EQ(b.vertexCount(), 8);
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 2);
    EXPECT_NEAR(b.volume(), 12.0, 1e-12);
    EXPECT_EQ(smoothUses(b), 0);
    // The profiles keep their geometry.
    EXPECT_EQ(l.profiles[1]->faceList()->edgeLoop()->point().z, 3.0);
}

TEST(Skin, ASquareToASmallerOneIsAFrustum) {
    const double h = 2, a = 3, c = 1;
    Loft l;
    l.add(square(a, 0));
    l.add(square(c, h));
    Body b = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_NEAR(b.volume(), h / 3 * (a * a + c * c + a * c), 1e-12);
}

TEST(Skin, ThreeProfilesMakeTwoBands) {
    Loft l;
    l.add(square(2, 0));
    l.add(square(4, 1));
    l.add(square(2, 2));
    Body b = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_EQ(b.faceCount(), 10);
    EXPECT_NEAR(b.volume(), 2 * (1.0 / 3 * (4 + 16 + 8)), 1e-12);
}

// Profiles made from polygons with fillets: two equal rounded squares make a rounded prism.
TEST(Skin, RoundedSquaresFromPolygonsMakeAPrism) {
    Loft l;
    std::vector<std::unique_ptr<PolygonVertexData>> data;
    for (double z : {0.0, 2.0}) {
        std::vector<PolygonVertexData*> d;
        for (int k = 0; k < 4; ++k) {
            data.emplace_back(new PolygonVertexData(PolygonVertexData::eFilletByRadius, 0.5, 16));
            d.push_back(data.back().get());
        }
        const std::vector<Point3d> p{{0, 0, z}, {3, 0, z}, {3, 2, z}, {0, 2, z}};
        std::unique_ptr<Body> b(new Body);
        new Face(p.data(), d.data(), 4, Vector3d(0, 0, 1), 0, 0, b.get());
        l.add(std::move(b));
    }
    const double area = l.profiles[0]->faceList()->area();
    EXPECT_NEAR(area, 6 - (4 - kPi) * 0.25, 0.03); // chords cut a little off each arc
    Body b = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_EQ(b.faceCount(), l.profiles[0]->faceList()->edgeCount() + 2);
    EXPECT_NEAR(b.volume(), 2 * area, 1e-12);
}

// The square (0,0) (1,0) (1,1) (0,1) below, the triangle (0,0) (1,0) (1,1) one above; the
// square's last corner collapses onto the triangle's last. The solid is the unit cube less the
// corner beyond the plane -x + y + z = 1.
TEST(Skin, ASquareToATriangle) {
    auto squareToTriangle = [](int split) {
        Loft l;
        l.add(profile({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        l.add(profile({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}));
        MorphingMap m;
        for (auto e : {std::array<int, 2>{0, 0}, {1, 1}, {2, 2}, {3, 2}})
            m.add(e[0], e[1], 0);
        l.maps = {&m};
        return l.run(0, split);
    };
    Body plain = squareToTriangle(0);
    EXPECT_TRUE(solidchecks::isClosedManifold(plain));
    EXPECT_EQ(plain.faceCount(), 6);
    EXPECT_EQ(facesOfEdges(plain, 4), 4); // three side quadrilaterals and the square cap
    EXPECT_EQ(facesOfEdges(plain, 3), 2); // the side triangle and the triangle cap

    Body b = squareToTriangle(1);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_TRUE(solidchecks::facesPointOutward(b));
    EXPECT_EQ(b.faceCount(), 7);
    EXPECT_EQ(b.vertexCount(), 7);
    EXPECT_NEAR(b.volume(), 5.0 / 6.0, 1e-12);
    EXPECT_EQ(smoothUses(b), 2); // the diagonal of the one twisted quadrilateral
}

TEST(Skin, ATriangleToASquareFansOverTheSquare) {
    Loft l;
    l.add(profile({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    l.add(profile({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}));
    MorphingMap m;
    for (auto e : {std::array<int, 2>{0, 0}, {1, 1}, {2, 2}, {2, 3}})
        m.add(e[0], e[1], 0);
    l.maps = {&m};
    Body b = l.run(0, 1);
    EXPECT_TRUE(isGoodSolid(b));
    // The twisted quadrilateral (0,0,1) (0,1,1) (1,1,0) (0,0,0) is cut from its first corner,
    // so the diagonal (0,0,1)-(1,1,0) takes the tetrahedron of those four corners (1/6) off the
    // hull (5/6).
    EXPECT_NEAR(b.volume(), 5.0 / 6.0 - 1.0 / 6.0, 1e-12);
}

TEST(Skin, ATwistedBandSplitsIntoTrianglesWithSmoothDiagonals) {
    for (int split : {0, 1}) {
        Loft l;
        l.add(square(2, 0));
        l.add(square(2, 2, kPi / 6));
        Body b = l.run(0, split);
        EXPECT_TRUE(solidchecks::isClosedManifold(b));
        EXPECT_EQ(b.faceCount(), split ? 10 : 6);
        EXPECT_EQ(smoothUses(b), split ? 8 : 0);
        if (split) {
            EXPECT_TRUE(b.isValid());
            EXPECT_TRUE(solidchecks::facesPointOutward(b));
        }
    }
}

TEST(Skin, FlagsMakeRungsAndProfileEdgesSmooth) {
    Loft l;
    l.add(square(2, 0));
    l.add(square(2, 1));
    l.add(square(2, 2));
    MorphingMap rungs, alongFirst;
    for (int k = 0; k < 4; ++k) {
        rungs.add(k, k, k == 0 ? 1 : 0);
        alongFirst.add(k, k, k == 0 ? 2 : 0);
    }
    l.maps = {&rungs, &rungs};
    Body b = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_EQ(smoothUses(b), 4); // one rung in each band, both uses

    l.maps = {&rungs, &alongFirst};
    Body c = l.run(0, 0);
    EXPECT_TRUE(isGoodSolid(c));
    EXPECT_EQ(smoothUses(c), 4); // the rung of band 0 and one middle-profile edge

    l.maps = {&alongFirst, nullptr};
    EXPECT_EQ(thrownBy([&] { l.run(0, 0); }), eEdgesOfFirstProfileCannotBeMarkedApproximating);
}

// Four square sections around the z axis, each facing the way the ring runs.
Loft squareRing() {
    Loft l;
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2, c = std::cos(a), s = std::sin(a);
        std::vector<Point3d> p;
        for (auto rz : {std::array<double, 2>{1, 0}, {1, 1}, {2, 1}, {2, 0}})
            p.emplace_back(rz[0] * c, rz[0] * s, rz[1]);
        l.add(profile(p));
    }
    return l;
}

TEST(Skin, AClosedLoftIsARing) {
    Loft l = squareRing();
    Body b = l.run(1, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_EQ(b.faceCount(), 16);
    EXPECT_EQ(solidchecks::eulerCharacteristic(b), 0);
    EXPECT_NEAR(b.volume(), 2 * 1 * (4 - 1), 1e-12);

    // Flag 2 on the first band is accepted when the loft closes: the edge and its partner in
    // the last band are smooth.
    MorphingMap alongFirst;
    for (int k = 0; k < 4; ++k)
        alongFirst.add(k, k, k == 0 ? 2 : 0);
    l.maps = {&alongFirst, nullptr, nullptr, nullptr};
    Body c = l.run(1, 0);
    EXPECT_TRUE(isGoodSolid(c));
    EXPECT_EQ(smoothUses(c), 2);
}

// Profiles that all lie in one plane enclose nothing; one band in a plane between others is a
// step of the solid.
TEST(Skin, ProfilesInOnePlaneAreRefusedUnlessTheirBandIsAStepOrWidensACap) {
    Loft two;
    two.add(square(2, 0));
    two.add(square(1, 0));
    EXPECT_EQ(thrownBy([&] { two.run(0, 1); }), eBadRelativePolygonPosition);
    Loft within;
    within.add(square(2, 0));
    within.add(square(1, 0.5 * gEpsAbs, kPi / 8));
    within.add(square(1.5, -0.5 * gEpsAbs));
    EXPECT_EQ(thrownBy([&] { within.run(1, 1); }), eBadRelativePolygonPosition);

    Loft step;
    step.add(square(2, 0));
    step.add(square(2, 1));
    step.add(square(1, 1));
    step.add(square(1, 2));
    Body b = step.run(0, 0);
    EXPECT_TRUE(isGoodSolid(b));
    EXPECT_NEAR(b.volume(), 4.0 + 1.0, 1e-12);

    // (side, height, turn) of each profile; volume 0 for a refused loft.
    const double q = kPi / 4;
    const struct {
        const char* name;
        std::vector<std::array<double, 3>> profiles;
        double volume;
    } cases[] = {
        {"capWidenedAtTheStart", {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 4},
        {"capWidenedAtTheEnd", {{2, 0, 0}, {2, 1, 0}, {1, 1, 0}}, 4},
        {"overhangStep", {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}}, 1 + 4},
        {"finAtTheStart", {{2, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0},
        {"finAtTheEnd", {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, 0},
        {"repeatedProfile", {{1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 2, 0}}, 0},
        {"repeatedFirstProfile", {{1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0},
        {"crossingSquaresInOnePlane", {{1, 0, 0}, {1, 1, 0}, {1.2, 1, q}, {1.2, 2, q}}, 0},
    };
    for (const auto& c : cases) {
        Loft l;
        for (const auto& p : c.profiles)
            l.add(square(p[0], p[1], p[2]));
        if (c.volume == 0) {
            EXPECT_EQ(thrownBy([&] { l.run(0, 1); }), eBadRelativePolygonPosition) << c.name;
            continue;
        }
        Body body = l.run(0, 1);
        EXPECT_TRUE(isGoodSolid(body)) << c.name;
        EXPECT_NEAR(body.volume(), c.volume, 1e-12) << c.name;
    }
}

// Profiles that go ahead of their faces and then back behind them fold the solid onto itself; a
// loft that runs against its faces throughout is built (facing inward).
TEST(Skin, ALoftThatTurnsBackIsRefused) {
    Loft upDown;
    for (double z : {0.0, 1.0, 0.5})
        upDown.add(square(2, z));
    EXPECT_EQ(thrownBy([&] { upDown.run(0, 1); }), eBadRelativePolygonPosition);
    Loft ring;
    ring.add(square(2, 0));
    ring.add(square(2, 1));
    ring.add(square(4, 0.5));
    EXPECT_EQ(thrownBy([&] { ring.run(1, 1); }), eBadRelativePolygonPosition);

    Loft against;
    against.add(square(2, 1));
    against.add(square(2, 0));
    Body b = against.run(0, 1);
    EXPECT_TRUE(solidchecks::isClosedManifold(b));
    EXPECT_NEAR(std::fabs(b.volume()), 4.0, 1e-12);
}

TEST(Skin, Refusals) {
    Loft one;
    one.add(square(1, 0));
    EXPECT_EQ(thrownBy([&] { one.run(0, 0); }), eAtLeastTwoProfilesExpected);
    Loft two;
    two.add(square(1, 0));
    two.add(square(1, 1));
    EXPECT_EQ(thrownBy([&] { two.run(1, 0); }), eBodyCannotBeClosed);

    Loft mixed;
    mixed.add(square(1, 0));
    mixed.add(profile({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}));
    EXPECT_EQ(thrownBy([&] { mixed.run(0, 0); }), eProfileFacesMustHaveTheSameNumberOfEdges);
    MorphingMap repeated;
    for (auto e : {std::array<int, 2>{0, 0}, {1, 1}, {1, 1}, {2, 2}})
        repeated.add(e[0], e[1], 0);
    mixed.maps = {&repeated};
    EXPECT_EQ(thrownBy([&] { mixed.run(0, 0); }), eBadMorphingMap);

    Loft missing;
    missing.add(square(1, 0));
    missing.profiles.push_back(nullptr);
    EXPECT_EQ(thrownBy([&] { missing.run(0, 0); }), eBodyPointerIsNull);
    Loft empty;
    empty.add(square(1, 0));
    empty.add(std::unique_ptr<Body>(new Body));
    EXPECT_EQ(thrownBy([&] { empty.run(0, 0); }), eBodyProfileMustContainExactlyOneFace);
}

} // namespace
