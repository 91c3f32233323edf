// Tens of thousands of seeded random touches, drags, back keys and trips to the background over
// the whole game, with what must hold throughout checked after every frame.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/Script.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/Playthrough.h"

namespace tests {
namespace {

// Plays the game by seeded random choices, then plays each run back from its recording and
// compares the two. Monkey picks an event, feeds it to the harness and steps frames, and check()
// compares each new frame with the scene, score and progress remembered from the one before. When
// the game ends, the next frame asked for starts a new run over the same data folder, so progress
// carries over between runs. Each run leaves a Session holding its seed, starting save and input
// lines, and replay() needs those three to rebuild it. The sessions are complete only once run()
// has returned.
enum class Kind { Splash, Menu, Map, Search, Evidence, Other };

// Goes by which layer the game has, testing in this order and taking the first match. Other means
// none was found, which check() reports as a failure.
Kind kindOf(GameHarness& game) {
    if (game.layer<scenes::SplashScreen>() != nullptr) return Kind::Splash;
    if (game.layer<scenes::MainScreen>() != nullptr) return Kind::Menu;
    if (game.layer<scenes::LevelScreen>() != nullptr) return Kind::Map;
    if (game.layer<scenes::PlayArea>() != nullptr) return Kind::Search;
    if (game.layer<scenes::PuzzleView>() != nullptr) return Kind::Evidence;
    return Kind::Other;
}

// The scene changes the game's flow allows; a search may replace itself (replay).
const std::set<std::pair<Kind, Kind>>& allowedChanges() {
    // Pairs are from and to, one way only: Search to Evidence is listed, Evidence to Search is
    // not. A new scene added to the flow needs its pairs here and its Kind in kindOf().
    static const std::set<std::pair<Kind, Kind>> allowed = {
        {Kind::Splash, Kind::Menu},   {Kind::Menu, Kind::Map},        {Kind::Map, Kind::Search},
        {Kind::Map, Kind::Menu},      {Kind::Search, Kind::Evidence}, {Kind::Search, Kind::Map},
        {Kind::Search, Kind::Search}, {Kind::Evidence, Kind::Map},    {Kind::Evidence, Kind::Menu},
    };
    return allowed;
}

// What one run of the game went through, from its start to its end, and its recording.
struct Session {
    std::uint32_t seed = 0;
    std::string saveAtStart;
    std::string recording;
    // Kinds entered after the start, in order. The scene the run began in is not listed, and
    // replay() leaves it out too, so the two lists compare directly.
    std::vector<Kind> scenes;
    std::vector<int> progress;
};

class Monkey {
public:
    // Starting the first run here counts as a restart, so restarts ends up as the number of runs,
    // not the number of times the game ended.
    explicit Monkey(std::uint32_t seed) : random_(seed) { restart(); }

    void run(int events) {
        // A fatal assertion in check() only leaves check(), so the loop has to look for it here to
        // stop sending events.
        for (int i = 0; i < events && !::testing::Test::HasFatalFailure(); ++i) {
            oneEvent();
        }
        // Stores the last run, which no restart would otherwise close. It also destroys the game,
        // so run() can be called only once on a Monkey.
        endSession();
    }

    std::map<Kind, int> visits;
    int casesSolved = 0;
    int restarts = 0;
    // Each run of the game, recorded as it was played.
    std::vector<Session> sessions;

private:
    void restart() {
        // The old game is closed before the new one is made, since both use the same data folder.
        // On the first call there is no game and this does nothing.
        endSession();
        tests::HarnessOptions options;
        // Each run's seed is drawn from the monkey's own generator, so one test seed fixes the
        // whole series of runs.
        options.seed = random_();
        options.dataFolder = data_.path();
        game_ = std::make_unique<GameHarness>(options);
        ++restarts;
        // Scene, kind, score and progress are read afresh as the baseline, so that check() does
        // not take a difference between two runs for a change within one.
        scene_ = game_->runningScene();
        kind_ = kindOf(*game_);
        score_ = Score;
        progress_ = game_->store().getInt(app::kCompleteLevelKey);
        // endSession() moved the old session out, so it is replaced whole before anything is
        // written to it.
        session_ = Session{};
        session_.seed = options.seed;
        // Read before any event, because replay() must begin from the save as it stood at the
        // start of this run.
        session_.saveAtStart = game_->saveFileText();
        game_->startRecording([this](const std::string& lines) { session_.recording += lines; });
    }

