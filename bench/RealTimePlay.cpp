// Real-time play in a real X11 window, driven by real X events, to see the hitches a player
// meets: `casebook --window 1024x768 --frame-log LOG --data-dir FRESH` (no script; its own loop
// on the wall clock, vsync as it asks), played by xdotool from outside at each script's pace.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/default/bench/real_time_play [RUNS [SCRIPT...]]
//
// Each run plays the scripts (default scripts/whole-game.script, then scripts/case-two.script)
// in turn, a casebook process each, all on one data folder made fresh for the run: case two is
// open once the first script has solved case one. A script's commands (host/Script.h) become
// X events on the game's window once its "host: first frame shown" line is out: design points
// turned into the window's pixels (WindowPoint.h); a tap a press and a release, a drag a press,
// a move every 1/30 s along the line and a release, `back` the Escape key, `background` and
// `foreground` unmapping and mapping the window; waits on the wall clock, and a frame's
// interval after every input, as the script runner steps a frame. The screenshot and cancel
// commands have no X event and are passed over. A second after the script ends the game gets
// SIGINT, as a window closed, and has 20 s to leave before it is killed; this program leaves no
// casebook behind, whether a step fails or it is stopped by SIGINT, SIGTERM or SIGHUP (the X
// server is xvfb-run's, which ends it). The environment is passed on, so
// SDL_VIDEO_X11_FORCE_EGL=0 or 1 picks the game's GL binding (unset: the game's own choice).
//
// For each scene change of the frame log (the scene column going from one scene to another,
// fades included) the worst frame from the input that caused it until the new scene has shown a
// quarter of a second, with its step, draw and present; the worst steady frame of each scene
// (from a quarter of a second after it took effect, outside the changes); the first frame; and
// how many frames after the first took longer than 16.7 ms. See SceneChanges.h for how frames are
// shared out. An input's engine time is its wall time since the first frame shown, less the time
// the window spent unmapped (the game's clock stops in the background). The figures are medians
// over the runs (default 5) with the lowest and highest run beside them; the runs must all play
// the same scene changes, or the program stops and says where they differ.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/LoggedFrame.h"
#include "bench/SceneChanges.h"
#include "bench/WindowPoint.h"
#include "host/Script.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kDefaultRuns = 5;
constexpr const char* kWindowSize = "1024x768";
constexpr const char* kFirstFrameLine = "host: first frame shown";
// The script runner steps a frame after every input; at the game's 60 Hz that is this long.
constexpr double kFrameSeconds = 1.0 / 60.0;
// How often a drag moves the pointer.
constexpr double kDragStepSeconds = 1.0 / 30.0;
// After the script's last command, before the game is asked to leave: the last scene rests.
constexpr double kTailSeconds = 1.0;
constexpr milliseconds kFirstFrameTimeout{60000};
constexpr milliseconds kLeaveTimeout{20000};
constexpr milliseconds kToolTimeout{10000};

// Set by SIGINT, SIGTERM or SIGHUP to this program: the run stops at its next step and its game
// is killed on the way out.
std::atomic<bool> stopping{false};

void onStopSignal(int) { stopping = true; }

