#include "engine/ParticleConfig.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/ParticleKeys.h"

namespace engine {
namespace {

// Far beyond any sensible setting.
constexpr double kLargestMagnitude = 1e9;
// One emitter's particles all live in memory at once.
constexpr int kMaxParticlesLimit = 1000000;

// A numeric key and the field it fills. Values outside [low, high] are refused; the default
// bounds keep every value representable as a float and an int, so the casts are safe.
template <class T>
struct NumberKey {
    const char* name;
    T* (*field)(ParticleConfig&);
    bool required = false;
    double low = -kLargestMagnitude;
    double high = kLargestMagnitude;
};

// Short, to keep the tables one key a line.
using C = ParticleConfig;

const NumberKey<int> kIntKeys[] = {
    {kParticleMaxParticles, [](C& c) { return &c.maxParticles; }, true, 0, kMaxParticlesLimit},
    {kParticleEmitterType, [](C& c) { return &c.emitterType; }, false, 0, 1000},
    {kParticleBlendFuncSource, [](C& c) { return &c.blendFuncSource; }, false, 0, 0xFFFF},
    {kParticleBlendFuncDestination, [](C& c) { return &c.blendFuncDestination; }, false, 0, 0xFFFF},
};

const NumberKey<double> kDoubleKeys[] = {
    {kParticleDuration, [](C& c) { return &c.duration; }, true},
    {kParticleEmissionRate, [](C& c) { return &c.emissionRate; }, false, 0.0},
    {kParticleParticleLifespan, [](C& c) { return &c.particleLifespan; }, true, 0.0},
    {kParticleParticleLifespanVariance, [](C& c) { return &c.particleLifespanVariance; }},
};

const NumberKey<float> kFloatKeys[] = {
    {kParticleAngle, [](C& c) { return &c.angle; }},
    {kParticleAngleVariance, [](C& c) { return &c.angleVariance; }},
    {kParticleSpeed, [](C& c) { return &c.speed; }},
    {kParticleSpeedVariance, [](C& c) { return &c.speedVariance; }},
    {kParticleSourcePositionx, [](C& c) { return &c.sourcePosition.x; }},
    {kParticleSourcePositiony, [](C& c) { return &c.sourcePosition.y; }},
    {kParticleSourcePositionVariancex, [](C& c) { return &c.sourcePositionVariance.x; }},
    {kParticleSourcePositionVariancey, [](C& c) { return &c.sourcePositionVariance.y; }},
    {kParticleGravityx, [](C& c) { return &c.gravity.x; }},
    {kParticleGravityy, [](C& c) { return &c.gravity.y; }},
    {kParticleRadialAcceleration, [](C& c) { return &c.radialAcceleration; }},
    {kParticleRadialAccelVariance, [](C& c) { return &c.radialAccelVariance; }},
    {kParticleTangentialAcceleration, [](C& c) { return &c.tangentialAcceleration; }},
    {kParticleTangentialAccelVariance, [](C& c) { return &c.tangentialAccelVariance; }},
    {kParticleStartParticleSize, [](C& c) { return &c.startParticleSize; }, true},
    {kParticleStartParticleSizeVariance, [](C& c) { return &c.startParticleSizeVariance; }},
    {kParticleFinishParticleSize, [](C& c) { return &c.finishParticleSize; }},
    {kParticleFinishParticleSizeVariance, [](C& c) { return &c.finishParticleSizeVariance; }},
    {kParticleStartColor.red, [](C& c) { return &c.startColor.r; }},
    {kParticleStartColor.green, [](C& c) { return &c.startColor.g; }},
    {kParticleStartColor.blue, [](C& c) { return &c.startColor.b; }},
    {kParticleStartColor.alpha, [](C& c) { return &c.startColor.a; }},
    {kParticleStartColorVariance.red, [](C& c) { return &c.startColorVariance.r; }},
    {kParticleStartColorVariance.green, [](C& c) { return &c.startColorVariance.g; }},
    {kParticleStartColorVariance.blue, [](C& c) { return &c.startColorVariance.b; }},
    {kParticleStartColorVariance.alpha, [](C& c) { return &c.startColorVariance.a; }},
    {kParticleFinishColor.red, [](C& c) { return &c.finishColor.r; }},
    {kParticleFinishColor.green, [](C& c) { return &c.finishColor.g; }},
    {kParticleFinishColor.blue, [](C& c) { return &c.finishColor.b; }},
    {kParticleFinishColor.alpha, [](C& c) { return &c.finishColor.a; }},
    {kParticleFinishColorVariance.red, [](C& c) { return &c.finishColorVariance.r; }},
    {kParticleFinishColorVariance.green, [](C& c) { return &c.finishColorVariance.g; }},
    {kParticleFinishColorVariance.blue, [](C& c) { return &c.finishColorVariance.b; }},
    {kParticleFinishColorVariance.alpha, [](C& c) { return &c.finishColorVariance.a; }},
};

// Whether the text is a decimal number and nothing else: an optional minus, digits with an
// optional fraction (at least one digit in all), an optional exponent. No hexadecimal, no "inf"
// or "nan".
bool isDecimal(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        return at - from;
    };
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return at == text.size();
}

// A whole decimal number with optional surrounding white space, or nothing.
std::optional<double> parseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    if (!isDecimal(text)) {
        return std::nullopt;
    }
    // Checked above to be a plain decimal, which strtod reads the same in the "C" locale the
    // game runs in (floating-point from_chars is missing from some standard libraries).
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> numberOf(pugi::xml_node value) {
    const std::string_view kind = value.name();
    if (kind == "true") {
        return 1.0;
    }
    if (kind == "false") {
        return 0.0;
    }
    if (kind != "real" && kind != "integer" && kind != "string") {
        return std::nullopt;
    }
    return parseNumber(value.text().get());
}

using Entries = std::map<std::string, pugi::xml_node, std::less<>>;

// Each <key> of the dictionary with the element that follows it; an empty node when the key has
// no value. A repeated key keeps its last value.
Entries entriesOf(pugi::xml_node dict) {
    Entries entries;
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "key") {
            continue;
        }
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        if (value && std::string_view(value.name()) == "key") {
            value = pugi::xml_node();
        }
        entries[node.text().get()] = value;
    }
    return entries;
}

