// Creation by programmatic identifier through the class table, and the system-information
// control.
#include "machine_test.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/sysinfo.h"

using namespace Automation;

namespace {

// Creates objects from a project and class name joined by a dot, and turns a failed creation into
// its error number for comparison. The system-information object is created the same way; its
// answers are then read by member number and by name while the machine settings change beneath it.
std::int32_t creationError(std::string_view progId) {
    return installer_test::errorNumberOf([&] { createObject(progId); });
}

class Creation : public installer_test::MachineTest {};

} // namespace

TEST_F(Creation, LoadsTheDeliverableByNameAndIgnoresLetterCase) {
    ObjectRef a = createObject("VeskInstallerSystem.StandardFunctions");
    ObjectRef b = createObject("veskinstallersystem.standardfunctions");
    ASSERT_TRUE(a && b);
    // A second creation gives a new object, even when the name differs just in case.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->progId(), "VeskInstallerSystem.StandardFunctions");
    EXPECT_TRUE(createObject("ZebTools.FileTools"));
}

TEST_F(Creation, UnknownProjectsAndClassesCannotBeCreated) {
    EXPECT_EQ(creationError("NoSuchProject.Thing"), ErrorNumber::kCannotCreateObject);
    EXPECT_EQ(creationError("VeskInstallerSystem.NoSuchClass"), ErrorNumber::kCannotCreateObject);
    EXPECT_EQ(creationError("NoDot"), ErrorNumber::kCannotCreateObject);
    // A project whose library is missing.
    registerLibrary("MissingProject", "NoSuchLibrary");
    EXPECT_EQ(creationError("MissingProject.Thing"), ErrorNumber::kCannotCreateObject);
}

TEST_F(Creation, SystemInformationAnswersFromTheMachineSettings) {
    ObjectRef info = createObject("SysInfoLib.SysInfo");
    std::vector<Argument> none;
    EXPECT_EQ(info->invoke(Platform::SysInfo::kOSPlatform, Invocation::PropertyGet, none),
              Variant(std::int16_t(2)));
    EXPECT_EQ(info->get("OSVersion").toDouble(), 4.0);
    // The object made before the switch is kept, so its answers must come from the current
    // settings and not from those at its creation.
    useWindows95();
    EXPECT_EQ(info->get("OSPlatform"), Variant(std::int16_t(1)));
    useWindowsNT("3.51");
    EXPECT_EQ(info->invoke(Platform::SysInfo::kOSVersion, Invocation::PropertyGet, none),
              Variant(3.51));
}
