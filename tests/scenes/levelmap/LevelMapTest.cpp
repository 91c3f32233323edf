// The level map: what is open for a given progress, the two views, choosing a case, Home, the
// back key and the "gameover" interstitial.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ads/IMListener.h"
#include "app/GameState.h"
#include "app/Layout.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"

namespace tests {
namespace {

using scenes::LevelScreen;
using Call = ads::RecordingAdPlugin::Call;

// Each test starts its own game from a save file with a chosen progress. Most go straight to the
// level map through open(); the others walk there from the menu as a player does.
class LevelMapTest : public testing::Test {
protected:
    // The returned screen belongs to the game held here, so a further call destroys it and leaves
    // the earlier reference dangling. The flag is set after the game has started and before the
    // screen is built, because the build decides which view it opens with.
    LevelScreen& open(int progress, bool mapView) {
        HarnessOptions options;
        options.saveFile = "CompleteLevel=" + std::to_string(progress) + "\n";
        game.emplace(options);
        game->advance(0.5);
        isMapOpen = mapView;
        return game->show<LevelScreen>();
    }
    // Levels share the slots of a region: level 4 lies in slot 1, the same place as level 1.
    static engine::Point slot(int level) {
        const auto at = scenes::levelmap::slotPosition(scenes::levelmap::slotOfLevel(level));
        return {at.x, at.y};
    }
    static engine::Point region(int r) {
        const auto at = scenes::levelmap::regionPosition(r);
        return {at.x, at.y};
    }
    std::vector<int> shownLevels() {
        std::vector<int> shown;
        // A button counts as shown by its scale, because the levels of the other regions wait at
        // scale 0 in the same slots.
        for (int n = 1; n <= 21; ++n) {
            if (game->expectScene<LevelScreen>().levelButtons[n]->scaleX() > 0.0f) {
                shown.push_back(n);
            }
        }
        return shown;
    }

