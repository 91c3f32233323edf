// One engine::web::WebAudio for the browser tests to drive from the page, built by
// web/tests/AudioPlayer.test.mjs with emcc and the JS library engine/web/WebAudio.js: each function
// is one call of the sound service, as the game makes it.

#include "engine/web/WebAudio.h"

namespace tests {
namespace {

engine::web::WebAudio& audio() {
    static engine::web::WebAudio instance;
    return instance;
}

}  // namespace
}  // namespace tests

extern "C" {

void harnessPlayMusic(const char* file, int loop) { tests::audio().playMusic(file, loop != 0); }

void harnessSetMusicVolume(float volume) { tests::audio().setMusicVolume(volume); }

float harnessMusicVolume() { return tests::audio().musicVolume(); }

engine::EffectId harnessPlayEffect(const char* file, int loop, float pitch, float pan, float gain) {
    return tests::audio().playEffect(file, loop != 0, pitch, pan, gain);
}

void harnessStopEffect(engine::EffectId id) { tests::audio().stopEffect(id); }

void harnessSetEffectsVolume(float volume) { tests::audio().setEffectsVolume(volume); }

float harnessEffectsVolume() { return tests::audio().effectsVolume(); }
}
