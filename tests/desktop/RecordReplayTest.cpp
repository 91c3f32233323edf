// A session played in the window with real SDL events, recorded as it goes, then played again
// from its recording on the headless host: the same game, whatever the window's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/SceneLayer.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScriptTarget.h"
#include "host/Script.h"
#include "host/SessionRecording.h"
#include "host/WindowScriptTarget.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// The scenes shown, in order, as each frame leaves them.
class SceneTrail {
public:
    void look(engine::Engine& engine) {
        if (engine.sceneChanges() == seen_ || engine.runningScene() == nullptr) {
            return;
        }
        seen_ = engine.sceneChanges();
        const auto& children = engine.runningScene()->children();
        if (children.empty()) {
            scenes_.push_back("?");
            return;
        }
        const engine::Node& layer = *children.front();
        scenes_.push_back(app::readableTypeName(typeid(layer)));
    }
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    std::uint64_t seen_ = 0;
    std::vector<std::string> scenes_;
};

// The game's own log lines: not those of the hosts, which differ between a window and none.
std::vector<std::string> gameLines(const engine::headless::CapturedLog& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.texts()) {
        if (line.rfind("host: ", 0) != 0 && line.rfind("sound: ", 0) != 0 && line.rfind("script line ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<host::ScriptCommand> commandsOf(const std::string& script) {
    host::ScriptError error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands.has_value()) << error.line << ": " << error.message;
    return commands.value_or(std::vector<host::ScriptCommand>{});
}

// Case 1 from the splash to its end as the harness plays it, as script commands: what the test's
// player then does in the window with the mouse.
std::vector<host::ScriptCommand> caseOnePlan() {
    GameHarness game;
    std::string script;
    game.recordScript(&script);
    game.advance(0.5);
    play::pressPlay(game);
    play::playCase(game, 1);
    game.recordScript(nullptr);
    EXPECT_EQ(game.saveFileText(), "CompleteLevel=1\n");
    return commandsOf(script);
}

// Plays the plan in the window with SDL events pushed into SDL's queue, as the mouse and the
// keyboard make them, a frame at a time: presses and releases sometimes in one frame, sometimes
// in two; drags with two motions a frame; the mouse moved about with no button held in between;
// and a trip to the background while the case is searched.
class WindowPlayer {
public:
    explicit WindowPlayer(DesktopGame& game) : game_(game) {}

    void play(const std::vector<host::ScriptCommand>& plan) {
        using K = host::ScriptCommand::Kind;
        frames(1);
        for (const host::ScriptCommand& command : plan) {
            switch (command.kind) {
                case K::Wait: frames(engine::headless::VirtualClock::framesIn(command.seconds, interval())); break;
                case K::Tap: tap(command.at); break;
                case K::Drag: drag(command.at, command.to, command.seconds); break;
                default: ADD_FAILURE() << "the plan has a command the player does not make, line " << command.line;
            }
            if (command.line == plan.front().line) {
                // On the menu: a drag across its empty top right corner, where it does nothing.
                drag({900, 720}, {1000, 600}, 0.2);
            }
            if (game_.layer<scenes::PlayArea>() != nullptr && !wentAway_) {
                wentAway_ = true;
                awayAndBack();
            }
            if (game_.layer<scenes::PuzzleView>() != nullptr && !tookPicture_) {
                tookPicture_ = true;
                key(SDL_KEYDOWN, SDLK_F12);
                key(SDL_KEYUP, SDLK_F12);
                frames(1);
            }
        }
        frames(30);
    }

    const SceneTrail& trail() const { return trail_; }

private:
    float interval() { return game_.engine().frameInterval(); }

    // The window point over a design point.
    SDL_Point windowPoint(engine::Point design) {
        host::DesktopHost& host = game_.host();
        const engine::Rect area = game_.engine().pictureArea();
        const engine::Size pixels = host.window().drawableSize();
        const engine::Size points = host.window().pointSize();
        const float px = area.minX() + design.x / 1024.0f * area.size.width;
        const float py = pixels.height - (area.minY() + design.y / 768.0f * area.size.height);
        return {static_cast<int>(px * points.width / pixels.width),
                static_cast<int>(py * points.height / pixels.height)};
    }

    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void button(Uint32 type, engine::Point at) {
        const SDL_Point p = windowPoint(at);
        SDL_Event event{};
        event.type = type;
        event.button.windowID = game_.host().window().id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = p.x;
        event.button.y = p.y;
        push(event);
    }
    void motion(engine::Point at, bool held) {
        const SDL_Point p = windowPoint(at);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = game_.host().window().id();
        event.motion.state = held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = p.x;
        event.motion.y = p.y;
        push(event);
    }
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = game_.host().window().id();
        event.key.keysym.sym = sym;
        push(event);
    }
    void window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = game_.host().window().id();
        event.window.event = what;
        push(event);
    }

    void tap(engine::Point at) {
        // The pointer comes over from somewhere, no button held: nothing of it is recorded.
        motion({at.x - 40.0f, at.y + 25.0f}, false);
        motion(at, false);
        button(SDL_MOUSEBUTTONDOWN, at);
        if (++taps_ % 3 == 0) {
            frames(1);  // a slower click: down and up in two frames
        }
        button(SDL_MOUSEBUTTONUP, at);
        frames(1);
    }
    void drag(engine::Point from, engine::Point to, double seconds) {
        button(SDL_MOUSEBUTTONDOWN, from);
        frames(1);
        const std::int64_t count =
            std::max<std::int64_t>(1, engine::headless::VirtualClock::framesIn(seconds, interval()));
        for (std::int64_t i = 1; i <= count; ++i) {
            for (const float part : {0.5f, 1.0f}) {
                const float t = (static_cast<float>(i) - 1.0f + part) / static_cast<float>(count);
                motion({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, true);
            }
            frames(1);
        }
        button(SDL_MOUSEBUTTONUP, to);
        frames(1);
    }
    void awayAndBack() {
        frames(20);
        window(SDL_WINDOWEVENT_MINIMIZED);
        frames(45);
        window(SDL_WINDOWEVENT_RESTORED);
        frames(1);
    }
    void frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            game_.host().pumpEvents();
            game_.host().step();
            game_.host().draw();
            trail_.look(game_.engine());
        }
    }

    DesktopGame& game_;
    SceneTrail trail_;
    int taps_ = 0;
    bool wentAway_ = false;
    bool tookPicture_ = false;
};

