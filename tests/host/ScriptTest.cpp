// Play scripts: what parses, what is refused with its line number, and what a run does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/headless/VirtualClock.h"
#include "host/Script.h"

namespace tests {
namespace {

using Kind = host::ScriptCommand::Kind;

// One script with all twelve kinds of command, checking that each is read in order and that its
// arguments land in the right fields.
TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const std::string text =
        "# a whole game\n"
        "\n"
        "wait 0.5\n"
        "tap 317 267   # play\n"
        "press 1 2\nmove 3.5 4\nrelease 5 6\ncancel 7 8\n"
        "drag 10 20 30 40 0.25\n"
        "back\nbackground\nforeground\n"
        "screenshot shots/menu.png\n"
        "quit\n";
    host::ScriptError error;
    const auto commands = host::parseScript(text, error);
    ASSERT_TRUE(commands.has_value()) << error.line << ": " << error.message;
    // An assertion that ends the test, because the lines below index into the list and would read
    // past the end of a shorter one.
    ASSERT_EQ(commands->size(), 12u);
    const std::vector<Kind> kinds = {Kind::Wait,       Kind::Tap,        Kind::Press,      Kind::Move,
                                     Kind::Release,    Kind::Cancel,     Kind::Drag,       Kind::Back,
                                     Kind::Background, Kind::Foreground, Kind::Screenshot, Kind::Quit};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ((*commands)[i].kind, kinds[i]) << "command " << i;
    }
    // Compared exactly, which is sound because 0.5, 0.25 and 3.5 have exact binary forms.
    EXPECT_EQ((*commands)[0].seconds, 0.5);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[1].at, (engine::Point{317, 267}));
    EXPECT_EQ((*commands)[3].at, (engine::Point{3.5f, 4}));
    EXPECT_EQ((*commands)[5].at, (engine::Point{7, 8}));
    // A drag keeps its start in "at", its end in "to" and its length in "seconds".
    EXPECT_EQ((*commands)[6].at, (engine::Point{10, 20}));
    EXPECT_EQ((*commands)[6].to, (engine::Point{30, 40}));
    EXPECT_EQ((*commands)[6].seconds, 0.25);
    EXPECT_EQ((*commands)[10].file, "shots/menu.png");
}

// Spaces around a semicolon are optional, and a comment may still end the line.
TEST(ScriptParse, InputCommandsJoinedBySemicolonsShareAFrame) {
    host::ScriptError error;
    const auto commands = host::parseScript("press 1 2;move 3 4 ; release 5 6 # a quick flick\nback\n", error);
    ASSERT_TRUE(commands.has_value()) << error.message;
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[1].at, (engine::Point{3, 4}));
    // The mark sits on each command that has another after it on its line. The release ends its
    // line, so it is false there, and "back" starts a frame of its own.
    const std::vector<bool> joined = {true, true, false, false};
    for (std::size_t i = 0; i < joined.size(); ++i) {
        EXPECT_EQ((*commands)[i].sameFrameAsNext, joined[i]) << "command " << i;
        EXPECT_EQ((*commands)[i].line, i < 3 ? 1 : 2);
    }
}

struct BadLine {
    const char* text;
    int line;
};

