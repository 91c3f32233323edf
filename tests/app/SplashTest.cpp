// The splash scene: its picture, its half second and its deafness.

#include <gtest/gtest.h>

#include "engine/pack/DensityAssets.h"
#include "engine/pack/FolderAssets.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

TEST(Splash, ThePictureIsDrawnAtItsOwnSizeCentredAndFillsTheWindow) {
    GameHarness game;
    const scenes::SplashScreen& splash = game.expectScene<scenes::SplashScreen>();
    ASSERT_NE(splash.splashSprite, nullptr);
    // Reads the picture's size through a separate pack over the same folder, so the sprite isn't
    // compared with its own engine's answer.
    const engine::pack::FolderAssets files(CASEBOOK_ASSETS_DIR);
    engine::pack::DensityAssets pack(files);
    const std::optional<engine::Size> size = pack.pictureSize("SplashScreen.png");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(splash.splashSprite->contentSize(), *size);
    EXPECT_EQ(splash.splashSprite->position(), (engine::Point{512, 384}));
    EXPECT_EQ(splash.splashSprite->scaleX(), 1.0f);
    EXPECT_EQ(splash.splashSprite->scaleY(), 1.0f);
    const engine::Rect box = splash.splashSprite->boundingBox();
    // Centred at (512, 384), a picture of 1024 x 768 has its corner at exactly (0, 0). Another
    // size would leave a border or overhang the window.
    EXPECT_EQ(box.origin, (engine::Point{0, 0}));
    EXPECT_EQ(box.size, (engine::Size{1024, 768}));
}

TEST(Splash, TheMainMenuShowsHalfASecondAfterTheStartWithoutAFade) {
    GameHarness game;
    // 29 frames come to about 0.483 s, one frame short of the wait.
    game.step(29);
    EXPECT_NE(game.layer<scenes::SplashScreen>(), nullptr);
    game.step(1);
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(game.engine().fade(), nullptr);
    // The frame interval is rounded slightly above 1/60, so 30 frames add up to just over 0.5 s
    // and the wait ends on frame 30, not 31.
    EXPECT_DOUBLE_EQ(game.engine().time(), 30 * static_cast<double>(0.016666668f));
}

TEST(Splash, TapsDragsAndTheBackKeyNeitherShortenTheWaitNorEndTheGame) {
    GameHarness game;
    game.tap({512, 384});
    game.drag({100, 100}, {900, 700}, 0.2);
    game.back();
    EXPECT_FALSE(game.ended());
    EXPECT_NE(game.layer<scenes::SplashScreen>(), nullptr);
    EXPECT_EQ(game.engine().frameCount(), 1u + 1u + 12u + 1u + 1u);
    // The inputs above used 16 frames, 12 of them for the 0.2 s drag, so 13 more reach frame 29.
    // The menu must then appear on frame 30, as it does with no input.
    game.step(29 - static_cast<std::int64_t>(game.engine().frameCount()));
    EXPECT_NE(game.layer<scenes::SplashScreen>(), nullptr);
    game.step(1);
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
}

TEST(Splash, PlaysNoSound) {
    GameHarness game;
    // Stops on the splash's last frame, so that the menu's own audio can't enter the record.
    game.step(29);
    EXPECT_TRUE(game.audio().calls().empty());
}

}  // namespace
}  // namespace tests
