// Recordings: how a frame's input is written, what a cut recording keeps, the header, and a
// session of random input on the real game played again exactly.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/HeadlessScriptTarget.h"
#include "host/Script.h"
#include "host/SessionRecording.h"
#include "scenes/menu/MainScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

// Turns input events into recording lines, lines into script commands, and whole recordings into a
// second run of the game, checking that nothing changes on the way. The early tests work on text
// alone: a frame's line, a recording that broke off, the header with the settings of a run. The
// later ones drive a GameHarness that hands its lines to a callback as they are written. The last
// test joins the parts: playAtRandom feeds one game, and its recording is parsed and run on a
// fresh one.
engine::InputEvent touch(engine::TouchPhase phase, float x, float y, int id = 0) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Touch;
    event.phase = phase;
    event.touch = {id, {x, y}};
    return event;
}

engine::InputEvent key(engine::KeyCode code) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::KeyReleased;
    event.key = code;
    return event;
}

struct FrameCase {
    const char* what;
    std::deque<engine::InputEvent> events;
    std::string line;
};

TEST(SessionRecording, WritesAFramesInputAsTheLineThatQueuesItAgain) {
    using P = engine::TouchPhase;
    // A press and a release at one point in one frame fold into a tap, while (1, 2) then (30, 40)
    // stay two commands, joined by a semicolon that keeps them in one frame. The finger's id is
    // not written: id 7 leaves just "cancel 5 6". Nine significant digits bring any float back
    // unchanged, so 0.1f becomes 0.100000001.
    const FrameCase cases[] = {
        {"a press", {touch(P::Began, 317.5f, 266.5f)}, "press 317.5 266.5"},
        {"a tap in one frame", {touch(P::Began, 1, 2), touch(P::Ended, 1, 2)}, "tap 1 2"},
        {"a press and a release elsewhere",
         {touch(P::Began, 1, 2), touch(P::Ended, 30, 40)},
         "press 1 2; release 30 40"},
        {"moves", {touch(P::Moved, 1, 2), touch(P::Moved, 3, 4)}, "move 1 2; move 3 4"},
        {"a finger's own id", {touch(P::Cancelled, 5, 6, 7)}, "cancel 5 6"},
        {"the back key", {key(engine::KeyCode::Back)}, "back"},
        {"keys the game does not read", {key(engine::KeyCode::Enter), key(engine::KeyCode::Space)}, ""},
        {"a release and a back", {touch(P::Ended, 9, 9), key(engine::KeyCode::Back)}, "release 9 9; back"},
        {"a point that needs every digit", {touch(P::Moved, 511.999969f, 0.1f)}, "move 511.999969 0.100000001"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::frameInputLine(c.events), c.line);
        // Enter and Space write nothing, so there would be no command for back() and front()
        // below, which need at least one.
        if (c.line.empty()) {
            continue;
        }
        // Read back, the line queues the same events, in one frame.
        host::ScriptError error;
        const auto commands = host::parseScript(c.line + "\n", error);
        ASSERT_TRUE(commands.has_value()) << error.message;
        // The last command must close the frame, or the next line's input would run in it too.
        EXPECT_FALSE(commands->back().sameFrameAsNext);
        if (c.events.front().kind == engine::InputEvent::Kind::Touch) {
            EXPECT_EQ(commands->front().at, c.events.front().touch.location);
        }
    }
}

struct CutCase {
    const char* what;
    std::string text;
    std::string kept;
    bool cut;
};

TEST(SessionRecording, ACutRecordingKeepsItsWholeLines) {
    // Trimming applies to text that begins with the whole mark line. A script written by hand, or
    // a mark cut after 10 characters, comes back as it was with cut false.
    const std::string mark = std::string(host::kRecordingMark) + "\n";
    // A last line without its line break is dropped even where it would parse, since its number
    // may be unfinished: "wait 0.5" could be the start of "wait 0.5167".
    const CutCase cases[] = {
        {"whole", mark + "wait 1\ntap 1 2\n", mark + "wait 1\ntap 1 2\n", false},
        {"cut in a number", mark + "wait 1\ntap 512.5 30", mark + "wait 1\n", true},
        {"cut in a wait", mark + "tap 1 2\nwait 0.5", mark + "tap 1 2\n", true},
        {"a power cut's zeros", mark + "wait 1\ntap 1 2\n" + std::string(40, '\0'), mark + "wait 1\ntap 1 2\n", true},
        {"zeros in a line", mark + "wait 1\ntap 1" + std::string(3, '\0') + "\n", mark + "wait 1\n", true},
        {"cut in the mark", mark.substr(0, 10), mark.substr(0, 10), false},
        {"a script written by hand, no last line break", "wait 1\ntap 1 2", "wait 1\ntap 1 2", false},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the wrong answer, so a call that leaves the flag unset fails the check.
        bool cut = !c.cut;
        EXPECT_EQ(std::string(host::wholeLines(c.text, cut)), c.kept);
        EXPECT_EQ(cut, c.cut);
    }
}

