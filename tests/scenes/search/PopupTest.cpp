// The pause and time-up popups, their buttons and the ways out of the search.

#include "tests/scenes/search/SearchFixture.h"

#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"

namespace tests {
namespace {

using PopupsTest = SearchFixture;

constexpr engine::Point kPause{980, 664};

// Shared by both popup test groups. Points are asked for through onScreen() at the moment of the
// tap, because the popup's scale changes while it opens and closes and a stored point would go
// stale.
class PopupFixture : public SearchFixture {
protected:
    // The window point that shows the popup's point `inPopup` right now.
    engine::Point onScreen(engine::Point inPopup) { return search().popupLayer->toWindowSpace(inPopup); }
    // Time is up on the 118th tick, counted from the build of the scene.
    void runOutTheClock() { stepToTick(118); }
    // Finds all ten objects, the tenth in the last frame run here: the 2.0 s wait begins.
    void findAllTen() {
        for (int i = 1; i <= 9; ++i) {
            findObject(i);
        }
        game.tap(objectAt(10));
    }
};

using TimeUpTest = PopupFixture;
using PausePopupTest = PopupFixture;

TEST_F(PausePopupTest, OpensWithABounceAndPlayClosesItToExactlyZero) {
    startSearch(1);
    PlayArea& s = search();
    const std::size_t mark = game.audio().calls().size();
    game.tap(kPause);
    EXPECT_EQ(effectsSince(mark), (std::vector<std::string>{"Tap Button.mp3"}));
    EXPECT_TRUE(s.isPaused);
    EXPECT_TRUE(s.blackOverlay->isVisible());
    EXPECT_TRUE(s.playButton->isVisible());
    EXPECT_FALSE(s.popupTitle->isVisible()) << "the pause popup has no title";
    float largest = 0.0f;
    // The scale is sampled on every frame, as the overshoot is gone by the end. Opening and
    // closing are each over within 0.5 s, 30 frames.
    for (int frame = 0; frame < 30; ++frame) {
        largest = std::max(largest, s.popupLayer->scaleX());
        game.step();
    }
    EXPECT_GT(largest, 1.0f) << "it overshoots";
    EXPECT_EQ(s.popupLayer->scaleX(), 1.0f);

    game.tap(onScreen(s.playButton->position()));
    EXPECT_FALSE(s.isPaused);
    EXPECT_FALSE(s.blackOverlay->isVisible());
    game.advance(0.5);
    EXPECT_EQ(s.popupLayer->scaleX(), 0.0f);
}

TEST_F(PausePopupTest, ItsButtonsReactInThePopupsOwnSpaceWhileItIsStillGrowing) {
    startSearch(1);
    game.tap(kPause);
    // Five frames in, the popup is between zero and full size; the asserts make sure of it, or the
    // test would not cover a growing popup.
    game.step(5);
    PlayArea& s = search();
    const float scale = s.popupLayer->scaleX();
    ASSERT_GT(scale, 0.0f);
    ASSERT_LT(scale, 1.0f);
    const engine::Point menu = onScreen(s.menuButton->position());
    EXPECT_NE(menu, s.menuButton->position()) << "a point of its own, not the button's design position";
    game.tap(menu);
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    EXPECT_FALSE(isMapOpen);
}

TEST_F(PausePopupTest, NoObjectCanBeFoundUntilThePopupHasClosedCompletely) {
    startSearch(1);
    PlayArea& s = search();
    game.tap(kPause);
    game.step(10);
    game.tap(objectAt(1));
    EXPECT_FALSE(s.isObjectFound[1]) << "opening";
    game.advance(0.5);
    game.tap(onScreen(s.playButton->position()));
    // 0.3 s is short of the 0.5 s closing, and the 0.2 s further down complete it. Play has
    // already cleared isPaused here, so that flag alone is not enough to hold off a find.
    game.advance(0.3);
    game.tap(objectAt(1));
    EXPECT_FALSE(s.isObjectFound[1]) << "closing";
    game.advance(0.2);
    ASSERT_EQ(s.popupLayer->scaleX(), 0.0f);
    game.tap(objectAt(1));
    EXPECT_TRUE(s.isObjectFound[1]);
}

TEST_F(PausePopupTest, ThePauseButtonDoesNotReactWhileThePopupIsOpen) {
    startSearch(1);
    PlayArea& s = search();
    game.tap(kPause);
    game.advance(0.6);
    const std::size_t mark = game.audio().calls().size();
    game.tap(kPause);
    EXPECT_TRUE(effectsSince(mark).empty());
    // A second press must not start the opening again.
    EXPECT_EQ(s.popupLayer->runningActions(), 0);
}

TEST_F(TimeUpTest, ShowsTheFailTitleWithoutAPlayButtonAndStartsBothVoices) {
    startSearch(1);
    PlayArea& s = search();
    const std::size_t mark = game.audio().calls().size();
    runOutTheClock();
    EXPECT_TRUE(s.popupTitle->isVisible());
    EXPECT_EQ(s.popupTitle->picture(), "Hb_PopupFail.png");
    EXPECT_FALSE(s.playButton->isVisible());
    EXPECT_TRUE(s.blackOverlay->isVisible());
    EXPECT_EQ(effectsSince(mark), (std::vector<std::string>{"wrong.mp3", "Try again.mp3"}));
    // The id kept is that of the last sound started, the "Try again.mp3" voice, not of wrong.mp3.
    EXPECT_EQ(s.voiceEffectId, game.audio().calls().back().id);
}

TEST_F(TimeUpTest, ATouchWhereThePlayButtonWouldBeDoesNothing) {
    startSearch(1);
    PlayArea& s = search();
    runOutTheClock();
    game.advance(0.5);
    const std::size_t mark = game.audio().calls().size();
    // The hidden button still has a position, so the touch handling has to look at more than the
    // place.
    game.tap(onScreen(s.playButton->position()));
    EXPECT_EQ(&search(), &s);
    EXPECT_TRUE(s.isPaused);
    EXPECT_TRUE(effectsSince(mark).empty());
}

TEST_F(TimeUpTest, ReplayGivesAFreshSearchOfTheSameCaseAndKeepsTheScore) {
    startSearch(8);
    findObject(1);
    findObject(2);
    // After the replay this pointer is only compared, never followed, as its scene has been
    // replaced.
    PlayArea* failed = &search();
    runOutTheClock();
    game.advance(0.5);
    game.tap(onScreen(failed->replayButton->position()));
    game.step();
    PlayArea& fresh = search();
    EXPECT_NE(&fresh, failed);
    EXPECT_EQ(WhichLevel, 8);
    EXPECT_EQ(fresh.hintsLeft, 3);
    EXPECT_EQ(fresh.minutesLabel->text(), "1");
    EXPECT_EQ(fresh.colonLabel->text(), ":");
    EXPECT_EQ(fresh.secondsLabel->text(), "59");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(fresh.isObjectFound[i]);
    }
    // Two finds were made before the time ran out; hints, time and finds start over but the score
    // stays.
    EXPECT_EQ(fresh.scoreLabel->text(), "2");
}

struct WayOut {
    const char* name;
    bool timeUp;
    bool useBackKey;
};

TEST_F(TimeUpTest, TheMenuButtonAndTheBackKeyLeadToTheLevelMapOnTheRegionView) {
    // Two flags give four ways. The popup is opened by hand only for the menu button without time
    // up, since the button sits in the popup; the back key needs none.
    const WayOut ways[] = {{"menu after time up", true, false},
                           {"back key after time up", true, true},
                           {"menu from the pause popup", false, false},
                           {"back key while searching", false, true}};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        startSearch(1);
        // Set to true in each round, so that false at the end shows that this way out wrote it.
        isMapOpen = true;
        if (way.timeUp) {
            runOutTheClock();
        } else if (!way.useBackKey) {
            game.tap(kPause);
        }
        game.advance(0.5);
        if (way.useBackKey) {
            game.back();
        } else {
            game.tap(onScreen(search().menuButton->position()));
        }
        EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
        EXPECT_FALSE(isMapOpen);
        EXPECT_EQ(game.engine().fade(), nullptr);
    }
}

