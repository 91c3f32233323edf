// The particle file reader (engine/ParticleConfig): any text gives either settings an emitter can
// run with (every number finite and within the bounds the reader holds the file's keys to) or
// one line of reason.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/ParticleConfig.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The reader's bound on any number in a file.
constexpr double kLargest = 1e9;

// Both ends are inclusive. The float settings widen to double unchanged and 1e9 is exact as a
// float too, so a setting right at the limit passes instead of failing by rounding.
bool within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    std::string error;
    // Whether this optional is empty decides which checks follow: a refusal is judged by its error
    // text alone, and settings are looked at only once they exist.
    const std::optional<engine::ParticleConfig> read = engine::readParticleConfig(tests::bytesOf(data, size), error);
    if (!read) {
        require(!error.empty(), "a refused file has a reason");
        // A message that quoted the file's text unescaped could carry a newline over from the
        // input; this catches it.
        require(error.find('\n') == std::string::npos, "the reason is one line");
        return 0;
    }
    const engine::ParticleConfig& c = *read;
    // Zero is accepted, so code that uses the settings has to cope with an emitter that may hold
    // no particles.
    require(c.maxParticles >= 0 && c.maxParticles <= 1000000, "maxParticles is within its bounds");
    // A number worked out from others can leave the range although its inputs are inside it:
    // 1000000 / 0.0001 is 1e10. The result is therefore checked, whichever way it came about.
    require(within(c.emissionRate, 0.0, kLargest), "the emission rate, given or derived, is within the file's bounds");
    require(within(c.particleLifespan, 0.0, kLargest), "the lifespan is within its bounds");
    // Unlike the lifespan, the duration may be negative, so its lower bound is -1e9 and not 0.
    require(within(c.duration, -kLargest, kLargest), "the duration is within its bounds");
    require(within(c.particleLifespanVariance, -kLargest, kLargest), "the lifespan variance is within its bounds");
    // The list is written out by hand, so a float setting added to the config goes unchecked until
    // it is added here. Colours get only the general bound: a component outside 0 to 1 passes.
    for (const float value : {c.angle,
                              c.angleVariance,
                              c.speed,
                              c.speedVariance,
                              c.sourcePosition.x,
                              c.sourcePosition.y,
                              c.sourcePositionVariance.x,
                              c.sourcePositionVariance.y,
                              c.gravity.x,
                              c.gravity.y,
                              c.radialAcceleration,
                              c.radialAccelVariance,
                              c.tangentialAcceleration,
                              c.tangentialAccelVariance,
                              c.startParticleSize,
                              c.startParticleSizeVariance,
                              c.finishParticleSize,
                              c.finishParticleSizeVariance,
                              c.startColor.r,
                              c.startColor.g,
                              c.startColor.b,
                              c.startColor.a,
                              c.startColorVariance.r,
                              c.startColorVariance.g,
                              c.startColorVariance.b,
                              c.startColorVariance.a,
                              c.finishColor.r,
                              c.finishColor.g,
                              c.finishColor.b,
                              c.finishColor.a,
                              c.finishColorVariance.r,
                              c.finishColorVariance.g,
                              c.finishColorVariance.b,
                              c.finishColorVariance.a}) {
        require(within(value, -kLargest, kLargest), "every float setting is finite and within the file's bounds");
    }
    // This is a range check only, 0 to 65535; a number in the range that names no blend factor
    // passes as well.
    require(c.blendFuncSource >= 0 && c.blendFuncSource <= 0xFFFF && c.blendFuncDestination >= 0 &&
                c.blendFuncDestination <= 0xFFFF,
            "the blend factors are GL enums");
    return 0;
}
