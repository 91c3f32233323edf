#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameState.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/evidence/PuzzleView.h"
#include "tests/support/GameHarness.h"

namespace tests {

using scenes::PuzzleView;

inline constexpr engine::Point kHint{512, 384};
inline constexpr engine::Point kLeftSuspect{237, 415};
inline constexpr engine::Point kRightSuspect{781, 415};

// The game on the harness, past the splash, with the evidence scene of one case running.
class EvidenceFixture : public testing::Test {
protected:
    // `progress`: what the save file holds before the game starts (none when empty).
    void startEvidence(int caseNumber, std::optional<int> progress = std::nullopt) {
        if (progress) {
            tests::HarnessOptions options;
            options.saveFile = "CompleteLevel=" + std::to_string(*progress) + "\n";
            game.emplace(options);
        } else {
            game.emplace();
        }
        game->advance(0.5);
        WhichLevel = caseNumber;
        game->engine().replaceScene(PuzzleView::createScene(game->engine()));
        game->step();
        ASSERT_NE(game->layer<PuzzleView>(), nullptr);
    }

    PuzzleView& view() { return game->expectScene<PuzzleView>(); }

    // Waits for the hint to grow in, then taps it.
    void tapHint() {
        game->advance(1.0);
        game->tap(kHint);
    }
    // The hint, then (once the suspects have slid in) one of them: 1 left, 2 right.
    void choose(int choice) {
        tapHint();
        game->advance(0.5);
        game->tap(choice == 1 ? kLeftSuspect : kRightSuspect);
    }
    // The suspect who is the criminal of the running case.
    static int criminalOf(int caseNumber) { return caseNumber % 2 == 0 ? 1 : 2; }

    static engine::Point target(int piece) {
        const auto* puzzle = scenes::evidence::puzzleOf(WhichLevel);
        const auto at = puzzle->targets[static_cast<std::size_t>(piece - 1)];
        return {at.x, at.y};
    }
    static engine::Point start(int piece) {
        const auto at = scenes::evidence::pieceStart(piece);
        return {at.x, at.y};
    }
    // Presses on a loose piece where it lies and drags it straight onto its own place.
    void placePiece(int piece) { game->drag(view().pieceItems[piece]->position(), target(piece), 0.3); }

    std::optional<tests::GameHarness> game;
};

}  // namespace tests
