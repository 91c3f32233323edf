// All 21 cases in order, from a new player to every region open.

#include <gtest/gtest.h>

#include "tests/support/Playthrough.h"

namespace tests {
namespace {

TEST(AllCases, SolvingEveryCaseInOrderOpensEveryRegionAndStoresTwentyOne) {
    GameHarness game;
    game.advance(0.5);
    play::pressPlay(game);
    for (int level = 1; level <= 21; ++level) {
        SCOPED_TRACE(testing::Message() << "case " << level);
        play::playCase(game, level);
        ASSERT_EQ(game.store().getInt(app::kCompleteLevelKey), level);
        scenes::LevelScreen& map = game.expectScene<scenes::LevelScreen>();
        // A finished region shows the map with the next region open; otherwise the region of
        // the next case, with that case open.
        const bool regionDone = level % 3 == 0 && level < 21;
        EXPECT_EQ(map.mapLayer->scaleX(), regionDone ? 1.0f : 0.0f);
        if (level < 21) {
            EXPECT_EQ(map.levelButtons[level + 1]->opacity(), 255);
        }
        if (level + 2 <= 21) {
            EXPECT_EQ(map.levelButtons[level + 2]->opacity(), 150);
        }
    }
    EXPECT_EQ(Score, 210);
    scenes::LevelScreen& map = game.expectScene<scenes::LevelScreen>();
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(map.mapRegions[r]->opacity(), 255) << "region " << r;
    }
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(map.levelButtons[n]->opacity(), 255) << "level " << n;
    }
    EXPECT_EQ(game.saveFileText(), "CompleteLevel=21\n");
}

TEST(AllCases, ReplayingAnEarlyCaseKeepsTheLaterCasesOpen) {
    tests::HarnessOptions options;
    options.saveFile = "CompleteLevel=10\n";
    GameHarness game(options);
    game.advance(0.5);
    play::pressPlay(game);
    play::playCase(game, 2);
    EXPECT_EQ(game.saveFileText(), "CompleteLevel=10\n");
    // The map opens on region 1 (case 2 closes no region); Home shows the whole map.
    game.tap(play::kHome);
    scenes::LevelScreen& map = game.expectScene<scenes::LevelScreen>();
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(map.levelButtons[n]->opacity(), n <= 11 ? 255 : 150) << "level " << n;
    }
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(map.mapRegions[r]->opacity(), r <= 4 ? 255 : 150) << "region " << r;
    }
}

}  // namespace
}  // namespace tests
