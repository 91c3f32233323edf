// One whole case played as a player would, from the search to the stored progress on disk.

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

TEST(WholeCase, CaseOneFromTheSearchToTheSaveFile) {
    tests::GameHarness game;
    game.advance(0.5);
    WhichLevel = 1;
    game.engine().replaceScene(scenes::PlayArea::createScene(game.engine()));
    game.step();

    // The search: a hint, then the ten objects where the case hides them.
    game.tap({86, 666.5f});
    ASSERT_EQ(game.expectScene<scenes::PlayArea>().hintsLeft, 2);
    for (int i = 1; i <= 10; ++i) {
        const auto at = scenes::search::objectPosition(1, i);
        game.tap({at.x, at.y});
        game.advance(0.8);
    }
    EXPECT_EQ(Score, 10);
    game.advance(1.2);
    ASSERT_NE(game.layer<scenes::PuzzleView>(), nullptr) << "2.0 s after the tenth find";

    // The evidence: the hint, the right suspect (case 1 is odd: the right one), five pieces.
    game.advance(1.0);
    game.tap({512, 384});
    game.advance(0.5);
    game.tap({781, 415});
    game.advance(0.5);
    const scenes::evidence::PuzzleCase* puzzle = scenes::evidence::puzzleOf(1);
    for (int i = 1; i <= puzzle->pieces; ++i) {
        const auto from = scenes::evidence::pieceStart(i);
        const auto to = puzzle->targets[static_cast<std::size_t>(i - 1)];
        game.drag({from.x, from.y}, {to.x, to.y}, 0.4);
    }
    game.advance(2.0);
    scenes::PuzzleView& evidence = game.expectScene<scenes::PuzzleView>();
    EXPECT_TRUE(evidence.popupComplete->isVisible());

    EXPECT_EQ(game.saveFileText(), "CompleteLevel=1\n");
    EXPECT_FALSE(isMapOpen);
    game.advance(1.0);
    game.tap({355.5f, 300});
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace tests
