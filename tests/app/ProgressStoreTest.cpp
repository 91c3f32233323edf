// The game's store as the game starts with it: the save file in the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GameState.h"
#include "scenes/menu/MainScreen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"

namespace tests {
namespace {

// Binary mode returns the bytes as they are on disk, line ends included, so a file can be compared
// with the exact text it was made from. A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text is in place before the game starts, so the store meets it as a save left by an earlier
// run.
HarnessOptions withSave(const std::string& text) {
    HarnessOptions options;
    options.saveFile = text;
    return options;
}

TEST(ProgressStore, ANewPlayerHasNoProgressAndNoFile) {
    GameHarness game;
    EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), 0);
    // Without this wait a write still under way could create the file after the check had passed.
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
        // A second store on the same folder takes the place of the next start: it has nothing in
        // memory, so the 9 can come just from the file.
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
        // Counts lines, not mentions: a line that names the file twice still adds one.
        mentions += line.text.find("save.txt") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
    ASSERT_FALSE(game.log().lines().empty());
    EXPECT_NE(game.log().texts().front().find("save.txt"), std::string::npos)
        << "the save is read before the game loads";
    // Exactly the length of the splash, so the menu must be up despite the unreadable save.
    game.advance(0.5);
    EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(readFile(game.dataFolder() / "save.txt.rejected"), garbage) << "kept aside before any save";
}

// Saves a person could read a progress of 4 from, and one that starts with a byte-order mark:
// after a whole case, the save is right and the rejected one is still there as it was.
TEST(ProgressStore, AfterARejectedSaveTheNextSolvedCaseWritesARightSaveAndTheOldOneIsKept) {
    struct Row {
        const char* name;
        std::string save;
        int progress;      // what the game reads
        std::string next;  // the save after solving case 1
        bool rejected;
    };
    // A rejected save reads as 0, so solving case 1 stores 1. An accepted one keeps the higher
    // number: 4 stays 4 and 999 stays 999, while -5 gives way to 1. The byte-order mark is a
    // literal of its own because a hex escape takes in as many hex digits as follow, and the C of
    // CompleteLevel is one.
    const Row rows[] = {
        {"CRLF line end", "CompleteLevel=4\r\n", 0, "CompleteLevel=1\n", true},
        {"a valid line and a torn tail", "CompleteLevel=4\nComp", 0, "CompleteLevel=1\n", true},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "CompleteLevel=4\n",
         4, "CompleteLevel=4\n", false},
        {"far beyond the last case", "CompleteLevel=999\n", 999, "CompleteLevel=999\n", false},
        {"negative", "CompleteLevel=-5\n", -5, "CompleteLevel=1\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHarness game(withSave(row.save));
        EXPECT_EQ(game.store().getInt(app::kCompleteLevelKey), row.progress);
        const std::filesystem::path kept = game.dataFolder() / "save.txt.rejected";
        // Compared with the expected answer in both directions, so a copy set aside for an
        // accepted save fails as well.
        EXPECT_EQ(std::filesystem::exists(kept), row.rejected);
        // Lets the splash end, because the Play button pressed next belongs to the menu.
        game.advance(0.5);
        play::pressPlay(game);
        play::playCase(game, 1);
        EXPECT_EQ(game.saveFileText(), row.next);
        if (row.rejected) {
            // Looked at after the new save has been written, so writing it must not have touched
            // the copy.
            EXPECT_EQ(readFile(kept), row.save);
        }
    }
}

}  // namespace
}  // namespace tests
