// The window picks the pack's pictures by its pixels: the design-size ones up to a quarter more
// pixels than points, those of twice the pixels above, taken on at the next scene change when
// the window grows or shrinks across that line; and the sharper picture reaches the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/VirtualXServer.h"
#include "tests/support/ScopedEnvironment.h"

namespace tests {
namespace {

struct WindowCase {
    const char* name;
    int width;
    int height;
    int density;
};
void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

class WindowDensityTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowDensityTest, DrawsThePicturesMadeForItsPixelsAPoint) {
    DesktopGame game(sized(GetParam().width, GetParam().height));
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.settle();
    auto* menu = game.layer<scenes::MainScreen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game.host().pictureDensity(), GetParam().density);
    const std::string file = game.host().renderer().fileOf(menu->menuBackground->picture());
    EXPECT_EQ(file.starts_with("2x/MainBG."), GetParam().density == 2) << file;
    EXPECT_TRUE(game.host().renderer().textures().holds(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowDensityTest,
                         testing::Values(WindowCase{"TheDesignSize", 1024, 768, 1},
                                         WindowCase{"AQuarterLarger", 1280, 960, 1},
                                         WindowCase{"HalfAgainLarger", 1536, 1152, 2},
                                         WindowCase{"TwiceAndWider", 2400, 1536, 2}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(SharpPictures, AWindowOfTwiceTheDesignSizeShowsTheSharperBackgroundPixelForPixel) {
    DesktopGame game(sized(2048, 1536));
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.settle();
    auto* menu = game.layer<scenes::MainScreen>();
    ASSERT_NE(menu, nullptr);
    const Image shown = game.picture();
    const std::string file = game.host().renderer().fileOf(menu->menuBackground->picture());
    const Image background = assetPicture(file);
    ASSERT_EQ(background.width, shown.width) << file;
    ASSERT_EQ(background.height, shown.height) << file;
    int same = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            same += shown.at(x, y).distance(background.at(x, y)) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(same, shown.width * shown.height / 2) << "most of the menu is its background, unchanged";
}

// On an X server of the test's own: the offscreen driver's surface keeps its first size.
TEST(SharpPictures, AWindowGrownAcrossTheLineTakesTheSharperPicturesAtTheNextSceneChange) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
    }
    const VirtualXServer server("2400x1600x24");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const ScopedEnvironment display("DISPLAY", server.display().c_str());
    GameOptions options;
    options.videoDriver = "x11";
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());
    // Frames, the window's events handled before each, until the drawable has the size.
    const auto resize = [&](engine::Size size) {
        game.host().resize(static_cast<int>(size.width), static_cast<int>(size.height));
        for (int i = 0; i < 120 && !(game.host().framePixels() == size); ++i) {
            game.host().pumpEvents(false);
            game.frames(1);
        }
        ASSERT_EQ(game.host().framePixels(), size);
    };
    game.advance(0.1);
    EXPECT_EQ(game.host().pictureDensity(), 1);
    resize({2048.0f, 1536.0f});
    ASSERT_NE(game.layer<scenes::SplashScreen>(), nullptr) << "the resize outlasted the splash";
    EXPECT_EQ(game.host().pictureDensity(), 1) << "the splash keeps the pictures it was shown with";
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(game.host().pictureDensity(), 2);
    EXPECT_TRUE(game.log().contains("host: drawing the pictures made for twice the design size (2048 x 1536 pixels)"));
    // And back across it: the design-size pictures from the next scene on.
    resize({1024.0f, 768.0f});
    EXPECT_EQ(game.host().pictureDensity(), 2);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.settle();
    EXPECT_EQ(game.host().pictureDensity(), 1);
    EXPECT_TRUE(game.log().contains("host: drawing the pictures made for the design size (1024 x 768 pixels)"));
}

}  // namespace
}  // namespace tests
