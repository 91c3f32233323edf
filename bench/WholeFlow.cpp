// The whole flow of play in a window, frame by frame, to see where it hitches: launch, splash,
// menu, level map, case 1 (its search, its ten finds, its evidence with the puzzle), back to the
// map, case 1 again, case 2, and home to the menu through the map's fade. Every turn runs one
// engine frame on the virtual clock and draws it, as a scripted window run does; the touches and
// the seed are fixed, so every run plays exactly the same frames.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/default/bench/whole_flow [RUNS [whole]]
//
// The window keeps its picture across swaps, so frames draw only what changed; with `whole`
// every frame is drawn whole, as in a window that does not.
//
// Each run is a process of its own (a fresh heap, driver and texture cache, as a player's first
// visit finds them); the table gives the median over the runs (default 5) of each figure, with
// the lowest and highest run beside it. A frame is the host's step, draw and present of one
// turn as the frame log times them (FrameTimer), the present including a glFinish made here,
// after the host's draw, so that each frame's rendering is counted in that frame whether or not
// the host waits for it itself.
//
// A scene change's figure is its worst frame from the input that starts it (for the splash's
// timed change, from the first frame after launch) until the next input, printed with the turn
// it came in (0: the input's own turn; the runs' most common) and its step, draw and present
// (medians); the launch's is the first picture. A scene's steady frames are the frames that show
// it from a quarter of a second after it took effect on, its in-scene touches included; the
// fade's frames belong to no scene.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/SceneLayer.h"
#include "bench/BenchWindow.h"
#include "engine/Scene.h"
#include "engine/headless/VirtualClock.h"
#include "host/DesktopHost.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/search/SearchLayout.h"
#include "tests/support/TempFolder.h"

namespace {

// Frames of a scene this close to its start are part of its change, not of its steady state.
constexpr double kSettleSeconds = 0.25;
constexpr int kDefaultRuns = 5;

// What one turn showed and cost.
struct Turn {
    int step = 0;  // the flow step it belongs to
    host::TurnTimes times;
    double frameMs = 0.0;      // step + draw + present
    std::string scene;         // the running scene's layer class, "fade" during a fade
    double sinceChange = 0.0;  // engine seconds since the last scene change took effect
};

// Set for the runs when every frame is to be drawn whole.
constexpr const char* kWholeFramesVariable = "CASEBOOK_WHOLE_FLOW_WHOLE_FRAMES";

// One stretch of the flow: from its first input (or its start, with none) to the next step's.
struct Step {
    std::string change;  // the scene change it starts, or empty for play inside a scene
    std::string expect;  // the scene that must show at its end
};

// The game in an offscreen window, played turn by turn.
class Flow {
public:
    explicit Flow(const std::filesystem::path& data) {
        app::restoreStartValues();
        host_ = std::make_unique<host::DesktopHost>(bench::windowOptions(data, quiet_, false));
    }

    bool boot(std::string& error) {
        // `whole_flow RUNS whole` draws every frame whole, as a window that does not keep its
        // picture across swaps must.
        host_->setPartialRedraw(std::getenv(kWholeFramesVariable) == nullptr);
        return host_->boot(error);
    }

    // A new stretch of the flow begins with the next turn.
    void begin(const std::string& change, const std::string& expect) {
        check();
        steps_.push_back({change, expect});
    }
    // The stretch just played must end in its scene, or the flow went astray.
    void check() {
        if (!steps_.empty() && scene() != steps_.back().expect) {
            std::fprintf(stderr, "whole_flow: step %zu (%s) ends in %s, not %s\n", steps_.size() - 1,
                         steps_.back().change.c_str(), scene().c_str(), steps_.back().expect.c_str());
            std::exit(1);
        }
    }

