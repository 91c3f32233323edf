// Sound through SDL_mixer on SDL's dummy device (it mixes in real time and outputs nothing), and
// with no device at all; opened in the call, in the background, and by the host once its first
// frame is shown; closed when the sound goes, or left to the process's end.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "engine/sdl/SdlAudio.h"
#include "scenes/menu/MainScreen.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/LogCapture.h"

namespace tests {
namespace {

// Sets the sound driver before SDL starts its audio subsystem, and puts it back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            previous_ = old;
        }
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (previous_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }

private:
    std::string previous_;
};

engine::sdl::AudioSettings oneChannel() { return {CASEBOOK_ASSETS_DIR, 1}; }

TEST(SdlAudio, AnIdWhoseSoundEndedStopsNothingOnItsReusedChannel) {
    AudioDriver driver("dummy");
    engine::sdl::SdlAudio audio(oneChannel());
    audio.open();
    ASSERT_TRUE(audio.hasDevice());
    // Looping, so that neither ends by itself while the test runs.
    const engine::EffectId first = audio.playEffect("Tap Button.mp3", true, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(audio.channelOf(first), 0);
    ASSERT_TRUE(audio.isPlaying(first));
    // The mixer ends the sound on its own, as it does when a sound runs out.
    Mix_HaltChannel(0);
    EXPECT_FALSE(audio.isPlaying(first));
    const engine::EffectId second = audio.playEffect("wrong.mp3", true, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(audio.channelOf(second), 0) << "the only channel is given again";
    audio.stopEffect(first);
    EXPECT_EQ(Mix_Playing(0), 1) << "stopping the ended sound's id stopped the newer one";
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stopEffect(second);
    EXPECT_EQ(Mix_Playing(0), 0);
    EXPECT_FALSE(audio.isPlaying(second));
}

TEST(SdlAudio, StoppingOneEffectLeavesTheOthersPlaying) {
    AudioDriver driver("dummy");
    engine::sdl::SdlAudio audio({CASEBOOK_ASSETS_DIR, 4});
    audio.open();
    ASSERT_TRUE(audio.hasDevice());
    std::vector<engine::EffectId> ids;
    for (const char* file : {"Tap Button.mp3", "wrong.mp3", "ObjectTap.mp3"}) {
        ids.push_back(audio.playEffect(file, true, 1.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(std::set<engine::EffectId>(ids.begin(), ids.end()).size(), ids.size());
    audio.stopEffect(ids[1]);
    EXPECT_TRUE(audio.isPlaying(ids[0]));
    EXPECT_FALSE(audio.isPlaying(ids[1]));
    EXPECT_TRUE(audio.isPlaying(ids[2]));
    // Unknown ids, 0 among them, stop nothing.
    for (const engine::EffectId unknown : {engine::EffectId{0}, ids.back() + 100}) {
        audio.stopEffect(unknown);
    }
    EXPECT_TRUE(audio.isPlaying(ids[0]));
    EXPECT_TRUE(audio.isPlaying(ids[2]));
}

TEST(SdlAudio, VolumesAreKeptAndClamped) {
    AudioDriver driver("dummy");
    engine::sdl::SdlAudio audio(oneChannel());
    audio.open();
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& [asked, kept] : cases) {
        audio.setMusicVolume(asked);
        audio.setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(audio.musicVolume(), kept) << asked;
        EXPECT_FLOAT_EQ(audio.effectsVolume(), kept) << asked;
    }
    audio.setMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

TEST(SdlAudio, WithoutASoundDeviceEverythingStillWorksSilently) {
    AudioDriver driver("no-such-driver");
    engine::sdl::SdlAudio audio(oneChannel());
    audio.open();
    EXPECT_FALSE(audio.hasDevice());
    audio.playMusic("BackGroundMusic.mp3", true);
    const engine::EffectId a = audio.playEffect("Tap Button.mp3", false, 1.0f, 0.0f, 1.0f);
    const engine::EffectId b = audio.playEffect("Tap Button.mp3", false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isPlaying(a));
    audio.stopEffect(a);
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
}

TEST(SdlAudio, AMissingSoundFileIsLoggedAndPlaysNothing) {
    AudioDriver driver("dummy");
    LogCapture capture;
    {
        engine::sdl::SdlAudio audio(oneChannel());
        audio.open();
        const engine::EffectId id = audio.playEffect("no such sound.mp3", false, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(audio.isPlaying(id));
        audio.playEffect("no such sound.mp3", false, 1.0f, 0.0f, 1.0f);
    }
    int lines = 0;
    for (const std::string& line : capture.log().texts()) {
        lines += line.find("no such sound.mp3") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1) << "one line for the file, not one per play";
}

struct OpeningCase {
    const char* name;
    bool inTheBackground;
};
void PrintTo(const OpeningCase& row, std::ostream* out) { *out << row.name; }

class SdlAudioOpeningTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(SdlAudioOpeningTest, TheLastMusicAskedForBeforeTheDeviceOpensStartsWhenItOpensAtTheVolumeSetLast) {
    AudioDriver driver("dummy");
    engine::sdl::SdlAudio audio({CASEBOOK_ASSETS_DIR, 4});
    audio.playMusic("Tap Button.mp3", true);
    audio.playMusic("BackGroundMusic.mp3", true);
    audio.setMusicVolume(0.5f);
    const engine::EffectId early = audio.playEffect("wrong.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.musicPlaying(), "");
    if (GetParam().inTheBackground) {
        audio.openInBackground();
        audio.finishOpening();
    } else {
        audio.open();
    }
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.musicPlaying(), "BackGroundMusic.mp3");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_FALSE(audio.isPlaying(early)) << "an effect is heard when asked for, or not at all";
    EXPECT_EQ(Mix_Playing(-1), 0);
    const engine::EffectId later = audio.playEffect("wrong.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.isPlaying(later));
}

INSTANTIATE_TEST_SUITE_P(Openings, SdlAudioOpeningTest,
                         testing::Values(OpeningCase{"InTheCall", false}, OpeningCase{"InTheBackground", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopSound, TheMenuMusicAskedForBeforeTheDeviceOpensPlaysOnceTheFirstFrameIsShown) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::sdl::SdlAudio& audio = game.host().audio();
    // The splash and the menu, stepped without a frame drawn: the menu asks for its music
    // while no device is open.
    game.host().step(36);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_FALSE(audio.hasDevice()) << "the device opens once the first frame is shown";
    EXPECT_EQ(game.host().presented(), 0u);

    game.frames(1);
    audio.finishOpening();
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.musicPlaying(), "BackGroundMusic.mp3");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

struct ClosingCase {
    const char* name;
    bool leaveDeviceToProcessEnd;
};
void PrintTo(const ClosingCase& row, std::ostream* out) { *out << row.name; }

class SdlAudioClosingTest : public testing::TestWithParam<ClosingCase> {};

TEST_P(SdlAudioClosingTest, TheSoundGoesSilentAndItsDeviceIsClosedUnlessLeftToTheProcessEnd) {
    AudioDriver driver("dummy");
    const bool left = GetParam().leaveDeviceToProcessEnd;
    {
        engine::sdl::SdlAudio audio({CASEBOOK_ASSETS_DIR, 2, left});
        audio.open();
        audio.playMusic("BackGroundMusic.mp3", true);
        audio.playEffect("wrong.mp3", true, 1.0f, 0.0f, 1.0f);
        ASSERT_EQ(Mix_PlayingMusic(), 1);
        ASSERT_EQ(Mix_Playing(-1), 1);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool open = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    EXPECT_EQ(open, left);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, left);
    if (open) {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(Mix_Playing(-1), 0);
        // What the process's end does.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

INSTANTIATE_TEST_SUITE_P(Closings, SdlAudioClosingTest,
                         testing::Values(ClosingCase{"ClosedWhenTheSoundGoes", false},
                                         ClosingCase{"LeftToTheProcessEnd", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
