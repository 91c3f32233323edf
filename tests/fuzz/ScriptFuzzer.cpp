// The script parser (host/Script.h): any text gives either commands, each on a line of the
// text, with times and points the hosts can play, or one error on a line of the text. The
// commands are then run against a target that only counts them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/VirtualClock.h"
#include "host/Script.h"
#include "tests/fuzz/FuzzSupport.h"

namespace tests {
namespace {

bool isFinitePoint(engine::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool isWithinBounds(engine::Point p) {
    return std::abs(p.x) <= host::kFarthestScriptPoint && std::abs(p.y) <= host::kFarthestScriptPoint;
}

// Counts what a run asks of its host.
class CountingTarget final : public host::ScriptTarget {
public:
    std::int64_t framesRun = 0;
    std::int64_t inputsQueued = 0;
    int otherCalls = 0;

    void frames(std::int64_t count) override { framesRun += count; }
    float frameInterval() const override { return 1.0f / 60.0f; }
    void queueTouch(engine::TouchPhase, engine::Point) override { ++inputsQueued; }
    void queueBack() override { ++inputsQueued; }
    void background() override { ++otherCalls; }
    void foreground() override { ++otherCalls; }
    bool screenshot(const std::string&) override {
        ++otherCalls;
        return false;
    }
    bool ended() const override { return false; }
};

}  // namespace
}  // namespace tests

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    using Kind = host::ScriptCommand::Kind;
    static tests::QuietLog log;
    const std::string text = tests::bytesOf(data, size);
    // std::getline's lines: one per '\n', and one more for text after the last.
    int lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    if (!text.empty() && text.back() != '\n') {
        ++lines;
    }

    host::ScriptError error;
    const std::optional<std::vector<host::ScriptCommand>> commands = host::parseScript(text, error);
    if (!commands) {
        require(error.line >= 1 && error.line <= lines, "an error names a line of the script");
        require(!error.message.empty(), "an error says what is wrong");
        require(error.message.find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    int previous = 0;
    bool joined = false;
    for (const host::ScriptCommand& command : *commands) {
        require(joined ? command.line == previous : command.line > previous,
                "commands come in the order of their lines");
        require(command.line <= lines, "commands come from lines of the script");
        previous = command.line;
        joined = command.sameFrameAsNext;
        require(std::isfinite(command.seconds) && command.seconds >= 0.0 && command.seconds <= host::kLongestScriptTime,
                "times are finite, not negative and at most a day");
        require(tests::isFinitePoint(command.at) && tests::isFinitePoint(command.to), "points are finite");
        require(tests::isWithinBounds(command.at) && tests::isWithinBounds(command.to), "points are within bounds");
        if (command.kind == Kind::Drag) {
            require(command.seconds > 0.0, "a drag takes time");
        }
        if (command.kind == Kind::Screenshot) {
            require(command.file.size() > 4 && command.file.ends_with(".png"), "a screenshot is a .png file");
        }
    }
    require(!joined, "the last command shares its frame with none");
    // What the run must ask: each wait's frames, a frame for each line of input, a drag's press,
    // moves and release each in a frame; a touch or key queued for each input.
    std::int64_t frames = 0;
    std::int64_t queued = 0;
    int others = 0;
    for (const host::ScriptCommand& command : *commands) {
        if (command.kind == Kind::Quit) {
            break;
        }
        const std::int64_t span = engine::headless::VirtualClock::framesIn(command.seconds, 1.0f / 60.0f);
        switch (command.kind) {
            case Kind::Wait: frames += span; break;
            case Kind::Drag:
                frames += std::max<std::int64_t>(1, span) + 2;
                queued += std::max<std::int64_t>(1, span) + 2;
                break;
            case Kind::Tap:
                queued += 2;
                frames += command.sameFrameAsNext ? 0 : 1;
                break;
            case Kind::Background:
            case Kind::Foreground:
            case Kind::Screenshot: ++others; break;
            default:
                queued += 1;
                frames += command.sameFrameAsNext ? 0 : 1;
                break;
        }
    }
    tests::CountingTarget target;
    host::runScript(*commands, target);
    require(target.framesRun == frames, "every wait and input runs its frames, once");
    require(target.inputsQueued == queued, "every input is queued, once");
    require(target.otherCalls == others, "every trip away and screenshot is asked for, once");
    return 0;
}
