/*
 * Lists the pack's sounds in one constant table and turns a row into MP3 bytes on request. Each
 * row holds a plain function that makes the samples, so building the table synthesises nothing.
 * encodePackSound runs that function afresh on every call and passes the result to the encoder at
 * the row's bit rate.
 */
#include <array>

#include "assets/src/Mp3Encoder.h"
#include "assets/src/SoundModel.h"

namespace assetgen::sound {

namespace {

// 44.1 kHz takes MPEG-1 rates; the voices at 22.05 kHz take MPEG-2 ones.
constexpr int kMusicKbps = 96;
constexpr int kEffectKbps = 80;
constexpr int kVoiceKbps = 64;  // the lowest MPEG-2 rate whose frames hold lame's info frame

// A string literal cannot be a template argument, hence the named arrays below. Each phrase gets
// its own function without parameters, as PackSound::make requires.
template <const char* Text>
Pcm say() {
    return spokenPhrase(Text);
}

// The trailing "!" gives the words espeak's exclaiming tune.
constexpr char kTryAgain[] = "Try again.";
constexpr char kGreat[] = "Great!";
constexpr char kWellSpotted[] = "Well spotted!";
constexpr char kExcellent[] = "Excellent!";
constexpr char kSharpEyes[] = "Sharp eyes!";
constexpr char kNiceFind[] = "Nice find!";
constexpr char kBrilliant[] = "Brilliant!";

// Keep the size equal to the number of rows: with fewer rows, the rest would hold a null make,
// which encodePackSound would call.
constexpr std::array<PackSound, 12> kSounds{{
    {"BackGroundMusic.mp3", SoundKind::Music, kMusicKbps, backgroundMusic},
    {"Tap Button.mp3", SoundKind::Effect, kEffectKbps, tapButton},
    {"ObjectTap.mp3", SoundKind::Effect, kEffectKbps, objectTap},
    {"tool_particle.mp3", SoundKind::Effect, kEffectKbps, levelChoice},
    {"wrong.mp3", SoundKind::Effect, kEffectKbps, wrongChoice},
    {"Try again.mp3", SoundKind::Voice, kVoiceKbps, say<kTryAgain>},
    {"appriciate1.mp3", SoundKind::Voice, kVoiceKbps, say<kGreat>},
    {"appriciate2.mp3", SoundKind::Voice, kVoiceKbps, say<kWellSpotted>},
    {"appriciate3.mp3", SoundKind::Voice, kVoiceKbps, say<kExcellent>},
    {"appriciate5.mp3", SoundKind::Voice, kVoiceKbps, say<kSharpEyes>},
    {"appriciate7.mp3", SoundKind::Voice, kVoiceKbps, say<kNiceFind>},
    {"appriciate9.mp3", SoundKind::Voice, kVoiceKbps, say<kBrilliant>},
}};

}  // namespace

std::span<const PackSound> packSounds() { return kSounds; }

std::string encodePackSound(const PackSound& sound) {
    const Pcm pcm = sound.make();
    return encodeMp3(pcm.samples, pcm.sampleRate, sound.kilobitsPerSecond);
}

}  // namespace assetgen::sound
