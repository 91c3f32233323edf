// The pack's sounds, judged by their numbers: each file decodes, at its own length and level;
// the voices sound like a voice; the music loops without a click; and the files are exactly what
// the sound code makes, run again in this process.

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/src/SoundModel.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
namespace sound = assetgen::sound;

const fs::path kPack{CASEBOOK_ASSETS_DIR};

enum class Kind { Music, Effect, Voice };

struct Expected {
    std::string file;
    Kind kind;
    double minSeconds;
    double maxSeconds;
};

// What the game plays, how long each may last. The music must carry a scene without repeating
// too soon; effects answer a tap, so they are over quickly; the voices are a word or two.
const std::vector<Expected> kExpected{
    {"BackGroundMusic.mp3", Kind::Music, 30.0, 60.0},
    {"Tap Button.mp3", Kind::Effect, 0.02, 0.25},
    {"ObjectTap.mp3", Kind::Effect, 0.15, 1.5},
    {"tool_particle.mp3", Kind::Effect, 0.3, 2.5},
    {"wrong.mp3", Kind::Effect, 0.2, 1.5},
    {"Try again.mp3", Kind::Voice, 0.4, 2.5},
    {"appriciate1.mp3", Kind::Voice, 0.3, 2.5},
    {"appriciate2.mp3", Kind::Voice, 0.3, 2.5},
    {"appriciate3.mp3", Kind::Voice, 0.3, 2.5},
    {"appriciate5.mp3", Kind::Voice, 0.3, 2.5},
    {"appriciate7.mp3", Kind::Voice, 0.3, 2.5},
    {"appriciate9.mp3", Kind::Voice, 0.3, 2.5},
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double decibels(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

double peakOf(const std::vector<float>& samples) {
    double peak = 0.0;
    for (const float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    return peak;
}

double rmsOf(const float* samples, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

// ---------------------------------------------------------------------------------------------
// Decoding, with lame's own decoder.

struct Decoded {
    int sampleRate = 0;
    // What the encoder was given: the decoder's output with the encoder's delay and padding, as
    // the info frame gives them, and the decoder's own delay taken off.
    std::vector<float> samples;
};

struct HipCloser {
    void operator()(hip_global_flags* hip) const { hip_decode_exit(hip); }
};

void quiet(const char*, va_list) {}

std::optional<Decoded> decodeMp3(const std::string& file) {
    std::string mp3 = readBytes(kPack / file);
    if (mp3.empty()) {
        return std::nullopt;
    }
    const std::unique_ptr<hip_global_flags, HipCloser> hip(hip_decode_init());
    hip_set_errorf(hip.get(), quiet);
    hip_set_debugf(hip.get(), quiet);
    hip_set_msgf(hip.get(), quiet);
    std::vector<short> left(8192);
    std::vector<short> right(8192);
    std::vector<short> all;
    mp3data_struct header{};
    int delay = -1;
    int padding = -1;
    // The whole file goes in with the first call; each call after hands back at most one frame.
    // The first call and the info frame's answer 0, as does every call once the stream has run
    // out, so three 0s in a row end it.
    auto* bytes = reinterpret_cast<unsigned char*>(mp3.data());
    std::size_t length = mp3.size();
    for (int zeros = 0; zeros < 3;) {
        const int got =
            hip_decode1_headersB(hip.get(), bytes, length, left.data(), right.data(), &header, &delay, &padding);
        if (got < 0) {
            return std::nullopt;
        }
        length = 0;
        zeros = got == 0 ? zeros + 1 : 0;
        all.insert(all.end(), left.begin(), left.begin() + got);
    }
    // The decoder lags its input by 528 samples plus one.
    constexpr int kDecoderDelay = 529;
    if (!header.header_parsed || delay < 0 || padding < kDecoderDelay) {
        return std::nullopt;
    }
    const auto skip = static_cast<std::size_t>(delay + kDecoderDelay);
    const auto tail = static_cast<std::size_t>(padding - kDecoderDelay);
    if (all.size() < skip + tail) {
        return std::nullopt;
    }
    Decoded decoded;
    decoded.sampleRate = header.samplerate;
    for (std::size_t i = skip; i < all.size() - tail; ++i) {
        decoded.samples.push_back(static_cast<float>(all[i] / 32768.0));
    }
    return decoded;
}

const sound::PackSound& modelOf(const std::string& file) {
    for (const sound::PackSound& s : sound::packSounds()) {
        if (s.file == file) {
            return s;
        }
    }
    throw std::runtime_error(file + " is not among the model's sounds");
}

// ---------------------------------------------------------------------------------------------

TEST(AssetSounds, TheModelMakesExactlyTheFilesTheGamePlays) {
    std::set<std::string> model;
    for (const sound::PackSound& s : sound::packSounds()) {
        EXPECT_TRUE(model.emplace(s.file).second) << s.file << " twice";
    }
    std::set<std::string> expected;
    for (const Expected& e : kExpected) {
        expected.insert(e.file);
    }
    EXPECT_EQ(model, expected);
}

TEST(AssetSounds, EachDecodesWholeToTheSamplesThatWereEncoded) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        const std::optional<Decoded> decoded = decodeMp3(e.file);
        ASSERT_TRUE(decoded.has_value()) << "does not decode, or lacks lame's info frame";
        const sound::Pcm pcm = modelOf(e.file).make();
        EXPECT_EQ(decoded->sampleRate, pcm.sampleRate);
        // The info frame's delay and padding cut the stream back to the encoder's input exactly:
        // what a gapless player needs to loop it.
        EXPECT_EQ(decoded->samples.size(), pcm.samples.size());
        const double seconds = static_cast<double>(decoded->samples.size()) / decoded->sampleRate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
    }
}

// Effects and voices peak near -3 dBFS; the music sits lower, under them. None is silent, none
// touches full scale.
TEST(AssetSounds, LevelsSitBetweenSilenceAndClippingWithTheMusicUnderTheRest) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        const std::optional<Decoded> decoded = decodeMp3(e.file);
        ASSERT_TRUE(decoded.has_value());
        const double peak = decibels(peakOf(decoded->samples));
        const double rms = decibels(rmsOf(decoded->samples.data(), decoded->samples.size()));
        EXPECT_LE(peak, -0.1);
        if (e.kind == Kind::Music) {
            EXPECT_GE(peak, -12.0);
            EXPECT_LE(peak, -6.0);
        } else {
            EXPECT_GE(peak, -6.0);
        }
        EXPECT_GE(rms, -35.0) << "hardly there";
        EXPECT_LE(rms, peak - 6.0) << "squashed flat";
    }
}

