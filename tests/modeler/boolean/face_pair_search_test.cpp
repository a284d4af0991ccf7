// The face-pair search hands out exactly the pairs of the plain x-sorted sweep, in the same
// order, and leaves the second list in the same order, on random boxes with many ties,
// touching boxes and nested boxes.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>
#include "boolean/face_pair_search.h"
#include "face_fixtures.h"

using namespace Facetrix;
using Facetrix::internal::FacePairSearch;

namespace {

// The plain sweep: for each face of a, walk the active faces of b in list order, retiring
// the ones that end left of it (unlinked and pushed on the front when a kept face comes
// before them) and stopping at the first that starts right of it.
struct ReferenceSweep {
    std::vector<std::pair<Face*, Face*>> pairs;
    std::vector<Face*> listAfter;

    ReferenceSweep(const std::vector<Face*>& a, const std::vector<Face*>& b) {
        const int n = int(b.size());
        std::vector<int> next(size_t(n) + 1);
        for (int i = 0; i < n; ++i)
            next[size_t(i)] = i + 1;
        const int end = n; // the sentinel
        int head = n ? 0 : end, start = head;
        for (Face* fa : a) {
            const Interval3d& ba = fa->interval();
            int before = -1;
            for (int j = start; j != end;) {
                const Interval3d& bb = b[size_t(j)]->interval();
                if (bb.lower.x > ba.upper.x)
                    break;
                const int nj = next[size_t(j)];
                if (bb.upper.x < ba.lower.x) {
                    if (before < 0) {
                        start = nj;
                    } else {
                        next[size_t(before)] = nj;
                        next[size_t(j)] = head;
                        head = j;
                    }
                    j = nj;
                    continue;
                }
                if (bb.lower.y < ba.upper.y && bb.upper.y > ba.lower.y && bb.lower.z < ba.upper.z &&
                    bb.upper.z > ba.lower.z)
                    pairs.emplace_back(fa, b[size_t(j)]);
                before = j;
                j = nj;
            }
        }
        for (int j = head; j != end; j = next[size_t(j)])
            listAfter.push_back(b[size_t(j)]);
    }
};

// A face whose box is [lo, hi]: a triangle through both corners.
Face* faceWithBox(Body& body, const Point3d& lo, const Point3d& hi) {
    return facefixtures::polygon(body, {lo, Point3d(hi.x, lo.y, hi.z), hi});
}

// count faces with boxes on a coarse grid of coordinates (so that ties and touching boxes
// are common), sorted by lower x; a few long boxes span most of the scene.
std::vector<Face*> randomFaces(Body& body, int count, std::mt19937& rng) {
    std::uniform_int_distribution<int> cell(0, 40), size(0, 4), longSize(10, 40);
    std::vector<Face*> faces;
    for (int i = 0; i < count; ++i) {
        double lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = 0.25 * cell(rng);
            hi[k] = lo[k] + 0.25 * (i % 17 == 0 ? longSize(rng) : size(rng));
        }
        faces.push_back(
            faceWithBox(body, Point3d(lo[0], lo[1], lo[2]), Point3d(hi[0], hi[1], hi[2])));
    }
    std::stable_sort(faces.begin(), faces.end(), [](Face* p, Face* q) {
        return p->interval().lower.x < q->interval().lower.x;
    });
    return faces;
}

TEST(FacePairSearch, SameSweepOrderAndListOrderAsThePlainSweep) {
    std::mt19937 rng(20261226);
    const int sizes[][2] = {{0, 5}, {5, 0}, {1, 1}, {7, 3}, {40, 60}, {300, 250}, {2000, 1500}};
    for (const auto& size : sizes) {
        Body body;
        const std::vector<Face*> a = randomFaces(body, size[0], rng);
        const std::vector<Face*> b = randomFaces(body, size[1], rng);
        const ReferenceSweep reference(a, b);
        FacePairSearch search(a, b);
        std::vector<std::pair<Face*, Face*>> pairs;
        search.forEachPair([&](Face* fa, Face* fb) {
            pairs.emplace_back(fa, fb);
            return true;
        });
        EXPECT_EQ(pairs, reference.pairs) << size[0] << " x " << size[1];
        EXPECT_EQ(search.sweptOrderOfSecond(), reference.listAfter) << size[0] << " x " << size[1];
        if (size[0] == 300) {
            EXPECT_GT(pairs.size(), 100u); // the case is not vacuous
        }
    }
}

TEST(FacePairSearch, StopsAtTheFirstVisitThatSaysSo) {
    std::mt19937 rng(7);
    Body body;
    const std::vector<Face*> a = randomFaces(body, 200, rng);
    const std::vector<Face*> b = randomFaces(body, 200, rng);
    const ReferenceSweep reference(a, b);
    ASSERT_GT(reference.pairs.size(), 10u);
    FacePairSearch search(a, b);
    std::vector<std::pair<Face*, Face*>> pairs;
    search.forEachPair([&](Face* fa, Face* fb) {
        pairs.emplace_back(fa, fb);
        return pairs.size() < 10;
    });
    const std::vector<std::pair<Face*, Face*>> firstTen(reference.pairs.begin(),
                                                        reference.pairs.begin() + 10);
    EXPECT_EQ(pairs, firstTen);
}

} // namespace
