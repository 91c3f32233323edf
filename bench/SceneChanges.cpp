#include "bench/SceneChanges.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

namespace bench {
namespace {

// An input's engine time is estimated from the wall clock, and the game takes it in the step
// after it came, drawn a frame or so later: an input up to this long after a change's first
// frame may still be the one that caused it.
constexpr double kInputSlackSeconds = 0.1;
// Inputs closer together than this (two frames at 60 Hz) came as one: a script's inputs on
// consecutive lines, one frame apart. A change caused by one of them is taken to come from the
// first, as which of them reached the game before the change's first frame and which after is
// below what the times tell; the later ones may start the next change.
constexpr double kTogetherSeconds = 2.0 / 60.0;

bool isFade(const std::string& scene) { return scene.find('>') != std::string::npos; }

// A scene as the log shows it: the index of the frame it took effect in.
struct Shown {
    std::string scene;
    std::size_t first = 0;
};

// A change by frame index: its first frame (a fade's or the new scene's), the new scene's first
// frame, and the span [begin, end) of the frames that count for it.
struct ChangeFrames {
    std::size_t firstFrame = 0;
    std::size_t arrived = 0;
    bool faded = false;
    bool byInput = false;
    double input = 0.0;  // the engine time of the input that caused it, when one did
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The scenes the log settles on and the changes between them. A fade that ends where it began
// changes nothing.
void findChanges(const std::vector<LoggedFrame>& frames, std::vector<Shown>& shown,
                 std::vector<ChangeFrames>& changes) {
    std::optional<std::size_t> fadeFrom;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string& scene = frames[i].scene;
        if (isFade(scene)) {
            fadeFrom = fadeFrom.value_or(i);
            continue;
        }
        if (!shown.empty() && scene != shown.back().scene) {
            changes.push_back({.firstFrame = fadeFrom.value_or(i), .arrived = i, .faded = fadeFrom.has_value()});
        }
        if (shown.empty() || scene != shown.back().scene) {
            shown.push_back({scene, i});
        }
        fadeFrom.reset();
    }
}

// Where a change's frames begin: at the first frame at or after the input that caused it, but
// never after the change's own first frame nor before the first frame after the scene it leaves
// took effect (`shownAt`); at its first frame when no input came. The input is one later than
// `after`: the first of the last inputs that came together up to the first frame, or else the
// first one within the slack after it.
void findBegin(const std::vector<LoggedFrame>& frames, const std::vector<double>& inputs, double after,
               std::size_t shownAt, ChangeFrames& change) {
    const double at = frames[change.firstFrame].time;
    const auto since = std::upper_bound(inputs.begin(), inputs.end(), after);
    auto cause = std::upper_bound(since, inputs.end(), at);
    change.begin = change.firstFrame;
    if (cause != since) {
        --cause;
        while (cause != since && *cause - *(cause - 1) < kTogetherSeconds) {
            --cause;
        }
    } else if (cause == inputs.end() || *cause > at + kInputSlackSeconds) {
        change.byInput = false;
        return;
    }
    change.byInput = true;
    change.input = *cause;
    while (change.begin > shownAt + 1 && frames[change.begin - 1].time >= change.input) {
        --change.begin;
    }
}

// Where a change's frames end: once the new scene has shown for kSettleSeconds, or where the next
// change's begin; never before the new scene's first frame.
void findEnd(const std::vector<LoggedFrame>& frames, std::size_t nextBegin, ChangeFrames& change) {
    const double settled = frames[change.arrived].time + kSettleSeconds;
    std::size_t end = change.arrived;
    while (end < frames.size() && frames[end].time < settled) {
        ++end;
    }
    change.end = std::max(change.arrived + 1, std::min(end, nextBegin));
}

const LoggedFrame& worstOf(const std::vector<LoggedFrame>& frames, std::size_t begin, std::size_t end) {
    std::size_t worst = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (frames[i].totalMs > frames[worst].totalMs) {
            worst = i;
        }
    }
    return frames[worst];
}

std::vector<SceneChange> describeChanges(const std::vector<LoggedFrame>& frames, const std::vector<Shown>& shown,
                                         const std::vector<ChangeFrames>& changes) {
    std::vector<SceneChange> described;
    std::map<std::pair<std::string, std::string>, int> seen;
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const ChangeFrames& change = changes[c];
        SceneChange out;
        out.from = shown[c].scene;
        out.to = shown[c + 1].scene;
        out.occurrence = ++seen[{out.from, out.to}];
        out.faded = change.faded;
        out.byInput = change.byInput;
        out.frames = change.end - change.begin;
        out.worst = worstOf(frames, change.begin, change.end);
        described.push_back(std::move(out));
    }
    return described;
}

