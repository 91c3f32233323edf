// The cost of one engine frame: a scene of 1,000 sprites each running an action, against the
// same scene standing still.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessServices.h"
#include "tests/support/HeaderOnlyPictures.h"

namespace {

constexpr int kSprites = 1000;
constexpr const char* kPicture = "Bench.png";

// An engine with a 1024 x 768 view at 60 frames a second, running a scene of kSprites sprites.
struct BenchScene {
    explicit BenchScene(bool withActions) : backends(folder.path()), engine(backends.services()) {
        engine.createView({1024.0f, 768.0f});
        engine.setDesignSize({1024.0f, 768.0f}, engine::Fit::Exact);
        engine.setFrameInterval(1.0f / 60.0f);
        engine::Ptr<engine::Scene> scene = engine::Scene::create(engine);
        for (int i = 0; i < kSprites; ++i) {
            engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kPicture);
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

    tests::PictureFolder folder{{kPicture, {32.0f, 32.0f}}};
    engine::headless::HeadlessServices backends;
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
