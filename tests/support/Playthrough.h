#pragma once

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/support/GameHarness.h"

// Playing the game through the harness as a player would: touches at design points and waits.
namespace tests::play {

inline constexpr engine::Point kMenuPlay{317, 267};
inline constexpr engine::Point kHome{79.5f, 703};
inline constexpr engine::Point kHint{512, 384};
inline constexpr engine::Point kResultMenu{355.5f, 300};
inline constexpr engine::Point kResultHome{651.5f, 300};

inline engine::Point regionOf(int level) {
    const auto at = scenes::levelmap::regionPosition(scenes::levelmap::regionOfLevel(level));
    return {at.x, at.y};
}
inline engine::Point slotOf(int level) {
    const auto at = scenes::levelmap::slotPosition(scenes::levelmap::slotOfLevel(level));
    return {at.x, at.y};
}

// From the main menu to the level map.
inline void pressPlay(GameHarness& game) {
    game.tap(kMenuPlay);
    game.advance(0.6);
}

// From the level map, in either view, into the search scene of `level`.
inline void chooseCase(GameHarness& game, int level) {
    scenes::LevelScreen& map = game.expectScene<scenes::LevelScreen>();
    const bool regionShown = map.mapLayer->scaleX() == 0.0f && map.levelButtons[level]->scaleX() > 0.0f;
    if (!regionShown) {
        if (map.mapLayer->scaleX() == 0.0f) {
            game.tap(kHome);
        }
        game.tap(regionOf(level));
    }
    game.tap(slotOf(level));
    game.advance(1.1);
}

// Finds the ten objects of the running search, then waits for the evidence scene.
inline void findAllObjects(GameHarness& game) {
    for (int i = 1; i <= scenes::search::kObjectsPerCase; ++i) {
        const auto at = scenes::search::objectPosition(WhichLevel, i);
        game.tap({at.x, at.y});
        game.advance(0.8);
    }
    game.advance(2.0);
}

// The evidence phase: the hint, a suspect (the criminal unless told otherwise), every piece onto
// its place, then the result with its buttons grown.
inline void solveEvidence(GameHarness& game, bool rightChoice = true) {
    const int criminal = WhichLevel % 2 == 0 ? 1 : 2;
    const int choice = rightChoice ? criminal : 3 - criminal;
    game.advance(1.0);
    game.tap(kHint);
    game.advance(0.5);
    game.tap(choice == 1 ? engine::Point{237, 415} : engine::Point{781, 415});
    game.advance(0.5);
    if (const auto* puzzle = scenes::evidence::puzzleOf(WhichLevel)) {
        for (int i = 1; i <= puzzle->pieces; ++i) {
            const auto from = scenes::evidence::pieceStart(i);
            const auto to = puzzle->targets[static_cast<std::size_t>(i - 1)];
            game.drag({from.x, from.y}, {to.x, to.y}, 0.4);
        }
    }
    game.advance(2.0 + 1.0);
}

// A whole case from the level map back to the level map.
inline void playCase(GameHarness& game, int level, bool rightChoice = true) {
    chooseCase(game, level);
    findAllObjects(game);
    solveEvidence(game, rightChoice);
    game.tap(kResultMenu);
}

}  // namespace tests::play
