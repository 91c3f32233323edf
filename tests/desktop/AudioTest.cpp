// Sound through SDL_mixer on SDL's dummy device (it mixes in real time and outputs nothing), and
// with no device at all; opened in the call, in the background, and by the host once its first
// frame is shown; closed when the sound goes, or left to the process's end. The mix's levels on
// SDL's disk device, which writes what it is given to a file.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <vector>

#include "engine/MixLevels.h"
#include "engine/sdl/SdlAudio.h"
#include "scenes/menu/MainScreen.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// Sets an environment variable SDL reads when its audio subsystem starts, and puts it back after.
class Setting {
public:
    Setting(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~Setting() {
        if (previous_.empty()) {
            ::unsetenv(name_);
        } else {
            ::setenv(name_, previous_.c_str(), 1);
        }
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
    std::string previous_;
};

// The sound driver.
class AudioDriver : public Setting {
public:
    explicit AudioDriver(const char* driver) : Setting("SDL_AUDIODRIVER", driver) {}
};

// The mixer's volume (0..MIX_MAX_VOLUME) for a level of 0..1, rounded as the backend rounds it.
int mixerLevel(float level) { return static_cast<int>(std::lround(level * MIX_MAX_VOLUME)); }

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
    // The game's volumes scale each bus's trim: half the volume is half the bus's level.
    audio.setMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerLevel(0.5f * engine::kMusicBusGain));
    audio.setEffectsVolume(0.5f);
    const engine::EffectId id = audio.playEffect("wrong.mp3", true, 1.0f, 0.0f, 0.5f);
    ASSERT_EQ(audio.channelOf(id), 0);
    EXPECT_EQ(Mix_Volume(0, -1), mixerLevel(0.5f * 0.5f * engine::kEffectsBusGain));
    audio.setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), mixerLevel(0.5f * engine::kEffectsBusGain));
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
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerLevel(0.5f * engine::kMusicBusGain));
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
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerLevel(engine::kMusicBusGain));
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

// --- the mix ------------------------------------------------------------------------------------

// The size of a sample that 16-bit output gives as 32767 or -32768: full scale.
constexpr float kFullScale = 32767.0f / 32768.0f;
// The loudest sample of a busy stretch is at least this (-12 dBFS): the mix is turned down, not
// away.
constexpr float kLoudEnough = 0.25f;

// What SDL's disk device was given, as samples of -1..1, both sides interleaved.
struct Mixed {
    std::vector<float> samples;

    float peak() const {
        float peak = 0.0f;
        for (const float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }
    std::size_t atFullScale() const {
        return static_cast<std::size_t>(
            std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) >= kFullScale; }));
    }
};

// The sound through the real mixer onto SDL's disk device, which writes each buffer it is given
// to a file, as a sound card would play it, and waits a little for each: the mix runs about
// nine times as fast as it is heard.
class DiskMix {
public:
    DiskMix() : file_("SDL_DISKAUDIOFILE", (folder_.path() / "mix.raw").string()) {}

    // The format of the output, read while the device is open.
    void noteFormat() {
        int frequency = 0, channels = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format_, &channels), 0) << "no device open";
        EXPECT_EQ(channels, 2);
    }

    // The file's samples, once the device has closed.
    Mixed read() const {
        std::ifstream in(folder_.path() / "mix.raw", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Mixed mixed;
        if (format_ == AUDIO_F32SYS) {
            mixed.samples.resize(bytes.size() / sizeof(float));
            std::memcpy(mixed.samples.data(), bytes.data(), mixed.samples.size() * sizeof(float));
        } else if (format_ == AUDIO_S16SYS) {
            std::vector<Sint16> whole(bytes.size() / sizeof(Sint16));
            std::memcpy(whole.data(), bytes.data(), whole.size() * sizeof(Sint16));
            for (const Sint16 s : whole) {
                mixed.samples.push_back(static_cast<float>(s) / 32768.0f);
            }
        } else {
            ADD_FAILURE() << "the output's format 0x" << std::hex << format_ << " is not read here";
        }
        return mixed;
    }

private:
    TempFolder folder_;
    AudioDriver driver_{"disk"};
    Setting file_;
    Setting delay_{"SDL_DISKAUDIODELAY", "5"};  // milliseconds a 46 ms buffer
    Uint16 format_ = 0;
};

