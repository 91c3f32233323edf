#include "engine/ParticleConfig.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

// Far beyond any sensible setting; keeps every value representable as a float and an int.
constexpr double kLargestMagnitude = 1e9;
// One emitter's particles all live in memory at once.
constexpr int kMaxParticlesLimit = 1000000;

struct NumberKey {
    const char* name;
    bool required;
    // Stores the value in its field; false when the value is out of range for that field.
    bool (*store)(ParticleConfig&, double);
};

// Field setters for the table below; false means out of range. Magnitudes beyond
// kLargestMagnitude are refused before these run, so the float and int casts are safe.
bool setInt(int& field, double value, int low, int high) {
    if (value < low || value > high) {
        return false;
    }
    field = static_cast<int>(value);
    return true;
}
bool setFloat(float& field, double value) {
    field = static_cast<float>(value);
    return true;
}
bool setDouble(double& field, double value) {
    field = value;
    return true;
}
bool setNonNegative(double& field, double value) {
    field = value;
    return value >= 0.0;
}

const NumberKey kNumberKeys[] = {
    {"maxParticles", true, [](ParticleConfig& c, double v) { return setInt(c.maxParticles, v, 0, kMaxParticlesLimit); }},
    {"duration", true, [](ParticleConfig& c, double v) { return setDouble(c.duration, v); }},
    {"emissionRate", false, [](ParticleConfig& c, double v) { return setNonNegative(c.emissionRate, v); }},
    {"emitterType", false, [](ParticleConfig& c, double v) { return setInt(c.emitterType, v, 0, 1000); }},
    {"angle", false, [](ParticleConfig& c, double v) { return setFloat(c.angle, v); }},
    {"angleVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.angleVariance, v); }},
    {"speed", false, [](ParticleConfig& c, double v) { return setFloat(c.speed, v); }},
    {"speedVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.speedVariance, v); }},
    {"sourcePositionx", false, [](ParticleConfig& c, double v) { return setFloat(c.sourcePosition.x, v); }},
    {"sourcePositiony", false, [](ParticleConfig& c, double v) { return setFloat(c.sourcePosition.y, v); }},
    {"sourcePositionVariancex", false, [](ParticleConfig& c, double v) { return setFloat(c.sourcePositionVariance.x, v); }},
    {"sourcePositionVariancey", false, [](ParticleConfig& c, double v) { return setFloat(c.sourcePositionVariance.y, v); }},
    {"gravityx", false, [](ParticleConfig& c, double v) { return setFloat(c.gravity.x, v); }},
    {"gravityy", false, [](ParticleConfig& c, double v) { return setFloat(c.gravity.y, v); }},
    {"radialAcceleration", false, [](ParticleConfig& c, double v) { return setFloat(c.radialAcceleration, v); }},
    {"radialAccelVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.radialAccelVariance, v); }},
    {"tangentialAcceleration", false, [](ParticleConfig& c, double v) { return setFloat(c.tangentialAcceleration, v); }},
    {"tangentialAccelVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.tangentialAccelVariance, v); }},
    {"particleLifespan", true, [](ParticleConfig& c, double v) { return setNonNegative(c.particleLifespan, v); }},
    {"particleLifespanVariance", false, [](ParticleConfig& c, double v) { return setDouble(c.particleLifespanVariance, v); }},
    {"startParticleSize", true, [](ParticleConfig& c, double v) { return setFloat(c.startParticleSize, v); }},
    {"startParticleSizeVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.startParticleSizeVariance, v); }},
    {"finishParticleSize", false, [](ParticleConfig& c, double v) { return setFloat(c.finishParticleSize, v); }},
    {"finishParticleSizeVariance", false, [](ParticleConfig& c, double v) { return setFloat(c.finishParticleSizeVariance, v); }},
    {"startColorRed", false, [](ParticleConfig& c, double v) { return setFloat(c.startColor.r, v); }},
    {"startColorGreen", false, [](ParticleConfig& c, double v) { return setFloat(c.startColor.g, v); }},
    {"startColorBlue", false, [](ParticleConfig& c, double v) { return setFloat(c.startColor.b, v); }},
    {"startColorAlpha", false, [](ParticleConfig& c, double v) { return setFloat(c.startColor.a, v); }},
    {"startColorVarianceRed", false, [](ParticleConfig& c, double v) { return setFloat(c.startColorVariance.r, v); }},
    {"startColorVarianceGreen", false, [](ParticleConfig& c, double v) { return setFloat(c.startColorVariance.g, v); }},
    {"startColorVarianceBlue", false, [](ParticleConfig& c, double v) { return setFloat(c.startColorVariance.b, v); }},
    {"startColorVarianceAlpha", false, [](ParticleConfig& c, double v) { return setFloat(c.startColorVariance.a, v); }},
    {"finishColorRed", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColor.r, v); }},
    {"finishColorGreen", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColor.g, v); }},
    {"finishColorBlue", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColor.b, v); }},
    {"finishColorAlpha", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColor.a, v); }},
    {"finishColorVarianceRed", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColorVariance.r, v); }},
    {"finishColorVarianceGreen", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColorVariance.g, v); }},
    {"finishColorVarianceBlue", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColorVariance.b, v); }},
    {"finishColorVarianceAlpha", false, [](ParticleConfig& c, double v) { return setFloat(c.finishColorVariance.a, v); }},
    {"blendFuncSource", false, [](ParticleConfig& c, double v) { return setInt(c.blendFuncSource, v, 0, 0xFFFF); }},
    {"blendFuncDestination", false, [](ParticleConfig& c, double v) { return setInt(c.blendFuncDestination, v, 0, 0xFFFF); }},
};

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
    double value = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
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

// Each <key> of the dictionary with the element that follows it; an empty node when the key has
// no value. A repeated key keeps its last value.
std::map<std::string, pugi::xml_node, std::less<>> entriesOf(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node, std::less<>> entries;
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
    for (const NumberKey& key : kNumberKeys) {
        const auto found = entries.find(std::string_view(key.name));
        if (found == entries.end()) {
            if (key.required) {
                error = format("missing key \"%s\"", key.name);
                return std::nullopt;
            }
            continue;
        }
        if (!found->second) {
            error = format("key \"%s\" has no value", key.name);
            return std::nullopt;
        }
        const std::optional<double> value = numberOf(found->second);
        if (!value) {
            error = format("key \"%s\" is not a number", key.name);
            return std::nullopt;
        }
        if (std::abs(*value) > kLargestMagnitude || !key.store(config, *value)) {
            error = format("key \"%s\" is out of range (%g)", key.name, *value);
            return std::nullopt;
        }
    }

    if (const auto texture = entries.find(std::string_view("textureFileName")); texture != entries.end()) {
        if (!texture->second || std::string_view(texture->second.name()) != "string") {
            error = "key \"textureFileName\" is not a string";
            return std::nullopt;
        }
        config.textureFileName = texture->second.text().get();
    }

    if (!entries.contains(std::string_view("emissionRate"))) {
        if (config.particleLifespan <= 0.0) {
            error = "no emissionRate, and a particleLifespan of 0 gives none to derive";
            return std::nullopt;
        }
        config.emissionRate = config.maxParticles / config.particleLifespan;
    }
    return config;
}

}  // namespace engine