TEST(ScriptParse, RefusesTheFirstBadLineWithItsNumber) {
    // Among the less obvious rows, "WAIT" fails because names are read in lower case only, "12px"
    // because a number must fill its whole word, and "tap 1 2;" because the semicolon leaves an
    // empty command behind it. A wait or a screenshot cannot be joined to other commands.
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
        {"cancel 1\n", 1},
        {"press 1 2; wait 1\n", 1},
        {"back; screenshot a.png\n", 1},
        {"tap 1 2;\n", 1},
        {"wait 1\n; back\n", 2},
        {"press 1 2;; release 1 2\n", 1},
        // Times beyond a day, points far beyond the design space, numbers a float cannot hold.
        {"wait 86400.5\n", 1},
        {"wait 1e9\n", 1},
        {"wait 1.5e17\n", 1},
        {"drag 1 2 3 4 86401\n", 1},
        {"drag 1 2 3 4 1e308\n", 1},
        {"tap 1e39 0\n", 1},
        {"tap 100000.5 0\n", 1},
        {"press 0 -100001\n", 1},
        {"move 0 1e39\n", 1},
        {"drag 1e6 0 0 0 1\n", 1},
        {"drag 0 0 0 -1e6 1\n", 1},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        host::ScriptError error;
        EXPECT_FALSE(host::parseScript(c.text, error).has_value());
        EXPECT_EQ(error.line, c.line);
        EXPECT_FALSE(error.message.empty());
    }
}

