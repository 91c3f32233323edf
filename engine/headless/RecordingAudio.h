#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine::headless {

// One request made of the sound service; RecordingAudio keeps them in the order they were made.
struct AudioCall {
    enum class Kind { PlayMusic, MusicVolume, PlayEffect, StopEffect, EffectsVolume };
    Kind kind = Kind::PlayEffect;
    std::string file;     // PlayMusic, PlayEffect
    bool loop = false;    // PlayMusic, PlayEffect
    float volume = 0.0f;  // MusicVolume, EffectsVolume
    EffectId id = 0;      // PlayEffect (the id handed out), StopEffect (the id asked for)
};

// Sound without a sound card: every request is recorded (an effect's pitch, pan and gain are
// not), volumes are kept clamped to 0..1, the last music asked for is kept, and effect ids are
// handed out from 1 upwards.
class RecordingAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The files of every effect played, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::string& music() const { return music_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    std::string music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId nextId_ = 1;
};

}  // namespace engine::headless
