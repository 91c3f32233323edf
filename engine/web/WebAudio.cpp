#include "engine/web/WebAudio.h"

#include <algorithm>
#include <cmath>

// The page's side, in WebAudio.js. Strings are UTF-8 and only read during the call; a bool is
// passed as 0 or 1.
extern "C" {
void casebook_audio_play_music(const char* file, int loop);
void casebook_audio_set_music_volume(float volume);
void casebook_audio_play_effect(engine::EffectId id, const char* file, int loop, float pitch, float pan, float gain);
void casebook_audio_stop_effect(engine::EffectId id);
void casebook_audio_set_effects_volume(float volume);
}

namespace engine::web {
namespace {

// What is not a number is silence.
float unit(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void WebAudio::playMusic(const std::string& file, bool loop) { casebook_audio_play_music(file.c_str(), loop ? 1 : 0); }

void WebAudio::setMusicVolume(float volume) {
    musicVolume_ = unit(volume);
    casebook_audio_set_music_volume(musicVolume_);
}

EffectId WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const EffectId id = nextId_++;
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    casebook_audio_play_effect(id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopEffect(EffectId id) {
    if (id != 0) {
        casebook_audio_stop_effect(id);
    }
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = unit(volume);
    casebook_audio_set_effects_volume(effectsVolume_);
}

}  // namespace engine::web
