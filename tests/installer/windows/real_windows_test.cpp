// The setup wizard in real windows on an X display (run by tools/with_xvfb.sh): a scripted user
// walks every page of a new installation, of an update and of a removal through the FLTK
// widgets, taking a screenshot of each page and message box. Each screenshot must be the
// window's size, not blank, and show the page's buttons where the layout puts them.
// The test plays the setup driver's part: it shows the window, yields until a request is
// posted and turns to the result page as the driver does.
#include "wizard_test.h"

#include "installation_windows.h"

#include "platform/controls.h"
#include "platform/messages.h"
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
        snapshots = keep ? std::filesystem::path(keep) : machine() / "snapshots";
        std::filesystem::create_directories(snapshots);
    }

    // Plays `script` in real windows until the window posts a request.
    std::string playUntilRequest(InstallationWindows& window, const std::string& script) {
        std::string file = (machine() / "script.txt").string();
        std::ofstream(file) << script;
        Forms::useRealWindows(file, (machine() / "transcript.txt").string(), snapshots.string());
        window.show();
        while (window.tag().empty())
            Platform::yieldToMessageLoop();
        std::string request = window.tag();
        window.setTag("");
        return request;
    }
    // Turns from the progress page to `page` as the driver does after a run and plays the
    // rest of the script until the window posts "Close".
    void finishOn(InstallationWindows& window, int page) {
        window.InstallWindow(VeskInstaller::kProgressPage).setVisible(false);
        window.InstallWindow(page).setVisible(true);
        window.zOrder();
        while (window.tag() != "Close")
            Platform::yieldToMessageLoop();
        window.unload();
    }

    // Checks the screenshot of `page`: the window's size, not blank, and each visible button
    // of the page drawn at its place on a plain ground.
    void checkPage(const std::string& name, const InstallationWindows& window, int page) {
        SCOPED_TRACE(name);
        Image image = readPng((snapshots / (name + ".png")).string());
        ASSERT_EQ(image.width, 7590 / Forms::kTwipsPerPixel);
        ASSERT_EQ(image.height, 5070 / Forms::kTwipsPerPixel);
        std::uint32_t ground = image.at(image.width - 3, 3);
        int differing = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                differing += image.at(x, y) != ground;
        EXPECT_GT(differing, image.width * image.height / 20) << "the page is blank";
        for (Forms::Control* c : window.childrenOf(&window.InstallWindow(page))) {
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

    std::filesystem::path snapshots;
};

TEST_F(RealWindowsTest, NewInstallationPagesAndMessages) {
    seedHost(true, Profile::Ready, false);
    useFreeSpace(70);
    InstallationWindows window;
    EXPECT_EQ(playUntilRequest(window, "snap page00_welcome InstallWindow(0)\n"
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
                                       "click CancelButton\n"),
              "Install");
    EXPECT_EQ(window.mInstallDirectory.toString(), "C:\\Korvane Zeb 5.1");
    EXPECT_EQ(window.mInstallationLevel, 1);
    // The progress page is snapped before the driver turns the page.
    Platform::yieldToMessageLoop();
    finishOn(window, VeskInstaller::kInstalledPage);
    checkPage("page00_welcome", window, 0);
    checkPage("page03_folder", window, 3);
    checkPage("page04_level", window, 4);
    checkPage("page05_group", window, 5);
    checkPage("page06_ready", window, 6);
    checkPage("page07_progress", window, 7);
    checkPage("page08_installed", window, 8);
    for (const char* box : {"message_free_space", "message_cannot_create"})
        EXPECT_GT(readPng((snapshots / (std::string(box) + ".png")).string()).width, 0) << box;
}

TEST_F(RealWindowsTest, HostMissingEndsOnTheCannotContinuePage) {
    seedHost(false, Profile::None, false);
    InstallationWindows window;
    EXPECT_EQ(playUntilRequest(window, "click NextButtonZero\n"
                                       "snap page02_cannot_continue InstallWindow(2)\n"
                                       "click CloseButtonTwo\n"),
              "Close");
    window.unload();
    checkPage("page02_cannot_continue", window, 2);
}

TEST_F(RealWindowsTest, ExistingInstallationPages) {
    seedHost(true, Profile::Ready, false);
    seedRecord("C:\\Korvane Zeb 5.1", "Korvane Zeb 5.1", 0);
    InstallationWindows window;
    EXPECT_EQ(playUntilRequest(window, "snap page09_existing InstallWindow(9)\n"
                                       "click ProceedButtonNine\n"
                                       "snap page12_update_repair InstallWindow(12)\n"
                                       "click BackButtonTwelve\n"
                                       "click UpdateRemoveOption(1)\n"
                                       "click ProceedButtonNine\n"
                                       "snap page10_confirm_removal InstallWindow(10)\n"
                                       "click NextButtonTen\n"
                                       "snap page11_removed InstallWindow(11)\n"
                                       "click CloseButtonEleven\n"),
              "Remove");
    finishOn(window, VeskInstaller::kRemovedPage);
    checkPage("page09_existing", window, 9);
    checkPage("page12_update_repair", window, 12);
    checkPage("page10_confirm_removal", window, 10);
    checkPage("page11_removed", window, 11);
}

TEST_F(RealWindowsTest, PleaseWaitPageWhileTheHostStarts) {
    seedHost(true, Profile::None, false);
    InstallationWindows window;
    // The page shows while the check yields; its buttons are disabled, so the snap waits
    // for no click.
    EXPECT_EQ(playUntilRequest(window, "click NextButtonZero\n"
                                       "snap page01_please_wait InstallWindow(1)\n"
                                       "click CloseButtonThree\n"),
              "Close");
    window.unload();
    checkPage("page01_please_wait", window, 1);
}

} // namespace
