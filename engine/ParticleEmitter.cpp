#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/AssetFiles.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/Random.h"

namespace engine {
namespace {

// Seconds. Engine time is a sum of float frame steps, so a time that should land exactly on a
// duration or a lifetime can fall a hair short of it; this much short still counts as reached.
constexpr double kTimeSlack = 1e-9;

// Uniform in [-1, 1).
double spread(Random& random) { return random.uniformReal() * 2.0 - 1.0; }

float varied(float value, float variance, Random& random) {
    return value + variance * static_cast<float>(spread(random));
}

float unitInterval(float value) { return std::clamp(value, 0.0f, 1.0f); }

Rgba variedColor(Rgba color, Rgba variance, Random& random) {
    // A braced list evaluates left to right, so the draws keep a fixed order.
    return {unitInterval(varied(color.r, variance.r, random)), unitInterval(varied(color.g, variance.g, random)),
            unitInterval(varied(color.b, variance.b, random)), unitInterval(varied(color.a, variance.a, random))};
}

Rgba mix(Rgba from, Rgba to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

// The unit vector along `v`, or zero for the zero vector.
Point unit(Point v) {
    const float length = std::hypot(v.x, v.y);
    return length > 0.0f ? Point{v.x / length, v.y / length} : Point{};
}

// Every value drawn in one fixed order, so equal seeds give equal particles.
Particle spawn(const ParticleConfig& config, Random& random) {
    Particle particle;
    const float x = varied(0.0f, config.sourcePositionVariance.x, random);
    const float y = varied(0.0f, config.sourcePositionVariance.y, random);
    particle.position = {x, y};
    const float radians = varied(config.angle, config.angleVariance, random) * std::numbers::pi_v<float> / 180.0f;
    const float speed = varied(config.speed, config.speedVariance, random);
    particle.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    particle.lifetime = config.particleLifespan + config.particleLifespanVariance * spread(random);

    particle.startSize = std::max(0.0f, varied(config.startParticleSize, config.startParticleSizeVariance, random));
    const float finishSize = varied(config.finishParticleSize, config.finishParticleSizeVariance, random);
    particle.finishSize = config.finishParticleSize < 0.0f ? particle.startSize : std::max(0.0f, finishSize);
    particle.startColor = variedColor(config.startColor, config.startColorVariance, random);
    particle.finishColor = variedColor(config.finishColor, config.finishColorVariance, random);
    particle.radialAcceleration = varied(config.radialAcceleration, config.radialAccelVariance, random);
    particle.tangentialAcceleration = varied(config.tangentialAcceleration, config.tangentialAccelVariance, random);

    particle.size = particle.startSize;
    particle.color = particle.startColor;
    return particle;
}

// Moves a particle on by `dt` seconds; false once its life is over.
bool advance(Particle& particle, Point gravity, double dt) {
    particle.age += dt;
    if (particle.age + kTimeSlack >= particle.lifetime) {
        return false;
    }
    // Radial points away from the emitter origin, tangential a quarter turn counter-clockwise.
    const Point radial = unit(particle.position);
    const Point tangential{-radial.y, radial.x};
    const Point acceleration =
        gravity + radial * particle.radialAcceleration + tangential * particle.tangentialAcceleration;
    // Exact under constant acceleration, so the step length does not bend a thrown particle's arc.
    const float step = static_cast<float>(dt);
    particle.position = particle.position + particle.velocity * step + acceleration * (0.5f * step * step);
    particle.velocity = particle.velocity + acceleration * step;

    const float t = static_cast<float>(particle.age / particle.lifetime);
    particle.size = std::lerp(particle.startSize, particle.finishSize, t);
    particle.color = mix(particle.startColor, particle.finishColor, t);
    return true;
}

}  // namespace

Ptr<ParticleEmitter> ParticleEmitter::create(Engine& engine, const std::string& plistFile) {
    Ptr<ParticleEmitter> system(new ParticleEmitter());
    system->setEngine(engine);
    const std::optional<std::string> text = engine.assets().read(plistFile);
    if (!text) {
        log("ParticleEmitter: cannot read \"%s\"; it will not emit", printable(plistFile).c_str());
        return system;
    }
    std::string error;
    std::optional<ParticleConfig> config = readParticleConfig(*text, error);
    if (!config) {
        log("ParticleEmitter: \"%s\": %s; it will not emit", printable(plistFile).c_str(), printable(error).c_str());
        return system;
    }
    if (config->emitterType != ParticleConfig::kGravityEmitter) {
        log("ParticleEmitter: \"%s\" asks for emitter type %d; only gravity is simulated, so it runs as "
            "gravity",
            printable(plistFile).c_str(), config->emitterType);
    }
    system->config_ = std::move(*config);
    system->usable_ = true;
    system->active_ = true;
    system->setPosition(system->config_.sourcePosition);
    // The engine forgets this update when the node dies, so the raw pointer never dangles.
    ParticleEmitter* self = system.get();
    engine.addFrameUpdate(
        self, [self](double dt) { self->update(dt); }, [self] { return !self->active_ && self->particles_.empty(); });
    return system;
}

void ParticleEmitter::reset() {
    particles_.clear();
    elapsed_ = 0.0;
    emissionsDue_ = 0;
    active_ = usable_;
}

void ParticleEmitter::stop() { active_ = false; }

void ParticleEmitter::update(double dt) {
    if (dt <= 0.0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (advance(particles_[i], config_.gravity, dt)) {
            particles_[kept++] = particles_[i];
        }
    }
    particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(kept), particles_.end());

    if (!active_) {
        return;
    }
    elapsed_ += dt;
    const bool forever = config_.duration < 0.0;
    const double emittingTime = forever ? elapsed_ : std::min(elapsed_, config_.duration);
    const auto due = static_cast<std::uint64_t>(std::floor(config_.emissionRate * (emittingTime + kTimeSlack)));
    emit(due - emissionsDue_);
    emissionsDue_ = due;
    if (!forever && elapsed_ + kTimeSlack >= config_.duration) {
        active_ = false;
    }
}

void ParticleEmitter::emit(std::uint64_t count) {
    // Emissions that find the cap reached are lost, not saved: saving them would make a capped
    // emitter burst as soon as particles die.
    const auto room = static_cast<std::uint64_t>(config_.maxParticles) - particles_.size();
    Random& random = engine().effectsRandom();
    for (std::uint64_t i = 0; i < std::min(count, room); ++i) {
        Particle particle = spawn(config_, random);
        // A life drawn at or below zero is over before it starts.
        if (particle.lifetime > kTimeSlack) {
            particles_.push_back(particle);
        }
    }
}

}  // namespace engine