    // The first picture, as the host shows it at launch: no engine frame before it.
    void firstFrame() { turn(0); }
    void wait(double seconds) {
        const auto count = engine::headless::VirtualClock::framesIn(seconds, host_->engine().frameInterval());
        for (std::int64_t i = 0; i < count; ++i) {
            turn(1);
        }
    }
    void tap(app::DesignPoint at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
        turn(1);
    }
    void drag(app::DesignPoint from, app::DesignPoint to, double seconds) {
        touch(engine::TouchPhase::Began, from);
        turn(1);
        const auto count = std::max<std::int64_t>(
            1, engine::headless::VirtualClock::framesIn(seconds, host_->engine().frameInterval()));
        for (std::int64_t i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            touch(engine::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            turn(1);
        }
        touch(engine::TouchPhase::Ended, to);
        turn(1);
    }

    const std::vector<Turn>& turns() const { return turns_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    void touch(engine::TouchPhase phase, app::DesignPoint at) { host_->engine().queueTouch(phase, 0, {at.x, at.y}); }

    void turn(std::int64_t frames) {
        host::DesktopHost& host = *host_;
        host.beginTurn();
        host.pumpEvents(false);
        host.step(frames);
        host.draw(true);
        // The frame is done when GL has drawn it, whatever the host waits for itself.
        const host::FrameTimer::Phase before = host.frameTimer().enter(host::FrameTimer::Phase::Present);
        glFinish();
        host.frameTimer().enter(before);
        const auto times = host.endTurn();
        if (!times) {
            std::fprintf(stderr, "whole_flow: a forced draw did not present\n");
            std::exit(1);
        }
        const engine::Engine& engine = host.engine();
        if (engine.sceneChanges() != changesSeen_) {
            changesSeen_ = engine.sceneChanges();
            changedAt_ = engine.time();
        }
        turns_.push_back({static_cast<int>(steps_.size()) - 1, *times, times->stepMs + times->drawMs + times->presentMs,
                          scene(), engine.time() - changedAt_});
    }

    std::string scene() const {
        const engine::Engine& engine = host_->engine();
        if (engine.fade() != nullptr) {
            return "fade";
        }
        const engine::Scene* running = engine.runningScene();
        if (running == nullptr || running->children().empty()) {
            return "-";
        }
        const engine::Node& layer = *running->children().front();
        std::string name = app::readableTypeName(typeid(layer));
        if (name.starts_with("scenes::")) {
            name.erase(0, std::strlen("scenes::"));
        }
        return name;
    }

    bench::QuietLog quiet_;
    std::unique_ptr<host::DesktopHost> host_;
    std::vector<Turn> turns_;
    std::vector<Step> steps_;
    std::uint64_t changesSeen_ = 0;
    double changedAt_ = 0.0;
};

app::DesignPoint regionOf(int level) {
    return scenes::levelmap::regionPosition(scenes::levelmap::regionOfLevel(level));
}
app::DesignPoint slotOf(int level) { return scenes::levelmap::slotPosition(scenes::levelmap::slotOfLevel(level)); }

constexpr app::DesignPoint kMenuPlay{317.0f, 267.0f};
constexpr app::DesignPoint kHome{79.5f, 703.0f};
constexpr app::DesignPoint kHint{512.0f, 384.0f};
constexpr app::DesignPoint kResultMenu{355.5f, 300.0f};

// A case from the level map (showing the case's region) back to the level map.
void playCase(Flow& flow, int level, const std::string& visit) {
    flow.begin("LevelScreen > PlayArea, " + visit, "PlayArea");
    flow.tap(slotOf(level));
    flow.wait(1.1);
    for (int i = 1; i <= scenes::search::kObjectsPerCase; ++i) {
        if (i < scenes::search::kObjectsPerCase) {
            flow.begin("", "PlayArea");
            flow.tap(scenes::search::objectPosition(level, i));
            flow.wait(0.8);
        } else {
            // The tenth find leads to the evidence after the find lock and a pause.
            flow.begin("PlayArea > PuzzleView, " + visit, "PuzzleView");
            flow.tap(scenes::search::objectPosition(level, i));
            flow.wait(0.8 + 2.0 + 1.0);
        }
    }
    // The hint, the right suspect (odd cases the second), every piece onto its place, the result.
    flow.begin("", "PuzzleView");
    flow.tap(kHint);
    flow.wait(0.5);
    flow.tap(level % 2 == 0 ? app::DesignPoint{237.0f, 415.0f} : app::DesignPoint{781.0f, 415.0f});
    flow.wait(0.5);
    if (const auto* puzzle = scenes::evidence::puzzleOf(level)) {
        for (int i = 1; i <= puzzle->pieces; ++i) {
            flow.drag(scenes::evidence::pieceStart(i), puzzle->targets[static_cast<std::size_t>(i - 1)], 0.4);
        }
    }
    flow.wait(2.0 + 1.0);
    flow.begin("PuzzleView > LevelScreen, " + visit, "LevelScreen");
    flow.tap(kResultMenu);
    flow.wait(1.0);
}

// Plays the flow once and prints its figures, one per line, tab-separated: `change NAME` with its
// worst frame, the turn it came in (0: the input's own) and that frame's step, draw and present;
// and `scene NAME` with the median and worst of its steady frames and how many there were.
int playOnce() {
    tests::TempFolder data;
    Flow flow(data.path());
    std::string error;
    if (!flow.boot(error)) {
        std::fprintf(stderr, "whole_flow: %s\n", error.c_str());
        return 1;
    }
    flow.begin("launch > SplashScreen", "SplashScreen");
    flow.firstFrame();
    flow.begin("SplashScreen > MainScreen", "MainScreen");
    flow.wait(0.6);
    flow.begin("MainScreen > LevelScreen", "LevelScreen");
    flow.tap(kMenuPlay);
    flow.wait(1.0);
    flow.begin("", "LevelScreen");
    flow.tap(regionOf(1));
    flow.wait(0.5);
    playCase(flow, 1, "case 1");
    playCase(flow, 1, "case 1 again");
    playCase(flow, 2, "case 2");
    // Home twice: the region view back to the map view, then the map fades to the menu.
    flow.begin("", "LevelScreen");
    flow.tap(kHome);
    flow.wait(0.5);
    flow.begin("LevelScreen > MainScreen (fade)", "MainScreen");
    flow.tap(kHome);
    flow.wait(2.0);
    flow.check();

    const std::vector<Turn>& turns = flow.turns();
    const std::vector<Step>& steps = flow.steps();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].change.empty()) {
            continue;
        }
        const Turn* worst = nullptr;
        int at = 0;
        int index = 0;
        for (const Turn& turn : turns) {
            if (turn.step == static_cast<int>(s)) {
                if (worst == nullptr || turn.frameMs > worst->frameMs) {
                    worst = &turn;
                    at = index;
                }
                ++index;
            }
        }
        if (worst == nullptr) {
            continue;
        }
        std::printf("change %s\t%.3f\t%d\t%.3f\t%.3f\t%.3f\n", steps[s].change.c_str(), worst->frameMs, at,
                    worst->times.stepMs, worst->times.drawMs, worst->times.presentMs);
    }
    std::map<std::string, std::vector<double>> steady;
    std::vector<std::string> order;
    for (const Turn& turn : turns) {
        if (turn.scene == "fade" || turn.scene == "-" || turn.sinceChange < kSettleSeconds) {
            continue;
        }
        if (!steady.contains(turn.scene)) {
            order.push_back(turn.scene);
        }
        steady[turn.scene].push_back(turn.frameMs);
    }
    for (const std::string& scene : order) {
        std::vector<double>& frames = steady[scene];
        std::sort(frames.begin(), frames.end());
        std::printf("scene %s\t%.3f\t%.3f\t%zu\n", scene.c_str(), frames[frames.size() / 2], frames.back(),
                    frames.size());
    }
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One figure over the runs: median, lowest, highest.
std::string spread(const std::vector<double>& values) {
    char text[64];
    std::snprintf(text, sizeof(text), "%7.2f  (%.2f-%.2f)", median(values),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return text;
}

// Every run's figures, by scene change and by scene, each in the order the runs first named it.
struct Figures {
    struct Change {
        std::vector<double> worst, step, draw, present;
        std::map<int, int> turns;  // turn of the worst frame: how many runs
    };
    struct Scene {
        std::vector<double> median, worst;
        std::size_t frames = 0;
    };
    std::vector<std::string> changeOrder, sceneOrder;
    std::map<std::string, Change> changes;
    std::map<std::string, Scene> scenes;

    // One line of a run's output (see playOnce); lines it cannot read are passed over.
    void read(const std::string& text) {
        const auto firstTab = text.find('\t');
        if (firstTab == std::string::npos) {
            return;
        }
        if (text.starts_with("change ")) {
            readChange(text.substr(7, firstTab - 7), text.c_str() + firstTab + 1);
        } else if (text.starts_with("scene ")) {
            readScene(text.substr(6, firstTab - 6), text.c_str() + firstTab + 1);
        }
    }

private:
    void readChange(const std::string& name, const char* fields) {
        if (!changes.contains(name)) {
            changeOrder.push_back(name);
        }
        double worst = 0.0, step = 0.0, draw = 0.0, present = 0.0;
        int at = 0;
        if (std::sscanf(fields, "%lf\t%d\t%lf\t%lf\t%lf", &worst, &at, &step, &draw, &present) != 5) {
            return;
        }
        Change& change = changes[name];
        change.worst.push_back(worst);
        change.step.push_back(step);
        change.draw.push_back(draw);
        change.present.push_back(present);
        ++change.turns[at];
    }

    void readScene(const std::string& name, const char* fields) {
        double med = 0.0, worst = 0.0;
        std::size_t frames = 0;
        if (std::sscanf(fields, "%lf\t%lf\t%zu", &med, &worst, &frames) != 3) {
            return;
        }
        if (!scenes.contains(name)) {
            sceneOrder.push_back(name);
        }
        Scene& scene = scenes[name];
        scene.median.push_back(med);
        scene.worst.push_back(worst);
        scene.frames = frames;
    }
};

// Runs the flow `runs` times, each in a process of its own (this program with --once), and
// gathers their figures; false, after a line on standard error, when a run fails.
bool playRuns(int runs, Figures& figures) {
    // The shell that popen starts would be /proc/self/exe to itself.
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    for (int run = 0; run < runs; ++run) {
        const std::string command = "'" + self.string() + "' --once";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            std::perror("whole_flow: popen");
            return false;
        }
        char line[512];
        while (std::fgets(line, sizeof(line), pipe) != nullptr) {
            figures.read(line);
        }
        const int status = ::pclose(pipe);
        if (status != 0) {
            std::fprintf(stderr, "whole_flow: run %d failed (status %d)\n", run + 1, status);
            return false;
        }
    }
    return true;
}

// The turn most runs had their worst frame in, counted from the input's own turn (0); the
// earliest of equals.
int commonestTurn(const std::map<int, int>& turns) {
    auto commonest = turns.begin();
    for (auto it = turns.begin(); it != turns.end(); ++it) {
        if (it->second > commonest->second) {
            commonest = it;
        }
    }
    return commonest->first;
}

void printChanges(const Figures& figures) {
    std::printf("%-40s %-22s %5s   %s\n", "scene change", "worst frame", "turn", "step / draw / present of it");
    for (const std::string& name : figures.changeOrder) {
        const Figures::Change& change = figures.changes.at(name);
        std::printf("%-40s %-22s %5d   %.2f / %.2f / %.2f\n", name.c_str(), spread(change.worst).c_str(),
                    commonestTurn(change.turns), median(change.step), median(change.draw), median(change.present));
    }
}

void printScenes(const Figures& figures) {
    std::printf("\n%-16s %-24s %-24s %s\n", "scene", "steady median", "steady worst", "frames");
    for (const std::string& name : figures.sceneOrder) {
        const Figures::Scene& scene = figures.scenes.at(name);
        std::printf("%-16s %-24s %-24s %zu\n", name.c_str(), spread(scene.median).c_str(), spread(scene.worst).c_str(),
                    scene.frames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        return playOnce();
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const bool whole = argc > 2 && std::strcmp(argv[2], "whole") == 0;
    if (whole) {
        ::setenv(kWholeFramesVariable, "1", 1);  // for the runs, each a process of its own
    }
    Figures figures;
    if (!playRuns(runs, figures)) {
        return 1;
    }
    std::printf(
        "Whole flow, offscreen 1024x768, vsync off, glFinish after every draw, %s; medians of %d runs, "
        "(lowest-highest run), ms\n\n",
        whole ? "every frame drawn whole" : "only changes drawn", runs);
    printChanges(figures);
    printScenes(figures);
    return 0;
}