    void endSession() {
        if (game_ != nullptr) {
            // Recording stops before the session is moved away, because the recorder's callback
            // appends to session_.
            game_->stopRecording();
            sessions.push_back(std::move(session_));
            game_.reset();
        }
    }

    // From 0 to n - 1; n must be above zero. Plain remainders of mt19937 give the same choices
    // with any standard library, which the standard distributions do not promise.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    float coordinate(float low, float high) {
        // Both ends can be reached, in 10000 equal steps: between -3 and 3, a remainder of 0 gives
        // -3, 5000 gives 0 and 10000 gives 3.
        return low + (high - low) * static_cast<float>(random_() % 10001u) / 10000.0f;
    }
    engine::Point anywhere() { return {coordinate(0, 1024), coordinate(0, 768)}; }

    // A point worth touching in the running scene, with a little wobble.
    engine::Point hotPoint() {
        std::vector<engine::Point> points;
        switch (kind_) {
            case Kind::Menu: points = {{317, 267}, {133.5f, 651}, {122, 170}, {488.5f, 183.5f}, {95, 376}}; break;
            case Kind::Map:
                points = {play::kHome};
                for (int r = 1; r <= 7; ++r)
                    points.push_back(play::regionOf(3 * r));
                for (int n = 1; n <= 3; ++n)
                    points.push_back(play::slotOf(n));
                break;
            case Kind::Search: {
                // Objects most of the time, so that searches are completed now and then.
                for (int i = 1; i <= 10; ++i) {
                    // The ten objects are entered twice to weight them: 20 of the 25 points are
                    // objects, so four touches in five aim at one.
                    const auto at = scenes::search::objectPosition(WhichLevel, i);
                    points.push_back({at.x, at.y});
                }
                for (int i = 1; i <= 10; ++i) {
                    const auto at = scenes::search::objectPosition(WhichLevel, i);
                    points.push_back({at.x, at.y});
                }
                scenes::PlayArea* search = game_->layer<scenes::PlayArea>();
                for (engine::Sprite* button : {search->playButton, search->menuButton, search->replayButton}) {
                    // The buttons' positions are relative to the popup layer, while touches are
                    // given in window coordinates.
                    points.push_back(search->popupLayer->toWindowSpace(button->position()));
                }
                points.push_back({980, 664});
                points.push_back({86, 666.5f});
                break;
            }
            case Kind::Evidence:
                points = {play::kHint, {237, 415}, {781, 415}, play::kResultMenu, play::kResultHome};
                break;
            default: points = {anywhere()};
        }
        const engine::Point p = points[static_cast<std::size_t>(below(static_cast<int>(points.size())))];
        return {p.x + coordinate(-3, 3), p.y + coordinate(-3, 3)};
    }

    // Press and release are queued with no frame between them. At least one frame follows, even
    // with a wait of 0.
    void tapAndWait(engine::Point p, int wait) {
        game_->press(p);
        game_->release(p);
        frames(1 + wait);
    }