// A script with a fault and the exact reason expected for it. Line numbers are left to the test
// above.
struct Refusal {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class ScriptRefusalTest : public testing::TestWithParam<Refusal> {};

// The reason a bad command gives, and which reason wins when a command has several faults.
TEST_P(ScriptRefusalTest, NamesTheFirstFaultOfTheCommand) {
    host::ScriptError error;
    EXPECT_FALSE(host::parseScript(GetParam().text, error).has_value());
    // An exact comparison, so for a command with several faults it also settles which of them is
    // reported.
    EXPECT_EQ(error.message, GetParam().message);
}

// Numbers are quoted as the script spells them, so 1e6 is not turned into 1000000. In
// FirstPointOutOfReach both 1e6 and -1e6 are too far, and the message names the one that comes
// first. A wait may be zero but a drag may not, hence their different wording.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ScriptRefusalTest,
    testing::Values(
        Refusal{"EmptyBetweenSemicolons", "press 1 2;; release 1 2\n", "an empty command between ';'"},
        Refusal{"UnknownName", "fly 1 2\n", "unknown command \"fly\""},
        Refusal{"TooFewNumbers", "tap 1\n", "tap takes 2 argument(s), got 1"},
        Refusal{"TooManyNumbers", "drag 1 2 3 4 5 6\n", "drag takes 5 argument(s), got 6"},
        Refusal{"ArgumentToAPlainCommand", "back now\n", "back takes 0 argument(s), got 1"},
        Refusal{"NoFile", "screenshot\n", "screenshot takes 1 argument(s), got 0"},
        Refusal{"NotANumber", "wait soon\n", "\"soon\" is not a number"},
        Refusal{"PointTooFar", "move 0 -100001\n", "move needs coordinates from -100000 to 100000, not -100001"},
        Refusal{"WaitTooLong", "wait 86401\n", "wait needs a time from 0 to 86400 seconds (a day)"},
        Refusal{"NegativeWait", "wait -1\n", "wait needs a time from 0 to 86400 seconds (a day)"},
        Refusal{"DragOfNoTime", "drag 1 2 3 4 0\n",
                "drag needs a time of more than 0 and at most 86400 seconds (a day)"},
        Refusal{"NotAPicture", "screenshot shot.jpg\n", "screenshot needs a file name ending in .png"},
        Refusal{"OnlyTheExtension", "screenshot .png\n", "screenshot needs a file name ending in .png"},
        // A file name is not read as a number, nor is a drag's time as a coordinate.
        Refusal{"NumberAsFile", "screenshot 12\n", "screenshot needs a file name ending in .png"},
        Refusal{"LongDragTimeIsNoPoint", "drag 0 0 0 0 100001\n",
                "drag needs a time of more than 0 and at most 86400 seconds (a day)"},
        // Several faults at once: the count before the numbers, every number before any point,
        // every point before the time.
        Refusal{"CountBeforeNumbers", "tap x\n", "tap takes 2 argument(s), got 1"},
        Refusal{"NumbersBeforePoints", "tap 1e9 x\n", "\"x\" is not a number"},
        Refusal{"FirstPointOutOfReach", "drag 0 1e6 -1e6 0 1\n",
                "drag needs coordinates from -100000 to 100000, not 1e6"},
        Refusal{"PointsBeforeTime", "drag 0 0 0 1e6 0\n", "drag needs coordinates from -100000 to 100000, not 1e6"},
        Refusal{"JoinedWithAFrameOfItsOwn", "press 1 2; wait 1\n",
                "only tap, press, move, release, cancel and back can share a line"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The rows reach the echo in two ways: the first as an unknown command name, the others as
// arguments that are not numbers.
TEST(ScriptParse, RepeatsTheScriptsOwnWordsEscaped) {
    // Control bytes in the script (a terminal's escape sequence here) never reach the terminal.
    for (const char* text : {"\x1b[2Jfly 1 2\n", "tap \x1b]0:owned\x07 2\n", "tap 1e9\x1b 2\n"}) {
        SCOPED_TRACE(text);
        host::ScriptError error;
        ASSERT_FALSE(host::parseScript(text, error).has_value());
        EXPECT_EQ(error.message.find('\x1b'), std::string::npos) << error.message;
        EXPECT_EQ(error.message.find('\x07'), std::string::npos) << error.message;
        // The escape byte has to be shown as text and not merely dropped, so the reader can still
        // see what the script held.
        EXPECT_NE(error.message.find("\\x1b"), std::string::npos) << error.message;
    }
}

// The bounds themselves are accepted, on both sides of zero for points. A wait of 0 is accepted
// too, while a drag of 0 is refused above.
TEST(ScriptParse, TakesTimesAndPointsUpToTheirBounds) {
    host::ScriptError error;
    const auto commands =
        host::parseScript("wait 86400\ntap 100000 -100000\ndrag -100000 0 0 100000 86400\nwait 0\n", error);
    ASSERT_TRUE(commands.has_value()) << error.line << ": " << error.message;
    // Ties the parser's limit to the 86400 written in the scripts and messages here, so that
    // changing the constant alone fails.
    EXPECT_EQ((*commands)[0].seconds, host::kLongestScriptTime);
    EXPECT_EQ((*commands)[1].at, (engine::Point{100000, -100000}));
}

struct Span {
    double seconds;
    std::int64_t frames;
};

TEST(ScriptFrames, AnySpanGivesAFrameCountThatFits) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const Span spans[] = {
        {1.0, 60},
        {0.0083, 0},
        {0.0084, 1},
        {86400.0, 5184000},
        {0.0, 0},
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1.6e17, kMost},
        {1e300, kMost},
        {std::numeric_limits<double>::infinity(), kMost},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(span.seconds);
        // The interval is a float slightly above 1/60, so a day comes to about 5183999.7 frames.
        // Rounding gives the expected 5184000, where cutting off the fraction would lose a frame.
        EXPECT_EQ(engine::headless::VirtualClock::framesIn(span.seconds, 1.0f / 60.0f), span.frames);
    }
    // An interval of zero gives no frames, where a plain division would give infinity.
    EXPECT_EQ(engine::headless::VirtualClock::framesIn(1.0, 0.0f), 0);
}

// Writes down what the script asked for, in the order asked.
class TargetSpy final : public host::ScriptTarget {
public:
    std::vector<std::string> done;
    // Set by a test before the run to make the game end in the first frame after a back.
    bool endAfterBack = false;
    bool gameEnded = false;

