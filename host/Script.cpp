#include "host/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Log.h"

namespace host {
namespace {

struct Grammar {
    ScriptCommand::Kind kind;
    int numbers;  // how many numeric arguments follow the name
    bool takesFile;
};

const std::map<std::string, Grammar>& grammar() {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Grammar> table = {
        {"wait", {K::Wait, 1, false}},
        {"tap", {K::Tap, 2, false}},
        {"press", {K::Press, 2, false}},
        {"move", {K::Move, 2, false}},
        {"release", {K::Release, 2, false}},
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
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end != word.c_str() && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](std::string message) {
        error = {lineNumber, std::move(message)};
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        if (const auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::string name;
        if (!(words >> name)) {
            continue;
        }
        const auto found = grammar().find(name);
        if (found == grammar().end()) {
            return fail("unknown command \"" + name + "\"");
        }
        const Grammar& rule = found->second;
        std::vector<std::string> args;
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        const std::size_t wanted = rule.takesFile ? 1u : static_cast<std::size_t>(rule.numbers);
        if (args.size() != wanted) {
            return fail(name + " takes " + std::to_string(wanted) + " argument(s), got " + std::to_string(args.size()));
        }
        ScriptCommand command;
        command.kind = rule.kind;
        command.line = lineNumber;
        std::vector<double> numbers;
        for (const std::string& word : rule.takesFile ? std::vector<std::string>{} : args) {
            double value = 0.0;
            if (!readNumber(word, value)) {
                return fail("\"" + word + "\" is not a number");
            }
            numbers.push_back(value);
        }
        switch (rule.kind) {
            case ScriptCommand::Kind::Wait:
                if (numbers[0] < 0.0) {
                    return fail("wait needs a time of 0 or more seconds");
                }
                command.seconds = numbers[0];
                break;
            case ScriptCommand::Kind::Tap:
            case ScriptCommand::Kind::Press:
            case ScriptCommand::Kind::Move:
            case ScriptCommand::Kind::Release:
                command.at = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
                break;
            case ScriptCommand::Kind::Drag:
                if (numbers[4] <= 0.0) {
                    return fail("drag needs a time of more than 0 seconds");
                }
                command.at = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
                command.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
                command.seconds = numbers[4];
                break;
            case ScriptCommand::Kind::Screenshot:
                if (args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png") {
                    return fail("screenshot needs a file name ending in .png");
                }
                command.file = args[0];
                break;
            default: break;
        }
        commands.push_back(command);
    }
    return commands;
}

void runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& command : commands) {
        if (target.ended()) {
            return;
        }
        switch (command.kind) {
            case K::Wait: target.wait(command.seconds); break;
            case K::Tap: target.tap(command.at); break;
            case K::Press: target.press(command.at); break;
            case K::Move: target.move(command.at); break;
            case K::Release: target.release(command.at); break;
            case K::Drag: target.drag(command.at, command.to, command.seconds); break;
            case K::Back: target.back(); break;
            case K::Background: target.background(); break;
            case K::Foreground: target.foreground(); break;
            case K::Screenshot:
                if (!target.screenshot(command.file)) {
                    engine::log("script line %d: no window to take a screenshot of; skipped", command.line);
                }
                break;
            case K::Quit: return;
        }
    }
}

}  // namespace host