// What a replay gave.
struct Replayed {
    std::vector<std::string> lines;
    std::vector<std::string> scenes;
    std::string save;
    std::string recording;
};

// A script target on the headless host that runs its frames one at a time, following the scenes
// shown.
class TrailingTarget final : public host::ScriptTarget {
public:
    explicit TrailingTarget(host::HeadlessHost& host) : host_(host), inner_(host) {}
    void frames(std::int64_t count) override {
        for (std::int64_t i = 0; i < count; ++i) {
            inner_.frames(1);
            trail.look(host_.engine());
        }
    }
    float frameInterval() const override { return inner_.frameInterval(); }
    void queueTouch(engine::TouchPhase phase, engine::Point at) override { inner_.queueTouch(phase, at); }
    void queueBack() override { inner_.queueBack(); }
    void background() override { inner_.background(); }
    void foreground() override { inner_.foreground(); }
    bool screenshot(const std::string& file) override { return inner_.screenshot(file); }
    bool ended() const override { return inner_.ended(); }

    SceneTrail trail;

private:
    host::HeadlessHost& host_;
    host::HeadlessScriptTarget inner_;
};

Replayed replayHeadless(const std::string& recording, engine::Size frame) {
    HarnessOptions options;
    options.frame = frame;
    GameHarness game(options);
    Replayed replayed;
    game.startRecording([&](const std::string& lines) { replayed.recording += lines; });
    TrailingTarget target(game);
    target.trail.look(game.engine());
    host::runScript(commandsOf(recording), target);
    game.stopRecording();
    replayed.lines = gameLines(game.log());
    replayed.scenes = target.trail.scenes();
    replayed.save = game.saveFileText();
    return replayed;
}

