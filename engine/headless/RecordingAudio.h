#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioBookkeeping.h"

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
// not), the last music asked for is kept, and the volumes and effect ids are kept as every
// backend keeps them (AudioBookkeeping).
class RecordingAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return book_.musicVolume(); }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return book_.effectsVolume(); }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The files of every effect played, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::string& music() const { return music_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    std::string music_;
    AudioBookkeeping book_;
};

}  // namespace engine::headless