    std::optional<GameHarness> game;
};

// One more level is open than is solved, up to 21, and a region opens once the one before it is
// solved: 2 solved opens levels 1 to 3 and one region, 3 solved opens level 4 and region 2. With
// 21 solved the last region shows, but with 22 no level does.
struct Openness {
    const char* name;
    int progress;                 // the stored value
    int completeLevel;            // what the map plays with: the value brought into 0..22
    int openLevels;               // levels 1..openLevels at 255
    int openRegions;              // regions 1..openRegions at 255
    std::vector<int> regionView;  // the levels the region view shows
};

// Every value a save can hold loads; those outside 0..21 are never written by the game, but a
// player's file may hold them.
const Openness kOpenness[] = {
    {"new player", 0, 0, 1, 1, {1, 2, 3}},
    {"two solved", 2, 2, 3, 1, {1, 2, 3}},
    {"three solved", 3, 3, 4, 2, {4, 5, 6}},
    {"all solved", 21, 21, 21, 7, {19, 20, 21}},
    {"a negative value", -4, 0, 1, 1, {1, 2, 3}},
    {"minus five", -5, 0, 1, 1, {1, 2, 3}},
    {"the lowest 32-bit value", -2147483648, 0, 1, 1, {1, 2, 3}},
    {"beyond the last case", 22, 22, 21, 7, {}},
    {"far beyond", 999, 22, 21, 7, {}},
    {"the highest 32-bit value", 2147483647, 22, 21, 7, {}},
};

TEST_F(LevelMapTest, OpensLevelsAndRegionsByTheStoredProgress) {
    for (const Openness& c : kOpenness) {
        SCOPED_TRACE(c.name);
        LevelScreen& map = open(c.progress, false);
        // The stored value is limited before use: -4 plays as 0 and 999 as 22.
        EXPECT_EQ(map.completeLevel, c.completeLevel);
        for (int n = 1; n <= 21; ++n) {
            // Opacity is what tells open from locked: 255 for open, 150 for dimmed.
            EXPECT_EQ(map.levelButtons[n]->opacity(), n <= c.openLevels ? 255 : 150) << "level " << n;
            EXPECT_EQ(map.levelButtons[n]->picture(), engine::format("Level%d.png", n));
            EXPECT_EQ(map.levelButtons[n]->position(), map.levelPositions[n]);
        }
        for (int r = 1; r <= 7; ++r) {
            EXPECT_EQ(map.mapRegions[r]->opacity(), r <= c.openRegions ? 255 : 150) << "region " << r;
        }
        EXPECT_EQ(map.mapLayer->scaleX(), 0.0f);
        EXPECT_EQ(shownLevels(), c.regionView);
    }
}

// From the menu, as a player starts: the last open case starts, the first locked one does not,
// and the first locked region stays closed.
TEST_F(LevelMapTest, EveryStoredValueOpensTheRightCasesFromTheMenu) {
    for (const Openness& c : kOpenness) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        options.saveFile = "CompleteLevel=" + std::to_string(c.progress) + "\n";
        game.emplace(options);
        game->advance(0.5);
        game->expectScene<scenes::MainScreen>();
        play::pressPlay(*game);
        LevelScreen& map = game->expectScene<LevelScreen>();
        EXPECT_EQ(map.mapLayer->scaleX(), 1.0f) << "the menu opens the map view";
        if (c.openRegions < 7) {
            // The first level of the first locked region stands for it: with one region open this
            // is level 4, in region 2.
            game->tap(play::regionOf(3 * c.openRegions + 1));
            EXPECT_EQ(map.mapLayer->scaleX(), 1.0f) << "a locked region does not open";
        }
        const int firstLocked = c.openLevels + 1;
        // (level + 2) / 3 is the region of a level: 3 gives 1 and 4 gives 2. The locked case can
        // be tried only where its region is open. With 3 solved, level 5 lies in open region 2 and
        // is tried; with 2 solved, level 4 lies in locked region 2 and is skipped.
        if (firstLocked <= 21 && (firstLocked + 2) / 3 <= c.openRegions) {
            game->tap(play::regionOf(firstLocked));
            game->tap(play::slotOf(firstLocked));
            // The rows before may have left another number here, so this also needs a new game to
            // begin with case 1.
            EXPECT_EQ(WhichLevel, 1) << "a locked case does not start";
            // Back to the map view, where the next region can be tapped.
            game->tap(play::kHome);
        }
        game->tap(play::regionOf(c.openLevels));
        game->tap(play::slotOf(c.openLevels));
        EXPECT_EQ(WhichLevel, c.openLevels);
        // The chosen case starts after one second; the extra tenth makes sure of it.
        game->advance(1.1);
        EXPECT_EQ(game->expectScene<scenes::PlayArea>().background->picture(),
                  engine::format("Hb_Background%d.png", c.openLevels));
    }
}

TEST_F(LevelMapTest, TheMapViewShowsNoLevelButtonWhateverTheProgress) {
    for (const int progress : {0, 7, 21}) {
        SCOPED_TRACE(progress);
        LevelScreen& map = open(progress, true);
        EXPECT_EQ(map.mapLayer->scaleX(), 1.0f);
        EXPECT_TRUE(shownLevels().empty());
    }
}

TEST_F(LevelMapTest, LaysOutTheSlotsTheRegionsAndHome) {
    LevelScreen& map = open(0, true);
    EXPECT_EQ(map.levelPositions[1], (engine::Point{272.5f, 492.5f}));
    EXPECT_EQ(map.levelPositions[5], (engine::Point{721, 496.5f}));
    EXPECT_EQ(map.levelPositions[21], (engine::Point{506.5f, 231}));
    // Levels count from 1 to 21, so the entries on either side of them stay at the origin.
    EXPECT_EQ(map.levelPositions[0], (engine::Point{0, 0}));
    EXPECT_EQ(map.levelPositions[22], (engine::Point{0, 0}));
    EXPECT_EQ(map.mapRegions[1]->position(), (engine::Point{854.5f, 206}));
    EXPECT_EQ(map.mapRegions[7]->position(), (engine::Point{219, 168}));
    EXPECT_EQ(map.mapRegions[4]->scaleX(), 1.0f);
    EXPECT_EQ(map.homeButton->position(), (engine::Point{79.5f, 703}));
    // Drawing order: background, levels, map, then Home above the map.
    ASSERT_EQ(map.children().size(), 4u);
    EXPECT_EQ(map.children()[0].get(), map.levelBackground);
    EXPECT_EQ(map.children()[1].get(), map.levelLayer);
    EXPECT_EQ(map.children()[2].get(), map.mapLayer);
    EXPECT_EQ(map.children()[3].get(), map.homeButton);
    // The background comes first among the map's children so that the regions draw over it, and
    // the sparkles come last among the levels so that they draw over the buttons.
    EXPECT_EQ(map.mapLayer->children().front().get(), map.mapBackground);
    EXPECT_EQ(map.levelLayer->children().back().get(), map.sparkles);
    EXPECT_FALSE(map.sparkles->isActive());
}

TEST_F(LevelMapTest, RequestsTheGameoverAdTwoSecondsAfterItsBuildAndNotIfLeftSooner) {
    open(0, true);
    // Drops the calls logged while the game started, so that the list below can be compared as a
    // whole.
    game->ads().clear();
    game->step(118);
    EXPECT_EQ(game->ads().count(Call::Kind::Cache), 0);
    game->step(1);
    // Cache, show and listener are requested within the same step and in this order.
    EXPECT_EQ(game->ads().calls(), (std::vector<Call>{{Call::Kind::Cache, "gameover", nullptr},
                                                      {Call::Kind::Show, "gameover", nullptr},
                                                      {Call::Kind::SetListener, {}, &ads::gameListener()}}));

    open(0, true);
    game->ads().clear();
    // A tenth of a second before the request is due; the wait after the back key then runs past
    // that time.
    game->advance(1.9);
    game->back();
    game->advance(1.0);
    // Only the menu's own "home" request follows: the map's call went with the map.
    EXPECT_EQ(game->ads().placements(Call::Kind::Cache), (std::vector<std::string>{"home"}));
    EXPECT_EQ(game->ads().placements(Call::Kind::Show), (std::vector<std::string>{"home"}));
}

TEST_F(LevelMapTest, ChoosingAnOpenLevelStartsItsCaseOneSecondLater) {
    LevelScreen& map = open(2, false);
    const std::size_t mark = game->audio().calls().size();
    game->tap(slot(2));
    // The case number is set at the tap itself, while the scene changes only a second later.
    EXPECT_EQ(WhichLevel, 2);
    EXPECT_EQ(game->audio().calls().size(), mark + 1);
    EXPECT_EQ(game->audio().effectsPlayed().back(), "tool_particle.mp3");
    EXPECT_TRUE(map.sparkles->isActive());
    EXPECT_EQ(map.sparkles->position(), slot(2));
    // 58 steps after the tap the map still runs, and the 59th brings the search.
    game->step(58);
    EXPECT_EQ(&game->expectScene<LevelScreen>(), &map);
    game->step(1);
    EXPECT_EQ(game->expectScene<scenes::PlayArea>().background->picture(), "Hb_Background2.png");
}

TEST_F(LevelMapTest, DimLevelsAndRegionsAreDeaf) {
    LevelScreen& map = open(0, false);
    game->audio().clear();
    game->tap(slot(2));
    game->tap(slot(3));
    // Still the number that a new game begins with.
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_TRUE(game->audio().calls().empty());
    EXPECT_FALSE(map.sparkles->isActive());
    EXPECT_EQ(map.levelButtons[2]->position(), map.levelPositions[2]) << "nothing moves";
    game->tap({79.5f, 703});  // Home: back to the map view
    game->tap(region(2));
    EXPECT_EQ(map.mapLayer->scaleX(), 1.0f) << "a locked region does not open";
    // Longer than the second between a choice and its case, so a tap wrongly taken for a choice
    // would have changed the scene by now.
    game->advance(1.1);
    EXPECT_NE(game->layer<LevelScreen>(), nullptr);
}

struct Marks {
    const char* name;
    int progress;
    int solvedUpTo;  // levels 1..solvedUpTo carry the solved stamp
};

TEST_F(LevelMapTest, AStampMarksEachSolvedLevel) {
    const Marks cases[] = {
        {"new player", 0, 0},
        {"one solved", 1, 1},
        {"three solved", 3, 3},
        {"all solved", 21, 21},
    };
    for (const Marks& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen& map = open(c.progress, false);
        for (int n = 1; n <= 21; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(map.levelSolvedMarks[n], nullptr);
            EXPECT_EQ(map.levelSolvedMarks[n]->isVisible(), n <= c.solvedUpTo);
            // Locked ones keep their one mark, the dimming.
            EXPECT_EQ(map.levelButtons[n]->opacity() == 150, n > c.progress + 1);
            // A child of its button: it shows and hides with it.
            EXPECT_EQ(map.levelSolvedMarks[n]->parent(), map.levelButtons[n]);
            EXPECT_EQ(map.levelSolvedMarks[n]->picture(), "LevelSolved.png");
            // It sits on its folder (positions in the button's own points).
            const engine::Rect folder{{}, map.levelButtons[n]->contentSize()};
            EXPECT_TRUE(folder.contains(map.levelSolvedMarks[n]->position()));
        }
        EXPECT_EQ(map.allClosedBanner, nullptr) << "only the solve that closes the last case shows it";
    }
}

// The ways from the last case's result to the next level map, each paired with one way for the
// banner to go.
struct LastSolve {
    const char* name;
    enum class Way { ResultMenu, ResultHomeThenPlay, BackKey } way;
    bool dismissByTap;  // else it is left to go by itself
};

TEST_F(LevelMapTest, TheFirstSolveOfTheLastCaseIsMarkedOnTheNextLevelMapAndNeverAgain) {
    const LastSolve cases[] = {
        {"by the result's Menu button", LastSolve::Way::ResultMenu, true},
        {"by Home and Play", LastSolve::Way::ResultHomeThenPlay, false},
        {"by the back key", LastSolve::Way::BackKey, true},
    };
    for (const LastSolve& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        // Case 21 is open but unsolved, so solving it raises the progress from 20 to 21, the step
        // that the banner marks.
        options.saveFile = "CompleteLevel=20\n";
        game.emplace(options);
        game->advance(0.5);
        play::pressPlay(*game);
        play::chooseCase(*game, 21);
        play::findAllObjects(*game);
        play::solveEvidence(*game);
        ASSERT_EQ(game->store().getInt(app::kCompleteLevelKey), 21);
        game->audio().clear();
        switch (c.way) {
            case LastSolve::Way::ResultMenu: game->tap(play::kResultMenu); break;
            case LastSolve::Way::ResultHomeThenPlay:
                game->tap(play::kResultHome);
                play::pressPlay(*game);
                break;
            case LastSolve::Way::BackKey:
                game->back();
                // The scene change asked for by the key is given a step to take effect before the
                // map is looked up.
                game->step();
                break;
        }
        LevelScreen& map = game->expectScene<LevelScreen>();
        ASSERT_NE(map.allClosedBanner, nullptr);
        EXPECT_EQ(map.allClosedBanner->picture(), "LevelAllClosed.png");
        EXPECT_EQ(map.children().back().get(), map.allClosedBanner) << "above everything";
        EXPECT_EQ(map.allClosedBanner->position(), app::windowCentre(game->engine().windowSize()));
        game->advance(0.7);
        EXPECT_EQ(game->audio().effectsPlayed().back(), "tool_particle.mp3");
        EXPECT_TRUE(map.allClosedBanner->isVisible());
        EXPECT_EQ(map.allClosedBanner->scaleX(), 1.0f) << "grown in";
        // Whether the map view is up depends on the way taken. It is kept to show that the tap
        // leaves the view alone, and to tell below what Home will do.
        const float mapScale = map.mapLayer->scaleX();

        if (c.dismissByTap) {
            // A tap takes it away, and does what it always does: a tap on nothing here.
            game->log().clear();
            game->tap({512, 40});
            EXPECT_FALSE(map.allClosedBanner->isVisible());
            // The log was emptied just before, so this single line shows that the tap still went
            // through the usual touch handling and set off nothing else that is logged.
            EXPECT_EQ(game->log().texts(),
                      (std::vector<std::string>{"Vec2(512.000*SCALE_RATIO_X,40.000*SCALE_RATIO_Y));"}));
            EXPECT_EQ(map.mapLayer->scaleX(), mapScale);
            EXPECT_EQ(game->engine().fade(), nullptr);
        } else {
            game->advance(3.0);
            EXPECT_FALSE(map.allClosedBanner->isVisible()) << "gone by itself";
            EXPECT_EQ(map.allClosedBanner->runningActions(), 0);
        }
        // Then play goes on as usual.
        game->tap(play::kHome);
        // At scale 0 the region view is up, so the first Home only brings the map back and the
        // back key then leaves for the menu. In the map view Home itself leaves, through a fade of
        // one second.
        if (mapScale == 0.0f) {
            EXPECT_EQ(map.mapLayer->scaleX(), 1.0f) << "Home brings the map back";
            game->back();
            game->step();
        } else {
            EXPECT_NE(game->engine().fade(), nullptr) << "Home leaves for the menu";
            game->advance(1.1);
        }
        ASSERT_NE(game->layer<scenes::MainScreen>(), nullptr);

        // Later visits and a solve of the last case again do not show it.
        game->advance(0.5);
        play::pressPlay(*game);
        EXPECT_EQ(game->expectScene<LevelScreen>().allClosedBanner, nullptr) << "the next visit";
        // This solve finds 21 already stored and does not raise it, so there is no banner. The
        // save file holds no extra entry about it either, as the last check shows.
        play::playCase(*game, 21);
        EXPECT_EQ(game->expectScene<LevelScreen>().allClosedBanner, nullptr) << "solving the last case again";
        EXPECT_EQ(game->saveFileText(), "CompleteLevel=21\n") << "nothing more is saved";
    }
}

TEST_F(LevelMapTest, SolvingAnEarlierCaseAfterAllAreClosedShowsNoBanner) {
    HarnessOptions options;
    options.saveFile = "CompleteLevel=21\n";
    game.emplace(options);
    game->advance(0.5);
    play::pressPlay(*game);
    // An earlier case leaves the stored 21 as it is; having everything solved is not enough for
    // the banner.
    play::playCase(*game, 3);
    EXPECT_EQ(game->expectScene<LevelScreen>().allClosedBanner, nullptr);
}

TEST_F(LevelMapTest, ASecondChoiceWithinTheSelectionLockIsRefused) {
    open(2, false);
    game->tap(slot(1));
    game->advance(0.5);
    // Level 3 is open with 2 solved, so it is the lock that refuses it and not the dimming.
    game->tap(slot(3));
    EXPECT_EQ(WhichLevel, 1);
    // One second after the first tap: the refused one has not put off the start of the first case.
    game->advance(0.5);
    EXPECT_EQ(game->expectScene<scenes::PlayArea>().background->picture(), "Hb_Background1.png");
}

TEST_F(LevelMapTest, TheChosenButtonPulsesAndEndsAtTheRatioScale) {
    LevelScreen& map = open(0, false);
    game->tap(slot(1));
    // The pulse shrinks the button to 0.9 and then takes about as long again to bring it back to
    // exactly 1.
    game->step(11);
    EXPECT_NEAR(map.levelButtons[1]->scaleX(), 0.9f, 1e-3f);
    game->step(12);
    EXPECT_EQ(map.levelButtons[1]->scaleX(), 1.0f);
}

TEST_F(LevelMapTest, TheBackKeyWithinTheSecondCancelsTheCase) {
    open(0, false);
    game->tap(slot(1));
    game->advance(0.5);
    game->back();
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
    // Well past the second after which the case would have started: the pending start went with
    // the map.
    game->advance(2.0);
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
}

TEST_F(LevelMapTest, HomeInTheRegionViewBringsTheMapBackAndAChosenCaseStillStarts) {
    LevelScreen& map = open(0, false);
    game->tap(slot(1));
    game->advance(0.3);
    game->tap({79.5f, 703});
    EXPECT_EQ(map.mapLayer->scaleX(), 1.0f);
    EXPECT_EQ(&game->expectScene<LevelScreen>(), &map) << "no scene change";
    // 0.3 s and 0.7 s make up the second since the choice. Home changes only the view, so the
    // pending start stays in place, unlike with the back key.
    game->advance(0.7);
    EXPECT_NE(game->layer<scenes::PlayArea>(), nullptr);
}

TEST_F(LevelMapTest, HomeInTheMapViewLeadsToTheMenuThroughAOneSecondFade) {
    LevelScreen& map = open(0, true);
    game->tap({79.5f, 703});
    ASSERT_NE(game->engine().fade(), nullptr);
    EXPECT_EQ(game->engine().fade()->duration, 1.0);
    EXPECT_EQ(map.homeButton->runningActions(), 1);
    // The empty check has to come first, since there is no last element to read in an empty list.
    EXPECT_TRUE(game->audio().effectsPlayed().empty() || game->audio().effectsPlayed().back() != "Tap Button.mp3")
        << "no tap sound";
    // The map stays the running scene until the fade is over, and the menu takes its place in the
    // 59th step after the tap.
    game->step(58);
    EXPECT_NE(game->layer<LevelScreen>(), nullptr);
    game->step(1);
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(game->engine().fade(), nullptr);
}

TEST_F(LevelMapTest, ARegionShowsOnlyItsOwnLevels) {
    // 12 solved cases open region 5, whose levels are 13 to 15, three to a region.
    LevelScreen& map = open(12, true);
    game->tap(region(5));
    EXPECT_EQ(map.mapLayer->scaleX(), 0.0f);
    EXPECT_EQ(shownLevels(), (std::vector<int>{13, 14, 15}));
    game->tap({79.5f, 703});
    game->tap(region(2));
    EXPECT_EQ(shownLevels(), (std::vector<int>{4, 5, 6}));
}

TEST_F(LevelMapTest, AHiddenButtonDoesNotTakeATouchAtTheCentreOfTheShownOne) {
    // Region 2 shows level 4 in slot 1, where level 1 waits hidden at scale 0.
    open(5, true);
    game->tap(region(2));
    game->tap(slot(4));
    // Level 1 is open as well with 5 solved, so had its hidden button taken the touch, the number
    // would be 1.
    EXPECT_EQ(WhichLevel, 4);
}

TEST_F(LevelMapTest, EveryTouchEndWritesThePoint) {
    open(0, true);
    // Quarters and halves are exact in binary, so the three printed decimals match without
    // rounding.
    game->tap({333.25f, 444.5f});
    EXPECT_TRUE(game->log().contains("Vec2(333.250*SCALE_RATIO_X,444.500*SCALE_RATIO_Y));"));
}

}  // namespace
}  // namespace tests
