// The script parser (host/Script.h): any text gives either commands, each on a line of the
// text, with times and points the hosts can play, or one error on a line of the text. The
// commands are then run against a target that only counts them.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Script.h"
#include "tests/fuzz/FuzzSupport.h"

namespace tests {
namespace {

bool isFinitePoint(engine::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class CountingTarget final : public host::ScriptTarget {
public:
    int calls = 0;

    void wait(double) override { ++calls; }
    void tap(engine::Point) override { ++calls; }
    void press(engine::Point) override { ++calls; }
    void move(engine::Point) override { ++calls; }
    void release(engine::Point) override { ++calls; }
    void drag(engine::Point, engine::Point, double) override { ++calls; }
    void back() override { ++calls; }
    void background() override { ++calls; }
    void foreground() override { ++calls; }
    bool screenshot(const std::string&) override {
        ++calls;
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
    for (const host::ScriptCommand& command : *commands) {
        require(command.line > previous && command.line <= lines, "commands come in the order of their lines");
        previous = command.line;
        require(std::isfinite(command.seconds) && command.seconds >= 0.0, "times are finite and not negative");
        require(tests::isFinitePoint(command.at) && tests::isFinitePoint(command.to), "points are finite");
        if (command.kind == Kind::Drag) {
            require(command.seconds > 0.0, "a drag takes time");
        }
        if (command.kind == Kind::Screenshot) {
            require(command.file.size() > 4 && command.file.ends_with(".png"), "a screenshot is a .png file");
        }
    }
    tests::CountingTarget target;
    host::runScript(*commands, target);
    int played = 0;
    for (const host::ScriptCommand& command : *commands) {
        if (command.kind == Kind::Quit) {
            break;
        }
        ++played;
    }
    require(target.calls == played, "every command up to the first quit is played, once");
    return 0;
}