// Fills the fields of `keys` from `entries`; false, with the reason in `error`, on the first bad one.
template <class T, std::size_t N>
bool readNumbers(const NumberKey<T> (&keys)[N], const Entries& entries, ParticleConfig& config, std::string& error) {
    for (const NumberKey<T>& key : keys) {
        const auto found = entries.find(std::string_view(key.name));
        if (found == entries.end()) {
            if (key.required) {
                error = format("missing key \"%s\"", key.name);
                return false;
            }
            continue;
        }
        if (!found->second) {
            error = format("key \"%s\" has no value", key.name);
            return false;
        }
        const std::optional<double> value = numberOf(found->second);
        if (!value) {
            error = format("key \"%s\" is not a number", key.name);
            return false;
        }
        if (*value < key.low || *value > key.high) {
            error = format("key \"%s\" is out of range (%g)", key.name, *value);
            return false;
        }
        *key.field(config) = static_cast<T>(*value);
    }
    return true;
}

}  // namespace

std::optional<ParticleConfig> readParticleConfig(const std::string& xmlText, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        error = format("not well-formed XML (%s at byte %lld)", parsed.description(),
                       static_cast<long long>(parsed.offset));
        return std::nullopt;
    }
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top of the file";
        return std::nullopt;
    }
    const auto entries = entriesOf(dict);

    ParticleConfig config;
    if (!readNumbers(kIntKeys, entries, config, error) || !readNumbers(kDoubleKeys, entries, config, error) ||
        !readNumbers(kFloatKeys, entries, config, error)) {
        return std::nullopt;
    }

    if (const auto texture = entries.find(std::string_view(kParticleTextureFileName)); texture != entries.end()) {
        if (!texture->second || std::string_view(texture->second.name()) != "string") {
            error = "key \"textureFileName\" is not a string";
            return std::nullopt;
        }
        config.textureFileName = texture->second.text().get();
    }

    if (!entries.contains(std::string_view(kParticleEmissionRate))) {
        if (config.particleLifespan <= 0.0) {
            error = "no emissionRate, and a particleLifespan of 0 gives none to derive";
            return std::nullopt;
        }
        config.emissionRate = config.maxParticles / config.particleLifespan;
        // A tiny lifespan gives a rate no file could give: the emitter counts its emissions in
        // 64 bits, and 1e9 a second fills them only after centuries.
        if (config.emissionRate > kLargestMagnitude) {
            error = format("no emissionRate, and maxParticles / particleLifespan is out of range (%g)",
                           config.emissionRate);
            return std::nullopt;
        }
    }
    return config;
}

}  // namespace engine
