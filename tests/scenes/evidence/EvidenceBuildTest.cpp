// The evidence scene as it stands after its build.

#include "tests/scenes/evidence/EvidenceFixture.h"

#include "scenes/levelmap/LevelScreen.h"

namespace tests {
namespace {

using EvidenceBuildTest = EvidenceFixture;

TEST_F(EvidenceBuildTest, DrawsItsChildrenInTheirOrderWithTheHeldPieceAboveAll) {
    startEvidence(1);
    PuzzleView& v = view();
    // Twelve fixed children come first, then a loose and a placed piece for each number, then the
    // held piece. Case 1 has five pieces, which makes 12 + 10 + 1 = 23.
    std::vector<const engine::Node*> expected = {v.background,  v.blackOverlay, v.levelOverHint, v.charSelectBg,
                                                 v.suspectLeft, v.suspectRight, v.policeman,     v.jail,
                                                 v.menuButton,  v.homeButton,   v.popupComplete, v.popupFail};
    for (int i = 1; i <= 5; ++i) {
        expected.push_back(v.pieceItems[i]);
        expected.push_back(v.placedPieces[i]);
    }
    expected.push_back(v.dragSprite);
    std::vector<const engine::Node*> actual;
    for (const auto& child : v.children()) {
        actual.push_back(child.get());
    }
    // Compares the nodes themselves, so a missing, extra or swapped child fails.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(v.dragSprite->zOrder(), 2);
    EXPECT_EQ(v.puzzleShadow, nullptr);
}

TEST_F(EvidenceBuildTest, KnowsThePieceCountOfEveryCase) {
    startEvidence(1);
    // Indexed by case number, so 21 cases need 22 entries and entry 0 belongs to no case. Entry 5
    // is 4: case 5 has four pieces. A zero marks a case without a puzzle.
    const int expected[22] = {0, 5, 4, 0, 0, 4, 0, 4, 0, 0, 5, 0, 4, 4, 0, 5, 0, 5, 0, 4, 0, 0};
    for (int c = 1; c <= 21; ++c) {
        EXPECT_EQ(view().pieceCount[c], expected[c]) << "case " << c;
    }
    EXPECT_EQ(view().pieceCount[0], 0);
}

TEST_F(EvidenceBuildTest, ACaseWithoutAPuzzleBuildsNoPieces) {
    startEvidence(3);
    PuzzleView& v = view();
    EXPECT_EQ(v.pieceCount[3], 0);
    EXPECT_FALSE(v.hasShadow);
    EXPECT_EQ(v.puzzleShadow, nullptr);
    // Slots of pieces that were not built must hold null.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(v.pieceItems[i], nullptr);
        EXPECT_EQ(v.placedPieces[i], nullptr);
    }
    // The twelve fixed children and the held piece, which is there even without a puzzle.
    EXPECT_EQ(v.children().size(), 13u);
}

TEST_F(EvidenceBuildTest, CaseFiveBuildsItsShadowAndFourLooseAndFourPlacedPiecesAllHidden) {
    startEvidence(5);
    PuzzleView& v = view();
    ASSERT_TRUE(v.hasShadow);
    ASSERT_NE(v.puzzleShadow, nullptr);
    EXPECT_EQ(v.puzzleShadow->picture(), "PuzzleShadow5.png");
    EXPECT_EQ(v.puzzleShadow->position(), (engine::Point{718.5f, 385.5f}));
    EXPECT_FALSE(v.puzzleShadow->isVisible());
    // Pieces are numbered from 1, in the arrays as in the file names: loose piece 1 is
    // PuzzleItem5Part1.png, its placed twin Puzzle5Part1.png. The placed one also carries the
    // number as its tag.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.pieceItems[i]->picture(), engine::format("PuzzleItem5Part%d.png", i));
        EXPECT_EQ(v.pieceItems[i]->position(), start(i));
        EXPECT_FALSE(v.pieceItems[i]->isVisible());
        EXPECT_EQ(v.placedPieces[i]->picture(), engine::format("Puzzle5Part%d.png", i));
        EXPECT_EQ(v.placedPieces[i]->position(), target(i));
        EXPECT_EQ(v.placedPieces[i]->tag(), i);
        EXPECT_FALSE(v.placedPieces[i]->isVisible());
    }
    // Case 5 has four pieces, so the slot after the last stays null.
    EXPECT_EQ(v.pieceItems[5], nullptr);
}

