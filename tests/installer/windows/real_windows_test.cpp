// The setup wizard in real windows on an X display (run by tools/with_xvfb.sh): a scripted user
// walks every page of a new installation, of an update and of a removal through the FLTK
// widgets, taking a screenshot of each page and message box. Each screenshot must be the
// window's size, not blank, and show the page's buttons where the layout puts them.
// Each walk is a whole setup: VeskInstaller.Installer called as the launcher calls it, on a
// store of its own, the file tools running the requests.
#include "wizard_test.h"

#include "installation_windows.h"

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/window_face.h"

#include <gmock/gmock.h>
#include <png.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace installer_test;
using VeskInstaller::InstallationWindows;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

Image readPng(const std::string& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return image;
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
        return {};
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}

class RealWindowsTest : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tools/with_xvfb.sh";
        // KZ_SNAPSHOTS keeps the screenshots (the demo's copy); else they go with the machine.
        const char* keep = std::getenv("KZ_SNAPSHOTS");
        snapshots_ = keep ? std::filesystem::path(keep) : machine() / "snapshots";
        std::filesystem::create_directories(snapshots_);
    }

    // Runs the setup program with the test's store, the script played in real windows.
    void runInWindows(const std::string& script) {
        std::string file = (machine() / "script.txt").string();
        std::ofstream(file) << script;
        Forms::useRealWindows(file, (machine() / "transcript.txt").string(), snapshots_.string());
        Automation::Variant path(kStore);
        try {
            create("VeskInstaller.Installer")->call("Install", {Automation::ref(path)});
        } catch (const Automation::Error& e) {
            ADD_FAILURE() << "error " << e.number() << ": " << e.description();
        }
    }
    void packTheStore() {
        makeFolder("C:\\dist");
        packStore("source C:\\addon\nfolder \\support\nfile \\readme.txt\n"
                  "file \\support\\zeb.ini|process-paths\n",
                  {{"\\readme.txt", "Read me\n"}, {"\\support\\zeb.ini", "home=%ZEB%\n"}}, kStore);
    }

    // Checks the screenshot of `page`: the window's size, not blank, and each visible button
    // of the page drawn at its place on a plain ground.
    void checkPage(const std::string& name, int page) {
        SCOPED_TRACE(name);
        Image image = readPng((snapshots_ / (name + ".png")).string());
        ASSERT_EQ(image.width, 7590 / Forms::kTwipsPerPixel);
        ASSERT_EQ(image.height, 5070 / Forms::kTwipsPerPixel);
        std::uint32_t ground = image.at(image.width - 3, 3);
        int differing = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                differing += image.at(x, y) != ground;
        EXPECT_GT(differing, image.width * image.height / 20) << "the page is blank";
        for (Forms::Control* c : window_.childrenOf(&window_.InstallWindow(page))) {
            if (c->kind() != Forms::Kind::CommandButton || !c->visible())
                continue;
            SCOPED_TRACE(c->fullName());
            int x = c->formLeft() / Forms::kTwipsPerPixel, y = c->formTop() / Forms::kTwipsPerPixel;
            int w = c->width() / Forms::kTwipsPerPixel, h = c->height() / Forms::kTwipsPerPixel;
            EXPECT_EQ(y, 4440 / Forms::kTwipsPerPixel);
            // The button's rim stands out from the ground all round.
            int rim = 0, rimDiffering = 0;
            for (int xx = x; xx < x + w; ++xx, rim += 2)
                rimDiffering += (image.at(xx, y) != ground) + (image.at(xx, y + h - 1) != ground);
            for (int yy = y; yy < y + h; ++yy, rim += 2)
                rimDiffering += (image.at(x, yy) != ground) + (image.at(x + w - 1, yy) != ground);
            EXPECT_GT(rimDiffering, rim * 3 / 4) << "no button drawn at its place";
            // The ground shows just above and below the button.
            for (int xx = x; xx < x + w; xx += 4) {
                EXPECT_EQ(image.at(xx, y - 4), ground) << "above, at x " << xx;
                EXPECT_EQ(image.at(xx, y + h + 3), ground) << "below, at x " << xx;
            }
        }
    }

    static constexpr const char* kStore = "C:\\dist\\zeb51.bin";
    std::filesystem::path snapshots_;
    // The wizard's layout, for where each page's buttons belong.
    InstallationWindows window_;
};

