// Start-up as a host performs it, and the view the game gets.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/LibraryEntry.h"
#include "app/ScreenScale.h"
#include "game/LibraryEntry.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/FailingLibraryEntry.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

using Call = ads::RecordingAdPlugin::Call;

TEST(Launch, TheLibraryEntryWritesOneDebugLineTaggedMainBeforeAnythingElse) {
    GameHarness game;
    // Fatal on purpose: front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(game.log().lines().empty());
    const engine::headless::CapturedLog::Line first = game.log().lines().front();
    EXPECT_EQ(first.tag, "main");
    EXPECT_EQ(first.priority, engine::LogPriority::Debug);
    EXPECT_NE(first.text.find("casebookLibraryEntry"), std::string::npos);
    // The first line's whole text is counted over the log, so the same line written twice fails
    // here even though the checks above pass.
    EXPECT_EQ(game.log().count(first.text), 1);
}

TEST(Launch, TheHostIsAskedForEightBitColourTwentyFourBitDepthAndEightBitStencil) {
    GameHarness game;
    EXPECT_EQ(game.surfaceAttributes(), (engine::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
}

TEST(Launch, TheAdPluginIsInitialisedFirstAndOnce) {
    GameHarness game;
    // Also guards the front() below, which needs at least one recorded call.
    ASSERT_FALSE(game.ads().calls().empty());
    EXPECT_EQ(game.ads().calls().front().kind, Call::Kind::Initialise);
    EXPECT_EQ(game.ads().count(Call::Kind::Initialise), 1);
}

TEST(Launch, TheGameRunsAtSixtyFramesASecondWithTheSplashAsItsFirstScene) {
    GameHarness game;
    // This is the float nearest to 1/60, so an exact comparison works.
    EXPECT_EQ(game.engine().frameInterval(), 0.016666668f);
    EXPECT_NE(game.layer<scenes::SplashScreen>(), nullptr);
    EXPECT_EQ(game.engine().fade(), nullptr);
}

TEST(Launch, EveryFrameShapeShowsTheGameAWindowOfTheDesignSizeWholeAndUndistorted) {
    struct Case {
        engine::Size frame;
        engine::Rect picture;  // frame pixels, origin bottom left
    };
    // The smaller of the two side ratios scales the picture and the spare space is split evenly.
    // For 1920 x 1080 the ratios are 1.875 and 1.40625, so the picture is 1440 wide with (1920 -
    // 1440) / 2 = 240 on the left. For 2560 x 1600 the exact width 2133.33 and margin 213.33 stand
    // here as whole pixels.
    const Case cases[] = {
        {{1024, 768}, {{0, 0}, {1024, 768}}},  {{1920, 1080}, {{240, 0}, {1440, 1080}}},
        {{800, 1280}, {{0, 340}, {800, 600}}}, {{2560, 1600}, {{213, 0}, {2133, 1600}}},
        {{640, 480}, {{0, 0}, {640, 480}}},
    };
    for (const Case& c : cases) {
        const engine::Size frame = c.frame;
        SCOPED_TRACE(testing::Message() << frame.width << " x " << frame.height);
        HarnessOptions options;
        options.frame = frame;
        GameHarness game(options);
        EXPECT_EQ(game.engine().fit(), engine::Fit::Whole);
        EXPECT_EQ(game.engine().windowSize(), (engine::Size{1024, 768}));
        const scenes::SplashScreen& splash = game.expectScene<scenes::SplashScreen>();
        EXPECT_EQ(splash.SCALE_RATIO_X(), 1.0f);
        EXPECT_EQ(splash.SCALE_RATIO_Y(), 1.0f);
        const engine::Rect picture = game.engine().pictureArea();
        EXPECT_EQ(picture.origin, c.picture.origin);
        EXPECT_EQ(picture.size, c.picture.size);
        // The corners of the picture are the corners of the design space (frame pixels y down).
        EXPECT_EQ(game.engine().frameToWindow({picture.minX(), frame.height - picture.maxY()}),
                  (engine::Point{0, 768}));
        EXPECT_EQ(game.engine().frameToWindow({picture.maxX(), frame.height - picture.minY()}),
                  (engine::Point{1024, 0}));
    }
}

TEST(Launch, LoadingTheLibraryAgainReplacesTheOneApplicationObject) {
    GameHarness game;
    app::GameApp* first = app::gameApp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::ApplicationBase::current(), first);
    casebookLibraryEntry(nullptr);
    EXPECT_NE(app::gameApp(), nullptr);
    // The two ways to reach the application must still agree after the second load.
    EXPECT_EQ(engine::ApplicationBase::current(), app::gameApp());
}

TEST(Launch, TheApplicationRunsTheFirstSceneItsEntryHandsIt) {
    HarnessOptions options;
    options.libraryEntry = [](void*) { app::createGameApp(scenes::MainScreen::createScene); };
    GameHarness game(options);
    // No time is advanced first, so the menu can't have come from the splash's half-second wait.
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
}

TEST(Launch, AnEntryThatLeavesNoApplicationIsAnErrorTheHostReportsAndNothingLaunches) {
    // Declared before the host, so it is destroyed after it and the folder object outlives the
    // host that was given its path.
    TempFolder data;
    host::HeadlessOptions options;
    options.assets = CASEBOOK_ASSETS_DIR;
    options.dataFolder = data.path();
    options.libraryEntry = failingLibraryEntry;
    // The host is driven directly here, because the harness turns a failed boot into a test
    // failure, as the next test shows.
    host::HeadlessHost host(options);
    std::string error;
    EXPECT_FALSE(host.boot(error));
    EXPECT_EQ(error, "the library entry made no application");
    EXPECT_FALSE(host.engine().hasView());
    EXPECT_EQ(host.runningScene(), nullptr);
    EXPECT_TRUE(host.ads().calls().empty()) << "no launch hook ran";
}

TEST(Launch, TheHarnessFailsTheTestOfAGameThatDoesNotStart) {
    HarnessOptions options;
    options.libraryEntry = failingLibraryEntry;
    // Passes when the block produces exactly one non-fatal failure containing this text. The
    // harness is both built and destroyed inside the block, so a further failure from its
    // destructor would be caught here too.
    EXPECT_NONFATAL_FAILURE({ GameHarness game(options); }, "the library entry made no application");
}

}  // namespace
}  // namespace tests
