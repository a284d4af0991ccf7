/*
 * Calls the module's exported C functions directly and checks their return values, the service
 * names recorded by the test host, and the state of the transforms after start-up.
 */
#include "facetrix.h"
#include "test_host.h"

#include <gtest/gtest.h>

extern "C" int _SetkvrxPtp();
extern "C" int kvrxGetApiVersion();
extern "C" int kvrxEntryPoint(int message, void* data);

TEST(ModuleEntry, ApiVersionAndStartUp) {
    EXPECT_EQ(kvrxGetApiVersion(), 0xE0000);
    EXPECT_EQ(_SetkvrxPtp(), 0);
    EXPECT_EQ(Facetrix::Transf3d::isError, 0);
    EXPECT_EQ(kvrxGetApiVersion(), 0xE0000);
}

TEST(ModuleEntry, OnlyMessageOneRegistersTheService) {
    auto& names = testhost::registeredServices();
    // The list belongs to the test host and may hold names from earlier calls, so it is emptied
    // first.
    names.clear();
    for (int message : {0, 2, -1, 1000})
        EXPECT_EQ(kvrxEntryPoint(message, nullptr), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(kvrxEntryPoint(1, nullptr), 0);
    // A second call registers the same name again; duplicates are not filtered.
    EXPECT_EQ(kvrxEntryPoint(1, nullptr), 0);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "KstvFacetrix");
    EXPECT_EQ(names[1], "KstvFacetrix");
}

TEST(ModuleEntry, StartUpClearsTheTransformFlagAndLeavesTheViewsSet) {
    // Set beforehand so that the 0 afterwards has to come from the start-up call.
    Facetrix::Transf3d::isError = 1;
    EXPECT_EQ(_SetkvrxPtp(), 0);
    EXPECT_EQ(Facetrix::Transf3d::isError, 0);
    // The top view looks down its own up direction, yet maps its eye and target properly.
    Facetrix::Point3d eye = Facetrix::Transf3d::kTopView * Facetrix::Point3d(0, 0, 1);
    Facetrix::Point3d target = Facetrix::Transf3d::kTopView * Facetrix::Point3d(0, 0, 0);
    EXPECT_EQ(eye.x, 0);
    EXPECT_EQ(eye.y, 0);
    EXPECT_EQ(eye.z, 1);
    EXPECT_EQ(target.isEqual(Facetrix::Point3d::kNull, 0), 1);
    EXPECT_EQ(Facetrix::Transf3d::kIdentity.isIdentity(), 1);
}