TEST_F(PopupsTest, TheBackKeyDuringTheCompletionWaitGoesToTheLevelMapAndNoEvidenceFollows) {
    startSearch(1);
    for (int i = 1; i <= 10; ++i) {
        findObject(i);
    }
    game.back();
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    // Longer than the 2.0 s wait, so a change to the evidence scene that outlived the search would
    // show up by now.
    game.advance(3.0);
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    EXPECT_FALSE(isMapOpen);
    // Leaving during the wait must not record the case as completed.
    EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 0);
}

TEST_F(PausePopupTest, APauseAfterTheTenthFindHoldsTheEvidenceSceneUntilPlayThenItFollowsOnceThePopupHasClosed) {
    startSearch(1);
    findAllTen();
    PlayArea& s = search();
    game.advance(1.0);
    game.tap(kPause);
    ASSERT_TRUE(s.isPaused);
    // The 1.0 s before the pause and the 1.0 s here cover the 2.0 s wait. It runs on behind the
    // popup and ends by setting isEvidenceHeld instead of changing the scene.
    game.advance(1.0);
    EXPECT_TRUE(s.isEvidenceHeld) << "the 2.0 s are over";
    game.advance(10.0);
    EXPECT_EQ(&search(), &s) << "held while the popup is up";
    EXPECT_EQ(s.popupLayer->scaleX(), 1.0f);

    // Cleared so that the size check at the end counts only what the play tap and the scene change
    // write.
    game.log().clear();
    game.tap(onScreen(s.playButton->position()));
    EXPECT_FALSE(s.isPaused);
    // The tap's own frame is the first of the 0.5 s.
    game.step(28);
    EXPECT_EQ(&search(), &s) << "the popup shrinks away first";
    EXPECT_GT(s.popupLayer->scaleX(), 0.0f);
    game.step(1);
    EXPECT_NE(game.layer<scenes::PuzzleView>(), nullptr);
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(game.engine().fade(), nullptr);
    EXPECT_EQ(game.log().texts().size(), 1u) << "only the play tap's own touch-end line";
}

