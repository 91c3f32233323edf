/*
 * Holds the key strings as compile-time constants, one for each plain value, with a colour's four
 * channels grouped in a ColourKeys. Where a setting has a base key and a variance key, the
 * particle emitter draws its value between base minus variance and base plus variance. Points are
 * split into an x key and a y key.
 */
#pragma once

// The keys of a particle file (".plist"): written by the asset generator, read by
// ParticleConfig. Spelled here once, so the two cannot drift apart.

namespace engine {

// Degrees, turned into radians when a particle is born: 90 with a variance of 10 gives directions
// from 80 up to 100.
inline constexpr const char* kParticleAngle = "angle";
inline constexpr const char* kParticleAngleVariance = "angleVariance";
inline constexpr const char* kParticleBlendFuncDestination = "blendFuncDestination";
inline constexpr const char* kParticleBlendFuncSource = "blendFuncSource";
// Seconds of emission; a negative value keeps the emitter going until stop().
inline constexpr const char* kParticleDuration = "duration";
inline constexpr const char* kParticleEmissionRate = "emissionRate";
inline constexpr const char* kParticleEmitterType = "emitterType";
// A negative value makes each particle keep its start size, whatever the variance draw gave.
inline constexpr const char* kParticleFinishParticleSize = "finishParticleSize";
inline constexpr const char* kParticleFinishParticleSizeVariance = "finishParticleSizeVariance";
inline constexpr const char* kParticleGravityx = "gravityx";
inline constexpr const char* kParticleGravityy = "gravityy";
inline constexpr const char* kParticleMaxParticles = "maxParticles";
inline constexpr const char* kParticleParticleLifespan = "particleLifespan";
// With a lifespan of 1 and a variance of 2, draws run from -1 up to 3, and those at or below zero
// give no particle.
inline constexpr const char* kParticleParticleLifespanVariance = "particleLifespanVariance";
// The variance keys shorten "Acceleration" to "Accel", so they cannot be built by appending to the
// base key.
inline constexpr const char* kParticleRadialAccelVariance = "radialAccelVariance";
inline constexpr const char* kParticleRadialAcceleration = "radialAcceleration";
inline constexpr const char* kParticleSourcePositionVariancex = "sourcePositionVariancex";
inline constexpr const char* kParticleSourcePositionVariancey = "sourcePositionVariancey";
inline constexpr const char* kParticleSourcePositionx = "sourcePositionx";
inline constexpr const char* kParticleSourcePositiony = "sourcePositiony";
inline constexpr const char* kParticleSpeed = "speed";
inline constexpr const char* kParticleSpeedVariance = "speedVariance";
inline constexpr const char* kParticleStartParticleSize = "startParticleSize";
inline constexpr const char* kParticleStartParticleSizeVariance = "startParticleSizeVariance";
inline constexpr const char* kParticleTangentialAccelVariance = "tangentialAccelVariance";
inline constexpr const char* kParticleTangentialAcceleration = "tangentialAcceleration";
inline constexpr const char* kParticleTextureFileName = "textureFileName";

// The four channel keys of one of a particle's colours.
struct ColourKeys {
    // The initialisers below are positional and the four members share one type, so a swapped pair
    // would still compile and exchange two channels.
    const char* red;
    const char* green;
    const char* blue;
    const char* alpha;
};
inline constexpr ColourKeys kParticleStartColor{"startColorRed", "startColorGreen", "startColorBlue",
                                                "startColorAlpha"};
inline constexpr ColourKeys kParticleStartColorVariance{"startColorVarianceRed", "startColorVarianceGreen",
                                                        "startColorVarianceBlue", "startColorVarianceAlpha"};
inline constexpr ColourKeys kParticleFinishColor{"finishColorRed", "finishColorGreen", "finishColorBlue",
                                                 "finishColorAlpha"};
inline constexpr ColourKeys kParticleFinishColorVariance{"finishColorVarianceRed", "finishColorVarianceGreen",
                                                         "finishColorVarianceBlue", "finishColorVarianceAlpha"};

}  // namespace engine
