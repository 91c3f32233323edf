#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

// The settings of a gravity-mode particle emitter, as a particle-designer XML plist gives them.
// Each "variance" widens its value to a uniform draw in [value - variance, value + variance].
// Angles are degrees counter-clockwise from +x; lengths are points; times are seconds; colour
// components are 0..1.
struct ParticleConfig {
    // Emitter types the files know; only Gravity is simulated.
    static constexpr int kGravityEmitter = 0;
    // A finish size below zero (the files write -1) means a particle keeps its start size.
    static constexpr float kKeepStartSize = -1.0f;
    // A negative duration (the files write -1) means the emitter never stops by itself.
    static constexpr double kForever = -1.0;

    int maxParticles = 0;
    double duration = kForever;
    // Particles per second. When the file gives none: maxParticles / particleLifespan, which like
    // any number of the file is at most 1e9.
    double emissionRate = 0.0;
    int emitterType = kGravityEmitter;

    float angle = 0.0f;
    float angleVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    // Where the emitter sat in the designer's canvas; spawns scatter around the emitter by the
    // variance, in the emitter's own space.
    Point sourcePosition;
    Point sourcePositionVariance;
    // Points per second squared.
    Point gravity;
    float radialAcceleration = 0.0f;
    float radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelVariance = 0.0f;

    double particleLifespan = 0.0;
    double particleLifespanVariance = 0.0;

    float startParticleSize = 0.0f;
    float startParticleSizeVariance = 0.0f;
    float finishParticleSize = kKeepStartSize;
    float finishParticleSizeVariance = 0.0f;

    Rgba startColor;
    Rgba startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Rgba finishColor;
    Rgba finishColorVariance{0.0f, 0.0f, 0.0f, 0.0f};

    // GL blend factors as the file gives them: GL_ONE and GL_ONE_MINUS_SRC_ALPHA by default.
    int blendFuncSource = 1;
    int blendFuncDestination = 771;

    // As written in the file; empty when the file names none.
    std::string textureFileName;
};

// Reads a plist of emitter settings. Required keys: maxParticles, duration, particleLifespan and
// startParticleSize; the others fall back to the defaults above and unknown keys are ignored.
// Numbers may come as <real>, <integer>, <string> or <true/>/<false/>. On malformed XML, a missing
// required key or a value out of range, gives nothing and puts one line of reason in `error`.
std::optional<ParticleConfig> readParticleConfig(const std::string& xmlText, std::string& error);

}  // namespace engine