    // A back only takes effect when a frame is run, so the end is noted here and not when the back
    // is queued. Once set, gameEnded stays set.
    void frames(std::int64_t count) override {
        done.push_back("frames " + std::to_string(count));
        gameEnded = gameEnded || backQueued_;
    }
    // Sixty frames a second, the rate behind the frame counts expected in the tests below.
    float frameInterval() const override { return 1.0f / 60.0f; }
    void queueTouch(engine::TouchPhase phase, engine::Point at) override {
        // Indexed by the phase's number, so the order of these words must match the order of
        // engine::TouchPhase.
        static const char* const names[] = {"press", "move", "release", "cancel"};
        done.push_back(std::string(names[static_cast<int>(phase)]) + " " + point(at));
    }
    void queueBack() override {
        done.push_back("back");
        // Stays false unless the test asked for an ending, so that an ordinary back lets the
        // script go on.
        backQueued_ = endAfterBack;
    }
    void background() override { done.push_back("background"); }
    void foreground() override { done.push_back("foreground"); }
    bool screenshot(const std::string& file) override {
        done.push_back("screenshot " + file);
        return false;
    }
    bool ended() const override { return gameEnded; }

private:
    // Cuts each coordinate to a whole number. Scripts played on the spy should use points that
    // come out whole: 3.5 would be logged as 3, and a drag step computed as 9.99 as 9.
    static std::string point(engine::Point at) {
        return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
    }
    bool backQueued_ = false;
};

// Parses a script that is expected to be good. An ASSERT cannot be used in a function that returns
// a value, so a refused script is reported as a failure and an empty list is returned, which
// leaves nothing to play.
std::vector<host::ScriptCommand> parsed(const std::string& text) {
    host::ScriptError error;
    auto commands = host::parseScript(text, error);
    EXPECT_TRUE(commands.has_value()) << error.message;
    return commands.value_or(std::vector<host::ScriptCommand>{});
}

// Plays the script on a new spy each time, so nothing carries over from one case to the next.
std::vector<std::string> played(const std::string& text) {
    TargetSpy spy;
    host::runScript(parsed(text), spy);
    return spy.done;
}

struct Played {
    const char* script;
    std::vector<std::string> done;
};

// A line's input is queued first and then one frame is run for it, which is why "frames 1" follows
// each line of input. Waits run frames alone: 0.25 s is 15 frames.
TEST(ScriptRun, QueuesEachLinesInputForAFrameOfItsOwn) {
    // A tap is a press and a release in the same frame. The drag of 0.05 s is 3 frames, so its 30
    // units are covered in moves to 10, 20 and 30, with one frame for the press before them and
    // one for the release after. Going to the background and back runs no frame by itself, and the
    // "back" after "quit" leaves no entry.
    const Played cases[] = {
        {"wait 0.25\ntap 1 1\nscreenshot a.png\nquit\nback\n",
         {"frames 15", "press 1 1", "release 1 1", "frames 1", "screenshot a.png"}},
        {"press 1 2\nmove 3 4\nrelease 5 6\ncancel 7 8\n",
         {"press 1 2", "frames 1", "move 3 4", "frames 1", "release 5 6", "frames 1", "cancel 7 8", "frames 1"}},
        // Joined by ';', one frame for the lot, in order.
        {"press 1 2; move 3 4; release 5 6\nback; tap 7 8\n",
         {"press 1 2", "move 3 4", "release 5 6", "frames 1", "back", "press 7 8", "release 7 8", "frames 1"}},
        {"drag 0 0 30 0 0.05\n",
         {"press 0 0", "frames 1", "move 10 0", "frames 1", "move 20 0", "frames 1", "move 30 0", "frames 1",
          "release 30 0", "frames 1"}},
        {"background\nwait 1\nforeground\n", {"background", "frames 60", "foreground"}},
    };
    for (const Played& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(played(c.script), c.done);
    }
}

// The back is queued, its one frame runs and the spy then reports the end, so neither the 60
// frames of the wait nor the tap may appear in the list.
TEST(ScriptRun, StopsWhenTheGameEndsItself) {
    TargetSpy spy;
    spy.endAfterBack = true;
    host::runScript(parsed("back\nwait 1\ntap 1 1\n"), spy);
    EXPECT_EQ(spy.done, (std::vector<std::string>{"back", "frames 1"}));
}

}  // namespace
}  // namespace tests
