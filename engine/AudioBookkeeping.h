#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"

namespace engine {

// What every sound backend keeps the same way, whatever it plays on (or records, or hands to a
// page): the two volumes, each clamped to 0..1, where what is not a number is silence; and the
// effect ids, handed out from 1 upwards, never 0, starting again at 1 past the last. Not
// thread-safe: a backend that plays on another thread guards it with its own lock.
class AudioBookkeeping {
public:
    // A volume as the backends keep it.
    static float unitVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

    // Keep the volume asked for, as unitVolume() makes it, and give it.
    float setMusicVolume(float volume) { return musicVolume_ = unitVolume(volume); }
    float musicVolume() const { return musicVolume_; }
    float setEffectsVolume(float volume) { return effectsVolume_ = unitVolume(volume); }
    float effectsVolume() const { return effectsVolume_; }

    // The id of the next effect played.
    EffectId nextEffect() {
        const EffectId id = nextId_++;
        if (nextId_ == 0) {
            nextId_ = 1;
        }
        return id;
    }

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId nextId_ = 1;
};

}  // namespace engine
