// What the evidence scene shows to guide the player: the tap mark on the clue card, and the
// outline of the place where a puzzle's picture assembles.

#include "tests/scenes/evidence/EvidenceFixture.h"

#include <algorithm>
#include <cmath>

#include "scenes/evidence/PuzzleLayout.h"

namespace tests {
namespace {

using GuidanceTest = EvidenceFixture;

// The box a node covers in the window, whatever its parents.
engine::Rect windowBox(const engine::Node& node) {
    // Two opposite corners are taken through the parents' transforms, so the box is exact for
    // nodes that are moved or scaled, but not for rotated ones. The minimum and the absolute
    // differences keep the size positive under a negative scale, and a scale of 0 gives a width of
    // 0.
    const engine::Point a = node.toWindowSpace({0.0f, 0.0f});
    const engine::Point b = node.toWindowSpace({node.contentSize().width, node.contentSize().height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// Testing two opposite corners is enough because both boxes have sides parallel to the axes.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return outer.contains(inner.origin) && outer.contains({inner.maxX(), inner.maxY()});
}

// Cases 1 and 4 cover both suspects: by the parity rule of criminalOf, case 1 gives 2 (right) and
// case 4 gives 1 (left).
TEST_F(GuidanceTest, TheClueCardCarriesATapMarkThatGrowsInAndGoesWithIt) {
    for (const int caseNumber : {1, 4}) {
        SCOPED_TRACE(caseNumber);
        // This replaces the game of the previous pass and destroys its scene, so the view has to
        // be fetched again afterwards.
        startEvidence(caseNumber);
        PuzzleView& v = view();
        ASSERT_NE(v.hintTapMark, nullptr);
        EXPECT_EQ(v.hintTapMark->picture(), "LevelOverHintTap.png");
        EXPECT_EQ(v.hintTapMark->parent(), v.levelOverHint);
        EXPECT_TRUE(v.hintTapMark->isVisible());
        EXPECT_EQ(windowBox(*v.hintTapMark).size.width, 0.0f) << "nothing before the card grows in";
        game->advance(2.0);
        const engine::Rect card = windowBox(*v.levelOverHint);
        const engine::Rect mark = windowBox(*v.hintTapMark);
        EXPECT_GT(mark.size.width, 0.0f);
        EXPECT_TRUE(inside(mark, card)) << "on the card";
        EXPECT_GT(mark.centre().x, card.centre().x) << "in its lower right corner";
        // Window y grows upwards, so a smaller y is lower on the card.
        EXPECT_LT(mark.centre().y, card.centre().y);
        // The card is tapped as before, the mark included; then both are gone.
        game->tap(mark.centre());
        EXPECT_EQ(v.criminal, criminalOf(caseNumber));
        EXPECT_FALSE(v.levelOverHint->isVisible());
    }
}

struct Outlined {
    const char* name;
    int caseNumber;
};

TEST_F(GuidanceTest, APuzzleCaseOutlinesWhereThePictureAssemblesWhileThePiecesAreOut) {
    const Outlined cases[] = {{"five pieces", 1}, {"four pieces", 7}, {"with a shadow", 5}, {"the last", 19}};
    for (const Outlined& c : cases) {
        SCOPED_TRACE(c.name);
        startEvidence(c.caseNumber);
        PuzzleView& v = view();
        ASSERT_NE(v.puzzleOutline, nullptr);
        // The outline's picture is chosen by case number: case 7 shows PuzzleOutline7.png.
        EXPECT_EQ(v.puzzleOutline->picture(), engine::format("PuzzleOutline%d.png", c.caseNumber));
        EXPECT_FALSE(v.puzzleOutline->isVisible()) << "not before the choice";
        // On the line-up backdrop, so it draws under the suspects and every piece.
        EXPECT_EQ(v.puzzleOutline->parent(), v.charSelectBg);
        const engine::Rect outline = windowBox(*v.puzzleOutline);
        EXPECT_NEAR(outline.centre().x, 718.5f, 1e-3f) << "where the shadows lie";
        EXPECT_NEAR(outline.centre().y, 385.5f, 1e-3f);
        // Pieces count from 1 here, in step with the view's arrays. Their targets are compared
        // directly with the window box, so both have to be in window points.
        for (int i = 1; i <= v.pieceCount[c.caseNumber]; ++i) {
            EXPECT_TRUE(outline.contains(v.pieceTargetPositions[i])) << "piece " << i << " lands inside";
        }

        choose(criminalOf(c.caseNumber));
        EXPECT_TRUE(v.puzzleOutline->isVisible());
        EXPECT_TRUE(v.charSelectBg->isVisible());
        for (int i = 1; i <= v.pieceCount[c.caseNumber]; ++i) {
            game->advance(0.1);
            // The check after the last piece passes too, because the outline stays for the half
            // second before the arrest.
            placePiece(i);
            EXPECT_TRUE(v.puzzleOutline->isVisible()) << "while the picture is put together";
        }
        game->advance(0.5);
        EXPECT_FALSE(v.puzzleOutline->isVisible()) << "gone with the pieces at the arrest";
        // With the 0.5 s above this makes 2.1 s since the last piece, just past the 2.0 s at which
        // the result is due.
        game->advance(1.6);
        EXPECT_TRUE(v.popupComplete->isVisible());
        EXPECT_FALSE(v.puzzleOutline->isVisible());
    }
}

TEST_F(GuidanceTest, AWrongChoiceOutlinesThePuzzleTooAndTheResultClearsIt) {
    startEvidence(2);
    PuzzleView& v = view();
    // Subtracting from 3 swaps the suspects: case 2 has criminal 1, so the choice is 2.
    choose(3 - criminalOf(2));
    EXPECT_TRUE(v.puzzleOutline->isVisible());
    for (int i = 1; i <= 4; ++i) {
        game->advance(0.1);
        placePiece(i);
    }
    // With no arrest to wait for, the failed result is due 0.5 s after the last piece.
    game->advance(0.6);
    EXPECT_TRUE(v.popupFail->isVisible());
    EXPECT_FALSE(v.puzzleOutline->isVisible());
}

// The pointer stays null through the choice as well, so code that reaches for the outline has to
// allow for a case that has none.
TEST_F(GuidanceTest, ACaseWithoutAPuzzleHasNoOutline) {
    startEvidence(3);
    EXPECT_EQ(view().puzzleOutline, nullptr);
    choose(criminalOf(3));
    EXPECT_EQ(view().puzzleOutline, nullptr);
}

}  // namespace
}  // namespace tests
