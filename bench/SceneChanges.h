#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bench/LoggedFrame.h"

namespace bench {

// A scene's frames this close to its start are part of the change that brought it.
inline constexpr double kSettleSeconds = 0.25;
// A frame longer than this misses a 60 Hz display's next refresh.
inline constexpr double kSlowFrameMs = 16.7;

// One scene change of a frame log: the scene column going from one scene to another, directly
// or through the frames of a fade (`FROM>TO`). Its frames run from the input that caused it, or
// from its first frame when no input came (a timer), until the new scene has shown for
// kSettleSeconds of engine time or the next change's frames begin. The input is the last since
// the input of the change before (the first of them where several came a frame apart) up to
// its first frame or a little after, as an input's time is an estimate; the frames never begin
// before the scene it leaves has shown, nor after the change's own first frame.
struct SceneChange {
    std::string from;  // the scene columns of the scene left and the scene come
    std::string to;
    int occurrence = 1;    // this change's count among the log's changes from `from` to `to`
    bool faded = false;    // whether fade frames came between the two
    bool byInput = false;  // whether an input started its frames
    std::size_t frames = 0;
    LoggedFrame worst;  // its longest frame (total), the first of equals
};

// The frames of a scene that show it at rest: from kSettleSeconds after it took effect on, and
// outside every change's frames; taps inside the scene included. Fade frames belong to no scene.
struct SteadyScene {
    std::string scene;
    std::size_t frames = 0;
    std::optional<LoggedFrame> worst;  // none when the scene never rested
};

// What a frame log says of one play.
struct PlayFigures {
    std::optional<LoggedFrame> first;  // the first picture
    std::vector<SceneChange> changes;  // in the order they came
    std::vector<SteadyScene> scenes;   // every scene shown, in the order it first took effect
    std::size_t slowFrames = 0;        // frames after the first longer than kSlowFrameMs
};

// The figures of a log's frames, given the engine times (seconds, ascending) at which inputs
// reached the game.
PlayFigures playFigures(const std::vector<LoggedFrame>& frames, const std::vector<double>& inputs);

// A scene column without the namespace of the game's scene classes: `MainScreen>LevelScreen`.
std::string shortSceneName(const std::string& scene);

}  // namespace bench
