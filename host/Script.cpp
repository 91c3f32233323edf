/*
 * Reads script text into a list of commands and plays such a list on a ScriptTarget. parseScript
 * cuts the text into lines and the lines at semicolons, and each piece goes through a fixed chain
 * of checks driven by one table of names and argument counts; the first failure ends the parse
 * with its line number and reason, and no commands are returned. runScript does not repeat those
 * checks. The two halves share isFrameInput: it decides which commands may share a line and after
 * which ones a frame is run.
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

struct Grammar {
    ScriptCommand::Kind kind;
    int numbers;  // how many numeric arguments follow the name
    // When true, the command takes exactly one word, kept as text, and `numbers` is not looked at.
    bool takesFile;
};

const std::map<std::string, Grammar>& grammar() {
    using K = ScriptCommand::Kind;
    // Built once, at the first call, and shared by later ones. Names are matched exactly, so "Tap"
    // is unknown.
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

bool readNumber(const std::string& word, double& out) {
    // strtod sets errno on a range error but never clears it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // Refuses a number out of range ("1e999"), a word with no number in it, text left over
    // ("3px"), and the "inf" and "nan" that strtod itself accepts.
    return errno == 0 && end != word.c_str() && *end == '\0' && std::isfinite(out);
}

// The words after the command's name.
std::vector<std::string> remainingWords(std::istringstream& in) {
    std::vector<std::string> words;
    // Splits at white space alone and knows no quotes, so a file name with a space becomes two
    // words and fails the count.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Runs before the arguments are used: the fixed indexes further on, such as numbers[4] for a drag
// or args[0] for a screenshot, rely on this count.
bool hasArgumentCount(const std::string& name, const Grammar& rule, const std::vector<std::string>& args,
                      std::string& message) {
    const std::size_t wanted = rule.takesFile ? 1u : static_cast<std::size_t>(rule.numbers);
    if (args.size() != wanted) {
        message = engine::printable(name) + " takes " + std::to_string(wanted) + " argument(s), got " +
                  std::to_string(args.size());
        return false;
    }
    return true;
}

// Every argument as a number; false at the first that is not one.
bool readNumbers(const std::vector<std::string>& args, std::vector<double>& numbers, std::string& message) {
    for (const std::string& word : args) {
        double value = 0.0;
        if (!readNumber(word, value)) {
            // Formatted rather than added up: g++ 12 at -O3 warns wrongly about "\"" + text.
            message = engine::format("\"%s\" is not a number", engine::printable(word).c_str());
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

// Whether the command's points lie within kFarthestScriptPoint. Every number but a time is a
// coordinate.
bool coordinatesInReach(const std::string& name, ScriptCommand::Kind kind, const std::vector<std::string>& args,
                        const std::vector<double>& numbers, std::string& message) {
    // A drag's fifth number is its time, so only the first four are checked here; a screenshot has
    // no numbers and passes with none checked.
    const std::size_t coordinates = kind == ScriptCommand::Kind::Drag   ? 4u
                                    : kind == ScriptCommand::Kind::Wait ? 0u
                                                                        : numbers.size();
    for (std::size_t i = 0; i < coordinates; ++i) {
        if (std::abs(numbers[i]) > kFarthestScriptPoint) {
            message = name + " needs coordinates from " + std::to_string(-static_cast<int>(kFarthestScriptPoint)) +
                      " to " + std::to_string(static_cast<int>(kFarthestScriptPoint)) + ", not " +
                      engine::printable(args[i]);
            return false;
        }
    }
    return true;
}

engine::Point pointOf(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

bool readWait(const std::vector<double>& numbers, ScriptCommand& command, std::string& message) {
    if (numbers[0] < 0.0 || numbers[0] > kLongestScriptTime) {
        message =
            "wait needs a time from 0 to " + std::to_string(static_cast<int>(kLongestScriptTime)) + " seconds (a day)";
        return false;
    }
    command.seconds = numbers[0];
    return true;
}

bool readDrag(const std::vector<double>& numbers, ScriptCommand& command, std::string& message) {
    // Unlike a wait, a drag may not last 0 seconds. NaN cannot get here, as readNumber has refused
    // it, so the two comparisons cover every bad time.
    if (numbers[4] <= 0.0 || numbers[4] > kLongestScriptTime) {
        message = "drag needs a time of more than 0 and at most " +
                  std::to_string(static_cast<int>(kLongestScriptTime)) + " seconds (a day)";
        return false;
    }
    command.at = pointOf(numbers[0], numbers[1]);
    command.to = pointOf(numbers[2], numbers[3]);
    command.seconds = numbers[4];
    return true;
}

bool readScreenshot(const std::string& file, ScriptCommand& command, std::string& message) {
    // The size is tested first so that size() - 4 cannot wrap around, and 5 asks for at least one
    // character before the ending: "a.png" passes, ".png" does not. The ending must be in lower
    // case.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png") {
        message = "screenshot needs a file name ending in .png";
        return false;
    }
    command.file = file;
    return true;
}

// Fills in the command's arguments, refusing a time or a file name it cannot take.
bool readArguments(const std::vector<std::string>& args, const std::vector<double>& numbers, ScriptCommand& command,
                   std::string& message) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait: return readWait(numbers, command, message);
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Release:
        case ScriptCommand::Kind::Cancel: command.at = pointOf(numbers[0], numbers[1]); return true;
        case ScriptCommand::Kind::Drag: return readDrag(numbers, command, message);
        case ScriptCommand::Kind::Screenshot: return readScreenshot(args[0], command, message);
        default: return true;
    }
}

// Reads one command from `words`; false with the reason in `message`. The reasons come in this
// order: no name, an unknown name, the count of arguments, one that is not a number, a point out
// of reach, then a time or file the command cannot take.
bool readCommand(const std::string& words, int lineNumber, ScriptCommand& command, std::string& message) {
    std::istringstream in(words);
    std::string name;
    // Fails for a piece of nothing but white space, so a semicolon at the end of a line, as in
    // "tap 1 2;", is refused as well.
    if (!(in >> name)) {
        message = "an empty command between ';'";
        return false;
    }
    const auto found = grammar().find(name);
    if (found == grammar().end()) {
        message = "unknown command \"" + engine::printable(name) + "\"";
        return false;
    }
    const Grammar& rule = found->second;
    const std::vector<std::string> args = remainingWords(in);
    if (!hasArgumentCount(name, rule, args, message)) {
        return false;
    }
    command = {};
    command.kind = rule.kind;
    command.line = lineNumber;
    std::vector<double> numbers;
    if (!rule.takesFile && !readNumbers(args, numbers, message)) {
        return false;
    }
    // Done on the doubles, before pointOf narrows them to float.
    if (!coordinatesInReach(name, rule.kind, args, numbers, message)) {
        return false;
    }
    return readArguments(args, numbers, command, message);
}

// The commands that are input for one frame, and so may share a line.
bool isFrameInput(ScriptCommand::Kind kind) {
    using K = ScriptCommand::Kind;
    // Drag and wait are left out because they run frames of their own, and so cannot be part of
    // another command's frame.
    return kind == K::Tap || kind == K::Press || kind == K::Move || kind == K::Release || kind == K::Cancel ||
           kind == K::Back;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so a reported number matches the
        // line in the text.
        ++lineNumber;
        if (const auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        // Without this an empty line would reach readCommand as a command with no name and be
        // refused. The carriage return is listed so that blank lines in text with CRLF line ends
        // count as blank too.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::vector<std::string> parts;
        for (std::size_t start = 0;;) {
            // For "tap 1 2;back" the first pass finds the semicolon at 7, stores "tap 1 2" and
            // goes on at 8; the second finds none, stores "back" and stops. A line without a
            // semicolon gives one part.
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
            // False only for the last part of a line: three commands give true, true, false, so
            // runScript runs one frame for the three.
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
        // Frames run by an earlier command may have ended the target.
        if (target.ended()) {
            return;
        }
        switch (command.kind) {
            case K::Wait: target.frames(framesIn(command.seconds)); break;
            case K::Tap:
                // Both phases are queued before a frame is run, so a tap begins and ends in the
                // input of one frame.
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
                target.frames(1);
                // At least one, so that a drag shorter than a frame still moves and the division
                // below never has a zero divisor.
                const std::int64_t count = std::max<std::int64_t>(1, framesIn(command.seconds));
                for (std::int64_t i = 1; i <= count && !target.ended(); ++i) {
                    // Ends at exactly 1, so the last move is at the end point: from x 0 to 100
                    // with a count of 4 the moves are at 25, 50, 75 and 100. With the press and
                    // release frames such a drag takes 6 frames.
                    const float t = static_cast<float>(i) / static_cast<float>(count);
                    target.queueTouch(TouchPhase::Moved, {command.at.x + (command.to.x - command.at.x) * t,
                                                          command.at.y + (command.to.y - command.at.y) * t});
                    target.frames(1);
                }
                target.queueTouch(TouchPhase::Ended, command.to);
                target.frames(1);
                break;
            }
            case K::Background: target.background(); break;
            case K::Foreground: target.foreground(); break;
            case K::Screenshot:
                if (!target.screenshot(command.file)) {
                    engine::log("script line %d: no window to take a screenshot of; skipped", command.line);
                }
                break;
            case K::Quit: return;
        }
        // Here tap, press, move, release, cancel and back get their frame; their cases above just
        // queue the input. A drag has run its own frames already.
        if (isFrameInput(command.kind) && !command.sameFrameAsNext) {
            target.frames(1);
        }
    }
}

}  // namespace host
