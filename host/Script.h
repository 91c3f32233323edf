#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace host {

// One command of a play script. Coordinates are design points, origin bottom left.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, Back, Background, Foreground, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;  // Wait, Drag
    engine::Point at;      // Tap, Press, Move, Release; Drag: start
    engine::Point to;      // Drag: end
    std::string file;      // Screenshot
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a script: one command a line, '#' starts a comment, blank lines are fine.
//   wait SECONDS | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 SECONDS
//   back | background | foreground | screenshot FILE.png | quit
// The first bad line stops the parse and is reported with its number.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);

// What a script drives: a host on the virtual clock.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void wait(double seconds) = 0;
    virtual void tap(engine::Point at) = 0;
    virtual void press(engine::Point at) = 0;
    virtual void move(engine::Point at) = 0;
    virtual void release(engine::Point at) = 0;
    virtual void drag(engine::Point from, engine::Point to, double seconds) = 0;
    virtual void back() = 0;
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
