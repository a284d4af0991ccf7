// The face without a user: a shown window that nobody can answer stops the program's wait
// instead of letting it yield for ever; one that changes, or no window at all, does not.
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window_face.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class NoUserFaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"KZ_WINDOWS", "KZ_USER_SCRIPT", "KZ_TRANSCRIPT"})
            ::unsetenv(name);
        Forms::useFace(nullptr); // the next use takes the face from the environment
    }
    void TearDown() override { Forms::useFace(std::make_shared<Forms::Face>()); }

    static void yield(int times) {
        for (int i = 0; i < times; ++i)
            Platform::yieldToMessageLoop();
    }
};

TEST_F(NoUserFaceTest, AShownWindowThatNothingChangesEndsTheWait) {
    Forms::Form window("Test.Window", "Setup", 3000, 2000);
    window.show();
    EXPECT_THROW(yield(Forms::kNoUserPatience + 1), Forms::NoUserError);
}

TEST_F(NoUserFaceTest, WorkThatChangesTheWindowOrNoWindowAtAllIsNoWait) {
    yield(Forms::kNoUserPatience * 2);
    Forms::Form window("Test.Window", "Setup", 3000, 2000);
    Forms::Label& progress = window.add<Forms::Label>(nullptr, 0, 0, 1000, 200, "");
    window.show();
    for (int i = 0; i < Forms::kNoUserPatience * 2; ++i) {
        progress.setCaption(std::to_string(i));
        Platform::yieldToMessageLoop();
    }
    window.unload();
    EXPECT_NO_THROW(yield(Forms::kNoUserPatience * 2));
}

} // namespace