// A voice: sounding for most of its length, and in the sounding parts a mixture of voiced
// sound, with a speaking pitch (a man's, 60 to 320 Hz, found by autocorrelation), and the
// unpitched hiss and bursts of consonants.
struct VoiceMeasure {
    double loudShare = 0.0;
    double voicedShareOfLoud = 0.0;

    bool soundsLikeSpeech() const { return loudShare >= 0.6 && voicedShareOfLoud >= 0.4 && voicedShareOfLoud <= 0.9; }
};

// The lowest lag in the speaking range at which the window matches itself shifted; 0 for none.
double pitchOf(const float* w, std::size_t count, int rate) {
    const auto shortest = static_cast<std::size_t>(rate / 320);
    const auto longest = static_cast<std::size_t>(rate / 60);
    const auto correlation = [&](std::size_t lag) {
        double cross = 0.0;
        double a = 0.0;
        double b = 0.0;
        for (std::size_t i = 0; i + lag < count; ++i) {
            cross += static_cast<double>(w[i]) * w[i + lag];
            a += static_cast<double>(w[i]) * w[i];
            b += static_cast<double>(w[i + lag]) * w[i + lag];
        }
        return a > 0.0 && b > 0.0 ? cross / std::sqrt(a * b) : 0.0;
    };
    // Above the speaking range a tone would already match itself at its own period.
    const auto tooHigh = static_cast<std::size_t>(rate / 1000);
    for (std::size_t lag = tooHigh; lag < shortest; ++lag) {
        if (correlation(lag) > 0.6 && correlation(lag) >= correlation(lag + 1) &&
            correlation(lag) >= correlation(lag - 1)) {
            return 0.0;
        }
    }
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        const double c = correlation(lag);
        if (c > 0.6 && c >= correlation(lag + 1) && c >= correlation(lag - 1)) {
            return static_cast<double>(rate) / static_cast<double>(lag);
        }
    }
    return 0.0;
}

