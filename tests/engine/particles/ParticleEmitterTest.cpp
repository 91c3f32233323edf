/*
 * Runs particle emitters frame by frame in a small test world and checks how many particles live,
 * where they are and how they look. Each test changes a few keys of a minimal particle
 * description, builds an emitter from it, advances the world by whole frames and reads the live
 * particles back. Most counts rest on three things: particles are born at the end of a frame with
 * age 0, fractions of a particle carry over to the next frame, and a particle is gone in the frame
 * its age reaches its lifetime. The world's seed and frame length are fixed, so the results repeat
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/ParticleEmitter.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace tests {
namespace {

using engine::Particle;
using engine::ParticleEmitter;
using engine::Point;
using engine::Ptr;

// Emits 20 particles a second forever, each living 1 s, flying right at 10 points a second.
Entries steadyKeys() {
    // At 60 frames a second this makes one particle every third frame, so 30 frames give 10. The
    // cap of 1000 is far above the 20 or so that can live at once. Tests lay their own keys over
    // these.
    return with(requiredKeys(), {{"maxParticles", integer(1000)}, {"emissionRate", real(20)}, {"speed", real(10)}});
}

// Every variance set, so that each draw shows in the result.
Entries scatteredKeys() {
    // Gives 10 particles a frame at 60 Hz. At most about 600 * 2.5 = 1500 live at once, so the cap
    // of 2000 never holds emission back. The shortest life is 1.5 s, so nothing dies in a run of
    // one second or less.
    return with(requiredKeys(), {{"maxParticles", integer(2000)},
                                 {"emissionRate", real(600)},
                                 {"particleLifespan", real(2)},
                                 {"particleLifespanVariance", real(0.5)},
                                 {"angle", real(90)},
                                 {"angleVariance", real(180)},
                                 {"speed", real(40)},
                                 {"speedVariance", real(20)},
                                 {"sourcePositionVariancex", real(30)},
                                 {"sourcePositionVariancey", real(10)},
                                 {"startParticleSize", real(20)},
                                 {"startParticleSizeVariance", real(5)},
                                 {"finishParticleSize", real(4)},
                                 {"finishParticleSizeVariance", real(2)},
                                 {"startColorRed", real(0.5)},
                                 {"startColorVarianceRed", real(0.25)},
                                 {"startColorAlpha", real(1)},
                                 {"startColorVarianceAlpha", real(0.5)},
                                 {"finishColorBlue", real(0.5)},
                                 {"finishColorVarianceBlue", real(0.5)},
                                 {"radialAcceleration", real(5)},
                                 {"radialAccelVariance", real(5)},
                                 {"tangentialAcceleration", real(-5)},
                                 {"tangentialAccelVariance", real(5)},
                                 {"gravityy", real(-30)}});
}

// Compares exactly, without a tolerance, since equal seeds must give the same bits. Only some
// fields are looked at. The size check has to come first: std::equal reads as many elements from
// `b` as `a` has.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Particle& p, const Particle& q) {
               return p.position == q.position && p.size == q.size && p.color.r == q.color.r &&
                      p.color.a == q.color.a && p.lifetime == q.lifetime;
           });
}

// A bad file still gives a usable object: it can join the scene, run and be reset, but stays
// inactive and empty.
TEST(ParticleEmitter, BrokenFilesGiveAnEmitterThatNeverEmits) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // nothing: the file is missing
        // Text that the log line must contain besides the file name.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "cannot read"},
        {"malformed XML", "<plist><dict><key>angle</key>", "XML"},
        {"missing key", plist(with(requiredKeys(), {{"particleLifespan", ""}})), "particleLifespan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so the log holds that case's lines alone.
        ParticleWorld world;
        if (c.contents) {
            world.assets.files["smoke.plist"] = *c.contents;
        }
        const Ptr<ParticleEmitter> system = ParticleEmitter::create(world.engine, "smoke.plist");
        world.scene->addChild(system.get());

        // Stops the test here unless there is exactly one line, since the checks below index the
        // first one.
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_NE(world.log().texts()[0].find("smoke.plist"), std::string::npos) << world.log().texts()[0];
        EXPECT_NE(world.log().texts()[0].find(c.reason), std::string::npos) << world.log().texts()[0];
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->contentSize(), (engine::Size{}));
        world.run(120);
        // Resetting normally starts emission again, so this shows that it cannot revive an emitter
        // without a valid description.
        system->reset();
        EXPECT_FALSE(system->isActive());
        world.run(120);
        EXPECT_TRUE(system->particles().empty());
        // Still the one line from loading: running and resetting do not log the problem again.
        EXPECT_EQ(world.log().lines().size(), 1u);
    }
}

// The source position from the file becomes the node's position, while the content size stays
// zero. The texture is kept as the name given in the file.
TEST(ParticleEmitter, IsAPointAtTheSourcePositionWithItsTextureAndConfig) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(
        with(steadyKeys(),
             {{"sourcePositionx", real(160)}, {"sourcePositiony", real(240)}, {"textureFileName", text("fire.png")}}));

    EXPECT_TRUE(world.log().lines().empty());
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->contentSize(), (engine::Size{}));
    EXPECT_EQ(system->position(), (Point{160.0f, 240.0f}));
    EXPECT_EQ(system->texture(), "fire.png");
    EXPECT_EQ(system->config().maxParticles, 1000);
    EXPECT_TRUE(system->particles().empty());
}

// An unsupported type costs one log line that names the file and the type. Emission then goes on
// at the usual 20 a second, so 30 frames still give 10 particles.
TEST(ParticleEmitter, OtherEmitterTypesAreLoggedAndRunAsGravity) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(with(steadyKeys(), {{"emitterType", integer(1)}}), "ring.plist");
    ASSERT_EQ(world.log().lines().size(), 1u);
    EXPECT_NE(world.log().texts()[0].find("ring.plist"), std::string::npos) << world.log().texts()[0];
    EXPECT_NE(world.log().texts()[0].find("type 1"), std::string::npos) << world.log().texts()[0];
    world.run(30);
    EXPECT_EQ(system->particles().size(), 10u);
}

TEST(ParticleEmitter, EmitsAtTheDerivedRateCarryingFractionsAcrossFrames) {
    // No emissionRate: 120 particles / 4 s = 30 a second, one every other frame at 60 Hz.
    ParticleWorld world;
    const Ptr<ParticleEmitter> system =
        world.emitter(with(requiredKeys(), {{"maxParticles", integer(120)}, {"particleLifespan", real(4)}}));
    struct Step {
        int frame;
        std::size_t alive;
    };
    // The count is the whole part of frame / 2: frame 59 has earned 29.5 particles and shows 29.
    // Each lives 240 frames, and the first is born on frame 2, so none has died by frame 180.
    const std::vector<Step> steps = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {59, 29}, {60, 30}, {121, 60}, {180, 90}};
    int frame = 0;
    for (const Step& step : steps) {
        // The steps hold absolute frame numbers, but run takes the number of further frames.
        world.run(step.frame - frame);
        frame = step.frame;
        EXPECT_EQ(system->particles().size(), step.alive) << "at frame " << frame;
    }
}

// The 30 frames spent outside the scene are not made up for later: the count after joining is 10,
// not 20.
TEST(ParticleEmitter, WaitsForItsSceneToBeLive) {
    ParticleWorld world;
    world.assets.files["idle.plist"] = plist(steadyKeys());
    const Ptr<ParticleEmitter> system = ParticleEmitter::create(world.engine, "idle.plist");
    world.run(30);
    EXPECT_TRUE(system->particles().empty());
    world.scene->addChild(system.get());
    world.run(30);
    EXPECT_EQ(system->particles().size(), 10u);
}

// At 600 a second a single frame earns 10 particles, twice the cap. A life of 30 frames lets
// several generations come and go within the 120 frames.
TEST(ParticleEmitter, NeverHoldsMoreThanMaxParticles) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(with(
        requiredKeys(), {{"maxParticles", integer(5)}, {"emissionRate", real(600)}, {"particleLifespan", real(0.5)}}));
    // The peak is taken after every frame, since a look at the end alone would miss a brief
    // excess.
    std::size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        world.run(1);
        most = std::max(most, system->particles().size());
    }
    EXPECT_EQ(most, 5u);
    // The cap is reached, and dead particles are replaced rather than the emitter falling silent.
    EXPECT_EQ(system->particles().size(), 5u);
}

TEST(ParticleEmitter, DurationEndsEmissionAndTheParticlesDieOut) {
    // 0.5 s at 20 a second: 10 particles, the last born at 0.5 s and dying at 1.5 s.
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(with(steadyKeys(), {{"duration", real(0.5)}}));
    // Frame 29 is one short of the 0.5 s, so the emitter must still be active; the next frame
    // reaches it exactly.
    world.run(29);
    EXPECT_TRUE(system->isActive());
    world.run(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->particles().size(), 10u);
    // Frame 60. The oldest particle was born on frame 3 and lives until frame 63, so all 10 are
    // still there.
    world.run(30);
    EXPECT_EQ(system->particles().size(), 10u);
    // Frame 89. The last two births were on frames 27 and 30, so deaths fall on frames 87 and 90
    // and one particle is left.
    world.run(29);
    EXPECT_EQ(system->particles().size(), 1u);
    world.run(1);
    EXPECT_TRUE(system->particles().empty());
    world.run(120);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_FALSE(system->isActive());
}

// The engine may rest when nothing changes, so an emitter has to keep it awake for its particles
// too, even after emission has ended.
TEST(ParticleEmitter, KeepsTheEngineAwakeWhileItEmitsOrAParticleLives) {
    // As above: emission ends after frame 30, the last particle dies on frame 90.
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(with(steadyKeys(), {{"duration", real(0.5)}}));
    std::vector<std::uint64_t> awake;
    for (int i = 0; i < 120; ++i) {
        // Asked before the frame runs, so the answer is about the coming frame, whose number is
        // frameCount() + 1.
        if (!world.engine.restsThroughNextFrame()) {
            awake.push_back(world.engine.frameCount() + 1);
        }
        world.run(1);
    }
    // Guards front() and back(), which must not be called on an empty vector.
    ASSERT_FALSE(awake.empty());
    EXPECT_EQ(awake.front(), 1u);
    EXPECT_EQ(awake.back(), 90u) << "the frame in which the last particle dies is the last awake";
    // Ninety entries from 1 to 90 leave no room for a gap, so the engine did not rest in between.
    EXPECT_EQ(awake.size(), 90u);

    system->reset();
    EXPECT_FALSE(world.engine.restsThroughNextFrame()) << "emitting again wakes it";
}

// The second frame runs from 0.3 s to 0.6 s, but only its first 0.2 s may emit, which adds 2
// particles and not 3.
TEST(ParticleEmitter, AFrameThatOvershootsTheDurationEmitsOnlyUpToIt) {
    // 10 a second for 0.5 s in 0.3 s frames: 3 by 0.3 s, then 5 in all, not 6.
    ParticleWorld world(1, 0.3f);
    // A life of 5 s keeps deaths out of the counts: the run lasts 7 * 0.3 = 2.1 s.
    const Ptr<ParticleEmitter> system = world.emitter(
        with(steadyKeys(), {{"duration", real(0.5)}, {"emissionRate", real(10)}, {"particleLifespan", real(5)}}));
    world.run(1);
    EXPECT_EQ(system->particles().size(), 3u);
    EXPECT_TRUE(system->isActive());
    world.run(1);
    EXPECT_EQ(system->particles().size(), 5u);
    EXPECT_FALSE(system->isActive());
    world.run(5);
    EXPECT_EQ(system->particles().size(), 5u);
}

// Stopping ends emission at once but leaves the live particles to move and age as before.
TEST(ParticleEmitter, StopKeepsLiveParticlesUntilTheirLifeEnds) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(steadyKeys());
    world.run(30);
    ASSERT_EQ(system->particles().size(), 10u);
    system->stop();
    EXPECT_FALSE(system->isActive());

    // The newest particle is at the back. Its position is copied, because the next frame changes
    // the particles in place.
    const Point before = system->particles().back().position;
    world.run(1);
    EXPECT_EQ(system->particles().size(), 10u);
    EXPECT_GT(system->particles().back().position.x, before.x);
    // The youngest was born at frame 30 and lives 60 frames.
    world.run(58);
    EXPECT_EQ(system->particles().size(), 1u);
    world.run(1);
    EXPECT_TRUE(system->particles().empty());
    world.run(60);
    EXPECT_TRUE(system->particles().empty());
}

// Resetting must lead to the same fresh start from each state: run out, stopped or still emitting.
TEST(ParticleEmitter, ResetClearsAndStartsAgain) {
    struct Case {
        const char* name;
        Entries keys;
        bool stopFirst;
    };
    const std::vector<Case> cases = {
        {"after the duration ran out", with(steadyKeys(), {{"duration", real(0.5)}}), false},
        {"after stop", steadyKeys(), true},
        {"while running", steadyKeys(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld world;
        const Ptr<ParticleEmitter> system = world.emitter(c.keys);
        // After 40 frames the first case has ended at frame 30 with 10 particles alive, and the
        // others have emitted 13. Each case therefore has something to clear.
        world.run(40);
        if (c.stopFirst) {
            system->stop();
        }
        ASSERT_FALSE(system->particles().empty());

        system->reset();
        EXPECT_TRUE(system->isActive());
        EXPECT_TRUE(system->particles().empty());
        // Emitter time starts from 0 again: the same count as the first half second.
        world.run(29);
        // 29 / 3 is 9.67, so 9. The emitters that ran for 40 frames had also earned a third of a
        // particle, and keeping that would bring the tenth one about a frame early.
        EXPECT_EQ(system->particles().size(), 9u);
        world.run(1);
        EXPECT_EQ(system->particles().size(), 10u);
    }
}

// Checks position = v * t + g * t * t / 2 on each axis. Adding the updated speed times the frame
// length would miss the y value by 0.5 * 100 * 0.1 * t, or 15 points after 3 s, so the tolerance
// of 0.01 demands a far more exact step.
TEST(ParticleEmitter, GravityThrowsAParticleAlongTheClosedFormArc) {
    // One particle, born at the end of the first 0.1 s frame at the emitter origin.
    const double speed = 50.0;
    const double radians = 30.0 * std::numbers::pi / 180.0;
    const double gx = 4.0;
    const double gy = -100.0;
    ParticleWorld world(1, 0.1f);
    // Rate times duration is 10 * 0.1 = 1 particle, born as emission ends. Its 10 s life outlasts
    // the run, so the test follows the same particle throughout.
    const Ptr<ParticleEmitter> system = world.emitter(with(requiredKeys(), {{"maxParticles", integer(1)},
                                                                            {"emissionRate", real(10)},
                                                                            {"duration", real(0.1)},
                                                                            {"particleLifespan", real(10)},
                                                                            {"angle", real(30)},
                                                                            {"speed", real(speed)},
                                                                            {"gravityx", real(gx)},
                                                                            {"gravityy", real(gy)}}));
    // Where the emitter sits must not matter: particles live in its own space.
    system->setPosition(300.0f, 500.0f);
    world.run(1);
    ASSERT_EQ(system->particles().size(), 1u);
    // A newborn has not moved yet. Its age is 0 in this frame, so after frame n the age is 0.1 *
    // (n - 1).
    EXPECT_EQ(system->particles()[0].position, (Point{}));

    int frame = 1;
    for (const int target : {2, 5, 11, 31}) {
        world.run(target - frame);
        frame = target;
        ASSERT_EQ(system->particles().size(), 1u);
        // Fetched again for each target, because a reference into the vector may not stay valid
        // while the world runs.
        const Particle& particle = system->particles()[0];
        const double t = particle.age;
        EXPECT_NEAR(t, 0.1 * (frame - 1), 1e-5);
        EXPECT_NEAR(particle.position.x, speed * std::cos(radians) * t + 0.5 * gx * t * t, 1e-2) << "t = " << t;
        // At frame 31, t is 3 s: y is 50 * 0.5 * 3 - 50 * 9 = 75 - 450 = -375.
        EXPECT_NEAR(particle.position.y, speed * std::sin(radians) * t + 0.5 * gy * t * t, 1e-2) << "t = " << t;
    }
}

// Checks directions and an upper limit, not exact positions, because the push turns with the
// radius as the particle moves.
TEST(ParticleEmitter, RadialAndTangentialAccelerationPushAlongAndAcrossTheRadius) {
    // Flying right at 100 points a second from the origin, 1 s after birth.
    struct Case {
        const char* name;
        double radial;
        double tangential;
        int xAgainstFree;  // sign of x minus the unaccelerated x
        int ySign;
    };
    // A tangential push first sends the particle up or down. The radius then tilts, and the push
    // across it gains a part that points left, so x falls behind the free flight for both signs.
    const std::vector<Case> cases = {
        {"none", 0, 0, 0, 0},
        {"radial outwards", 60, 0, 1, 0},
        {"radial inwards", -60, 0, -1, 0},
        {"tangential counter-clockwise", 0, 60, -1, 1},
        {"tangential clockwise", 0, -60, -1, -1},
    };
    // Values within 0.001 count as zero, so that float rounding does not pass for a push.
    const auto sign = [](double v) { return std::abs(v) < 1e-3 ? 0 : (v > 0 ? 1 : -1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleWorld world(1, 0.1f);
        const Ptr<ParticleEmitter> system =
            world.emitter(with(requiredKeys(), {{"maxParticles", integer(1)},
                                                {"emissionRate", real(10)},
                                                {"duration", real(0.1)},
                                                {"particleLifespan", real(10)},
                                                {"speed", real(100)},
                                                {"radialAcceleration", real(c.radial)},
                                                {"tangentialAcceleration", real(c.tangential)}}));
        // One frame for the birth and ten of 0.1 s, so the age is 1 s and the free flight would be
        // at x = 100.
        world.run(11);
        ASSERT_EQ(system->particles().size(), 1u);
        const Particle& particle = system->particles()[0];
        const double t = particle.age;
        EXPECT_EQ(sign(particle.position.x - 100.0 * t), c.xAgainstFree) << particle.position.x;
        EXPECT_EQ(sign(particle.position.y), c.ySign) << particle.position.y;
        // Whatever the direction, an acceleration of 60 cannot take it further than ½·60·t².
        EXPECT_LE(std::hypot(particle.position.x - 100.0 * t, particle.position.y), 0.5 * 60.0 * t * t + 1e-3);
    }
}

// Size and colour are straight lines in age / lifetime. Halfway, at 0.5 s, the size is 10 + 20 *
// 0.5 = 20 and the colour is (0.5, 0.25, 0.5, 0.5).
TEST(ParticleEmitter, SizeAndColourRunFromStartToFinishOverTheLife) {
    // One particle of 1 s, born at the end of the first 0.25 s frame.
    ParticleWorld world(1, 0.25f);
    const Ptr<ParticleEmitter> system = world.emitter(with(requiredKeys(), {{"maxParticles", integer(1)},
                                                                            {"emissionRate", real(4)},
                                                                            {"duration", real(0.25)},
                                                                            {"startParticleSize", real(10)},
                                                                            {"finishParticleSize", real(30)},
                                                                            {"startColorRed", real(1)},
                                                                            {"startColorGreen", real(0)},
                                                                            {"startColorBlue", real(0)},
                                                                            {"startColorAlpha", real(1)},
                                                                            {"finishColorRed", real(0)},
                                                                            {"finishColorGreen", real(0.5)},
                                                                            {"finishColorBlue", real(1)},
                                                                            {"finishColorAlpha", real(0)}}));
    for (const double t : {0.0, 0.25, 0.5, 0.75}) {
        // The first pass is the birth frame with age 0. Each later one adds 0.25 s, which binary
        // floating point holds exactly, so the age can be compared closely.
        world.run(1);
        SCOPED_TRACE(t);
        ASSERT_EQ(system->particles().size(), 1u);
        const Particle& particle = system->particles()[0];
        EXPECT_DOUBLE_EQ(particle.age, t);
        EXPECT_FLOAT_EQ(particle.size, static_cast<float>(10.0 + 20.0 * t));
        EXPECT_FLOAT_EQ(particle.color.r, static_cast<float>(1.0 - t));
        EXPECT_FLOAT_EQ(particle.color.g, static_cast<float>(0.5 * t));
        EXPECT_FLOAT_EQ(particle.color.b, static_cast<float>(t));
        EXPECT_FLOAT_EQ(particle.color.a, static_cast<float>(1.0 - t));
        EXPECT_FLOAT_EQ(particle.rotation, 0.0f);
    }
    // The fifth frame brings the age to 1 s, the full life. The particle is removed then and is
    // not shown at its finish values.
    world.run(1);
    EXPECT_TRUE(system->particles().empty());
}

// A finish size of -1 is a marker, not a size: each particle takes its own drawn start size as its
// finish size, so it does not change over its life.
TEST(ParticleEmitter, AFinishSizeOfMinusOneKeepsEachParticlesStartSize) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(with(
        steadyKeys(),
        {{"startParticleSize", real(10)}, {"startParticleSizeVariance", real(5)}, {"finishParticleSize", real(-1)}}));
    world.run(10);
    // Copied, because the emitter's own list goes on changing. After 10 frames it holds 3
    // particles.
    const std::vector<Particle> young = system->particles();
    // Frame 50 is before the first death on frame 63, so index i still means the same particle in
    // both lists.
    world.run(40);
    ASSERT_GE(young.size(), 3u);
    ASSERT_GE(system->particles().size(), young.size());
    // The sizes must differ from one another; otherwise one size shared by all particles would
    // pass the checks below as well.
    EXPECT_NE(young[0].startSize, young[1].startSize);
    for (std::size_t i = 0; i < young.size(); ++i) {
        EXPECT_FLOAT_EQ(system->particles()[i].size, young[i].startSize);
        EXPECT_FLOAT_EQ(system->particles()[i].finishSize, young[i].startSize);
    }
}

// The lowest and highest of `values`.
std::pair<double, double> extremes(const std::vector<double>& values) {
    // `values` must not be empty, since both iterators are dereferenced.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

TEST(ParticleEmitter, DrawsEachValueUniformlyWithinItsVariance) {
    ParticleWorld world;
    const Ptr<ParticleEmitter> system = world.emitter(scatteredKeys());
    // Newborns still sit where they were spawned, so collect them frame by frame.
    std::vector<double> spawnX;
    std::vector<double> spawnY;
    for (int frame = 0; frame < 60; ++frame) {
        world.run(1);
        for (const Particle& p : system->particles()) {
            // Age 0 marks the particles born in the frame just run, so each is collected once,
            // before it has moved.
            if (p.age == 0.0) {
                spawnX.push_back(p.position.x);
                spawnY.push_back(p.position.y);
            }
        }
    }
    const std::vector<Particle>& particles = system->particles();
    // 60 frames of 10 births, with no deaths in the first second. The second check shows that no
    // newborn was missed or counted twice.
    ASSERT_EQ(particles.size(), 600u);
    ASSERT_EQ(spawnX.size(), 600u);

    // Takes a plain function pointer, so the lambdas passed to it cannot capture anything. It
    // reads the live list by reference, so the world must not run again before the ranges are
    // built.
    const auto drawn = [&particles](double (*value)(const Particle&)) {
        std::vector<double> values;
        for (const Particle& p : particles) {
            values.push_back(value(p));
        }
        return values;
    };
    // Each quantity must stay inside its range and, over 600 draws, reach close to both ends.
    struct Range {
        const char* name;
        std::vector<double> values;
        double low;
        double high;
    };
    const std::vector<Range> ranges = {
        {"spawn x", spawnX, -30.0, 30.0},
        {"spawn y", spawnY, -10.0, 10.0},
        {"lifetime", drawn([](const Particle& p) { return p.lifetime; }), 1.5, 2.5},
        {"start size", drawn([](const Particle& p) { return double(p.startSize); }), 15.0, 25.0},
        {"finish size", drawn([](const Particle& p) { return double(p.finishSize); }), 2.0, 6.0},
        {"start red", drawn([](const Particle& p) { return double(p.startColor.r); }), 0.25, 0.75},
        // 1 ± 0.5 is cut to the unit interval.
        {"start alpha", drawn([](const Particle& p) { return double(p.startColor.a); }), 0.5, 1.0},
        {"finish blue", drawn([](const Particle& p) { return double(p.finishColor.b); }), 0.0, 1.0},
        {"radial", drawn([](const Particle& p) { return double(p.radialAcceleration); }), 0.0, 10.0},
        {"tangential", drawn([](const Particle& p) { return double(p.tangentialAcceleration); }), -10.0, 0.0},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        // The limits come from value ± variance, such as 2 ± 0.5 for the lifetime.
        const auto [low, high] = extremes(range.values);
        // Allows for float rounding at the limits.
        const double slack = 1e-5;
        // Five percent of the width: spawn x spans 60 points, so its lowest must be under -27 and
        // its highest over 27. With 600 uniform draws, the chance of missing such an end is 0.95
        // to the power of 600, which is practically none.
        const double margin = 0.05 * (range.high - range.low);
        EXPECT_GE(low, range.low - slack);
        EXPECT_LE(high, range.high + slack);
        EXPECT_LT(low, range.low + margin);
        EXPECT_GT(high, range.high - margin);
    }
}

// Each run has its own world and makes 450 particles with every variance in play, so a difference
// in the order of the draws would show.
TEST(ParticleEmitter, EqualSeedsGiveEqualParticles) {
    const auto runWithSeed = [](std::uint32_t seed) {
        ParticleWorld world(seed);
        const Ptr<ParticleEmitter> system = world.emitter(scatteredKeys());
        world.run(45);
        // Returns a copy, since the world and its emitter are gone when the lambda ends.
        return system->particles();
    };
    const std::vector<Particle> first = runWithSeed(42);
    const std::vector<Particle> second = runWithSeed(42);
    const std::vector<Particle> other = runWithSeed(43);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(sameParticles(first, second));
    // Without this check, an emitter that ignored the seed would pass.
    EXPECT_FALSE(sameParticles(first, other));
}

// The game's random numbers must be the same with or without particles on screen, so an emitter
// may not draw from the engine's shared generator.
TEST(ParticleEmitter, LeavesTheGamesRandomStreamAlone) {
    const auto gameDraws = [](bool withParticles) {
        ParticleWorld world(7);
        std::vector<int> draws;
        // Declared outside the branch, so that the emitter is held through the loop, and after the
        // world, so that it is released first.
        Ptr<ParticleEmitter> system;
        if (withParticles) {
            system = world.emitter(scatteredKeys());
        }
        for (int frame = 0; frame < 30; ++frame) {
            world.run(1);
            // One draw after each frame: a number taken by the emitter in any frame would shift
            // the draws that follow.
            draws.push_back(world.engine.random().uniformInt(1, 1000000));
        }
        if (withParticles) {
            // 30 frames of 10 births show that the emitter really was drawing numbers, so equal
            // streams mean something.
            EXPECT_EQ(system->particles().size(), 300u);
        }
        return draws;
    };
    EXPECT_EQ(gameDraws(true), gameDraws(false));
}

}  // namespace
}  // namespace tests
