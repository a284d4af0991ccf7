// The fuzz seed corpus and every input the fuzzer found: each is refused with an error code or
// restores into a body that saves and restores again.
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "body_fixtures.h"
#include "solid_checks.h"
#include "thrown_code.h"

using namespace Facetrix;
using namespace fixtures;
using namespace solidchecks;
using testcodes::thrownBy;

namespace {
// Restores stored byte streams from a data directory, named by FACETRIX_TEST_DATA or else found
// beside the source. One test compares seeds with freshly saved fixtures; the other restores,
// saves and restores again whatever is accepted.
std::string dataDir() {
    if (const char* d = std::getenv("FACETRIX_TEST_DATA"))
        return d;
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/data";
}

// A directory that cannot be opened gives an empty list, so absent regressions are no error.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> r;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                r.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return r;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::vector<unsigned char> r;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        // An int, because EOF must stay distinct from the byte 0xFF.
        int c;
        while ((c = fgetc(f)) != EOF)
            r.push_back(static_cast<unsigned char>(c));
        fclose(f);
    }
    return r;
}
} // namespace

TEST(StreamCorpus, TheSeedsAreTheStreamsOfTheFixtures) {
    Body empty;
    EXPECT_EQ(readFile(dataDir() + "/seeds/empty.bin"), saved(empty));
    EXPECT_EQ(readFile(dataDir() + "/seeds/cube.bin"), saved(makeCube()));
    EXPECT_FALSE(readFile(dataDir() + "/seeds/prism.bin").empty());
}

TEST(StreamCorpus, EverySeedAndFoundInputIsRefusedOrRoundTrips) {
    std::vector<std::string> files = filesIn(dataDir() + "/seeds");
    for (const std::string& f : filesIn(dataDir() + "/fuzz_regressions"))
        files.push_back(f);
    // Without this a wrong data directory would leave the loop empty and the test green.
    EXPECT_GE(files.size(), 3u);
    for (const std::string& path : files) {
        MemoryStream in(readFile(path));
        Body body;
        if (thrownBy([&] { body = Body::restore(&in); }) != eOk)
            continue;
        const std::vector<unsigned char> once = saved(body);
        // Not wrapped in thrownBy, so a refusal of the body's own output fails the test.
        Body back = [&] {
            MemoryStream again(once);
            return Body::restore(&again);
        }();
        // Sizes only: restoring shifts where loops start, so the bytes may differ.
        EXPECT_EQ(saved(back).size(), once.size()) << path;
        EXPECT_TRUE(isConsistent(back, false)) << path;
    }
}