// Sleeps until `until` in short steps; false when the program is being stopped.
bool pauseUntil(Clock::time_point until) {
    while (!stopping) {
        const auto now = Clock::now();
        if (now >= until) {
            return true;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(until - now, milliseconds(20)));
    }
    return false;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The game's window, played through xdotool: every call a process that has finished, its events
// sent, when the call returns.
class XWindow {
public:
    XWindow(std::string id, engine::Size size, std::filesystem::path scratch)
        : id_(std::move(id)), size_(size), scratch_(std::move(scratch)) {}

    bool tap(engine::Point at) { return run(pointerTo(at, {"mousedown", "1", "mouseup", "1"})); }
    bool press(engine::Point at) { return run(pointerTo(at, {"mousedown", "1"})); }
    bool move(engine::Point at) { return run(pointerTo(at, {})); }
    bool release(engine::Point at) { return run(pointerTo(at, {"mouseup", "1"})); }
    bool back() { return run({"xdotool", "key", "--window", id_, "Escape"}); }
    bool unmap() { return run({"xdotool", "windowunmap", "--sync", id_}); }
    bool map() { return run({"xdotool", "windowmap", "--sync", id_}); }

    const std::string& error() const { return error_; }

private:
    std::vector<std::string> pointerTo(engine::Point at, std::vector<std::string> then) const {
        const bench::WindowPixel pixel = bench::windowPixel(at, size_);
        std::vector<std::string> args = {
            "xdotool", "mousemove", "--window", id_, std::to_string(pixel.x), std::to_string(pixel.y)};
        args.insert(args.end(), then.begin(), then.end());
        return args;
    }
    bool run(const std::vector<std::string>& args) {
        return bench::runToEnd(args, scratch_ / "xdotool.txt", kToolTimeout, error_).has_value();
    }

    std::string id_;
    engine::Size size_;
    std::filesystem::path scratch_;
    std::string error_;
};

// Plays a script's commands on the window at their pace and keeps the wall time of every input.
class Player {
public:
    Player(XWindow& window, Clock::time_point start) : window_(window), start_(start), due_(Clock::now()) {}

    // False, after a line on standard error, when an input could not be sent or the program is
    // being stopped.
    bool play(const std::vector<host::ScriptCommand>& commands);
    // Seconds of the game's clock from the first frame shown to each input, in order: the wall
    // clock's, less the time the window spent in the background, where the game's clock stops.
    const std::vector<double>& inputs() const { return inputs_; }

private:
    bool command(const host::ScriptCommand& command);
    bool drag(const host::ScriptCommand& command);
    // Sends one input when it falls due; the next falls due a frame after it was sent, or with
    // it when the script joined the two on one line.
    bool input(bool sent, bool withNext);
    bool background();
    bool foreground();
    double sinceStart(Clock::time_point at) const { return secondsBetween(start_, at) - hiddenSeconds_; }

    XWindow& window_;
    Clock::time_point start_;
    Clock::time_point due_;
    std::vector<double> inputs_;
    std::optional<Clock::time_point> hiddenAt_;
    double hiddenSeconds_ = 0.0;
};

bool Player::play(const std::vector<host::ScriptCommand>& commands) {
    for (const host::ScriptCommand& each : commands) {
        if (each.kind == host::ScriptCommand::Kind::Quit) {
            break;
        }
        if (!pauseUntil(due_) || !command(each)) {
            if (!stopping) {
                std::fprintf(stderr, "real_time_play: script line %d: %s\n", each.line, window_.error().c_str());
            }
            return false;
        }
    }
    return pauseUntil(Clock::now() +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kTailSeconds)));
}

bool Player::command(const host::ScriptCommand& command) {
    using K = host::ScriptCommand::Kind;
    const auto later = [&](double seconds) {
        due_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        return true;
    };
    const bool withNext = command.sameFrameAsNext;
    switch (command.kind) {
        case K::Wait: return later(command.seconds);
        case K::Tap: return input(window_.tap(command.at), withNext);
        case K::Press: return input(window_.press(command.at), withNext);
        case K::Move: return input(window_.move(command.at), withNext);
        case K::Release: return input(window_.release(command.at), withNext);
        case K::Back: return input(window_.back(), withNext);
        case K::Drag: return drag(command);
        case K::Background: return background();
        case K::Foreground: return foreground();
        case K::Cancel:
        case K::Screenshot:
            std::fprintf(stderr, "real_time_play: script line %d has no X event; passed over\n", command.line);
            return true;
        case K::Quit: return true;
    }
    return true;
}

bool Player::drag(const host::ScriptCommand& command) {
    if (!input(window_.press(command.at), false)) {
        return false;
    }
    const int steps = std::max(1, static_cast<int>(std::lround(command.seconds / kDragStepSeconds)));
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(command.seconds / steps));
    for (int i = 1; i <= steps; ++i) {
        if (!pauseUntil(due_)) {
            return false;
        }
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const engine::Point at{command.at.x + (command.to.x - command.at.x) * t,
                               command.at.y + (command.to.y - command.at.y) * t};
        if (!window_.move(at)) {
            return false;
        }
        inputs_.push_back(sinceStart(Clock::now()));
        due_ = std::max(due_, Clock::now()) + step;
    }
    return pauseUntil(due_) && input(window_.release(command.to), false);
}

bool Player::background() {
    if (!window_.unmap()) {
        return false;
    }
    hiddenAt_ = hiddenAt_.value_or(Clock::now());
    return true;
}

bool Player::foreground() {
    if (!window_.map()) {
        return false;
    }
    if (hiddenAt_) {
        hiddenSeconds_ += secondsBetween(*hiddenAt_, Clock::now());
        hiddenAt_.reset();
    }
    return true;
}

