// Where the bytes are at the peak of a scripted game in a window: plays SCRIPT as
// `casebook --window 1024x768 --script SCRIPT` does (the same malloc settings, the window on the
// virtual clock, every frame drawn), reads the resident size after every frame, and at each new
// peak takes the split of MemorySplit.h, with the texture cache's own count beside it. Prints the
// split at the peak and the kernel's high-water mark (VmHWM), which also counts what rose and fell
// within a frame.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_AUDIODRIVER=dummy ./build/default/bench/memory_peak SCRIPT
//   [--trace] [--density N]
//
// --density 2 plays it on the pictures of twice the pixels, in the same window: what the sharper
// pictures cost beside the design-size ones.
// With --trace it also prints a line for every scene it shows: the frame, the resident size, the
// cache's texture bytes and those of the scenes on show.
//
// minimal_window --picture --split prints the same split for the least window that shows a
// picture, to set beside it.

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/GameState.h"
#include "app/SceneLayer.h"
#include "bench/BenchWindow.h"
#include "bench/MemorySplit.h"
#include "engine/Scene.h"
#include "engine/gl/Renderer.h"
#include "host/DesktopHost.h"
#include "host/HeadlessRun.h"
#include "host/Script.h"
#include "host/WindowScriptTarget.h"

namespace {

// The peak so far, with what was on at the time.
struct Peak {
    std::size_t residentKb = 0;
    bench::MemorySplit split;
    std::size_t textureBytes = 0;
    std::size_t textures = 0;
    std::size_t textureBytesOnShow = 0;
    std::int64_t frame = 0;
    std::string scene;
};

// The window's script target, sampling the resident size after every frame.
class SampledTarget final : public host::ScriptTarget {
public:
    // With `trace`, a line for every scene shown: its frame, the resident size and the cache's.
    SampledTarget(host::DesktopHost& host, bool trace) : host_(host), window_(host), trace_(trace) { sample(); }

    void frames(std::int64_t count) override {
        for (std::int64_t i = 0; i < count && !ended(); ++i) {
            window_.frames(1);
            ++frames_;
            sample();
        }
    }
    float frameInterval() const override { return window_.frameInterval(); }
    void queueTouch(engine::TouchPhase phase, engine::Point at) override { window_.queueTouch(phase, at); }
    void queueBack() override { window_.queueBack(); }
    void background() override { window_.background(); }
    void foreground() override { window_.foreground(); }
    bool screenshot(const std::string& file) override { return window_.screenshot(file); }
    bool ended() const override { return window_.ended(); }

    const Peak& peak() const { return peak_; }

private:
    void sample() {
        const std::size_t resident = bench::residentKb();
        if (trace_) {
            traceScene(resident);
        }
        if (resident <= peak_.residentKb) {
            return;
        }
        const engine::gl::TextureCache& cache = host_.renderer().textures();
        peak_ = {resident,   bench::takeMemorySplit(), cache.bytes(), cache.size(), cache.bytesOnShow(), frames_,
                 sceneName()};
    }

    void traceScene(std::size_t resident) {
        const std::string scene = sceneName();
        if (scene == tracedScene_) {
            return;
        }
        tracedScene_ = scene;
        const engine::gl::TextureCache& cache = host_.renderer().textures();
        std::printf("frame %lld\t%s\tresident %.1f MiB\ttextures %.1f MiB, %.1f MiB on show\n",
                    static_cast<long long>(frames_), scene.c_str(), static_cast<double>(resident) / 1024.0,
                    static_cast<double>(cache.bytes()) / 1048576.0,
                    static_cast<double>(cache.bytesOnShow()) / 1048576.0);
    }

    // The running scene's layer, as the game names its class; "fade" during a fade.
    std::string sceneName() const {
        const engine::Engine& engine = host_.engine();
        const engine::Scene* running = engine.runningScene();
        if (engine.fade() != nullptr) {
            return "fade";
        }
        if (running == nullptr || running->children().empty()) {
            return "-";
        }
        const engine::Node& layer = *running->children().front();
        return app::readableTypeName(typeid(layer));
    }

    host::DesktopHost& host_;
    host::WindowScriptTarget window_;
    const bool trace_;
    std::string tracedScene_;
    Peak peak_;
    std::int64_t frames_ = 0;
};

std::size_t highWaterKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    std::size_t kb = 0;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %zu kB", &kb) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kb;
}

}  // namespace

int main(int argc, char** argv) {
    bool trace = false;
    int density = 1;
    bool usable = argc >= 2;
    for (int i = 2; usable && i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (std::strcmp(argv[i], "--density") == 0 && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0)) {
            density = argv[++i][0] - '0';
        } else {
            usable = false;
        }
    }
    if (!usable) {
        std::fputs("usage: memory_peak SCRIPT [--trace] [--density 1|2]\n", stderr);
        return 2;
    }
    // As casebook's main sets them: two arenas, and a fixed mmap threshold once the first frame
    // is shown.
    mallopt(M_ARENA_MAX, 2);
    const std::optional<host::ScriptFile> script = host::readScript(argv[1]);
    if (!script) {
        return 2;
    }
    const bench::BootedDesktop desktop("memory_peak", false, [density](host::DesktopOptions& options) {
        options.firstFrameShown = [] { mallopt(M_MMAP_THRESHOLD, 64 * 1024); };
        options.pictureDensity = density;
    });
    if (desktop.host() == nullptr) {
        return 1;
    }
    host::DesktopHost& game = *desktop.host();
    SampledTarget target(game, trace);
    host::runScript(script->commands, target);
    const Peak& peak = target.peak();
    char title[160];
    std::snprintf(title, sizeof(title), "memory_peak: %s, peak after frame %lld (%s)", argv[1],
                  static_cast<long long>(peak.frame), peak.scene.c_str());
    bench::printMemorySplit(stdout, title, peak.split);
    std::printf("  of the heap, the texture cache's textures\t%8.1f MiB (%zu pictures, %.1f MiB of them on show)\n",
                static_cast<double>(peak.textureBytes) / 1048576.0, peak.textures,
                static_cast<double>(peak.textureBytesOnShow) / 1048576.0);
    std::printf("  high-water mark (VmHWM)\t%8.1f MiB\n", static_cast<double>(highWaterKb()) / 1024.0);
    // What the budget cost: pictures decoded again, frames that kept the last picture meanwhile.
    const engine::gl::TextureCache& cache = game.renderer().textures();
    std::printf("  pictures loaded %zu times (%zu on demand, %zu evicted); %zu frames kept the last picture\n",
                cache.loads(), cache.loadsOnDemand(), cache.evictions(), game.renderer().framesKeptForPictures());
    return 0;
}
