/*
 * Checks how the text of a particle property list becomes a ParticleConfig, or a refusal with a
 * reason. The tests build their input by altering a minimal valid set of keys, turn it into XML
 * and hand it to readParticleConfig, which returns an empty optional and fills an error string on
 * failure. Accepted input goes through one helper that reports that error; refused input is read
 * directly, so that the message can be searched. The cases share no state. Together they fix which
 * keys are required, what the others default to, which number spellings count and when the
 * emission rate is computed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ParticleConfig.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace tests {
namespace {

using engine::ParticleConfig;
using engine::readParticleConfig;

// Uses EXPECT rather than ASSERT because GoogleTest's fatal checks work only in functions
// returning void. After a failure the caller gets a default config and goes on, so its own checks
// may fail as well; the message with the reader's error is the one to look at first.
ParticleConfig readOrFail(const std::string& xml) {
    std::string error;
    const std::optional<ParticleConfig> config = readParticleConfig(xml, error);
    EXPECT_TRUE(config.has_value()) << error;
    return config.value_or(ParticleConfig{});
}

// Compares channel by channel, so a failure names the channel. The line reported is the one in
// here, not the caller's.
void expectColor(engine::Rgba actual, engine::Rgba expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Every key has a value of its own, so two keys read into each other's fields would show up.
TEST(ParticleConfig, ReadsEveryKey) {
    const Entries entries = {
        {"maxParticles", integer(250)},
        {"angle", real(90)},
        {"angleVariance", real(15)},
        {"duration", real(2.5)},
        {"blendFuncSource", integer(770)},
        {"blendFuncDestination", integer(1)},
        {"startColorRed", real(0.1)},
        {"startColorGreen", real(0.2)},
        {"startColorBlue", real(0.3)},
        {"startColorAlpha", real(0.4)},
        {"startColorVarianceRed", real(0.01)},
        {"startColorVarianceGreen", real(0.02)},
        {"startColorVarianceBlue", real(0.03)},
        {"startColorVarianceAlpha", real(0.04)},
        {"finishColorRed", real(0.5)},
        {"finishColorGreen", real(0.6)},
        {"finishColorBlue", real(0.7)},
        {"finishColorAlpha", real(0.8)},
        {"finishColorVarianceRed", real(0.05)},
        {"finishColorVarianceGreen", real(0.06)},
        {"finishColorVarianceBlue", real(0.07)},
        {"finishColorVarianceAlpha", real(0.08)},
        {"startParticleSize", real(32)},
        {"startParticleSizeVariance", real(4)},
        {"finishParticleSize", real(12)},
        {"finishParticleSizeVariance", real(2)},
        {"sourcePositionx", real(160)},
        {"sourcePositiony", real(240)},
        {"sourcePositionVariancex", real(7)},
        {"sourcePositionVariancey", real(9)},
        {"emitterType", integer(0)},
        {"gravityx", real(-3)},
        {"gravityy", real(-98)},
        {"speed", real(120)},
        {"speedVariance", real(20)},
        {"radialAcceleration", real(-11)},
        {"radialAccelVariance", real(3)},
        {"tangentialAcceleration", real(13)},
        {"tangentialAccelVariance", real(5)},
        {"particleLifespan", real(1.5)},
        {"particleLifespanVariance", real(0.25)},
        {"emissionRate", real(80)},
        {"textureFileName", text("spark.png")},
    };
    // The entries go in as XML text, so number parsing is covered along with the key names.
    const ParticleConfig c = readOrFail(plist(entries));

    EXPECT_EQ(c.maxParticles, 250);
    EXPECT_FLOAT_EQ(c.angle, 90.0f);
    EXPECT_FLOAT_EQ(c.angleVariance, 15.0f);
    // Times and rates are held to double precision, the other fractional values to float.
    EXPECT_DOUBLE_EQ(c.duration, 2.5);
    EXPECT_EQ(c.blendFuncSource, 770);
    EXPECT_EQ(c.blendFuncDestination, 1);
    expectColor(c.startColor, {0.1f, 0.2f, 0.3f, 0.4f});
    expectColor(c.startColorVariance, {0.01f, 0.02f, 0.03f, 0.04f});
    expectColor(c.finishColor, {0.5f, 0.6f, 0.7f, 0.8f});
    expectColor(c.finishColorVariance, {0.05f, 0.06f, 0.07f, 0.08f});
    EXPECT_FLOAT_EQ(c.startParticleSize, 32.0f);
    EXPECT_FLOAT_EQ(c.startParticleSizeVariance, 4.0f);
    EXPECT_FLOAT_EQ(c.finishParticleSize, 12.0f);
    EXPECT_FLOAT_EQ(c.finishParticleSizeVariance, 2.0f);
    EXPECT_EQ(c.sourcePosition, (engine::Point{160.0f, 240.0f}));
    EXPECT_EQ(c.sourcePositionVariance, (engine::Point{7.0f, 9.0f}));
    EXPECT_EQ(c.emitterType, ParticleConfig::kGravityEmitter);
    EXPECT_EQ(c.gravity, (engine::Point{-3.0f, -98.0f}));
    EXPECT_FLOAT_EQ(c.speed, 120.0f);
    EXPECT_FLOAT_EQ(c.speedVariance, 20.0f);
    EXPECT_FLOAT_EQ(c.radialAcceleration, -11.0f);
    EXPECT_FLOAT_EQ(c.radialAccelVariance, 3.0f);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration, 13.0f);
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 5.0f);
    EXPECT_DOUBLE_EQ(c.particleLifespan, 1.5);
    EXPECT_DOUBLE_EQ(c.particleLifespanVariance, 0.25);
    // The given rate is kept as it is; derived from cap and lifespan it would have been 250 / 1.5,
    // about 166.7.
    EXPECT_DOUBLE_EQ(c.emissionRate, 80.0);
    EXPECT_EQ(c.textureFileName, "spark.png");
}

// Reads only the required keys, so every other field checked here shows its default.
TEST(ParticleConfig, OptionalKeysFallBackToDefaults) {
    const ParticleConfig c = readOrFail(plist(requiredKeys()));

    EXPECT_EQ(c.maxParticles, 10);
    EXPECT_DOUBLE_EQ(c.duration, ParticleConfig::kForever);
    EXPECT_DOUBLE_EQ(c.particleLifespan, 1.0);
    EXPECT_FLOAT_EQ(c.startParticleSize, 8.0f);
    // The default is a marker and not a size: particles then keep the size they started with.
    EXPECT_FLOAT_EQ(c.finishParticleSize, ParticleConfig::kKeepStartSize);
    EXPECT_EQ(c.emitterType, ParticleConfig::kGravityEmitter);
    EXPECT_EQ(c.blendFuncSource, 1);
    EXPECT_EQ(c.blendFuncDestination, 771);
    expectColor(c.startColor, {1.0f, 1.0f, 1.0f, 1.0f});
    expectColor(c.finishColor, {1.0f, 1.0f, 1.0f, 1.0f});
    expectColor(c.startColorVariance, {0.0f, 0.0f, 0.0f, 0.0f});
    expectColor(c.finishColorVariance, {0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.gravity, (engine::Point{}));
    EXPECT_EQ(c.sourcePosition, (engine::Point{}));
    EXPECT_FLOAT_EQ(c.speed, 0.0f);
    EXPECT_FLOAT_EQ(c.angleVariance, 0.0f);
    EXPECT_DOUBLE_EQ(c.particleLifespanVariance, 0.0);
    EXPECT_TRUE(c.textureFileName.empty());
}

// Without a given rate the reader uses maxParticles / particleLifespan, which keeps the number
// alive near the cap: 50 particles over 2 s give 25 a second.
TEST(ParticleConfig, EmissionRateIsGivenOrDerivedFromCapAndLifespan) {
    struct Case {
        const char* name;
        Entries changes;
        double rate;
    };
    // What counts is whether the key is present, not its value: a given 0 stays 0 and is not
    // replaced by a derived rate. A lifespan of 0 is accepted when a rate is given, since nothing
    // has to be divided by it.
    const std::vector<Case> cases = {
        {"derived 10 / 1 s", {}, 10.0},
        {"derived 50 / 2 s", {{"maxParticles", integer(50)}, {"particleLifespan", real(2)}}, 25.0},
        {"derived 10 / 0.4 s", {{"particleLifespan", real(0.4)}}, 25.0},
        {"given wins", {{"maxParticles", integer(50)}, {"particleLifespan", real(2)}, {"emissionRate", real(7)}}, 7.0},
        {"given zero", {{"emissionRate", real(0)}}, 0.0},
        {"given with lifespan 0", {{"particleLifespan", real(0)}, {"emissionRate", real(3)}}, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(readOrFail(plist(with(requiredKeys(), c.changes))).emissionRate, c.rate);
    }
}

// A number may come as a real, an integer, a string or a boolean, with true as 1 and false as 0.
TEST(ParticleConfig, AcceptsEveryValueKindForNumbers) {
    struct Case {
        std::string element;
        float angle;
    };
    // Blanks around the number, a leading plus and a missing digit on one side of the point are
    // accepted. Trailing letters, a second sign or a point alone are not, as the refusal table
    // below shows.
    const std::vector<Case> cases = {
        {"<real>12.5</real>", 12.5f},
        {"<real>-1e1</real>", -10.0f},
        {"<integer>12</integer>", 12.0f},
        {"<string>12.5</string>", 12.5f},
        {"<string> +3 </string>", 3.0f},
        {"<real>.5</real>", 0.5f},
        {"<real>5.</real>", 5.0f},
        {"<real>2.5E-1</real>", 0.25f},
        {"<true/>", 1.0f},
        {"<false/>", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_FLOAT_EQ(readOrFail(plist(with(requiredKeys(), {{"angle", c.element}}))).angle, c.angle);
    }
}

// Files may carry keys the engine has no use for, so neither their names nor the kind of their
// values may cause a refusal.
TEST(ParticleConfig, IgnoresUnknownKeysWhateverTheirValue) {
    // The nested dictionary and the array must be skipped as a whole. A reader that searched all
    // keys at any depth would take 77 as the angle.
    const Entries changes = {
        {"rotationStart", real(45)},
        {"textureImageData", text("H4sIAAAAAAAAA2NgYGBgAAAAAP//")},
        {"configName", text("sparks")},
        {"extras", "<dict><key>angle</key><real>77</real></dict>"},
        {"list", "<array><real>1</real><real>2</real></array>"},
    };
    const ParticleConfig c = readOrFail(plist(with(requiredKeys(), changes)));
    // The nested dictionary's "angle" is not the emitter's.
    EXPECT_FLOAT_EQ(c.angle, 0.0f);
    // Shows that the known keys are still read when unknown ones stand in the same dictionary.
    EXPECT_EQ(c.maxParticles, 10);
}

TEST(ParticleConfig, RepeatedKeyKeepsItsLastValue) {
    std::string xml = plist(requiredKeys());
    // Spliced in as text, so that the file really holds the key twice.
    xml.insert(xml.find("</dict>"), "<key>angle</key><real>1</real><key>angle</key><real>2</real>");
    EXPECT_FLOAT_EQ(readOrFail(xml).angle, 2.0f);
}

// Each refusal must return nothing and name its cause. The reason is a part of the message, so the
// wording around it may change freely.
TEST(ParticleConfig, RefusesBadFilesWithAReason) {
    struct Case {
        const char* name;
        std::string xml;
        std::string reason;
    };
    const auto changed = [](const Entries& changes) { return plist(with(requiredKeys(), changes)); };
    std::string keyWithoutValue = plist(requiredKeys());
    // Leaves two key elements in a row. The reader must blame the first of them and not take the
    // next key for its value.
    keyWithoutValue.insert(keyWithoutValue.find("<key>duration"), "<key>angle</key>");
    // Syntax, magnitude and derivation fail with different messages. 1e400 does not fit a double
    // and is not a number, while 1e20 does fit but is out of range. In the last row both keys are
    // acceptable alone, yet 1000 / 1e-300 = 1e303 is too large a rate, so the derived value needs
    // its own range check.
    const std::vector<Case> cases = {
        {"empty text", "", "XML"},
        {"unclosed elements", "<plist version=\"1.0\"><dict><key>maxParticles</key><real>3</real>", "XML"},
        {"mismatched tags", "<plist><dict></plist></dict>", "XML"},
        {"another root", "<html><dict/></html>", "<plist><dict>"},
        {"plist without a dictionary", "<plist><array/></plist>", "<plist><dict>"},
        {"no maxParticles", changed({{"maxParticles", ""}}), "missing key \"maxParticles\""},
        {"no duration", changed({{"duration", ""}}), "missing key \"duration\""},
        {"no particleLifespan", changed({{"particleLifespan", ""}}), "missing key \"particleLifespan\""},
        {"no startParticleSize", changed({{"startParticleSize", ""}}), "missing key \"startParticleSize\""},
        {"key without value", keyWithoutValue, "\"angle\" has no value"},
        {"words for a number", changed({{"angle", text("steep")}}), "\"angle\" is not a number"},
        {"number with trailing junk", changed({{"speed", text("12px")}}), "\"speed\" is not a number"},
        {"empty number", changed({{"speed", "<real></real>"}}), "\"speed\" is not a number"},
        {"not a finite number", changed({{"speed", "<real>nan</real>"}}), "\"speed\" is not a number"},
        {"infinite number", changed({{"gravityy", "<real>inf</real>"}}), "\"gravityy\" is not a number"},
        {"too large to hold", changed({{"speed", "<real>1e400</real>"}}), "\"speed\" is not a number"},
        {"hexadecimal", changed({{"speed", "<real>0x10</real>"}}), "\"speed\" is not a number"},
        {"exponent without digits", changed({{"speed", "<real>1e</real>"}}), "\"speed\" is not a number"},
        {"two signs", changed({{"speed", "<real>--1</real>"}}), "\"speed\" is not a number"},
        {"a point alone", changed({{"speed", "<real>.</real>"}}), "\"speed\" is not a number"},
        {"a date for a number", changed({{"angle", "<date>2024-01-01T00:00:00Z</date>"}}), "\"angle\" is not a number"},
        {"negative cap", changed({{"maxParticles", integer(-1)}}), "\"maxParticles\" is out of range"},
        {"huge cap", changed({{"maxParticles", integer(20000000)}}), "\"maxParticles\" is out of range"},
        {"negative lifespan", changed({{"particleLifespan", real(-1)}}), "\"particleLifespan\" is out of range"},
        {"negative rate", changed({{"emissionRate", real(-5)}}), "\"emissionRate\" is out of range"},
        {"absurd magnitude", changed({{"speed", real(1e20)}}), "\"speed\" is out of range"},
        {"texture name not a string", changed({{"textureFileName", real(3)}}), "\"textureFileName\" is not a string"},
        {"no rate to derive", changed({{"particleLifespan", real(0)}}), "emissionRate"},
        {"derived rate out of range", changed({{"maxParticles", integer(1000)}, {"particleLifespan", real(1e-300)}}),
         "maxParticles / particleLifespan is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(readParticleConfig(c.xml, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    }
}

}  // namespace
}  // namespace tests
