// Sound through SDL_mixer on SDL's dummy device (it mixes in real time and outputs nothing), and
// with no device at all.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/sdl/SdlAudio.h"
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

}  // namespace
}  // namespace tests