// A recording's input frame by frame: each line of input, with the frames between as one count
// ("wait N frames"). The screenshots, which only a window takes, are left out, and so is how the
// waits are cut into lines.
std::vector<std::string> framesOf(const std::string& recording) {
    std::vector<std::string> frames;
    std::int64_t waiting = 0;
    std::istringstream in(recording);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("screenshot ", 0) == 0) {
            continue;
        }
        if (line.rfind("wait ", 0) == 0) {
            waiting += engine::headless::VirtualClock::framesIn(std::stod(line.substr(5)), 1.0f / 60.0f);
            continue;
        }
        if (waiting > 0) {
            frames.push_back("wait " + std::to_string(waiting) + " frames");
            waiting = 0;
        }
        frames.push_back(line);
    }
    if (waiting > 0) {
        frames.push_back("wait " + std::to_string(waiting) + " frames");
    }
    return frames;
}

class RecordReplayTest : public testing::Test {
protected:
    // Case 1 played once in a 1024 x 768 window with recording on, for every test of the suite.
    static void SetUpTestSuite() {
        session_ = new Replayed;
        // Made first: one game at a time in a process.
        const std::vector<host::ScriptCommand> plan = caseOnePlan();
        DesktopGame* game = nullptr;
        GameOptions options;
        options.recordTo = [](const std::string& lines) { session_->recording += lines; };
        game = new DesktopGame(options);
        ASSERT_TRUE(game->booted());
        // F12's picture goes to a home of the test's own, set once the window is open so that
        // the graphics driver keeps its caches where they were.
        home_ = new TempFolder;
        const ScopedEnvironment home("HOME", home_->path().string());
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", std::nullopt);
        WindowPlayer player(*game);
        player.play(plan);
        session_->scenes = player.trail().scenes();
        game->host().leave();
        (void)game->host().store().waitUntilWritten();
        session_->lines = gameLines(game->log());
        std::ifstream save(game->host().store().path());
        session_->save.assign(std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>());
        delete game;
        std::printf("case 1 played in the window: a recording of %zu bytes, %zu lines\n", session_->recording.size(),
                    static_cast<std::size_t>(std::count(session_->recording.begin(), session_->recording.end(), '\n')));
    }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
        delete home_;
        home_ = nullptr;
    }
    static const Replayed& session() { return *session_; }

private:
    static Replayed* session_;
    static TempFolder* home_;
};

Replayed* RecordReplayTest::session_ = nullptr;
TempFolder* RecordReplayTest::home_ = nullptr;

TEST_F(RecordReplayTest, TheWindowSessionSolvesCaseOne) {
    EXPECT_EQ(session().save, "CompleteLevel=1\n");
    EXPECT_NE(std::find(session().lines.begin(), session().lines.end(), "Criminal is = 2"), session().lines.end());
    ASSERT_GE(session().scenes.size(), 5u);
}

TEST_F(RecordReplayTest, RecordsPressesMovesWhileHeldAndWindowTripsButNoHover) {
    const std::string& text = session().recording;
    EXPECT_EQ(text.rfind(std::string(host::kRecordingMark) + "\n", 0), 0u);
    EXPECT_NE(text.find("\n# seed 1\n"), std::string::npos);
    EXPECT_NE(text.find("\n# window 1024x768\n"), std::string::npos);
    EXPECT_NE(text.find("\n# save at start: none\n"), std::string::npos);
    // The drag over the menu: its press, the last of each frame's two moves, its release.
    const auto firstPress = text.find("\npress ");
    const auto firstMove = text.find("\nmove ");
    ASSERT_NE(firstPress, std::string::npos);
    ASSERT_NE(firstMove, std::string::npos);
    EXPECT_LT(firstPress, firstMove) << "no move is recorded before a button is held";
    EXPECT_NE(text.find("; move "), std::string::npos) << "two moves in one frame share a line";
    EXPECT_NE(text.find("\ntap "), std::string::npos);
    EXPECT_NE(text.find("\nscreenshot casebook-"), std::string::npos) << "F12's picture";
    EXPECT_NE(text.find("\nbackground\n"), std::string::npos);
    EXPECT_NE(text.find("\nforeground\n"), std::string::npos);
    // Every move lies between a press and its release.
    bool held = false;
    for (const host::ScriptCommand& command : commandsOf(text)) {
        using K = host::ScriptCommand::Kind;
        if (command.kind == K::Press) {
            held = true;
        } else if (command.kind == K::Release || command.kind == K::Tap) {
            held = false;
        } else if (command.kind == K::Move) {
            EXPECT_TRUE(held) << "a move with no button held, line " << command.line;
        }
    }
    // A whole case: a few kilobytes.
    EXPECT_LT(text.size(), 16u * 1024u);
}

