// The desktop host drawing the game's scenes in an offscreen window (SDL's offscreen driver,
// Mesa's software GL, no vsync): the cost of one whole frame of each scene, and of a scene
// change (build and first frame).
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/default/bench/desktop_bench
//       --benchmark_repetitions=9 --benchmark_report_aggregates_only=true   (one command line)
//
// Each frame is finished here before the next one starts (the host itself keeps one frame in
// flight), so the software renderer's deferred work is counted in the frame that caused it.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/GameState.h"
#include "bench/BenchWindow.h"
#include "host/DesktopHost.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/TempFolder.h"

namespace {

class Desktop {
public:
    static Desktop& get() {
        static Desktop desktop;
        return desktop;
    }
    host::DesktopHost& host() { return *host_; }
    bool ok() const { return ok_; }

    // One frame as the real-time loop runs it when something moved: step, draw, present.
    void frame() {
        host_->step();
        host_->draw(true);
        glFinish();
    }

private:
    Desktop() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        app::restoreStartValues();
        host_ = std::make_unique<host::DesktopHost>(bench::windowOptions(data_.path(), quiet_, false));
        std::string error;
        ok_ = host_->boot(error);
    }

    tests::TempFolder data_;
    bench::QuietLog quiet_;
    std::unique_ptr<host::DesktopHost> host_;
    bool ok_ = false;
};

using SceneMaker = engine::Ptr<engine::Scene> (*)(engine::Engine& engine);

void show(Desktop& desktop, SceneMaker make) {
    engine::Engine& engine = desktop.host().engine();
    engine.replaceScene(make(engine));
    desktop.frame();
}

// A whole frame (engine step, draw, present) of a scene that keeps running.
void frameOf(benchmark::State& state, SceneMaker make) {
    Desktop& desktop = Desktop::get();
    if (!desktop.ok()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    WhichLevel = 1;
    show(desktop, make);
    for (int i = 0; i < 20; ++i) {
        desktop.frame();
    }
    std::uint64_t shown = desktop.host().engine().sceneChanges();
    for (auto _ : state) {
        desktop.frame();
        // The splash gives way to the menu after half a second: show it again, untimed.
        if (desktop.host().engine().sceneChanges() != shown) {
            state.PauseTiming();
            show(desktop, make);
            shown = desktop.host().engine().sceneChanges();
            state.ResumeTiming();
        }
    }
    state.counters["quads"] = static_cast<double>(desktop.host().renderer().quads());
    state.counters["batches"] = static_cast<double>(desktop.host().renderer().batches().size());
}

// A scene change to `make`'s scene: build, first engine frame, first picture. Warm: the scene
// before was one of the same kind, so its pictures are in the texture cache. Cold: the scene
// before was `from`, whose pictures are other ones, so every picture is decoded and uploaded.
void changeTo(benchmark::State& state, SceneMaker make, SceneMaker from) {
    Desktop& desktop = Desktop::get();
    if (!desktop.ok()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    WhichLevel = 1;
    show(desktop, make);
    for (auto _ : state) {
        if (from != nullptr) {
            state.PauseTiming();
            show(desktop, from);
            state.ResumeTiming();
        }
        show(desktop, make);
    }
}

engine::Ptr<engine::Scene> splash(engine::Engine& engine) { return scenes::SplashScreen::createScene(engine); }
engine::Ptr<engine::Scene> menu(engine::Engine& engine) { return scenes::MainScreen::createScene(engine); }
engine::Ptr<engine::Scene> levelMap(engine::Engine& engine) { return scenes::LevelScreen::createScene(engine); }
engine::Ptr<engine::Scene> search(engine::Engine& engine) { return scenes::PlayArea::createScene(engine); }
engine::Ptr<engine::Scene> evidence(engine::Engine& engine) { return scenes::PuzzleView::createScene(engine); }

BENCHMARK_CAPTURE(frameOf, splash, &splash)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameOf, menu, &menu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameOf, levelMap, &levelMap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameOf, search, &search)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameOf, evidence, &evidence)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(changeTo, splashWarm, &splash, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, menuWarm, &menu, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, levelMapWarm, &levelMap, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, searchWarm, &search, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, evidenceWarm, &evidence, nullptr)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(changeTo, menuFromSplash, &menu, &splash)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, levelMapFromMenu, &levelMap, &menu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, searchFromLevelMap, &search, &levelMap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeTo, evidenceFromSearch, &evidence, &search)->Unit(benchmark::kMillisecond);

}  // namespace