TEST_F(RealWindowsTest, NewInstallationPagesAndMessages) {
    seedHost(true, Profile::Ready, false);
    useFreeSpace(70);
    packTheStore();
    runInWindows("snap page00_welcome InstallWindow(0)\n"
                 "click NextButtonZero\n"
                 "snap page03_folder InstallWindow(3)\n"
                 "click NextButtonThree\n"
                 "snap page04_level InstallWindow(4)\n"
                 "click NextButtonFour\n"
                 "snap message_free_space\n"
                 "answer No\n"
                 "snap page05_group InstallWindow(5)\n"
                 "click NextButtonFive\n"
                 "snap page06_ready InstallWindow(6)\n"
                 "click BackButtonSix\n"
                 "click BackButtonFive\n"
                 "click BackButtonFour\n"
                 "type InstallationDirectoryTextBox C:\\\n"
                 "click NextButtonThree\n"
                 "click NextButtonFour\n"
                 "answer No\n"
                 "click NextButtonFive\n"
                 "click InstallButtonSix\n"
                 "snap message_cannot_create\n"
                 "answer OK\n"
                 "type InstallationDirectoryTextBox C:\\Korvane Zeb 5.1\n"
                 "click NextButtonThree\n"
                 "click InstallationLevelOption(1)\n"
                 "click NextButtonFour\n"
                 "click NextButtonFive\n"
                 "click InstallButtonSix\n"
                 "snap page07_progress InstallWindow(7)\n"
                 "snap page08_installed InstallWindow(8)\n"
                 "click CancelButton\n");
    EXPECT_EQ(readFile("C:\\Korvane Zeb 5.1\\readme.txt"), "Read me\n");
    checkPage("page00_welcome", 0);
    checkPage("page03_folder", 3);
    checkPage("page04_level", 4);
    checkPage("page05_group", 5);
    checkPage("page06_ready", 6);
    checkPage("page07_progress", 7);
    checkPage("page08_installed", 8);
    for (const char* box : {"message_free_space", "message_cannot_create"})
        EXPECT_GT(readPng((snapshots_ / (std::string(box) + ".png")).string()).width, 0) << box;
}

TEST_F(RealWindowsTest, HostMissingEndsOnTheCannotContinuePage) {
    seedHost(false, Profile::None, false);
    packTheStore();
    runInWindows("click NextButtonZero\n"
                 "snap page02_cannot_continue InstallWindow(2)\n"
                 "click CloseButtonTwo\n");
    checkPage("page02_cannot_continue", 2);
}

TEST_F(RealWindowsTest, ExistingInstallationPages) {
    seedHost(true, Profile::Ready, false);
    packTheStore();
    runSetup("VeskInstaller.Installer", kStore,
             "click NextButtonZero\nclick NextButtonThree\nclick NextButtonFour\n"
             "click NextButtonFive\nclick InstallButtonSix\nclick CancelButton\n");
    runInWindows("snap page09_existing InstallWindow(9)\n"
                 "click ProceedButtonNine\n"
                 "snap page12_update_repair InstallWindow(12)\n"
                 "click BackButtonTwelve\n"
                 "click UpdateRemoveOption(1)\n"
                 "click ProceedButtonNine\n"
                 "snap page10_confirm_removal InstallWindow(10)\n"
                 "click NextButtonTen\n"
                 "snap page11_removed InstallWindow(11)\n"
                 "click CloseButtonEleven\n");
    EXPECT_FALSE(exists("C:\\Korvane Zeb 5.1\\readme.txt"));
    checkPage("page09_existing", 9);
    checkPage("page12_update_repair", 12);
    checkPage("page10_confirm_removal", 10);
    checkPage("page11_removed", 11);
}

TEST_F(RealWindowsTest, PleaseWaitPageWhileTheHostStarts) {
    seedHost(true, Profile::None, false);
    packTheStore();
    // The page shows while the check yields; its buttons are disabled.
    runInWindows("click NextButtonZero\n"
                 "snap page01_please_wait InstallWindow(1)\n"
                 "click CloseButtonThree\n");
    checkPage("page01_please_wait", 1);
}

} // namespace
