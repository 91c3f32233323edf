// Play scripts: what parses, what is refused with its line number, and what a run does.

#include <gtest/gtest.h>

#include "host/Script.h"

namespace tests {
namespace {

using Kind = host::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const std::string text =
        "# a whole game\n"
        "\n"
        "wait 0.5\n"
        "tap 317 267   # play\n"
        "press 1 2\nmove 3.5 4\nrelease 5 6\n"
        "drag 10 20 30 40 0.25\n"
        "back\nbackground\nforeground\n"
        "screenshot shots/menu.png\n"
        "quit\n";
    host::ScriptError error;
    const auto commands = host::parseScript(text, error);
    ASSERT_TRUE(commands.has_value()) << error.line << ": " << error.message;
    ASSERT_EQ(commands->size(), 11u);
    const std::vector<Kind> kinds = {Kind::Wait,       Kind::Tap,        Kind::Press, Kind::Move,
                                     Kind::Release,    Kind::Drag,       Kind::Back,  Kind::Background,
                                     Kind::Foreground, Kind::Screenshot, Kind::Quit};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ((*commands)[i].kind, kinds[i]) << "command " << i;
    }
    EXPECT_EQ((*commands)[0].seconds, 0.5);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[1].at, (engine::Point{317, 267}));
    EXPECT_EQ((*commands)[3].at, (engine::Point{3.5f, 4}));
    EXPECT_EQ((*commands)[5].at, (engine::Point{10, 20}));
    EXPECT_EQ((*commands)[5].to, (engine::Point{30, 40}));
    EXPECT_EQ((*commands)[5].seconds, 0.25);
    EXPECT_EQ((*commands)[9].file, "shots/menu.png");
}

struct BadLine {
    const char* text;
    int line;
};

TEST(ScriptParse, RefusesTheFirstBadLineWithItsNumber) {
    const BadLine cases[] = {
        {"fly 1 2\n", 1},
        {"wait 1\n\ntap 1\n", 3},
        {"tap 1 2 3\n", 1},
        {"wait soon\n", 1},
        {"wait -1\n", 1},
        {"wait 1e999\n", 1},
        {"tap 12px 4\n", 1},
        {"drag 1 2 3 4 0\n", 1},
        {"wait 1\nback now\n", 2},
        {"screenshot\n", 1},
        {"screenshot shot.jpg\n", 1},
        {"# fine\nwait 1\nWAIT 1\n", 3},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        host::ScriptError error;
        EXPECT_FALSE(host::parseScript(c.text, error).has_value());
        EXPECT_EQ(error.line, c.line);
        EXPECT_FALSE(error.message.empty());
    }
}

// Writes down what the script asked for.
class TargetSpy final : public host::ScriptTarget {
public:
    std::vector<std::string> done;
    bool endAfterBack = false;
    bool gameEnded = false;

    void wait(double s) override { done.push_back("wait " + std::to_string(static_cast<int>(s * 1000))); }
    void tap(engine::Point) override { done.push_back("tap"); }
    void press(engine::Point) override { done.push_back("press"); }
    void move(engine::Point) override { done.push_back("move"); }
    void release(engine::Point) override { done.push_back("release"); }
    void drag(engine::Point, engine::Point, double) override { done.push_back("drag"); }
    void back() override {
        done.push_back("back");
        gameEnded = endAfterBack;
    }
    void background() override { done.push_back("background"); }
    void foreground() override { done.push_back("foreground"); }
    bool screenshot(const std::string& file) override {
        done.push_back("screenshot " + file);
        return false;
    }
    bool ended() const override { return gameEnded; }
};

std::vector<host::ScriptCommand> parsed(const std::string& text) {
    host::ScriptError error;
    auto commands = host::parseScript(text, error);
    EXPECT_TRUE(commands.has_value()) << error.message;
    return commands.value_or(std::vector<host::ScriptCommand>{});
}

TEST(ScriptRun, RunsInOrderAndStopsAtQuit) {
    TargetSpy spy;
    host::runScript(parsed("wait 0.25\ntap 1 1\nscreenshot a.png\nquit\nback\n"), spy);
    EXPECT_EQ(spy.done, (std::vector<std::string>{"wait 250", "tap", "screenshot a.png"}));
}

TEST(ScriptRun, StopsWhenTheGameEndsItself) {
    TargetSpy spy;
    spy.endAfterBack = true;
    host::runScript(parsed("back\nwait 1\ntap 1 1\n"), spy);
    EXPECT_EQ(spy.done, (std::vector<std::string>{"back"}));
}

}  // namespace
}  // namespace tests
