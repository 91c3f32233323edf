/*
 * Describes three particle effects and writes each to the pack as a property list. An effect
 * function starts from the defaults in Emitter and sets only what differs, then toPlist() turns
 * the whole struct into entries under the key names the engine shares through ParticleKeys.h. The
 * numbers in an effect depend on one another: rate, duration, lifespan and particle cap have to be
 * tuned together.
 */
#include <string>
#include <string_view>

#include "assets/src/Colour.h"
#include "assets/src/Plist.h"
#include "assets/src/Writers.h"
#include "engine/ParticleKeys.h"

namespace assetgen {

namespace {

// GL blend factors as the effect files store them.
constexpr long long kGlOne = 1;
constexpr long long kGlSrcAlpha = 770;
constexpr long long kGlOneMinusSrcAlpha = 771;
// toPlist() writes this type for every effect, so Emitter has no field for it.
constexpr long long kGravityEmitter = 0;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

// Everything a gravity-mode emitter file describes. Angles in degrees, times in seconds,
// sizes and distances in points; a duration of -1 emits for ever.
struct Emitter {
    // Caps the particles alive at once. Steady emission needs about emissionRate times lifespan,
    // which is 50 * 1.0 = 50 with these defaults.
    double maxParticles = 50.0;
    double angle = 90.0;
    // A variance is the spread to either side of its base value, so zero makes all particles alike
    // in that respect.
    double angleVariance = 0.0;
    double duration = -1.0;
    long long blendSource = kGlSrcAlpha;
    // A destination factor of one adds each particle to what lies behind it, so overlaps grow
    // brighter. Effects that should cover the background instead must override this.
    long long blendDestination = kGlOne;
    Colour startColour;
    // Zero is spelled out for all four channels, alpha included, so that an effect which sets no
    // variance gets none, whatever a plain Colour starts as.
    Colour startColourVariance{0.0, 0.0, 0.0, 0.0};
    Colour finishColour;
    Colour finishColourVariance{0.0, 0.0, 0.0, 0.0};
    double startSize = 16.0;
    double startSizeVariance = 0.0;
    double finishSize = 16.0;
    double finishSizeVariance = 0.0;
    Vec sourcePosition;
    Vec sourcePositionVariance;
    Vec gravity;
    double speed = 0.0;
    double speedVariance = 0.0;
    double radialAcceleration = 0.0;
    double radialAccelerationVariance = 0.0;
    double tangentialAcceleration = 0.0;
    double tangentialAccelerationVariance = 0.0;
    double lifespan = 1.0;
    double lifespanVariance = 0.0;
    double emissionRate = 50.0;
    // Does not own its text. The effects assign string literals, which live as long as the
    // program; a view of a temporary string would dangle before toPlist() reads it.
    std::string_view texture;
};

// One ColourKeys value groups the four key names of a colour, so each call adds four entries.
// Channels are written as fractions from 0 to 1, not as bytes.
void colourKeys(PlistDict& dict, const engine::ColourKeys& keys, Colour colour) {
    dict.real(keys.red, colour.r);
    dict.real(keys.green, colour.g);
    dict.real(keys.blue, colour.b);
    dict.real(keys.alpha, colour.a);
}

// Writes every field, including those left at their defaults, so the file spells out the whole
// emitter. A field added to Emitter needs its own line here or it never reaches the file. The
// order of the calls is the order of the keys in the output.
std::string toPlist(const Emitter& emitter) {
    PlistDict dict;
    dict.real(engine::kParticleMaxParticles, emitter.maxParticles);
    dict.real(engine::kParticleAngle, emitter.angle);
    dict.real(engine::kParticleAngleVariance, emitter.angleVariance);
    dict.real(engine::kParticleDuration, emitter.duration);
    // Blend factors and the emitter type are codes, so they go out as integers; the other numbers,
    // even the particle cap, are reals.
    dict.integer(engine::kParticleBlendFuncSource, emitter.blendSource);
    dict.integer(engine::kParticleBlendFuncDestination, emitter.blendDestination);
    colourKeys(dict, engine::kParticleStartColor, emitter.startColour);
    colourKeys(dict, engine::kParticleStartColorVariance, emitter.startColourVariance);
    colourKeys(dict, engine::kParticleFinishColor, emitter.finishColour);
    colourKeys(dict, engine::kParticleFinishColorVariance, emitter.finishColourVariance);
    dict.real(engine::kParticleStartParticleSize, emitter.startSize);
    dict.real(engine::kParticleStartParticleSizeVariance, emitter.startSizeVariance);
    dict.real(engine::kParticleFinishParticleSize, emitter.finishSize);
    dict.real(engine::kParticleFinishParticleSizeVariance, emitter.finishSizeVariance);
    dict.real(engine::kParticleSourcePositionx, emitter.sourcePosition.x);
    dict.real(engine::kParticleSourcePositiony, emitter.sourcePosition.y);
    dict.real(engine::kParticleSourcePositionVariancex, emitter.sourcePositionVariance.x);
    dict.real(engine::kParticleSourcePositionVariancey, emitter.sourcePositionVariance.y);
    dict.integer(engine::kParticleEmitterType, kGravityEmitter);
    dict.real(engine::kParticleGravityx, emitter.gravity.x);
    dict.real(engine::kParticleGravityy, emitter.gravity.y);
    dict.real(engine::kParticleSpeed, emitter.speed);
    dict.real(engine::kParticleSpeedVariance, emitter.speedVariance);
    dict.real(engine::kParticleRadialAcceleration, emitter.radialAcceleration);
    dict.real(engine::kParticleRadialAccelVariance, emitter.radialAccelerationVariance);
    dict.real(engine::kParticleTangentialAcceleration, emitter.tangentialAcceleration);
    dict.real(engine::kParticleTangentialAccelVariance, emitter.tangentialAccelerationVariance);
    dict.real(engine::kParticleParticleLifespan, emitter.lifespan);
    dict.real(engine::kParticleParticleLifespanVariance, emitter.lifespanVariance);
    dict.real(engine::kParticleEmissionRate, emitter.emissionRate);
    dict.string(engine::kParticleTextureFileName, emitter.texture);
    return dict.toXml();
}

// Gold sparks thrown up over a button and falling back, lit additively.
Emitter sparkles() {
    Emitter e;
    // 130 a second for 0.6 seconds makes about 78 sparks, so the cap of 80 does not cut the effect
    // short.
    e.maxParticles = 80.0;
    // Around the default angle of 90 this gives 30 to 150 degrees, an upward fan.
    e.angleVariance = 60.0;
    e.duration = 0.6;
    e.startColour = {1.0, 0.85, 0.35, 1.0};
    e.startColourVariance = {0.0, 0.15, 0.2, 0.0};
    e.finishColour = {1.0, 1.0, 1.0, 0.0};
    e.startSize = 18.0;
    e.startSizeVariance = 6.0;
    e.finishSize = 4.0;
    e.finishSizeVariance = 2.0;
    e.sourcePositionVariance = {50.0, 16.0};
    // A spark going straight up at 180 stops rising after 180 / 320, about 0.56 seconds, some 51
    // points up. That leaves part of its 0.8-second life for the fall.
    e.gravity = {0.0, -320.0};
    e.speed = 180.0;
    e.speedVariance = 60.0;
    e.lifespan = 0.8;
    e.lifespanVariance = 0.3;
    e.emissionRate = 130.0;
    e.texture = "ParticleSpark.png";
    return e;
}

// A ring of glow around an object: particles leave the centre at one speed and die together, so
// they form a circle about 90 points across, swirling slowly. Emits for three seconds.
Emitter hint() {
    Emitter e;
    // Equals 120 a second times a life of 0.75 seconds, so the ring can stay full while it emits.
    e.maxParticles = 90.0;
    e.angle = 0.0;
    e.angleVariance = 180.0;
    e.duration = 3.0;
    e.startColour = {1.0, 0.95, 0.55, 0.9};
    e.startColourVariance = {0.0, 0.05, 0.1, 0.1};
    e.finishColour = {1.0, 0.75, 0.2, 0.0};
    e.startSize = 20.0;
    e.startSizeVariance = 4.0;
    e.finishSize = 10.0;
    // 60 * 0.75 = 45 points of travel gives the ring its radius. The variances of speed and
    // lifespan are kept small because they blur it: 56 * 0.70 is about 39 and 64 * 0.80 about 51.
    e.speed = 60.0;
    e.speedVariance = 4.0;
    e.tangentialAcceleration = 30.0;
    e.tangentialAccelerationVariance = 5.0;
    e.lifespan = 0.75;
    e.lifespanVariance = 0.05;
    e.emissionRate = 120.0;
    e.texture = "ParticleGlow.png";
    return e;
}

// Half a second of stars bursting out in every direction.
Emitter starBurst() {
    Emitter e;
    e.maxParticles = 40.0;
    e.angleVariance = 180.0;
    e.duration = 0.5;
    // Ordinary alpha blending instead of the additive default, so overlapping stars keep their
    // yellow rather than building up to white.
    e.blendDestination = kGlOneMinusSrcAlpha;
    e.startColour = {1.0, 1.0, 0.8, 1.0};
    e.startColourVariance = {0.0, 0.0, 0.2, 0.0};
    e.finishColour = {1.0, 0.8, 0.3, 0.0};
    e.startSize = 26.0;
    e.startSizeVariance = 8.0;
    e.finishSize = 8.0;
    e.finishSizeVariance = 4.0;
    e.sourcePositionVariance = {6.0, 6.0};
    e.gravity = {0.0, -250.0};
    e.speed = 220.0;
    e.speedVariance = 70.0;
    // Negative, so it pulls the stars back towards their source. Over 0.7 seconds it takes about
    // 56 off an outward speed of 220, and the burst slows as it spreads.
    e.radialAcceleration = -80.0;
    e.radialAccelerationVariance = 20.0;
    e.lifespan = 0.7;
    e.lifespanVariance = 0.2;
    // 80 a second for half a second gives 40 stars, exactly the cap.
    e.emissionRate = 80.0;
    e.texture = "ParticleStar.png";
    return e;
}

}  // namespace

void writeParticleEffects(const PackFolder& pack) {
    pack.writeFile("sparkles.plist", toPlist(sparkles()));
    pack.writeFile("hint.plist", toPlist(hint()));
    pack.writeFile("star.plist", toPlist(starBurst()));
}

}  // namespace assetgen
