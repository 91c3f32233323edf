#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessServices.h"

namespace tests {

// Plist entries: key -> the value element exactly as it appears in the file.
using Entries = std::map<std::string, std::string>;

inline std::string real(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "<real>%.17g</real>", value);
    return text;
}

inline std::string integer(long long value) { return "<integer>" + std::to_string(value) + "</integer>"; }

inline std::string text(const std::string& value) { return "<string>" + value + "</string>"; }

inline std::string plist(const Entries& entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        xml += "  <key>" + key + "</key>" + value + "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// Only the required keys: 10 particles of size 8 living 1 s, emitting forever.
inline Entries requiredKeys() {
    return {{"maxParticles", integer(10)},
            {"duration", real(-1)},
            {"particleLifespan", real(1)},
            {"startParticleSize", real(8)}};
}

// `base` with `changes` applied; a change to the empty string removes that key.
inline Entries with(Entries base, const Entries& changes) {
    for (const auto& [key, value] : changes) {
        if (value.empty()) {
            base.erase(key);
        } else {
            base[key] = value;
        }
    }
    return base;
}

class MemoryAssets final : public engine::AssetFiles {
public:
    std::optional<std::string> read(const std::string& file) const override {
        const auto found = files.find(file);
        if (found == files.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::map<std::string, std::string> files;
};

// An engine on the headless backend over in-memory assets, running one empty scene.
struct ParticleWorld {
    explicit ParticleWorld(std::uint32_t seed = 1, float frameInterval = 1.0f / 60.0f)
        : backends(CASEBOOK_ASSETS_DIR),
          engine(servicesOver(backends, assets, seed)),
          scene(engine::Scene::create(engine)) {
        engine.setFrameInterval(frameInterval);
        engine.runFirstScene(scene);
    }

    // Stores `entries` as `file` and adds an emitter of it to the scene.
    engine::Ptr<engine::ParticleEmitter> emitter(const Entries& entries, const std::string& file = "test.plist") {
        assets.files[file] = plist(entries);
        engine::Ptr<engine::ParticleEmitter> system = engine::ParticleEmitter::create(engine, file);
        scene->addChild(system.get());
        return system;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.frame();
        }
    }

    engine::headless::CapturedLog& log() { return backends.log(); }

    MemoryAssets assets;
    engine::headless::HeadlessServices backends;
    engine::Engine engine;
    engine::Ptr<engine::Scene> scene;

private:
    static engine::Services servicesOver(engine::headless::HeadlessServices& backends, MemoryAssets& assets,
                                         std::uint32_t seed) {
        backends.useAssets(assets);
        return backends.services(seed);
    }
};

}  // namespace tests