// Every scene shown, with its steady frames: each visit's frames from kSettleSeconds after it
// took effect up to the next change, less those that count for a change.
std::vector<SteadyScene> steadyScenes(const std::vector<LoggedFrame>& frames, const std::vector<Shown>& shown,
                                      const std::vector<ChangeFrames>& changes) {
    std::vector<bool> inChange(frames.size(), false);
    for (const ChangeFrames& change : changes) {
        std::fill(inChange.begin() + static_cast<std::ptrdiff_t>(change.begin),
                  inChange.begin() + static_cast<std::ptrdiff_t>(change.end), true);
    }
    std::vector<SteadyScene> scenes;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        auto scene =
            std::find_if(scenes.begin(), scenes.end(), [&](const SteadyScene& s) { return s.scene == shown[k].scene; });
        if (scene == scenes.end()) {
            scenes.push_back({shown[k].scene, 0, std::nullopt});
            scene = scenes.end() - 1;
        }
        const std::size_t end = k < changes.size() ? changes[k].firstFrame : frames.size();
        const double settled = frames[shown[k].first].time + kSettleSeconds;
        for (std::size_t i = shown[k].first; i < end; ++i) {
            if (inChange[i] || isFade(frames[i].scene) || frames[i].time < settled) {
                continue;
            }
            ++scene->frames;
            if (!scene->worst || frames[i].totalMs > scene->worst->totalMs) {
                scene->worst = frames[i];
            }
        }
    }
    return scenes;
}

}  // namespace

PlayFigures playFigures(const std::vector<LoggedFrame>& frames, const std::vector<double>& inputs) {
    PlayFigures figures;
    if (frames.empty()) {
        return figures;
    }
    figures.first = frames.front();
    figures.slowFrames = static_cast<std::size_t>(std::count_if(
        frames.begin() + 1, frames.end(), [](const LoggedFrame& frame) { return frame.totalMs > kSlowFrameMs; }));
    std::vector<Shown> shown;
    std::vector<ChangeFrames> changes;
    findChanges(frames, shown, changes);
    double after = -std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < changes.size(); ++c) {
        ChangeFrames& change = changes[c];
        findBegin(frames, inputs, after, c > 0 ? changes[c - 1].arrived : 0, change);
        // An input causes one change at most; those after it may cause the next.
        after = change.byInput ? change.input : frames[change.firstFrame].time;
    }
    for (std::size_t c = 0; c < changes.size(); ++c) {
        findEnd(frames, c + 1 < changes.size() ? changes[c + 1].begin : frames.size(), changes[c]);
    }
    figures.changes = describeChanges(frames, shown, changes);
    figures.scenes = steadyScenes(frames, shown, changes);
    return figures;
}

std::string shortSceneName(const std::string& scene) {
    static constexpr std::string_view kPrefix = "scenes::";
    std::string name = scene;
    for (std::size_t at = name.find(kPrefix); at != std::string::npos; at = name.find(kPrefix, at)) {
        name.erase(at, kPrefix.size());
    }
    return name;
}

}  // namespace bench