// Until none of `ids` is heard, or (a fault) a mixer that has stopped for far longer than the
// sounds last.
void waitOut(const engine::sdl::SdlAudio& audio, const std::vector<engine::EffectId>& ids) {
    auto heard = [&] { return std::any_of(ids.begin(), ids.end(), [&](auto id) { return audio.isPlaying(id); }); };
    for (int i = 0; i < 20000 && heard(); ++i) {
        SDL_Delay(1);
    }
    EXPECT_FALSE(heard()) << "the sounds never ended";
}

struct BusyCase {
    const char* name;
    // Sounds started in one go over the music, each group waited out before the next.
    std::vector<std::vector<const char*>> groups;
    // Whether the loudest moment is one the mix's levels leave headroom for, so that the clipper
    // never acts; else the sum goes past full scale and only the clipper keeps it under.
    bool withinTheLevels;
};
void PrintTo(const BusyCase& row, std::ostream* out) { *out << row.name; }

class MixTest : public testing::TestWithParam<BusyCase> {};

// What the search scene plays at a find (PlayArea::find): the find sound and, one time in
// two-and-a-half, one of six praise voices, over the menu's music, which plays on through the
// search.
const BusyCase kBusyStretches[] = {
    {"AFindWithEachPraiseVoiceOverTheMusic",
     {{"ObjectTap.mp3", "appriciate1.mp3"},
      {"ObjectTap.mp3", "appriciate2.mp3"},
      {"ObjectTap.mp3", "appriciate3.mp3"},
      {"ObjectTap.mp3", "appriciate5.mp3"},
      {"ObjectTap.mp3", "appriciate7.mp3"},
      {"ObjectTap.mp3", "appriciate9.mp3"}},
     true},
    // More than the game makes at once: three finds, their voice, a tap on the hint, and the
    // time-up sound and voice, all at the same instant.
    {"EverySoundOfTheSearchAtOnceOverTheMusic",
     {{"ObjectTap.mp3", "ObjectTap.mp3", "ObjectTap.mp3", "appriciate2.mp3", "Tap Button.mp3", "wrong.mp3",
       "Try again.mp3"}},
     false},
};

TEST_P(MixTest, ABusyStretchNeverReachesFullScaleAndIsStillLoud) {
    const BusyCase& row = GetParam();
    DiskMix disk;
    {
        engine::sdl::SdlAudio audio({CASEBOOK_ASSETS_DIR, 16});
        audio.open();
        ASSERT_TRUE(audio.hasDevice());
        disk.noteFormat();
        audio.playMusic("BackGroundMusic.mp3", true);
        ASSERT_EQ(audio.musicPlaying(), "BackGroundMusic.mp3");
        // Twice: the first round reads each file as it is first played, as the game's first
        // finds do; the second finds them read and starts each group in one mixing buffer, its
        // sounds' beginnings together.
        for (int round = 0; round < 2; ++round) {
            for (const auto& group : row.groups) {
                std::vector<engine::EffectId> ids;
                for (const char* file : group) {
                    ids.push_back(audio.playEffect(file, false, 1.0f, 0.0f, 1.0f));
                    EXPECT_TRUE(audio.isPlaying(ids.back())) << file;
                }
                waitOut(audio, ids);
            }
        }
    }
    const Mixed mixed = disk.read();
    ASSERT_GT(mixed.samples.size(), 44100u) << "less than half a second was mixed";
    const float peak = mixed.peak();
    RecordProperty("peak", std::to_string(peak));
    EXPECT_EQ(mixed.atFullScale(), 0u) << "of " << mixed.samples.size() << " samples; the peak is " << peak;
    EXPECT_GE(peak, kLoudEnough);
    if (row.withinTheLevels) {
        EXPECT_LT(peak, engine::kClipKnee) << "the clipper acted on a moment the levels are set for";
    } else {
        EXPECT_GT(peak, engine::kClipKnee) << "the sum never went past the knee: the clipper is not tested";
    }
}

INSTANTIATE_TEST_SUITE_P(BusyStretches, MixTest, testing::ValuesIn(kBusyStretches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