VoiceMeasure measureVoice(const std::vector<float>& samples, int rate) {
    const auto window = static_cast<std::size_t>(rate * 0.03);
    const std::size_t windows = samples.size() / window;
    std::vector<double> levels;
    for (std::size_t i = 0; i < windows; ++i) {
        levels.push_back(rmsOf(samples.data() + i * window, window));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    VoiceMeasure m;
    int loud = 0;
    int voiced = 0;
    for (std::size_t i = 0; i < windows; ++i) {
        if (levels[i] < loudest * 0.03) {  // 30 dB under the loudest
            continue;
        }
        ++loud;
        voiced += pitchOf(samples.data() + i * window, window, rate) > 0.0 ? 1 : 0;
    }
    m.loudShare = static_cast<double>(loud) / static_cast<double>(windows);
    m.voicedShareOfLoud = loud == 0 ? 0.0 : static_cast<double>(voiced) / loud;
    return m;
}

TEST(AssetSounds, VoicesSpeakForMostOfTheirLength) {
    for (const Expected& e : kExpected) {
        if (e.kind != Kind::Voice) {
            continue;
        }
        SCOPED_TRACE(e.file);
        const std::optional<Decoded> decoded = decodeMp3(e.file);
        ASSERT_TRUE(decoded.has_value());
        const VoiceMeasure m = measureVoice(decoded->samples, decoded->sampleRate);
        EXPECT_TRUE(m.soundsLikeSpeech())
            << "sounding for " << m.loudShare << " of its length, voiced for " << m.voicedShareOfLoud << " of that";
    }
}

// The measure must tell the effects' tones, buzz and noise from speech, or the test above
// proves nothing.
TEST(AssetSounds, TheVoiceMeasureRejectsTheEffects) {
    for (const Expected& e : kExpected) {
        if (e.kind != Kind::Effect) {
            continue;
        }
        SCOPED_TRACE(e.file);
        const std::optional<Decoded> decoded = decodeMp3(e.file);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_FALSE(measureVoice(decoded->samples, decoded->sampleRate).soundsLikeSpeech());
    }
}

// The step from the loop's last sample back to its first is one the music takes anyway: no
// larger than its steps are nine times in ten.
double typicalStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::fabs(s[i] - s[i - 1]));
    }
    const auto ninth = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
    std::nth_element(steps.begin(), ninth, steps.end());
    return *ninth;
}

TEST(AssetSounds, MusicLoopsWithoutAClick) {
    const sound::Pcm pcm = sound::backgroundMusic();
    const std::vector<float>& s = pcm.samples;
    ASSERT_GE(pcm.seconds(), 30.0);
    EXPECT_EQ(s.size() % 1152, 0u) << "the loop does not fill whole MP3 frames";
    EXPECT_LE(std::fabs(s.back() - s.front()), typicalStep(s)) << "the encoded loop clicks";

    const std::optional<Decoded> decoded = decodeMp3("BackGroundMusic.mp3");
    ASSERT_TRUE(decoded.has_value());
    const std::vector<float>& d = decoded->samples;
    ASSERT_FALSE(d.empty());
    EXPECT_LE(std::fabs(d.back() - d.front()), typicalStep(d)) << "the decoded loop clicks";
}

// The generator's files are what the sound code makes, run again here in another process.
TEST(AssetSounds, FilesAreTheSoundsEncodedAgainByteForByte) {
    for (const sound::PackSound& s : sound::packSounds()) {
        SCOPED_TRACE(std::string(s.file));
        const std::string file = readBytes(kPack / std::string(s.file));
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(sound::encodePackSound(s) == file) << "differs from a fresh encoding";
    }
}

}  // namespace
}  // namespace tests
