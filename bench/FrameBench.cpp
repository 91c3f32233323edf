// The cost of one engine frame: a scene of 1,000 sprites each running an action, against the
// same scene standing still.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/PngHeaderPictures.h"

namespace {

constexpr int kSprites = 1000;
constexpr const char* kPicture = "Bench.png";

// A temporary folder with one header-only 32 x 32 PNG, which is all the picture service reads.
class PictureFolder {
public:
    PictureFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "casebook-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
        const std::array<unsigned char, 24> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                                      'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 32};
        std::ofstream(path_ / kPicture, std::ios::binary)
            .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine with a 1024 x 768 view at 60 frames a second, running a scene of kSprites sprites.
struct BenchScene {
    explicit BenchScene(bool withActions) : pictures(folder.path()), engine(servicesFor(pictures)) {
        engine.createView({1024.0f, 768.0f});
        engine.setDesignSize({1024.0f, 768.0f}, engine::Fit::Exact);
        engine.setFrameInterval(1.0f / 60.0f);
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(kPicture);
            const float x = static_cast<float>(i % 40) * 25.0f;
            const float y = static_cast<float>(i / 40) * 30.0f;
            sprite->setPosition(x, y);
            scene->addChild(sprite.get(), i % 7);
            if (withActions) {
                // Steps of a day each: no step, and no sequence, ends within any benchmark run.
                namespace act = engine::act;
                constexpr double kDay = 86400.0;
                sprite->runAction(act::sequence(act::moveTo(kDay, {y, x}), act::scaleTo(kDay, 0.5f),
                                                act::rotateTo(kDay, 360.0f), act::moveTo(kDay, {x, y}),
                                                act::scaleTo(kDay, 1.0f, 2.0f), act::rotateTo(kDay, 0.0f)));
            }
        }
        engine.runFirstScene(scene);
    }

    static engine::Services servicesFor(engine::PngHeaderPictures& pictures) {
        engine::Services services;
        services.pictures = &pictures;
        return services;
    }

    PictureFolder folder;
    engine::PngHeaderPictures pictures;
    engine::Engine engine;
};

void runFrames(benchmark::State& state, bool withActions) {
    BenchScene bench(withActions);
    const std::size_t running = bench.engine.actions().runningCount();
    for (auto _ : state) {
        bench.engine.frame();
    }
    if (bench.engine.actions().runningCount() != running) {
        state.SkipWithError("an action ended during the run");
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["sprites"] = kSprites;
}

void BM_FrameOf1000SpritesEachRunningAnAction(benchmark::State& state) { runFrames(state, true); }
void BM_FrameOf1000StillSprites(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_FrameOf1000SpritesEachRunningAnAction);
BENCHMARK(BM_FrameOf1000StillSprites);

}  // namespace