    // What a player with a plan would do next, so that cases do get solved now and then.
    void purposefulMove() {
        switch (kind_) {
            case Kind::Menu: tapAndWait(play::kMenuPlay, 40); break;
            case Kind::Map: {
                scenes::LevelScreen& map = game_->expectScene<scenes::LevelScreen>();
                // A scale other than 0 means the whole map is showing, so a region is picked;
                // otherwise a region is open and one of its three slots is. The argument runs over
                // 1, 4, 7 up to 19, one case from each region.
                if (map.mapLayer->scaleX() != 0.0f) {
                    tapAndWait(play::regionOf(1 + 3 * below(7)), 1);
                } else {
                    tapAndWait(play::slotOf(1 + below(3)), 70);
                }
                break;
            }
            case Kind::Search: {
                scenes::PlayArea& search = game_->expectScene<scenes::PlayArea>();
                for (int i = 1; i <= 10; ++i) {
                    // Taps the first object not yet found and returns, so a search takes several
                    // of these moves. With all ten found it just lets time pass.
                    if (!search.isObjectFound[i]) {
                        tapAndWait(search.objectSprites[i]->position(), 49);
                        return;
                    }
                }
                frames(60);
                break;
            }
            case Kind::Evidence: {
                scenes::PuzzleView& v = game_->expectScene<scenes::PuzzleView>();
                // The order of these tests follows the scene's stages: dismiss the hint, name a
                // suspect, leave by the result buttons, and otherwise place a piece.
                if (v.levelOverHint->isVisible()) {
                    tapAndWait(play::kHint, 31);
                } else if (v.suspectLeft->isVisible() && v.suspectRight->isVisible()) {
                    // Four times in five the choice goes by parity, left for an even case and
                    // right for an odd one; the fifth time it is the other side. For case 4,
                    // below(5) giving 3 picks left and 0 picks right.
                    const bool left = (WhichLevel % 2 == 0) == (below(5) != 0);
                    tapAndWait(left ? engine::Point{237, 415} : engine::Point{781, 415}, 31);
                } else if (v.menuButton->scaleX() > 0.0f) {
                    tapAndWait(below(2) == 0 ? play::kResultMenu : play::kResultHome, 30);
                } else {
                    for (int i = 1; i <= v.pieceCount[WhichLevel]; ++i) {
                        if (v.pieceItems[i]->isVisible()) {
                            // Pieces count from 1 but targets from 0, hence i - 1. The target is
                            // copied, so it does not depend on the scene while frames run.
                            const auto target =
                                scenes::evidence::puzzleOf(WhichLevel)->targets[static_cast<std::size_t>(i - 1)];
                            game_->press(v.pieceItems[i]->position());
                            frames(1);
                            game_->move({target.x, target.y});
                            frames(1);
                            game_->release({target.x, target.y});
                            frames(1);
                            return;
                        }
                    }
                    frames(30);
                }
                break;
            }
            default: frames(30);
        }
    }

    void oneEvent() {
        // The shares out of 100: 45 taps on hot points, 15 touches anywhere, 12 drags, 2 back
        // keys, 3 trips to the background, 8 waits and 15 purposeful moves.
        const int roll = below(100);
        if (roll >= 85) {
            purposefulMove();
        } else if (roll < 45) {
            // Mostly a tap; now and then the finger slides off before it lets go.
            const engine::Point p = hotPoint();
            game_->press(p);
            game_->release(below(5) == 0 ? anywhere() : p);
            frames(1);
        } else if (roll < 60) {
            const engine::Point p = anywhere();
            game_->press(p);
            // With 0 frames the press and release arrive together; with 1 or 2 the finger is held
            // down across frames.
            frames(below(3));
            game_->release(p);
            frames(1);
        } else if (roll < 72) {
            drag();
        } else if (roll < 74) {
            // Rarely: on the menu it ends the game, which the monkey then starts again.
            if (kind_ != Kind::Menu || below(4) == 0) {
                game_->queueBack();
            }
            frames(1);
        } else if (roll < 77) {
            game_->background();
            frames(below(120));
            game_->foreground();
            frames(1);
        } else if (roll < 85) {
            frames(below(90));
        }
    }

