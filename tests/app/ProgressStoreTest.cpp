// The game's store as the game starts with it: the save file in the data folder.

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "scenes/menu/MainScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

HarnessOptions withSave(const std::string& text) {
    HarnessOptions options;
    options.saveFile = text;
    return options;
}

TEST(ProgressStore, ANewPlayerHasNoProgressAndNoFile) {
    GameHarness game;
    EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 0);
    ASSERT_TRUE(game.store().waitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(game.saveFile()));
}

TEST(ProgressStore, ReadsTheProgressASaveFileHolds) {
    GameHarness game(withSave("CompleteLevel=4\n"));
    EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 4);
}

TEST(ProgressStore, AFlushWritesThePlainTextFileThatTheNextStartReads) {
    std::filesystem::path folder;
    {
        GameHarness game;
        game.store().setInt(app::kCompleteLevelKey, 9);
        game.store().flush();
        ASSERT_TRUE(game.store().waitUntilWritten());
        EXPECT_EQ(game.saveFileText(), "CompleteLevel=9\n");
        engine::posix::FileStore again(game.dataFolder());
        again.load();
        EXPECT_EQ(again.getInt(app::kCompleteLevelKey), 9);
    }
}

TEST(ProgressStore, AGarbageSaveReadsAsNoProgressWithOneLineAndTheGamePlaysOn) {
    const std::string garbage = "\x89PNG\r\n\x1a\nnot a save at all";
    GameHarness game(withSave(garbage));
    EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 0);
    int mentions = 0;
    for (const auto& line : game.log().lines()) {
        mentions += line.text.find("save.txt") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
    ASSERT_FALSE(game.log().lines().empty());
    EXPECT_NE(game.log().texts().front().find("save.txt"), std::string::npos)
        << "the save is read before the game loads";
    game.advance(0.5);
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(game.saveFileText(), garbage) << "left in place until the next save";
}

}  // namespace
}  // namespace tests