bool Player::input(bool sent, bool withNext) {
    if (!sent) {
        return false;
    }
    const auto now = Clock::now();
    inputs_.push_back(sinceStart(now));
    due_ = std::max(due_, now);
    if (!withNext) {
        due_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    }
    return true;
}

}  // namespace

namespace {

// The last lines of a game's output, for a failure's message.
std::string tailOf(const std::string& text) {
    constexpr std::size_t kTail = 2000;
    return text.size() > kTail ? "..." + text.substr(text.size() - kTail) : text;
}

// Waits for the game's first frame shown; when it came, the time it was seen.
std::optional<Clock::time_point> awaitFirstFrame(bench::ChildProcess& game, const std::filesystem::path& output) {
    const auto until = Clock::now() + kFirstFrameTimeout;
    const std::string marker = std::string("\n") + kFirstFrameLine + "\n";
    while (!stopping && Clock::now() < until) {
        if (("\n" + bench::fileText(output)).find(marker) != std::string::npos) {
            return Clock::now();
        }
        if (!game.running()) {
            std::fprintf(stderr, "real_time_play: the game ended before its first frame:\n%s\n",
                         tailOf(bench::fileText(output)).c_str());
            return std::nullopt;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    if (!stopping) {
        std::fprintf(stderr, "real_time_play: no first frame within %lld s\n",
                     static_cast<long long>(kFirstFrameTimeout.count() / 1000));
    }
    return std::nullopt;
}

// The game's window as xdotool names it, and its size in pixels.
std::optional<XWindow> findWindow(const bench::ChildProcess& game, const std::filesystem::path& scratch) {
    std::string error;
    const std::filesystem::path output = scratch / "xdotool.txt";
    const std::optional<std::string> found = bench::runToEnd(
        {"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(game.pid()), "--name", "^Casebook$"},
        output, kToolTimeout, error);
    if (!found || found->empty()) {
        std::fprintf(stderr, "real_time_play: no window of the game's found (%s)\n", error.c_str());
        return std::nullopt;
    }
    const std::string id = found->substr(0, found->find('\n'));
    const std::optional<std::string> geometry =
        bench::runToEnd({"xdotool", "getwindowgeometry", id}, output, kToolTimeout, error);
    int width = 0, height = 0;
    const auto at = geometry ? geometry->find("Geometry: ") : std::string::npos;
    if (at == std::string::npos || std::sscanf(geometry->c_str() + at, "Geometry: %dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "real_time_play: the window's size is not known (%s)\n", error.c_str());
        return std::nullopt;
    }
    return XWindow(id, {static_cast<float>(width), static_cast<float>(height)}, scratch);
}

// Asks the game to leave as a closed window does, and waits; true when it left with status 0.
bool leave(bench::ChildProcess& game, const std::filesystem::path& output) {
    game.signal(SIGINT);
    const std::optional<int> status = game.waitFor(kLeaveTimeout);
    if (!status) {
        std::fprintf(stderr, "real_time_play: the game did not leave within %lld s; killed\n",
                     static_cast<long long>(kLeaveTimeout.count() / 1000));
        return false;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::fprintf(stderr, "real_time_play: the game failed (wait status %d):\n%s\n", *status,
                     tailOf(bench::fileText(output)).c_str());
        return false;
    }
    return true;
}

// What one script's play gave.
struct Played {
    bench::PlayFigures figures;
    std::size_t frames = 0;  // frames drawn
    std::string glLine;      // the game's line naming its GL
};

// Plays one script in a casebook of its own on `data`; nothing, after a line on standard error,
// when it could not.
std::optional<Played> playScript(const std::vector<host::ScriptCommand>& commands, const std::filesystem::path& data,
                                 const std::filesystem::path& scratch) {
    const std::filesystem::path log = scratch / "frames.log";
    const std::filesystem::path output = scratch / "casebook.txt";
    std::string error;
    std::optional<bench::ChildProcess> game = bench::ChildProcess::start(
        {CASEBOOK_PROGRAM, "--window", kWindowSize, "--frame-log", log.string(), "--data-dir", data.string()}, output,
        error);
    if (!game) {
        std::fprintf(stderr, "real_time_play: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::optional<Clock::time_point> shown = awaitFirstFrame(*game, output);
    std::optional<XWindow> window = shown ? findWindow(*game, scratch) : std::nullopt;
    if (!window) {
        return std::nullopt;
    }
    Player player(*window, *shown);
    if (!player.play(commands) || !leave(*game, output)) {
        return std::nullopt;
    }
    const bench::FrameLogText text = bench::readFrameLog(bench::fileText(log));
    for (const int line : text.badLines) {
        std::fprintf(stderr, "real_time_play: frame log line %d is not a frame; passed over\n", line);
    }
    if (text.frames.empty()) {
        std::fprintf(stderr, "real_time_play: the frame log has no frames\n");
        return std::nullopt;
    }
    // The first frame was shown at the anchor; the engine's clock runs with the wall clock.
    std::vector<double> inputs = player.inputs();
    for (double& input : inputs) {
        input += text.frames.front().time;
    }
    Played played{bench::playFigures(text.frames, inputs), text.frames.size(), ""};
    const std::string said = bench::fileText(output);
    if (const auto at = said.find("host: OpenGL"); at != std::string::npos) {
        played.glLine = said.substr(at + 6, said.find('\n', at) - at - 6);
    }
    return played;
}

}  // namespace

namespace {

// One figure over the runs: the median, with the lowest and highest run beside it.
struct Spread {
    std::vector<double> values;

    double median() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    std::string text() const {
        char line[64];
        std::snprintf(line, sizeof(line), "%7.2f  (%.2f-%.2f)", median(),
                      *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
        return line;
    }
};

// A frame's total and its parts, over the runs.
struct FrameRuns {
    Spread total, step, draw, present;

    void add(const bench::LoggedFrame& frame) {
        total.values.push_back(frame.totalMs);
        step.values.push_back(frame.stepMs);
        draw.values.push_back(frame.drawMs);
        present.values.push_back(frame.presentMs);
    }
    // The median total with its spread, then the medians of its parts.
    std::string text() const {
        char parts[64];
        std::snprintf(parts, sizeof(parts), "   %.2f / %.2f / %.2f", step.median(), draw.median(), present.median());
        return total.text() + parts;
    }
};

// A change as the table names it: its scenes, its count when it came before, and whether it
// faded.
std::string changeName(const bench::SceneChange& change) {
    std::string name = bench::shortSceneName(change.from) + ">" + bench::shortSceneName(change.to);
    if (change.occurrence > 1) {
        name += " #" + std::to_string(change.occurrence);
    }
    return change.faded ? name + " (fade)" : name;
}

// One script's figures over the runs.
struct ScriptRuns {
    struct Change {
        std::string name;
        FrameRuns worst;
        int byInput = 0;  // runs in which an input started it
    };
    struct Scene {
        std::string name;
        FrameRuns worst;
        Spread frames;
    };
    std::string script;
    FrameRuns first;
    Spread slow, drawn;
    std::vector<Change> changes;  // in the order they came
    std::vector<Scene> scenes;

    // Adds a run; false, after a line on standard error, when it played other scene changes than
    // the runs before it.
    bool add(const Played& played, int run) {
        const bench::PlayFigures& figures = played.figures;
        if (!changes.empty() && figures.changes.size() != changes.size()) {
            return differs(run, "played " + std::to_string(figures.changes.size()) + " scene changes, not " +
                                    std::to_string(changes.size()));
        }
        for (std::size_t i = 0; i < figures.changes.size(); ++i) {
            const std::string name = changeName(figures.changes[i]);
            if (changes.size() <= i) {
                changes.push_back({name, {}, 0});
            } else if (changes[i].name != name) {
                return differs(run,
                               "scene change " + std::to_string(i + 1) + " is " + name + ", not " + changes[i].name);
            }
            changes[i].worst.add(figures.changes[i].worst);
            changes[i].byInput += figures.changes[i].byInput ? 1 : 0;
        }
        for (const bench::SteadyScene& steady : figures.scenes) {
            addScene(steady);
        }
        first.add(*figures.first);
        slow.values.push_back(static_cast<double>(figures.slowFrames));
        drawn.values.push_back(static_cast<double>(played.frames));
        return true;
    }

private:
    bool differs(int run, const std::string& how) const {
        std::fprintf(stderr, "real_time_play: %s, run %d: %s; the runs do not play alike (an input lost?)\n",
                     script.c_str(), run, how.c_str());
        return false;
    }
    void addScene(const bench::SteadyScene& steady) {
        const std::string name = bench::shortSceneName(steady.scene);
        auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const Scene& s) { return s.name == name; });
        if (scene == scenes.end()) {
            scenes.push_back({name, {}, {}});
            scene = scenes.end() - 1;
        }
        if (steady.worst) {
            scene->worst.add(*steady.worst);
        }
        scene->frames.values.push_back(static_cast<double>(steady.frames));
    }
};

void printScript(const ScriptRuns& runs) {
    const int count = static_cast<int>(runs.slow.values.size());
    std::printf("\n%s\n%-40s %-22s   %-26s %s\n", runs.script.c_str(), "", "worst frame", "step / draw / present of it",
                "from");
    std::printf("%-40s %s\n", "first frame", runs.first.text().c_str());
    for (const ScriptRuns::Change& change : runs.changes) {
        const std::string from = change.byInput == count ? "input"
                                 : change.byInput == 0   ? "timer"
                                                         : "input in " + std::to_string(change.byInput) + " runs";
        std::printf("%-40s %-51s %s\n", change.name.c_str(), change.worst.text().c_str(), from.c_str());
    }
    std::printf("\n%-40s %-22s   %-26s %s\n", "scene", "worst steady frame", "step / draw / present of it",
                "steady frames");
    for (const ScriptRuns::Scene& scene : runs.scenes) {
        if (scene.worst.total.values.empty()) {
            std::printf("%-40s %-22s   %-26s %.0f\n", scene.name.c_str(), "none", "", scene.frames.median());
            continue;
        }
        const std::size_t rested = scene.worst.total.values.size();
        std::printf(
            "%-40s %-51s %.0f%s\n", scene.name.c_str(), scene.worst.text().c_str(), scene.frames.median(),
            static_cast<int>(rested) < count ? (" (at rest in " + std::to_string(rested) + " runs)").c_str() : "");
    }
    std::printf("\nframes over %.1f ms after the first: %s of %.0f drawn\n", bench::kSlowFrameMs,
                runs.slow.text().c_str(), runs.drawn.median());
}

}  // namespace

namespace {

std::optional<std::vector<host::ScriptCommand>> readScript(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        std::fprintf(stderr, "real_time_play: no script %s\n", file.c_str());
        return std::nullopt;
    }
    host::ScriptError error;
    auto commands = host::parseScript(bench::fileText(file), error);
    if (!commands) {
        std::fprintf(stderr, "real_time_play: %s:%d: %s\n", file.c_str(), error.line, error.message.c_str());
    }
    return commands;
}

// Plays every script once on a fresh data folder, adding each one's figures to its runs.
bool playRun(const std::vector<std::vector<host::ScriptCommand>>& scripts, std::vector<ScriptRuns>& runs, int run,
             std::string& glLine) {
    tests::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::fprintf(stderr, "real_time_play: run %d, %s\n", run, runs[i].script.c_str());
        const std::filesystem::path scratch = folder.path() / std::to_string(i);
        std::filesystem::create_directories(scratch);
        const std::optional<Played> played = playScript(scripts[i], data, scratch);
        if (!played || !runs[i].add(*played, run)) {
            return false;
        }
        glLine = played->glLine;
    }
    return true;
}

const char* environmentOr(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(number, onStopSignal);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr || std::strcmp(environmentOr("SDL_VIDEODRIVER", "x11"), "x11") != 0) {
        std::fprintf(stderr, "real_time_play: needs an X display and SDL's x11 video (run it under xvfb-run)\n");
        return 2;
    }
    const int runCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        files = {CASEBOOK_SCRIPTS_DIR "/whole-game.script", CASEBOOK_SCRIPTS_DIR "/case-two.script"};
    }
    std::vector<std::vector<host::ScriptCommand>> scripts;
    std::vector<ScriptRuns> runs;
    for (const std::filesystem::path& file : files) {
        std::optional<std::vector<host::ScriptCommand>> commands = readScript(file);
        if (!commands) {
            return 2;
        }
        scripts.push_back(std::move(*commands));
        runs.emplace_back().script = file.filename().string();
    }
    std::string glLine;
    for (int run = 1; run <= runCount; ++run) {
        if (!playRun(scripts, runs, run, glLine)) {
            return 1;
        }
    }
    std::printf(
        "Real-time play, X11 window %s on DISPLAY %s, SDL_VIDEO_X11_FORCE_EGL=%s, %s; xdotool input at the "
        "scripts' pace; medians of %d runs (lowest-highest run), ms\n",
        kWindowSize, environmentOr("DISPLAY", ""), environmentOr("SDL_VIDEO_X11_FORCE_EGL", "(unset)"), glLine.c_str(),
        runCount);
    for (const ScriptRuns& script : runs) {
        printScript(script);
    }
    return 0;
}
