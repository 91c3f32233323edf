// The scale ratios and the design-space conversions.

#include <gtest/gtest.h>

#include "app/ScreenScale.h"
#include "engine/Sprite.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

// A window size and the two ratios expected for it.
struct RatioCase {
    engine::Size window;
    float x;
    float y;
};

TEST(ScaleRatios, DivideByTheDesignSideThatMatchesTheOrientation) {
    // A landscape window divides its width by 1024 and its height by 768, a portrait one the other
    // way round: 1280 x 768 gives 1.25 and 1. The square is the edge case: both of its sides are
    // divided by 1024, so neither ratio becomes 1024 / 768.
    const RatioCase cases[] = {
        {{1024, 768}, 1.0f, 1.0f},  {{768, 1024}, 1.0f, 1.0f}, {{2048, 1536}, 2.0f, 2.0f}, {{1536, 2048}, 2.0f, 2.0f},
        {{1280, 768}, 1.25f, 1.0f}, {{512, 384}, 0.5f, 0.5f},  {{1024, 1024}, 1.0f, 1.0f},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
        EXPECT_EQ(app::scaleRatioX(c.window), c.x);
        EXPECT_EQ(app::scaleRatioY(c.window), c.y);
    }
}

TEST(ScaleRatios, OnTheGamesWindowDesignNumbersAreEnginePositions) {
    GameHarness game;
    const scenes::SplashScreen& splash = game.expectScene<scenes::SplashScreen>();
    EXPECT_EQ(splash.designPoint(317, 267), (engine::Point{317, 267}));
    EXPECT_EQ(splash.windowCentre(), (engine::Point{512, 384}));
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(game.engine(), "Hb_Play.png");
    app::setRatioScale(*sprite, 0.8);
    // The factor is given as a double, and the stored scale must equal the nearest float exactly.
    EXPECT_EQ(sprite->scaleX(), 0.8f);
    EXPECT_EQ(sprite->scaleY(), 0.8f);
}

TEST(ScaleRatios, AreReadAfreshFromThePortraitWindow) {
    GameHarness game;
    const scenes::SplashScreen& splash = game.expectScene<scenes::SplashScreen>();
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(game.engine(), "Hb_Play.png");
    // The window changes under a scene that is already built, and no frame runs in between. Ratios
    // stored at build time would pass this step, where they are 1 again, but fail the next one.
    game.engine().setDesignSize({768, 1024}, engine::Fit::Exact);
    EXPECT_EQ(splash.SCALE_RATIO_X(), 1.0f);
    EXPECT_EQ(splash.SCALE_RATIO_Y(), 1.0f);
    EXPECT_EQ(splash.windowCentre(), (engine::Point{384, 512}));
    // Portrait at twice the design size: 1536 / 768 and 2048 / 1024 are both 2, so design point
    // (100, 50) lands on (200, 100).
    game.engine().setDesignSize({1536, 2048}, engine::Fit::Exact);
    EXPECT_EQ(splash.SCALE_RATIO_X(), 2.0f);
    EXPECT_EQ(splash.designPoint(100, 50), (engine::Point{200, 100}));
    EXPECT_EQ(app::ratioTimes(0.9, splash.SCALE_RATIO_Y()), 1.8f);
    app::setRatioScale(*sprite);
    EXPECT_EQ(sprite->scaleX(), 2.0f) << "the node's engine's window, as it is now";
    EXPECT_EQ(sprite->scaleY(), 2.0f);
}

}  // namespace
}  // namespace tests
