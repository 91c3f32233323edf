#pragma once

#include <span>
#include <string>
#include <string_view>

#include "assets/src/ToneSynth.h"

// Every sound of the pack, as samples and as the MP3 bytes the pack holds. The generator writes
// these; the tests link the same code to look at the samples before encoding.

namespace assetgen::sound {

// The background music: a twelve-bar minor blues in C at 88.2 beats a minute, swung, for
// upright bass, electric piano, vibraphone and brushes. Exactly 1250 MP3 frames (1,440,000
// samples at 44.1 kHz, about 32.7 s) and periodic: every note and every echo that rings past the
// end is wrapped round to the start, so the last sample leads straight into the first.
Pcm backgroundMusic();

// The effects, at 44.1 kHz with their peak at -3 dBFS.
Pcm tapButton();    // a soft wooden click
Pcm objectTap();    // a two-note "found it" pluck, a fifth up
Pcm levelChoice();  // a rising sparkle of glass bells
Pcm wrongChoice();  // two buzzy tones falling a tritone

// `text` spoken by espeak-ng in a low, slightly slowed male voice, warmed and given a small
// room, at espeak's 22.05 kHz with the peak at -3 dBFS. Throws std::runtime_error when espeak
// cannot be started or says nothing.
Pcm spokenPhrase(std::string_view text);

enum class SoundKind { Music, Effect, Voice };

struct PackSound {
    std::string_view file;
    SoundKind kind;
    int kilobitsPerSecond;
    Pcm (*make)();
};

// The pack's twelve sounds under the names the game plays them by.
std::span<const PackSound> packSounds();

// The MP3 file for one of them.
std::string encodePackSound(const PackSound& sound);

}  // namespace assetgen::sound
