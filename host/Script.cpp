/*
 * Turns a play script's text into a list of commands and plays that list against a host.
 * parseScript strips the comment from each line and splits the rest at ';', and readCommand checks
 * each piece against the grammar table, so parsing refuses bad counts, numbers and ranges before
 * anything runs. runScript then walks the list and turns each command into queued input, whole
 * frames or a direct call on the ScriptTarget. The link between the two is sameFrameAsNext:
 * parsing sets it, and playing holds back the frame while it is set.
 */
#include "host/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/headless/VirtualClock.h"

namespace host {
namespace {

// What may follow a command's name. With takesFile set, exactly one word is wanted and `numbers`
// is not looked at.
struct Grammar {
    ScriptCommand::Kind kind;
    int numbers;  // how many numeric arguments follow the name
    bool takesFile;
};

const std::map<std::string, Grammar>& grammar() {
    using K = ScriptCommand::Kind;
    // Built once, on the first call. A command added here also needs a case in readCommand's
    // switch if it has arguments to store; without one it falls to the default and its fields stay
    // at their initial values.
    static const std::map<std::string, Grammar> table = {
        {"wait", {K::Wait, 1, false}},
        {"tap", {K::Tap, 2, false}},
        {"press", {K::Press, 2, false}},
        {"move", {K::Move, 2, false}},
        {"release", {K::Release, 2, false}},
        {"cancel", {K::Cancel, 2, false}},
        {"drag", {K::Drag, 5, false}},
        {"back", {K::Back, 0, false}},
        {"background", {K::Background, 0, false}},
        {"foreground", {K::Foreground, 0, false}},
        {"screenshot", {K::Screenshot, 0, true}},
        {"quit", {K::Quit, 0, false}},
    };
    return table;
}

// The whole word must be a number: "12x" leaves `end` at the 'x' and is refused. errno is cleared
// first because strtod sets it on overflow but never resets it, and isfinite refuses "inf" and
// "nan", which strtod accepts.
bool readNumber(const std::string& word, double& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end != word.c_str() && *end == '\0' && std::isfinite(out);
}

// Reads one command from `words`; false with the reason in `message`.
bool readCommand(const std::string& words, int lineNumber, ScriptCommand& command, std::string& message) {
    std::istringstream in(words);
    std::string name;
    if (!(in >> name)) {
        // A doubled or trailing ';' ends up here too: "back;" splits into "back" and an empty
        // piece.
        message = "an empty command between ';'";
        return false;
    }
    const auto found = grammar().find(name);
    if (found == grammar().end()) {
        message = "unknown command \"" + engine::printable(name) + "\"";
        return false;
    }
    const Grammar& rule = found->second;
    std::vector<std::string> args;
    for (std::string word; in >> word;) {
        args.push_back(word);
    }
    const std::size_t wanted = rule.takesFile ? 1u : static_cast<std::size_t>(rule.numbers);
    // Every index into `numbers` and `args` further down relies on this exact count.
    if (args.size() != wanted) {
        message = engine::printable(name) + " takes " + std::to_string(wanted) + " argument(s), got " +
                  std::to_string(args.size());
        return false;
    }
    command = {};
    command.kind = rule.kind;
    command.line = lineNumber;
    std::vector<double> numbers;
    // A file command loops over an empty list, so its file name is never read as a number.
    for (const std::string& word : rule.takesFile ? std::vector<std::string>{} : args) {
        double value = 0.0;
        if (!readNumber(word, value)) {
            message = "\"" + engine::printable(word) + "\" is not a number";
            return false;
        }
        numbers.push_back(value);
    }
    // Every number but a time is a coordinate.
    const std::size_t coordinates = rule.kind == ScriptCommand::Kind::Drag   ? 4u
                                    : rule.kind == ScriptCommand::Kind::Wait ? 0u
                                                                             : numbers.size();
    // Drag's fifth number is left out here, being a time; the switch checks it. Taking the
    // absolute value bounds both sides at once, and a point exactly on the limit is accepted.
    for (std::size_t i = 0; i < coordinates; ++i) {
        if (std::abs(numbers[i]) > kFarthestScriptPoint) {
            message = name + " needs coordinates from " + std::to_string(-static_cast<int>(kFarthestScriptPoint)) +
                      " to " + std::to_string(static_cast<int>(kFarthestScriptPoint)) + ", not " +
                      engine::printable(args[i]);
            return false;
        }
    }
    switch (rule.kind) {
        case ScriptCommand::Kind::Wait:
            if (numbers[0] < 0.0 || numbers[0] > kLongestScriptTime) {
                message = "wait needs a time from 0 to " + std::to_string(static_cast<int>(kLongestScriptTime)) +
                          " seconds (a day)";
                return false;
            }
            command.seconds = numbers[0];
            break;
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Release:
        case ScriptCommand::Kind::Cancel:
            command.at = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
            break;
        case ScriptCommand::Kind::Drag:
            // Unlike wait, a drag of 0 seconds is refused.
            if (numbers[4] <= 0.0 || numbers[4] > kLongestScriptTime) {
                message = "drag needs a time of more than 0 and at most " +
                          std::to_string(static_cast<int>(kLongestScriptTime)) + " seconds (a day)";
                return false;
            }
            command.at = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
            command.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
            command.seconds = numbers[4];
            break;
        case ScriptCommand::Kind::Screenshot:
            // The shortest name accepted has five characters, such as "a.png"; the size test comes
            // first so that the subtraction can't wrap below zero. The ending must be in lower
            // case.
            if (args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png") {
                message = "screenshot needs a file name ending in .png";
                return false;
            }
            command.file = args[0];
            break;
        default: break;
    }
    return true;
}

// The commands that are input for one frame, and so may share a line.
bool isFrameInput(ScriptCommand::Kind kind) {
    using K = ScriptCommand::Kind;
    // Drag is left out because it runs frames of its own, so it can neither share a line nor get
    // the extra frame runScript adds after input.
    return kind == K::Tap || kind == K::Press || kind == K::Move || kind == K::Release || kind == K::Cancel ||
           kind == K::Back;
}

}  // namespace

// `error` is set only when nothing is returned. A text of blank lines and comments gives an empty
// list, which is not an error.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // Cut before the split, so that a ';' inside a comment makes no command. A '#' starts a
        // comment anywhere, even within a file name.
        if (const auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        // Counting '\r' as blank lets files with Windows line ends through; on other lines
        // readCommand's word reading skips it.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::vector<std::string> parts;
        // For "press 1 2; back" the first round takes "press 1 2" and the second " back", then
        // stops, as no ';' is left. The leading space does no harm, since readCommand reads by
        // words.
        for (std::size_t start = 0;;) {
            const std::size_t semicolon = raw.find(';', start);
            parts.push_back(raw.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
            if (semicolon == std::string::npos) {
                break;
            }
            start = semicolon + 1;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            ScriptCommand command;
            std::string message;
            if (!readCommand(parts[i], lineNumber, command, message)) {
                error = {lineNumber, std::move(message)};
                return std::nullopt;
            }
            if (parts.size() > 1 && !isFrameInput(command.kind)) {
                error = {lineNumber, "only tap, press, move, release, cancel and back can share a line"};
                return std::nullopt;
            }
            // True for all but the last command on a line: three joined commands give true, true,
            // false. A command alone on its line gets false.
            command.sameFrameAsNext = i + 1 < parts.size();
            commands.push_back(command);
        }
    }
    return commands;
}

void runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
    using K = ScriptCommand::Kind;
    using engine::TouchPhase;
    const auto framesIn = [&](double seconds) {
        return engine::headless::VirtualClock::framesIn(seconds, target.frameInterval());
    };
    for (const ScriptCommand& command : commands) {
        // Asked before each command, since the frames of the one before may have ended the game.
        if (target.ended()) {
            return;
        }
        switch (command.kind) {
            case K::Wait: target.frames(framesIn(command.seconds)); break;
            case K::Tap:
                // Both touches are queued with no frame between them, so a tap begins and ends
                // within one frame.
                target.queueTouch(TouchPhase::Began, command.at);
                target.queueTouch(TouchPhase::Ended, command.at);
                break;
            case K::Press: target.queueTouch(TouchPhase::Began, command.at); break;
            case K::Move: target.queueTouch(TouchPhase::Moved, command.at); break;
            case K::Release: target.queueTouch(TouchPhase::Ended, command.at); break;
            case K::Cancel: target.queueTouch(TouchPhase::Cancelled, command.at); break;
            case K::Back: target.queueBack(); break;
            case K::Drag: {
                // Press, a move every frame along the straight line, release.
                target.queueTouch(TouchPhase::Began, command.at);
                // The press gets a frame of its own before the first move.
                target.frames(1);
                // At least one step, so that a drag shorter than a frame still moves and the
                // division below never divides by zero.
                const std::int64_t count = std::max<std::int64_t>(1, framesIn(command.seconds));
                for (std::int64_t i = 1; i <= count && !target.ended(); ++i) {
                    // With a count of 4, t goes 0.25, 0.5, 0.75, 1, so the last move reaches the
                    // end point. With the frames for press and release, such a drag runs 6 frames.
                    const float t = static_cast<float>(i) / static_cast<float>(count);
                    target.queueTouch(TouchPhase::Moved, {command.at.x + (command.to.x - command.at.x) * t,
                                                          command.at.y + (command.to.y - command.at.y) * t});
                    target.frames(1);
                }
                // Queued even when the loop stopped early because the game ended.
                target.queueTouch(TouchPhase::Ended, command.to);
                target.frames(1);
                break;
            }
            case K::Background: target.background(); break;
            case K::Foreground: target.foreground(); break;
            case K::Screenshot:
                // A refused screenshot is only logged; the script goes on.
                if (!target.screenshot(command.file)) {
                    engine::log("script line %d: no window to take a screenshot of; skipped", command.line);
                }
                break;
            case K::Quit: return;
        }
        // For "press 1 2; release 3 4" the press only queues, and the one frame run after the
        // release handles both.
        if (isFrameInput(command.kind) && !command.sameFrameAsNext) {
            target.frames(1);
        }
    }
}

}  // namespace host
