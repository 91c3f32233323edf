#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ParticleConfig.h"

namespace engine {

// One live particle. Position and velocity are in the emitter's own space, so moving the emitter
// carries its particles along.
struct Particle {
    Point position;
    // Points per second.
    Point velocity;
    // Diameter in points.
    float size = 0.0f;
    Rgba color;
    // Degrees; this emitter does not spin its particles.
    float rotation = 0.0f;
    // Seconds since birth, and the whole life drawn for this particle (always above 0).
    double age = 0.0;
    double lifetime = 0.0;

    // Drawn once at birth; size and colour run linearly from start to finish over the life.
    float startSize = 0.0f;
    float finishSize = 0.0f;
    Rgba startColor;
    Rgba finishColor;
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
};

// A gravity-mode emitter read from a particle plist. It is a point: its content size is 0 x 0.
// The simulation runs in the engine's per-frame updates, so it advances whenever its scene is
// live, with or without a renderer. Every random draw comes from its engine's effects stream.
class ParticleEmitter : public Node {
public:
    // An emitter of `engine` reading the named plist from the engine's asset files, placed at the
    // file's source position and emitting from the first frame its scene is live. A missing or
    // unreadable file gives an emitter that never emits, and one log line naming the file and
    // the reason.
    static Ptr<ParticleEmitter> create(Engine& engine, const std::string& plistFile);

    // Clears all particles and starts emitting again from emitter time 0.
    void reset();
    // Ends emission; the particles already alive live out their life.
    void stop();
    // Emitting: false after stop(), once the duration has run out, and always for a broken file.
    bool isActive() const { return active_; }

    // Oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }
    // The texture file name as the plist gives it; empty when it gives none.
    const std::string& texture() const { return config_.textureFileName; }

protected:
    ParticleEmitter() = default;

private:
    void update(double dt);
    void emit(std::uint64_t count);

    ParticleConfig config_;
    bool usable_ = false;
    bool active_ = false;
    std::vector<Particle> particles_;
    // Emitter time since the start or the last reset, seconds.
    double elapsed_ = 0.0;
    // Emissions that fell due since then, including those the cap turned away. Counting the total
    // rather than adding rate * dt each frame carries fractions without drift.
    std::uint64_t emissionsDue_ = 0;
};

}  // namespace engine
