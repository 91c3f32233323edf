#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Id of one playing sound effect. 0 is never handed out, so a stored 0 means "no effect".
using EffectId = std::uint32_t;

// The sound service. Volumes are 0.0 (silent) to 1.0 (full). File names are asset names.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    virtual EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    // Stops that one effect if it still plays; an unknown or finished id stops nothing.
    virtual void stopEffect(EffectId id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

}  // namespace engine