    void drag() {
        engine::Point from = anywhere();
        engine::Point to = anywhere();
        if (kind_ == Kind::Evidence) {
            // Without a puzzle for the case, the drag keeps its two random ends.
            if (const auto* puzzle = scenes::evidence::puzzleOf(WhichLevel)) {
                const int piece = 1 + below(puzzle->pieces);
                const auto start = game_->expectScene<scenes::PuzzleView>().pieceItems[piece]->position();
                const auto target = puzzle->targets[static_cast<std::size_t>(piece - 1)];
                from = start;
                // Up to 60 either way of the target on each axis, so drops land both near it and
                // well off it.
                to = {target.x + coordinate(-60, 60), target.y + coordinate(-60, 60)};
            }
        }
        game_->press(from);
        frames(1);
        const int steps = 1 + below(20);
        for (int i = 1; i <= steps; ++i) {
            // The last step has t equal to 1, so the finger reaches its end before the release.
            // With 4 steps, t is 0.25, 0.5, 0.75 and 1.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            game_->move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        game_->release(to);
        frames(1);
    }

    // Runs frames one at a time, checking after each.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // An ended game is noticed at the next frame asked for, not when it ends. The
            // remaining count is dropped, and whatever the caller does next goes to the new run.
            if (game_->ended()) {
                restart();
                return;
            }
            game_->step();
            check();
        }
    }

    void check() {
        if (game_->ended()) {
            // kind_ still holds the scene of the frame before, since this returns before updating
            // it.
            EXPECT_EQ(kind_, Kind::Menu) << "only the menu's back key ends the game";
            return;
        }
        const Kind kind = kindOf(*game_);
        // One scene on show, and it is one of the game's.
        EXPECT_NE(game_->runningScene(), nullptr);
        EXPECT_NE(kind, Kind::Other) << "a scene the game does not have";
        if (const scenes::PlayArea* search = game_->layer<scenes::PlayArea>()) {
            // The countdown within 0:00 and 1:59, the hints within 0 and 3.
            EXPECT_TRUE(search->timerMinutes >= 0 && search->timerMinutes <= 1) << search->timerMinutes;
            EXPECT_TRUE(search->timerSeconds >= 0 && search->timerSeconds <= 59) << search->timerSeconds;
            EXPECT_TRUE(search->hintsLeft >= 0 && search->hintsLeft <= 3) << search->hintsLeft;
            EXPECT_TRUE(search->foundCount >= 0 && search->foundCount <= 10) << search->foundCount;
        }
        // Scenes are compared by address rather than kind, so a search replaced by another search
        // is seen as a change too.
        if (game_->runningScene() != scene_) {
            EXPECT_TRUE(allowedChanges().count({kind_, kind}) == 1)
                << "a scene change the flow does not allow: " << static_cast<int>(kind_) << " to "
                << static_cast<int>(kind);
            scene_ = game_->runningScene();
            kind_ = kind;
            ++visits[kind];
            session_.scenes.push_back(kind);
        }
        EXPECT_GE(Score, score_) << "the score never falls";
        score_ = Score;
        const int progress = game_->store().getInt(app::kCompleteLevelKey);
        if (progress != progress_) {
            scenes::PuzzleView* evidence = game_->layer<scenes::PuzzleView>();
            // Fatal, because the lines below read through this pointer.
            ASSERT_NE(evidence, nullptr) << "progress changes only when a case is solved";
            EXPECT_TRUE(evidence->isCorrectChoice);
            EXPECT_TRUE(evidence->popupComplete->isVisible());
            EXPECT_GT(progress, progress_) << "progress never falls";
            // Solving case 4 with progress 3 must give 4. Solving case 2 with progress 10 changes
            // nothing, so it never gets here and is not counted in casesSolved.
            EXPECT_EQ(progress, std::max(progress_, WhichLevel));
            ++casesSolved;
            session_.progress.push_back(progress);
        }
        progress_ = progress;
    }