TEST_F(RecordReplayTest, PlayedAgainHeadlessGivesTheSameGame) {
    const Replayed replayed = replayHeadless(session().recording, {1024.0f, 768.0f});
    EXPECT_EQ(replayed.lines, session().lines);
    EXPECT_EQ(replayed.scenes, session().scenes);
    EXPECT_EQ(replayed.save, session().save);
    // Frame for frame: the replay, recorded in turn, is the same recording.
    EXPECT_EQ(framesOf(replayed.recording), framesOf(session().recording));
}

TEST_F(RecordReplayTest, PlayedAgainInFramesOfOtherShapesGivesTheSameGame) {
    for (const engine::Size frame : {engine::Size{1600.0f, 900.0f}, engine::Size{600.0f, 800.0f}}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        const Replayed replayed = replayHeadless(session().recording, frame);
        EXPECT_EQ(replayed.lines, session().lines);
        EXPECT_EQ(replayed.scenes, session().scenes);
        EXPECT_EQ(replayed.save, session().save);
        EXPECT_EQ(framesOf(replayed.recording), framesOf(session().recording));
    }
}

TEST_F(RecordReplayTest, PlayedAgainInAWindowOfAnotherSizeGivesTheSameGame) {
    std::string recording;
    GameOptions options = sized(800, 720);
    options.recordTo = [&](const std::string& lines) { recording += lines; };
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());
    host::WindowScriptTarget target(game.host());
    // Without its screenshot, which would land in the working folder.
    std::vector<host::ScriptCommand> commands = commandsOf(session().recording);
    std::erase_if(commands,
                  [](const host::ScriptCommand& c) { return c.kind == host::ScriptCommand::Kind::Screenshot; });
    host::runScript(commands, target);
    game.host().leave();
    (void)game.host().store().waitUntilWritten();
    EXPECT_EQ(gameLines(game.log()), session().lines);
    std::ifstream save(game.host().store().path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()), session().save);
    EXPECT_EQ(framesOf(recording), framesOf(session().recording));
    EXPECT_NE(recording.find("\n# window 800x720\n"), std::string::npos);
}

TEST_F(RecordReplayTest, ARecordingCutAnywhereReplaysTheSessionUpToTheCut) {
    const std::string& full = session().recording;
    std::mt19937 random(20261224u);
    for (int trial = 0; trial < 6; ++trial) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(full.size() / 8, full.size() - 1)(random);
        SCOPED_TRACE(testing::Message() << "cut at byte " << at << " of " << full.size());
        bool cut = false;
        const std::string kept(host::wholeLines(full.substr(0, at), cut));
        EXPECT_TRUE(cut || full[at - 1] == '\n');
        const Replayed replayed = replayHeadless(kept, {1024.0f, 768.0f});
        // What the replay did is what the session did, up to where the recording ends.
        ASSERT_LE(replayed.lines.size(), session().lines.size());
        EXPECT_TRUE(std::equal(replayed.lines.begin(), replayed.lines.end(), session().lines.begin()));
        ASSERT_LE(replayed.scenes.size(), session().scenes.size());
        EXPECT_TRUE(std::equal(replayed.scenes.begin(), replayed.scenes.end(), session().scenes.begin()));
        // The replay's own recording is the start of the session's, but for its last wait,
        // which may end sooner.
        std::vector<std::string> replayedFrames = framesOf(replayed.recording);
        const std::vector<std::string> sessionFrames = framesOf(session().recording);
        if (!replayedFrames.empty() && replayedFrames.back().rfind("wait ", 0) == 0) {
            replayedFrames.pop_back();
        }
        ASSERT_LE(replayedFrames.size(), sessionFrames.size());
        EXPECT_TRUE(std::equal(replayedFrames.begin(), replayedFrames.end(), sessionFrames.begin()));
    }
}

}  // namespace
}  // namespace tests