TEST_F(PausePopupTest, PlayPressedBeforeTheWaitEndsKeepsTheEvidenceSceneOnTime) {
    startSearch(1);
    findAllTen();
    // Frame number of the tenth find, from which the wait is counted however the taps below are
    // spaced.
    const std::uint64_t tenthFind = game.engine().frameCount();
    game.advance(0.5);
    game.tap(kPause);
    game.advance(0.6);
    game.tap(onScreen(search().playButton->position()));
    // As without a pause: the tenth find's frame and 119 more (FindingTest).
    game.step(static_cast<std::int64_t>(tenthFind + 118 - game.engine().frameCount()));
    EXPECT_NE(game.layer<PlayArea>(), nullptr);
    EXPECT_FALSE(search().isEvidenceHeld);
    game.step();
    EXPECT_NE(game.layer<scenes::PuzzleView>(), nullptr) << "2.0 s after the tenth find, as without a pause";
}

struct HeldWayOut {
    const char* name;
    bool replay;  // else the menu button
};

TEST_F(PausePopupTest, ReplayAndMenuFromTheHoldingPopupActAsAtAnyOtherTime) {
    const HeldWayOut ways[] = {{"replay", true}, {"menu", false}};
    for (const HeldWayOut& way : ways) {
        SCOPED_TRACE(way.name);
        startSearch(1);
        findAllTen();
        game.advance(1.0);
        game.tap(kPause);
        // 1.0 s and 2.0 s together outlast the wait with the popup open, so the scene is now
        // holding the evidence scene back.
        game.advance(2.0);
        PlayArea& held = search();
        ASSERT_TRUE(held.isEvidenceHeld);
        const std::size_t mark = game.audio().calls().size();
        isMapOpen = true;
        game.tap(onScreen(way.replay ? held.replayButton->position() : held.menuButton->position()));
        EXPECT_EQ(effectsSince(mark), (std::vector<std::string>{"Tap Button.mp3"}));
        if (way.replay) {
            // The hold and the open popup belong to the old scene, so a fresh search starts
            // without either.
            PlayArea& fresh = search();
            EXPECT_NE(&fresh, &held);
            EXPECT_EQ(fresh.hintsLeft, 3);
            EXPECT_FALSE(fresh.isEvidenceHeld);
            EXPECT_EQ(fresh.minutesLabel->text(), "1");
            EXPECT_EQ(fresh.secondsLabel->text(), "59");
            EXPECT_EQ(fresh.popupLayer->scaleX(), 0.0f);
        } else {
            EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
            EXPECT_FALSE(isMapOpen);
        }
        // The held change must be dropped with its scene, and the stored progress, shared by both
        // rounds, must stay untouched.
        game.advance(3.0);
        EXPECT_EQ(game.layer<scenes::PuzzleView>(), nullptr) << "no evidence scene follows";
        EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 0);
    }
}

TEST_F(PausePopupTest, TheBackKeyFromTheHoldingPopupGoesToTheLevelMap) {
    startSearch(1);
    findAllTen();
    game.advance(1.0);
    game.tap(kPause);
    game.advance(2.0);
    ASSERT_TRUE(search().isEvidenceHeld);
    // The back key leaves directly, although the popup is open and the evidence scene is due.
    game.back();
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    game.advance(3.0);
    EXPECT_EQ(game.layer<scenes::PuzzleView>(), nullptr);
}

TEST_F(PopupsTest, OtherKeysLeaveTheSearchAlone) {
    startSearch(1);
    PlayArea& s = search();
    // Neither key has a meaning in the search; the address check shows that the scene was not even
    // rebuilt.
    game.releaseKey(engine::KeyCode::Enter);
    game.releaseKey(engine::KeyCode::Other);
    EXPECT_EQ(&search(), &s);
}

}  // namespace
}  // namespace tests
