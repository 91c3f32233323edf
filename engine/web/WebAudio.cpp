/*
 * Forwards each sound request to the page's script as plain C values; ids and volumes go through
 * book_ first, and nothing is returned from the page.
 */
#include "engine/web/WebAudio.h"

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
void WebAudio::playMusic(const std::string& file, bool loop) { casebook_audio_play_music(file.c_str(), loop ? 1 : 0); }

// Sends what book_ returns, not the argument, so any adjustment made there reaches the page.
void WebAudio::setMusicVolume(float volume) { casebook_audio_set_music_volume(book_.setMusicVolume(volume)); }

EffectId WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Taken before the call because the page returns nothing; stopEffect later names the effect by
    // this id.
    const EffectId id = book_.nextEffect();
    casebook_audio_play_effect(id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopEffect(EffectId id) {
    // Id 0 is dropped here and never reaches the page.
    if (id != 0) {
        casebook_audio_stop_effect(id);
    }
}

void WebAudio::setEffectsVolume(float volume) { casebook_audio_set_effects_volume(book_.setEffectsVolume(volume)); }

}  // namespace engine::web
