#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace host {

// One command of a play script. Coordinates are design points, origin bottom left.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Move, Release, Cancel, Drag, Back, Background, Foreground, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;  // Wait, Drag
    engine::Point at;      // Tap, Press, Move, Release, Cancel; Drag: start
    engine::Point to;      // Drag: end
    std::string file;      // Screenshot
    // Handled in the same frame as the command after it: the two share a line, joined by ';'.
    bool sameFrameAsNext = false;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The longest wait or drag a script may ask for: a day of game time.
inline constexpr double kLongestScriptTime = 86400.0;
// How far from the design space's origin a script's points may lie, in design points on each
// axis: well beyond the 1024 x 768 design space, where a drag may end.
inline constexpr double kFarthestScriptPoint = 100000.0;

// Parses a script: one command a line, '#' starts a comment, blank lines are fine.
//   wait SECONDS | tap X Y | press X Y | move X Y | release X Y | cancel X Y
//   drag X1 Y1 X2 Y2 SECONDS | back | background | foreground | screenshot FILE.png | quit
// Each input command (tap, press, move, release, cancel, back) is handled in a frame of its own,
// unless several share a line joined by ';' ("press 1 2; release 3 4"): those are handled in one
// frame, in order. Times and points beyond the bounds above are refused. The first bad line
// stops the parse and is reported with its number.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);

// What a script drives: a host on the virtual clock. Points are design points.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // Runs `count` host frames of the frame interval.
    virtual void frames(std::int64_t count) = 0;
    virtual float frameInterval() const = 0;
    // Queue input for the next frame.
    virtual void queueTouch(engine::TouchPhase phase, engine::Point at) = 0;
    virtual void queueBack() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // Saves the window's picture; false where there is no window.
    virtual bool screenshot(const std::string& file) = 0;
    // The game ended itself (the menu's back key).
    virtual bool ended() const = 0;
};

// Runs commands in order until the end, "quit", or the game ending itself.
void runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target);

}  // namespace host
