// The level map: what is open for a given progress, the two views, choosing a case, Home, the
// back key and the "gameover" interstitial.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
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

class LevelMap : public testing::Test {
protected:
    LevelScreen& open(int progress, bool mapView) {
        HarnessOptions options;
        options.saveFile = "CompleteLevel=" + std::to_string(progress) + "\n";
        game.emplace(options);
        game->advance(0.5);
        isMapOpen = mapView;
        return game->show<LevelScreen>();
    }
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
        for (int n = 1; n <= 21; ++n) {
            if (game->expectScene<LevelScreen>().levelButtons[n]->scaleX() > 0.0f) {
                shown.push_back(n);
            }
        }
        return shown;
    }

    std::optional<GameHarness> game;
};

struct Openness {
    const char* name;
    int progress;
    int openLevels;               // levels 1..openLevels at 255
    int openRegions;              // regions 1..openRegions at 255
    std::vector<int> regionView;  // the levels the region view shows
};

TEST_F(LevelMap, OpensLevelsAndRegionsByTheStoredProgress) {
    const Openness cases[] = {
        {"new player", 0, 1, 1, {1, 2, 3}},        {"two solved", 2, 3, 1, {1, 2, 3}},
        {"three solved", 3, 4, 2, {4, 5, 6}},      {"all solved", 21, 21, 7, {19, 20, 21}},
        {"a negative value", -4, 1, 1, {1, 2, 3}}, {"beyond the last case", 22, 21, 7, {}},
    };
    for (const Openness& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen& map = open(c.progress, false);
        EXPECT_EQ(map.completeLevel, c.progress);
        for (int n = 1; n <= 21; ++n) {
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

TEST_F(LevelMap, TheMapViewShowsNoLevelButtonWhateverTheProgress) {
    for (const int progress : {0, 7, 21}) {
        SCOPED_TRACE(progress);
        LevelScreen& map = open(progress, true);
        EXPECT_EQ(map.mapLayer->scaleX(), 1.0f);
        EXPECT_TRUE(shownLevels().empty());
    }
}

TEST_F(LevelMap, LaysOutTheSlotsTheRegionsAndHome) {
    LevelScreen& map = open(0, true);
    EXPECT_EQ(map.levelPositions[1], (engine::Point{272.5f, 492.5f}));
    EXPECT_EQ(map.levelPositions[5], (engine::Point{721, 496.5f}));
    EXPECT_EQ(map.levelPositions[21], (engine::Point{506.5f, 231}));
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
    EXPECT_EQ(map.mapLayer->children().front().get(), map.mapBackground);
    EXPECT_EQ(map.levelLayer->children().back().get(), map.sparkles);
    EXPECT_FALSE(map.sparkles->isActive());
}

TEST_F(LevelMap, RequestsTheGameoverAdTwoSecondsAfterItsBuildAndNotIfLeftSooner) {
    open(0, true);
    game->ads().clear();
    game->step(118);
    EXPECT_EQ(game->ads().count(Call::Kind::Cache), 0);
    game->step(1);
    EXPECT_EQ(game->ads().calls(), (std::vector<Call>{{Call::Kind::Cache, "gameover", nullptr},
                                                      {Call::Kind::Show, "gameover", nullptr},
                                                      {Call::Kind::SetListener, {}, &ads::gameListener()}}));

    open(0, true);
    game->ads().clear();
    game->advance(1.9);
    game->back();
    game->advance(1.0);
    // Only the menu's own "home" request follows: the map's call went with the map.
    EXPECT_EQ(game->ads().placements(Call::Kind::Cache), (std::vector<std::string>{"home"}));
    EXPECT_EQ(game->ads().placements(Call::Kind::Show), (std::vector<std::string>{"home"}));
}

TEST_F(LevelMap, ChoosingAnOpenLevelStartsItsCaseOneSecondLater) {
    LevelScreen& map = open(2, false);
    const std::size_t mark = game->audio().calls().size();
    game->tap(slot(2));
    EXPECT_EQ(WhichLevel, 2);
    EXPECT_EQ(game->audio().calls().size(), mark + 1);
    EXPECT_EQ(game->audio().effectsPlayed().back(), "tool_particle.mp3");
    EXPECT_TRUE(map.sparkles->isActive());
    EXPECT_EQ(map.sparkles->position(), slot(2));
    game->step(58);
    EXPECT_EQ(&game->expectScene<LevelScreen>(), &map);
    game->step(1);
    EXPECT_EQ(game->expectScene<scenes::PlayArea>().background->picture(), "Hb_Background2.png");
}

// Everything a tap could change on the level map, to compare before and after.
struct MapState {
    int whichLevel;
    bool mapOpen;
    float mapScale;
    std::vector<std::tuple<float, float, int, engine::Point, bool, bool>> levels;  // scale, opacity, marks
    std::vector<std::pair<int, engine::Point>> regions;
    bool sparkling;
    int selectionLock;
    std::int32_t progress;
    bool operator==(const MapState&) const = default;
};

MapState stateOf(GameHarness& game) {
    const LevelScreen& map = game.expectScene<LevelScreen>();
    MapState state{WhichLevel,
                   isMapOpen,
                   map.mapLayer->scaleX(),
                   {},
                   {},
                   map.sparkles->isActive(),
                   map.levelBackground->runningActions(),
                   game.store().getInt(app::kCompleteLevelKey)};
    for (int n = 1; n <= 21; ++n) {
        const engine::Sprite* button = map.levelButtons[n];
        state.levels.emplace_back(button->scaleX(), button->scaleY(), button->opacity(), button->position(),
                                  map.levelLocks[n]->isVisible(), map.levelSolvedMarks[n]->isVisible());
    }
    for (int r = 1; r <= 7; ++r) {
        state.regions.emplace_back(map.mapRegions[r]->opacity(), map.mapRegions[r]->position());
    }
    return state;
}

struct Marks {
    const char* name;
    int progress;
    std::vector<int> locked;  // the levels with a padlock; every level not listed has none
    int solvedUpTo;           // levels 1..solvedUpTo carry the solved stamp
};

TEST_F(LevelMap, APadlockMarksEachLockedLevelAndAStampEachSolvedOne) {
    auto from = [](int first) {
        std::vector<int> levels;
        for (int n = first; n <= 21; ++n) {
            levels.push_back(n);
        }
        return levels;
    };
    const Marks cases[] = {
        {"new player", 0, from(2), 0},
        {"one solved", 1, from(3), 1},
        {"three solved", 3, from(5), 3},
        {"all solved", 21, {}, 21},
    };
    for (const Marks& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen& map = open(c.progress, false);
        for (int n = 1; n <= 21; ++n) {
            SCOPED_TRACE(n);
            const bool locked = std::find(c.locked.begin(), c.locked.end(), n) != c.locked.end();
            ASSERT_NE(map.levelLocks[n], nullptr);
            ASSERT_NE(map.levelSolvedMarks[n], nullptr);
            EXPECT_EQ(map.levelLocks[n]->isVisible(), locked);
            EXPECT_EQ(map.levelSolvedMarks[n]->isVisible(), n <= c.solvedUpTo);
            // The dimming stays, but no longer alone.
            EXPECT_EQ(map.levelButtons[n]->opacity() == 150, locked);
            // Children of their button: they show, hide and shake with it, at full strength.
            EXPECT_EQ(map.levelLocks[n]->parent(), map.levelButtons[n]);
            EXPECT_EQ(map.levelSolvedMarks[n]->parent(), map.levelButtons[n]);
            EXPECT_EQ(map.levelLocks[n]->picture(), "LevelLock.png");
            EXPECT_EQ(map.levelSolvedMarks[n]->picture(), "LevelSolved.png");
            EXPECT_EQ(map.levelLocks[n]->opacity(), 255);
            // Both sit on their folder (positions in the button's own points).
            const engine::Rect folder{{}, map.levelButtons[n]->contentSize()};
            EXPECT_TRUE(folder.contains(map.levelLocks[n]->position()));
            EXPECT_TRUE(folder.contains(map.levelSolvedMarks[n]->position()));
        }
        EXPECT_EQ(map.allClosedBanner, nullptr) << "only the solve that closes the last case shows it";
    }
}

struct LockedTap {
    const char* name;
    int progress;
    bool mapView;
    engine::Point at;
    int shaken;  // level (region view) or region (map view) that shakes
};

TEST_F(LevelMap, ATapOnALockedLevelOrRegionShakesItWithASoundAndChangesNothingElse) {
    const LockedTap cases[] = {
        {"a locked level", 0, false, slot(2), 2},
        {"the last locked level of a region", 3, false, slot(6), 6},
        {"a locked region", 0, true, region(2), 2},
        {"the last region", 17, true, region(7), 7},
    };
    for (const LockedTap& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen& map = open(c.progress, c.mapView);
        if (!c.mapView) {
            ASSERT_GT(map.levelButtons[c.shaken]->scaleX(), 0.0f) << "shown in the region view";
        }
        engine::Sprite* shaken = c.mapView ? map.mapRegions[c.shaken] : map.levelButtons[c.shaken];
        const engine::Point home = shaken->position();
        const MapState before = stateOf(*game);
        game->audio().clear();
        game->log().clear();

        game->tap(c.at);
        EXPECT_EQ(game->audio().effectsPlayed(), (std::vector<std::string>{LevelScreen::kLockedSound}));
        EXPECT_EQ(game->log().texts(),
                  (std::vector<std::string>{engine::format("Vec2(%.3f*SCALE_RATIO_X,%.3f*SCALE_RATIO_Y));",
                                                           static_cast<double>(c.at.x), static_cast<double>(c.at.y))}))
            << "the touch-end line and nothing more";
        float furthest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            game->step();
            furthest = std::max(furthest, std::abs(shaken->position().x - home.x));
            EXPECT_EQ(shaken->position().y, home.y) << "a shake from side to side";
        }
        EXPECT_GT(furthest, 5.0f) << "it shakes";
        EXPECT_EQ(shaken->runningActions(), 0) << "a short shake";
        EXPECT_EQ(shaken->position(), home) << "and ends where it was";
        EXPECT_EQ(stateOf(*game), before);
        game->advance(1.5);
        EXPECT_EQ(game->layer<LevelScreen>(), &map) << "no case starts, no scene change";
        EXPECT_EQ(game->audio().effectsPlayed().size(), 1u);
    }
}

TEST_F(LevelMap, ATapWhileTheShakeRunsAddsNoSecondShakeOrSoundAndOneAfterItDoes) {
    LevelScreen& map = open(0, false);
    game->audio().clear();
    game->tap(slot(3));
    game->step(5);
    game->tap(slot(3));
    EXPECT_EQ(game->audio().effectsPlayed().size(), 1u);
    game->step(30);
    EXPECT_EQ(map.levelButtons[3]->position(), map.levelPositions[3]);
    game->tap(slot(3));
    EXPECT_EQ(game->audio().effectsPlayed().size(), 2u);
    EXPECT_EQ(map.levelButtons[3]->runningActions(), 1);
}

TEST_F(LevelMap, AnOpenLevelOrRegionDoesNotShake) {
    LevelScreen& map = open(3, true);
    game->audio().clear();
    game->tap(region(2));
    EXPECT_EQ(map.mapRegions[2]->runningActions(), 0);
    EXPECT_TRUE(game->audio().effectsPlayed().empty()) << "a region choice makes no sound";
    game->tap(slot(4));
    EXPECT_EQ(game->audio().effectsPlayed(), (std::vector<std::string>{"tool_particle.mp3"}));
}

struct LastSolve {
    const char* name;
    enum class Way { ResultMenu, ResultHomeThenPlay, BackKey } way;
    bool dismissByTap;  // else it is left to go by itself
};

TEST_F(LevelMap, TheFirstSolveOfTheLastCaseIsMarkedOnTheNextLevelMapAndNeverAgain) {
    const LastSolve cases[] = {
        {"by the result's Menu button", LastSolve::Way::ResultMenu, true},
        {"by Home and Play", LastSolve::Way::ResultHomeThenPlay, false},
        {"by the back key", LastSolve::Way::BackKey, true},
    };
    for (const LastSolve& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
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
                game->step();
                break;
        }
        LevelScreen& map = game->expectScene<LevelScreen>();
        ASSERT_NE(map.allClosedBanner, nullptr);
        EXPECT_EQ(map.allClosedBanner->picture(), "LevelAllClosed.png");
        EXPECT_EQ(map.children().back().get(), map.allClosedBanner) << "above everything";
        EXPECT_EQ(map.allClosedBanner->position(), app::windowCentre());
        game->advance(0.7);
        EXPECT_EQ(game->audio().effectsPlayed().back(), "tool_particle.mp3");
        EXPECT_TRUE(map.allClosedBanner->isVisible());
        EXPECT_EQ(map.allClosedBanner->scaleX(), 1.0f) << "grown in";
        const float mapScale = map.mapLayer->scaleX();

        if (c.dismissByTap) {
            // While it shows, a tap takes it away and does nothing else: here Home would
            // otherwise change the view or leave for the menu.
            game->log().clear();
            game->tap(play::kHome);
            EXPECT_FALSE(map.allClosedBanner->isVisible());
            EXPECT_EQ(game->log().texts(),
                      (std::vector<std::string>{"Vec2(79.500*SCALE_RATIO_X,703.000*SCALE_RATIO_Y));"}));
            EXPECT_EQ(map.mapLayer->scaleX(), mapScale);
            EXPECT_EQ(game->engine().fade(), nullptr);
        } else {
            game->advance(3.0);
            EXPECT_FALSE(map.allClosedBanner->isVisible()) << "gone by itself";
            EXPECT_EQ(map.allClosedBanner->runningActions(), 0);
        }
        // Then play goes on as usual.
        game->tap(play::kHome);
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
        play::playCase(*game, 21);
        EXPECT_EQ(game->expectScene<LevelScreen>().allClosedBanner, nullptr) << "solving the last case again";
        EXPECT_EQ(game->saveFileText(), "CompleteLevel=21\n") << "nothing more is saved";
    }
}

TEST_F(LevelMap, SolvingAnEarlierCaseAfterAllAreClosedShowsNoBanner) {
    HarnessOptions options;
    options.saveFile = "CompleteLevel=21\n";
    game.emplace(options);
    game->advance(0.5);
    play::pressPlay(*game);
    play::playCase(*game, 3);
    EXPECT_EQ(game->expectScene<LevelScreen>().allClosedBanner, nullptr);
}

TEST_F(LevelMap, ASecondChoiceWithinTheSelectionLockIsRefused) {
    open(2, false);
    game->tap(slot(1));
    game->advance(0.5);
    game->tap(slot(3));
    EXPECT_EQ(WhichLevel, 1);
    game->advance(0.5);
    EXPECT_EQ(game->expectScene<scenes::PlayArea>().background->picture(), "Hb_Background1.png");
}

TEST_F(LevelMap, TheChosenButtonPulsesAndEndsAtTheRatioScale) {
    LevelScreen& map = open(0, false);
    game->tap(slot(1));
    game->step(11);
    EXPECT_NEAR(map.levelButtons[1]->scaleX(), 0.9f, 1e-3f);
    game->step(12);
    EXPECT_EQ(map.levelButtons[1]->scaleX(), 1.0f);
}

TEST_F(LevelMap, TheBackKeyWithinTheSecondCancelsTheCase) {
    open(0, false);
    game->tap(slot(1));
    game->advance(0.5);
    game->back();
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
    game->advance(2.0);
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
}

TEST_F(LevelMap, HomeInTheRegionViewBringsTheMapBackAndAChosenCaseStillStarts) {
    LevelScreen& map = open(0, false);
    game->tap(slot(1));
    game->advance(0.3);
    game->tap({79.5f, 703});
    EXPECT_EQ(map.mapLayer->scaleX(), 1.0f);
    EXPECT_EQ(&game->expectScene<LevelScreen>(), &map) << "no scene change";
    game->advance(0.7);
    EXPECT_NE(game->layer<scenes::PlayArea>(), nullptr);
}

TEST_F(LevelMap, HomeInTheMapViewLeadsToTheMenuThroughAOneSecondFade) {
    LevelScreen& map = open(0, true);
    game->tap({79.5f, 703});
    ASSERT_NE(game->engine().fade(), nullptr);
    EXPECT_EQ(game->engine().fade()->duration, 1.0);
    EXPECT_EQ(map.homeButton->runningActions(), 1);
    EXPECT_TRUE(game->audio().effectsPlayed().empty() || game->audio().effectsPlayed().back() != "Tap Button.mp3")
        << "no tap sound";
    game->step(58);
    EXPECT_NE(game->layer<LevelScreen>(), nullptr);
    game->step(1);
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(game->engine().fade(), nullptr);
}

TEST_F(LevelMap, ARegionShowsOnlyItsOwnLevels) {
    LevelScreen& map = open(12, true);
    game->tap(region(5));
    EXPECT_EQ(map.mapLayer->scaleX(), 0.0f);
    EXPECT_EQ(shownLevels(), (std::vector<int>{13, 14, 15}));
    game->tap({79.5f, 703});
    game->tap(region(2));
    EXPECT_EQ(shownLevels(), (std::vector<int>{4, 5, 6}));
}

TEST_F(LevelMap, AHiddenButtonDoesNotTakeATouchAtTheCentreOfTheShownOne) {
    // Region 2 shows level 4 in slot 1, where level 1 waits hidden at scale 0.
    open(5, true);
    game->tap(region(2));
    game->tap(slot(4));
    EXPECT_EQ(WhichLevel, 4);
}

TEST_F(LevelMap, EveryTouchEndWritesThePoint) {
    open(0, true);
    game->tap({333.25f, 444.5f});
    EXPECT_TRUE(game->log().contains("Vec2(333.250*SCALE_RATIO_X,444.500*SCALE_RATIO_Y));"));
}

}  // namespace
}  // namespace tests