TEST(SessionRecording, TheHeaderSaysHowToReplay) {
    // The seed is above 2147483647, so it must be read as unsigned. A thirtieth has no exact
    // decimal or binary form, so the interval needs enough digits to compare equal after reading.
    const host::RecordingHeader header{.program = "casebook 9.9.9",
                                       .seed = 4000000000u,
                                       .window = {1600.0f, 900.0f},
                                       .frameInterval = 1.0f / 30.0f,
                                       .saveAtStart = host::describeSave(std::string("CompleteLevel=4\n"))};
    const std::string text = host::headerText(header);
    host::ScriptError error;
    const auto commands = host::parseScript(text, error);
    ASSERT_TRUE(commands.has_value()) << "the header is comments only";
    EXPECT_TRUE(commands->empty());
    const auto read = host::readHeader(text + "wait 1\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->program, header.program);
    EXPECT_EQ(read->seed, header.seed);
    EXPECT_EQ(read->frameInterval, header.frameInterval);
    EXPECT_EQ(read->saveAtStart, header.saveAtStart);
    EXPECT_FALSE(host::readHeader("# some script\nwait 1\n").has_value());
}

TEST(SessionRecording, TellsSavesApart) {
    EXPECT_EQ(host::describeSave(std::nullopt), "none");
    EXPECT_NE(host::describeSave(std::string()), "none");
    EXPECT_NE(host::describeSave(std::string("CompleteLevel=1\n")),
              host::describeSave(std::string("CompleteLevel=2\n")));
    EXPECT_EQ(host::describeSave(std::string("CompleteLevel=1\n")),
              host::describeSave(std::string("CompleteLevel=1\n")));
}

// The lines of a recording after its header.
std::vector<std::string> bodyLines(const std::string& recording) {
    std::vector<std::string> lines;
    std::istringstream in(recording);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(SessionRecording, WaitsAreWrittenAtLeastOnceASecondInWholeFrames) {
    GameHarness game;
    std::string recording;
    game.startRecording([&](const std::string& lines) { recording += lines; });
    // At 60 frames a second, two full seconds are written as they pass and the other 30 frames are
    // held back.
    game.step(150);  // two and a half seconds of nothing
    // Written as they pass, before anything else happens.
    EXPECT_EQ(bodyLines(recording), (std::vector<std::string>{"wait 1", "wait 1"}));
    game.step(7);
    // Going to the background first writes the time held back: 30 + 7 frames are 37 / 60 = 0.6167
    // seconds.
    game.background();
    game.step(100);  // no game frame runs in the background
    game.foreground();
    game.step(1);
    // Stopping writes the one frame since the return to the foreground, 1 / 60 = 0.0167.
    game.stopRecording();
    game.step(10);  // no longer watched
    EXPECT_EQ(bodyLines(recording),
              (std::vector<std::string>{"wait 1", "wait 1", "wait 0.6167", "background", "foreground", "wait 0.0167"}));
}

// The game under random input: taps, presses and releases apart, several moves a frame, back
// keys and trips to the background, a frame at a time.
void playAtRandom(GameHarness& game, std::uint32_t seed, int frames) {
    std::mt19937 random(seed);
    // n must be above zero. The remainder of an mt19937 number is the same with every standard
    // library, which the standard's distributions do not promise.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    auto anywhere = [&]() -> engine::Point {
        // Gives x from 0 to 1023.99 and y from 0 to 767.99. The braces fix the order, so x is
        // drawn before y.
        return {static_cast<float>(below(102400)) / 100.0f, static_cast<float>(below(76800)) / 100.0f};
    };
    bool away = false;
    for (int i = 0; i < frames && !game.ended(); ++i) {
        const int roll = below(100);
        if (away) {
            if (roll < 10) {
                game.foreground();
                away = false;
            }
        } else if (roll < 10) {
            const engine::Point at = anywhere();
            game.press(at);
            // One time in three the finger lifts elsewhere, so a press with a separate release
            // gets recorded as well as a tap.
            game.release(below(3) == 0 ? anywhere() : at);
        } else if (roll < 14) {
            game.press(anywhere());
        } else if (roll < 22) {
            for (int n = below(3); n >= 0; --n) {
                game.move(anywhere());
            }
        } else if (roll < 25) {
            game.release(anywhere());
        } else if (roll < 26 && game.layer<scenes::MainScreen>() == nullptr) {
            // Not on the menu, where it would end the game.
            game.queueBack();
        } else if (roll < 27) {
            // Taken on a roll of 26, and on 25 too while the menu is up, because the condition
            // above then fails and falls through to here.
            game.background();
            away = true;
        }
        game.step();
    }
}

TEST(SessionRecording, InputOfEveryShapeOnTheRealGamePlaysAgainFrameForFrame) {
    for (const std::uint32_t seed : {7u, 20261224u}) {
        SCOPED_TRACE(seed);
        std::string recording;
        std::vector<std::string> lines;
        std::string save;
        {
            GameHarness game;
            game.startRecording([&](const std::string& text) { recording += text; });
            playAtRandom(game, seed, 20000);
            game.stopRecording();
            lines = game.log().texts();
            save = game.saveFileText();
        }
        GameHarness replay;
        std::string again;
        // The replay is recorded too: its lines must match the first recording, waits included,
        // which shows that the input fell on the same frames.
        replay.startRecording([&](const std::string& text) { again += text; });
        host::ScriptError error;
        const auto commands = host::parseScript(recording, error);
        ASSERT_TRUE(commands.has_value()) << error.line << ": " << error.message;
        host::HeadlessScriptTarget target(replay);
        host::runScript(*commands, target);
        replay.stopRecording();
        EXPECT_EQ(replay.log().texts(), lines);
        EXPECT_EQ(replay.saveFileText(), save);
        EXPECT_EQ(bodyLines(again), bodyLines(recording));
        // Two empty runs would agree as well, so the recording must hold more than 1000 lines.
        EXPECT_GT(bodyLines(recording).size(), 1000u) << "the run must have done something to replay";
    }
}

}  // namespace
}  // namespace tests
