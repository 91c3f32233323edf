/*
 * Turns each sound request into an AudioCall appended to calls_, while book_ supplies the effect
 * ids and the volumes.
 */
#include "engine/headless/RecordingAudio.h"

namespace engine::headless {

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    // Held apart from calls_, so the last music is still known after clear().
    music_ = file;
    calls_.push_back({AudioCall::Kind::PlayMusic, file, loop, 0.0f, 0});
}

void RecordingAudio::setMusicVolume(float volume) {
    // Records the volume book_ returns, not the argument itself.
    calls_.push_back({AudioCall::Kind::MusicVolume, {}, false, book_.setMusicVolume(volume), 0});
}

EffectId RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    const EffectId id = book_.nextEffect();
    calls_.push_back({AudioCall::Kind::PlayEffect, file, loop, 0.0f, id});
    return id;
}

// The id is recorded as given, whether or not an effect was played under it.
void RecordingAudio::stopEffect(EffectId id) { calls_.push_back({AudioCall::Kind::StopEffect, {}, false, 0.0f, id}); }

void RecordingAudio::setEffectsVolume(float volume) {
    calls_.push_back({AudioCall::Kind::EffectsVolume, {}, false, book_.setEffectsVolume(volume), 0});
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const AudioCall& call : calls_) {
        if (call.kind == AudioCall::Kind::PlayEffect) {
            files.push_back(call.file);
        }
    }
    return files;
}

}  // namespace engine::headless