TEST_F(EvidenceBuildTest, PlacesTheCastOutsideTheWindowUntilTheyAreNeeded) {
    startEvidence(6);
    PuzzleView& v = view();
    // Each suspect starts 1024 units out on its own side: the left one at x = 237 - 1024 = -787,
    // the right one at 781 + 1024 = 1805.
    EXPECT_EQ(v.suspectLeft->position(), (engine::Point{237 - 1024, 415}));
    EXPECT_EQ(v.suspectRight->position(), (engine::Point{781 + 1024, 415}));
    EXPECT_EQ(v.suspectLeft->picture(), "CrimeCharLeft6.png");
    EXPECT_EQ(v.suspectRight->picture(), "CrimeCharRight6.png");
    EXPECT_EQ(v.policeman->position(), (engine::Point{190.5f - 1024, 283.5f}));
    EXPECT_EQ(v.jail->position(), (engine::Point{781, 527}));
    // With the anchor at y = 1 and no height yet, the jail keeps that edge at 527 whatever its
    // vertical scale becomes.
    EXPECT_EQ(v.jail->anchor(), (engine::Point{0.5f, 1.0f}));
    EXPECT_EQ(v.jail->scaleY(), 0.0f);
    EXPECT_EQ(v.dragSprite->position(), (engine::Point{100000, 10000}));
    EXPECT_FALSE(v.dragSprite->isVisible());
    EXPECT_FALSE(v.charSelectBg->isVisible());
    EXPECT_TRUE(v.blackOverlay->isVisible());
    EXPECT_EQ(v.criminal, 0);
}

TEST_F(EvidenceBuildTest, TheHintGrowsInAfterOneSecondWithAnOvershoot) {
    startEvidence(2);
    PuzzleView& v = view();
    EXPECT_EQ(v.levelOverHint->picture(), "LevelOverHint2.png");
    // Still at zero after 58 steps, and growing by the 60th.
    game->step(59 - 1);
    EXPECT_EQ(v.levelOverHint->scaleX(), 0.0f) << "nothing during the first second";
    game->step(2);
    EXPECT_GT(v.levelOverHint->scaleX(), 0.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 48; ++frame) {
        // The scale ends at exactly 1, so only the largest value seen on the way can show the
        // overshoot.
        largest = std::max(largest, v.levelOverHint->scaleX());
        game->step();
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(v.levelOverHint->scaleX(), 1.0f);
    EXPECT_EQ(v.levelOverHint->runningActions(), 0);
}

TEST_F(EvidenceBuildTest, TheResultButtonsExistAtScaleZeroAndAreDeaf) {
    startEvidence(3);
    PuzzleView& v = view();
    EXPECT_EQ(v.menuButton->scaleX(), 0.0f);
    EXPECT_EQ(v.homeButton->scaleX(), 0.0f);
    EXPECT_EQ(v.menuButton->position(), (engine::Point{355.5f, 300}));
    EXPECT_EQ(v.homeButton->position(), (engine::Point{651.5f, 300}));
    // Taps the very points where the buttons stand, which must hit nothing while their scale is
    // zero.
    game->tap({355.5f, 300});
    game->tap({651.5f, 300});
    // The same view still running shows that neither tap led to another scene.
    EXPECT_EQ(&view(), &v);
    EXPECT_FALSE(v.popupComplete->isVisible());
    EXPECT_FALSE(v.popupFail->isVisible());
}

TEST_F(EvidenceBuildTest, TheBackKeyLeadsToTheLevelMapInAnyPhase) {
    // Phase 0 leaves the hint untouched, phase 1 has the suspects on their way in, and phase 2 has
    // one chosen. Each phase repeats the steps of those before it.
    for (const int phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        startEvidence(1);
        isMapOpen = true;
        if (phase >= 1) {
            tapHint();
        }
        if (phase >= 2) {
            // The suspects ignore touches until their half-second slide is over, so without this
            // wait phase 2 would choose nobody.
            game->advance(0.5);
            game->tap(kRightSuspect);
        }
        game->back();
        EXPECT_NE(game->layer<scenes::LevelScreen>(), nullptr);
        EXPECT_TRUE(isMapOpen) << "left as it was";
    }
}

}  // namespace
}  // namespace tests