    std::mt19937 random_;
    // Declared before game_, so it is destroyed after it and the folder outlasts the game using
    // it.
    tests::TempFolder data_;
    std::unique_ptr<GameHarness> game_;
    Session session_;
    engine::Scene* scene_ = nullptr;
    Kind kind_ = Kind::Splash;
    int score_ = 0;
    int progress_ = 0;
};

// A session played again from its recording, from the save it started from, a frame at a time:
// the scenes it went through and the progress it made.
Session replay(const Session& played) {
    tests::HarnessOptions options;
    // Seed and starting save must both match the played run; with either one different, the same
    // input could lead elsewhere.
    options.seed = played.seed;
    options.saveFile = played.saveAtStart;
    GameHarness game(options);
    struct Following final : host::ScriptTarget {
        GameHarness& game;
        Session seen;
        engine::Scene* scene;
        int progress;
        explicit Following(GameHarness& g)
            : game(g), scene(g.runningScene()), progress(g.store().getInt(app::kCompleteLevelKey)) {}
        void frames(std::int64_t count) override {
            for (std::int64_t i = 0; i < count && !game.ended(); ++i) {
                game.step();
                // Scene changes are noted under the same conditions as in Monkey::check():
                // compared by address, and not once the game has ended.
                if (!game.ended() && game.runningScene() != scene) {
                    scene = game.runningScene();
                    seen.scenes.push_back(kindOf(game));
                }
                if (const int now = game.store().getInt(app::kCompleteLevelKey); now != progress) {
                    progress = now;
                    seen.progress.push_back(now);
                }
            }
        }
        float frameInterval() const override { return game.frameInterval(); }
        void queueTouch(engine::TouchPhase phase, engine::Point at) override { game.engine().queueTouch(phase, 0, at); }
        void queueBack() override { game.queueBack(); }
        void background() override { game.background(); }
        void foreground() override { game.foreground(); }
        bool screenshot(const std::string&) override { return false; }
        bool ended() const override { return game.ended(); }
    } following(game);
    host::ScriptError error;
    const auto commands = host::parseScript(played.recording, error);
    EXPECT_TRUE(commands.has_value()) << error.line << ": " << error.message;
    // If the recording does not parse, the expectation above has failed already and an empty
    // script is run, which avoids reading an empty optional.
    host::runScript(commands.value_or(std::vector<host::ScriptCommand>{}), following);
    return following.seen;
}

// Sixty thousand events in all, over three seeds, in every build (the sanitizer build's included).
class RandomInputTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomInputTest, TensOfThousandsOfEventsKeepTheGameWithinItsFlow) {
    Monkey monkey(GetParam());
    // Must finish before the sessions are read, since it stores the last one as it ends.
    monkey.run(20000);
    // Recorded as it went, each run of the game plays again the same way.
    for (std::size_t i = 0; i < monkey.sessions.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "session " << i << " of " << monkey.sessions.size());
        const Session& played = monkey.sessions[i];
        const Session again = replay(played);
        EXPECT_EQ(again.scenes, played.scenes);
        EXPECT_EQ(again.progress, played.progress);
    }
    // The run must have gone deep enough for the checks to mean something.
    EXPECT_GT(monkey.visits[Kind::Search], 5);
    // Random play could pass the checks by never leaving the first scenes, so these minimums fail
    // a run that stayed shallow.
    EXPECT_GT(monkey.visits[Kind::Evidence], 2);
    EXPECT_GT(monkey.casesSolved, 0);
    std::printf("visits: menu %d, map %d, search %d, evidence %d; cases solved %d; restarts %d\n",
                monkey.visits[Kind::Menu], monkey.visits[Kind::Map], monkey.visits[Kind::Search],
                monkey.visits[Kind::Evidence], monkey.casesSolved, monkey.restarts);
}

// Fixed seeds, each its own test, so a failure can be run again by itself with the same events.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, testing::Values(20261223u, 7u, 424242u));

}  // namespace
}  // namespace tests
