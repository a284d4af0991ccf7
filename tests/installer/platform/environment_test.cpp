// Expansion of the machine's environment variables and the count on each family.
#include "machine_test.h"

#include "platform/environment.h"

using namespace Platform;

namespace {

// Expands variable names between percent signs against a small environment of its own, and checks
// the count returned on both Windows families. Set-up copies the machine settings and replaces
// their variables alone; expand() hands back the text and, if asked, the count.
class Environment : public installer_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        Machine::Settings s = Machine::settings();
        s.environment = {{"windir", "C:\\WINNT"}, {"Empty", ""}};
        useSettings(s);
    }
    std::string expand(const char* text, DWORD* count = nullptr) {
        char buffer[256];
        DWORD n = ExpandEnvironmentStringsA(text, buffer, sizeof buffer);
        if (count)
            *count = n;
        return buffer;
    }
};

} // namespace

TEST_F(Environment, ReplacesDefinedNamesWithoutRegardToCase) {
    // An undefined name keeps both its percent signs and uses them up. In %undefined%windir% this
    // leaves windir with a closing sign but no opening one, so it is not expanded.
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"no variables", "no variables"},
        {"%WINDIR%\\system32", "C:\\WINNT\\system32"},
        {"%windir%%windir%", "C:\\WINNT"
                             "C:\\WINNT"},
        {"[%Empty%]", "[]"},
        {"%undefined%\\x", "%undefined%\\x"},
        {"%undefined%windir%", "%undefined%windir%"},
        {"100%", "100%"},
        {"%%", "%%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand(c.text), c.expanded) << c.text;
}

TEST_F(Environment, CountIsCharactersOnWindows95AndBytesOfWideCharactersOnNT) {
    DWORD count = 0;
    EXPECT_EQ(expand("%windir%", &count), "C:\\WINNT");
    // C:\WINNT has 8 characters and a terminating null, making 9; NT reports two bytes for each,
    // 18.
    EXPECT_EQ(count, 2u * 9u);
    useWindows95();
    EXPECT_EQ(expand("%windir%", &count), "C:\\WINNT");
    EXPECT_EQ(count, 9u);
    char small[4] = "old";
    // The return value is the size needed, 9, which is how a caller learns that 4 bytes were too
    // few.
    EXPECT_EQ(ExpandEnvironmentStringsA("%windir%", small, sizeof small), 9u);
    EXPECT_STREQ(small, "old"); // too small: nothing copied
    EXPECT_EQ(ExpandEnvironmentStringsA(nullptr, small, sizeof small), 0u);
}
