// Background and foreground: the frame loop, the engine's time and the two volumes.

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

using Kind = engine::headless::AudioCall::Kind;

// The volume requests made since `from`, as (kind, volume) pairs.
std::vector<std::pair<Kind, float>> volumeCallsSince(const engine::headless::RecordingAudio& audio, std::size_t from) {
    // Calls of other kinds are dropped but the order is kept, so comparing the result with a list
    // also checks which volume was set first. A mark equal to the current call count gives an
    // empty list until something new is recorded.
    std::vector<std::pair<Kind, float>> calls;
    for (std::size_t i = from; i < audio.calls().size(); ++i) {
        const engine::headless::AudioCall& call = audio.calls()[i];
        if (call.kind == Kind::MusicVolume || call.kind == Kind::EffectsVolume) {
            calls.emplace_back(call.kind, call.volume);
        }
    }
    return calls;
}

// The two lists are exact: a missing, repeated or reordered volume request fails the case. The
// last field is what both volumes must read once the game is back in front.
struct VolumeCase {
    const char* name;
    bool soundOn;
    std::vector<std::pair<Kind, float>> atBackground;
    std::vector<std::pair<Kind, float>> atForeground;
    float volumeAfter;
};

class BackgroundVolumesTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(BackgroundVolumesTest, SilenceBothVolumesAndRestoreThemOnlyWithTheSoundOn) {
    const VolumeCase& c = GetParam();
    GameHarness game;
    // Past the half-second splash, so the main menu is the running scene.
    game.advance(0.6);
    if (!c.soundOn) {
        // What the menu's sound switch leaves behind when it turns the sound off.
        isMusic = false;
        game.audio().setMusicVolume(0.0f);
        game.audio().setEffectsVolume(0.0f);
    }
    // Taken after the set-up above, so that its own two volume calls are not counted as the
    // background's.
    std::size_t mark = game.audio().calls().size();
    game.background();
    EXPECT_EQ(volumeCallsSince(game.audio(), mark), c.atBackground);
    EXPECT_EQ(game.audio().musicVolume(), 0.0f);
    EXPECT_EQ(game.audio().effectsVolume(), 0.0f);

    game.advance(3.0);
    // Marked afresh, so the list below holds only what coming back to the foreground requests.
    mark = game.audio().calls().size();
    game.foreground();
    EXPECT_EQ(volumeCallsSince(game.audio(), mark), c.atForeground);
    EXPECT_EQ(game.audio().musicVolume(), c.volumeAfter);
    EXPECT_EQ(game.audio().effectsVolume(), c.volumeAfter);
    // Music is only silenced, never stopped or restarted.
    for (const engine::headless::AudioCall& call : game.audio().calls()) {
        EXPECT_NE(call.kind, Kind::StopEffect);
    }
}

// With the sound off, going to the background still sends both zeros, but the return sends
// nothing, so the volumes stay at 0. The last argument turns each case's name into the test's
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SoundSetting, BackgroundVolumesTest,
    testing::Values(VolumeCase{"SoundOn",
                               true,
                               {{Kind::EffectsVolume, 0.0f}, {Kind::MusicVolume, 0.0f}},
                               {{Kind::EffectsVolume, 1.0f}, {Kind::MusicVolume, 1.0f}},
                               1.0f},
                    VolumeCase{"SoundOff", false, {{Kind::EffectsVolume, 0.0f}, {Kind::MusicVolume, 0.0f}}, {}, 0.0f}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST(Background, StopsTheFrameLoopAndPausesTheEngineUntilTheForeground) {
    GameHarness game;
    game.background();
    EXPECT_FALSE(game.engine().loopRunning());
    EXPECT_TRUE(game.engine().paused());
    const std::uint64_t frames = game.engine().frameCount();
    game.advance(10.0);
    // Ten seconds passed for the host without one more frame, so engine time stood still as well.
    EXPECT_EQ(game.engine().frameCount(), frames);
    game.foreground();
    EXPECT_TRUE(game.engine().loopRunning());
    EXPECT_FALSE(game.engine().paused());
}

TEST(Background, TheSplashWaitStopsCountingAndCompletesAfterComingBack) {
    GameHarness game;
    game.step(15);  // a quarter of a second of the half-second wait
    game.background();
    game.advance(30.0);
    ASSERT_NE(game.layer<scenes::SplashScreen>(), nullptr);
    game.foreground();
    // 15 + 14 = 29 frames, about 0.483 s. The 30 seconds in the background must add nothing, or
    // the menu would already be showing; frame 30 completes the wait.
    game.step(14);
    EXPECT_NE(game.layer<scenes::SplashScreen>(), nullptr) << "29 frames of engine time are less than 0.5 s";
    game.step(1);
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
}

TEST(Background, InputArrivingInTheBackgroundWaitsForTheForeground) {
    GameHarness game;
    game.advance(0.6);
    game.background();
    game.back();  // the menu's back key ends the app, but not while no frame runs
    EXPECT_FALSE(game.ended());
    game.foreground();
    // Returning to the foreground doesn't itself deliver the key. The first frame after it does.
    game.step();
    EXPECT_TRUE(game.ended());
}

TEST(Background, TheSharedStateSurvivesAPair) {
    GameHarness game;
    // These are globals outside the scene, set by hand so that a reset on either side of the pair
    // would show up below.
    WhichLevel = 7;
    Score = 12;
    isMapOpen = false;
    game.background();
    game.foreground();
    EXPECT_EQ(WhichLevel, 7);
    EXPECT_EQ(Score, 12);
    EXPECT_FALSE(isMapOpen);
    EXPECT_TRUE(game.saveFileText().empty()) << "nothing is stored at background";
}

}  // namespace
}  // namespace tests
